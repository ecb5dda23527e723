#include "engine/platform/Screenshot.hpp"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <unistd.h>

#include "engine/core/Log.hpp"
#include "engine/core/StagedFile.hpp"
#include "engine/platform/SdlHandles.hpp"

namespace dw {
namespace {

// Rounds want to a byte first: 0.5 becomes 128, so a tolerance of 3 accepts 125 to 131.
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
    // A point outside the picture gives a zeroed, fully transparent pixel.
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
    if (!surface) {
        Log::Error("cannot save the screenshot " + file.string() + ": " + SDL_GetError());
        return false;
    }
    // Written beside the file and put in place whole, so a failed save leaves an old picture as it was.
    StagedFile staged(file);
    // Our own stream, not SDL's file: SDL_image ignores the close, where a full disk shows up in buffered writes.
    std::FILE* out = staged.ok() ? ::fdopen(::dup(staged.descriptor()), "wb") : nullptr;
    if (!out) {
        Log::Error("cannot save the screenshot " + file.string() + ": " + (staged.ok() ? std::strerror(errno) : staged.error()));
        return false;
    }
    const bool encoded = IMG_SavePNG_RW(surface.get(), SDL_RWFromFP(out, SDL_FALSE), 1) == 0;
    const std::string encodeError = encoded ? std::string() : SDL_GetError();
    const bool flushed = std::fflush(out) == 0 && !std::ferror(out);
    const int flushError = errno;
    const bool closed = std::fclose(out) == 0;
    if (encoded && flushed && closed && staged.Commit()) return true;
    std::string why = encodeError;
    if (encoded) why = flushed && closed ? staged.error() : std::strerror(flushed ? errno : flushError);
    Log::Error("cannot save the screenshot " + file.string() + ": " + why);
    return false;
}

}  // namespace dw
