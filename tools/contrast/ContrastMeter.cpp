/*
 * Compares two shots pixel by pixel inside a box. Measure keeps the contrast ratio of each pixel
 * that differs between them and reports the value that the best tenth reaches.
 */
#include "tools/contrast/ContrastMeter.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace dw {
namespace {

// Undoes the sRGB curve, which is a straight line near black: channel 10 (0.039) is divided by
// 12.92, while 11 (0.043) already takes the power branch.
double Linear(std::uint8_t channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// A pixel the element drew: it differs from the backdrop by more than the renderer's rounding.
bool Drawn(Pixel a, Pixel b) {
    // The three differences are summed: 4 in each channel makes 12 and does not count, 5, 4 and 4
    // make 13 and do.
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 12;
}

}  // namespace

double ContrastMeter::Luminance(Pixel p) { return 0.2126 * Linear(p.r) + 0.7152 * Linear(p.g) + 0.0722 * Linear(p.b); }

// The order of the two doesn't matter. Equal colours give 1, black on white 1.05 / 0.05 = 21.
double ContrastMeter::Ratio(Pixel a, Pixel b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

ContrastMeter::Result ContrastMeter::Measure(const Screenshot& with, const Screenshot& without, Box box) {
    const int x0 = std::max(0, box.x), y0 = std::max(0, box.y);
    const int x1 = std::min({with.width(), without.width(), box.x + box.width});
    const int y1 = std::min({with.height(), without.height(), box.y + box.height});
    std::vector<double> ratios;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const Pixel a = with.At(x, y), b = without.At(x, y);
            if (Drawn(a, b)) ratios.push_back(Ratio(a, b));
        }
    }
    Result r;
    r.pixels = static_cast<int>(ratios.size());
    // Leaves the ratio at 1, and keeps size() - 1 below from wrapping around.
    if (ratios.empty()) return r;
    // The ratio its best tenth reaches: the kBestShare quantile from the top.
    const std::size_t at = static_cast<std::size_t>(static_cast<double>(ratios.size()) * (1 - kBestShare));
    // A full sort isn't needed to find one rank. Of 50 ratios, index 45 is taken, with the five
    // best from there to the end.
    std::nth_element(ratios.begin(), ratios.begin() + static_cast<std::ptrdiff_t>(std::min(at, ratios.size() - 1)), ratios.end());
    r.ratio = ratios[std::min(at, ratios.size() - 1)];
    return r;
}

}  // namespace dw
