#include "engine/platform/Screenshot.hpp"

#include <cmath>
#include <cstdlib>

#include "engine/core/Log.hpp"
#include "engine/platform/SdlHandles.hpp"

namespace dw {
namespace {

bool ChannelNear(std::uint8_t have, float want, int tolerance) {
    return std::abs(static_cast<int>(have) - static_cast<int>(std::lround(want * 255))) <= tolerance;
}

}  // namespace

bool Pixel::Near(Color c, int tolerance) const {
    return ChannelNear(r, c.r, tolerance) && ChannelNear(g, c.g, tolerance) && ChannelNear(b, c.b, tolerance) &&
           ChannelNear(a, c.a, tolerance);
}

Screenshot::Screenshot(int width, int height, std::vector<Pixel> pixels)
    : width_(width), height_(height), pixels_(std::move(pixels)) {}

Pixel Screenshot::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

bool Screenshot::SavePng(const std::filesystem::path& file) const {
    if (empty()) {
        Log::Error("no picture to save as " + file.string());
        return false;
    }
    // RGBA bytes in memory order are SDL's ABGR8888 on a little-endian machine, RGBA32 everywhere.
    sdl::Surface surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Pixel*>(pixels_.data()), width_, height_, 32,
                                                            width_ * 4, SDL_PIXELFORMAT_RGBA32));
    if (!surface || IMG_SavePNG(surface.get(), file.string().c_str()) != 0) {
        Log::Error("cannot save the screenshot " + file.string() + ": " + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace dw
