#include "engine/render/ShelfPacker.hpp"

namespace dw {

std::optional<ShelfPacker::Slot> ShelfPacker::Insert(int w, int h) {
    if (w <= 0 || h <= 0 || w > width_ || h > height_) return std::nullopt;
    for (Shelf& s : shelves_) {
        // A row much taller than the rectangle would waste most of its height.
        if (h <= s.height && h * 2 > s.height && s.usedWidth + w <= width_) {
            Slot at{s.usedWidth, s.y};
            s.usedWidth += w;
            return at;
        }
    }
    if (nextY_ + h > height_) return std::nullopt;
    shelves_.push_back(Shelf{nextY_, h, w});
    Slot at{0, nextY_};
    nextY_ += h;
    return at;
}

}  // namespace dw
