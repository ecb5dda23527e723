#pragma once
#include <algorithm>
#include <string_view>

struct _TTF_Font;

namespace dw {

// The rule every label keeps so that no text runs out of its box, in any
// language and at any text size: it wraps at the box's width between words,
// and when a word is still wider than the box or the lines are more than the
// box holds, it is drawn smaller, step by step, down to kSmallestShare of its
// size at 100 % text (a larger text size grows only what has room to grow).
// A line's height holds room above and below the letters, so one line may
// stand up to 30 % taller than its box; a second line may not.
class TextFit {
public:
    static constexpr float kSmallestShare = 0.5f;  // of the label's size at 100 % text
    static constexpr float kStep = 0.94f;          // each try's size over the last one's

    // Whether the text, wrapped at boxWidth, fits the box at this font's size
    // (all in pixels); wrappedWidth and wrappedHeight are the drawn text's.
    static bool Fits(_TTF_Font* font, std::string_view text, int boxWidth, int boxHeight, int wrappedWidth,
                     int wrappedHeight);
    // The smallest size a label of this size at 100 % text may be drawn at.
    static int Smallest(float size);
    // The largest size from `size` down to `smallest` at which the text fits;
    // `fits` tries one size. The smallest when none fits.
    template <class TrySize>
    static int Size(int size, int smallest, TrySize&& fits) {
        for (int tried = size; tried > smallest; tried = NextSmaller(tried)) {
            if (fits(tried)) return tried;
        }
        return std::min(size, smallest);
    }

private:
    static int NextSmaller(int size);
};

}  // namespace dw
