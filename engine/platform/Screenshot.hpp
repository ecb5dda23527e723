#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/core/Color.hpp"

namespace dw {

// One 8-bit RGBA pixel.
struct Pixel {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Pixel&) const = default;
    // True when every channel is within tolerance of c (channels in 0..1).
    bool Near(Color c, int tolerance = 3) const;
};

// The pixels of one rendered frame, top row first, as the window shows them
// (letterbox bars included).
class Screenshot {
public:
    Screenshot() = default;
    Screenshot(int width, int height, std::vector<Pixel> pixels);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return pixels_.empty(); }
    // (0, 0) is the top-left pixel.
    Pixel At(int x, int y) const;
    // False (with a log line) when the file cannot be written.
    bool SavePng(const std::filesystem::path& file) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Pixel> pixels_;
};

}  // namespace dw
