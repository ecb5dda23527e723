#include "engine/render/TextFit.hpp"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace dw {
namespace {

// Whether every word (between spaces and line breaks) is at most this wide:
// the text wraps only between words, and a longer one would be cut inside.
bool WordsFit(TTF_Font* font, std::string_view text, int width) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of(" \n", start);
        if (end == std::string_view::npos) end = text.size();
        if (end > start) {
            const std::string word(text.substr(start, end - start));
            int w = 0, h = 0;
            if (TTF_SizeUTF8(font, word.c_str(), &w, &h) != 0 || w > width) return false;
        }
        start = end + 1;
    }
    return true;
}

}  // namespace

bool TextFit::Fits(TTF_Font* font, std::string_view text, int boxWidth, int boxHeight, int wrappedWidth,
                   int wrappedHeight) {
    const float lineSkip = static_cast<float>(std::max(1, TTF_FontLineSkip(font)));
    const int lines = static_cast<int>(std::lround(static_cast<float>(wrappedHeight) / lineSkip));
    const int room = std::max(1, static_cast<int>(std::floor(static_cast<float>(boxHeight) / lineSkip + 0.25f)));
    // One line may stand a little taller than its box (its height holds room above and below the letters), not much.
    const bool tallEnough = lines > 1 || wrappedHeight * 10 <= boxHeight * 13;
    return wrappedWidth <= boxWidth && lines <= room && tallEnough && WordsFit(font, text, boxWidth);
}

int TextFit::Smallest(float size) { return std::max(1, static_cast<int>(std::ceil(size * kSmallestShare))); }

int TextFit::NextSmaller(int size) {
    return std::min(size - 1, static_cast<int>(std::floor(static_cast<float>(size) * kStep)));
}

}  // namespace dw
