#pragma once
#include "engine/platform/Screenshot.hpp"

namespace dw {

// How well something drawn stands out from what lies behind it, measured on
// two shots of one still frame: one with it drawn and one without it. Its
// pixels are those that differ between the two; each is compared with the
// backdrop's pixel under it by the contrast ratio of their relative
// luminance, (L1 + 0.05) / (L2 + 0.05), as the accessibility guidelines
// measure colours.
class ContrastMeter {
public:
    static constexpr double kEnough = 3.0;     // what the parts of a graphic one must make out need
    static constexpr double kBestShare = 0.1;  // the share of its pixels that must stand out (an outline)

    // A rectangle of pixels, from the top-left corner of the shot.
    struct Box {
        int x = 0, y = 0, width = 0, height = 0;
    };
    struct Result {
        double ratio = 1;  // what its best-separated tenth of pixels reaches; 1 with none
        int pixels = 0;    // how many of the box's pixels it drew
        bool enough() const { return pixels > 0 && ratio >= kEnough; }
    };

    // sRGB to relative luminance, 0 (black) to 1 (white).
    static double Luminance(Pixel p);
    static double Ratio(Pixel a, Pixel b);
    // Over the box's pixels where `with` and `without` differ: the ratio that the
    // best-separated kBestShare of them reaches, so that an outline makes a shape
    // stand out even where its fill is the colour of the sea.
    static Result Measure(const Screenshot& with, const Screenshot& without, Box box);
};

}  // namespace dw
