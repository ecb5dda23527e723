#pragma once
#include <optional>
#include <vector>

namespace dw {

// Places rectangles on one texture page in rows ("shelves"): each goes to the
// first row that is tall enough and has room, else opens a new row below.
class ShelfPacker {
public:
    struct Slot {
        int x = 0, y = 0;
    };

    ShelfPacker(int width, int height) : width_(width), height_(height) {}

    // Where a w x h rectangle goes, or nothing when the page is full.
    std::optional<Slot> Insert(int w, int h);

private:
    struct Shelf {
        int y = 0, height = 0, usedWidth = 0;
    };
    int width_;
    int height_;
    int nextY_ = 0;
    std::vector<Shelf> shelves_;
};

}  // namespace dw
