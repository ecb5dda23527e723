#include "engine/render/RasterCache.hpp"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <fstream>

#include "engine/core/FileContents.hpp"
#include "engine/core/Log.hpp"

namespace dw {
namespace {

constexpr char kMagic[8] = {'D', 'W', 'R', 'A', 'S', 'T', 'R', '2'};
constexpr std::size_t kHeader = sizeof kMagic + 8 + 4 + 4 + 8;
constexpr const char* kScaleFile = "scale";

std::uint64_t Fnv(const void* bytes, std::size_t size, std::uint64_t hash = 14695981039346656037ull) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ p[i]) * 1099511628211ull;
    return hash;
}

// A row of pixels into the checksum, a word at a time: a level's first frame reads megabytes of rasters, which a
// byte at a time took longer to check than to read. A row of an odd count of pixels ends in half a word, taken a
// byte at a time.
std::uint64_t PixelSum(const void* bytes, std::size_t size, std::uint64_t hash) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, p + i, 8);
        hash = (hash ^ word) * 1099511628211ull;
        hash ^= hash >> 29;
    }
    return Fnv(p + i, size - i, hash);
}

template <class T>
void Put(std::string& out, T value) {
    for (std::size_t i = 0; i < sizeof value; ++i) out.push_back(static_cast<char>((static_cast<std::uint64_t>(value) >> (8 * i)) & 0xff));
}

template <class T>
T Get(const char* in, std::size_t at) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) value |= static_cast<std::uint64_t>(static_cast<unsigned char>(in[at + i])) << (8 * i);
    return static_cast<T>(value);
}

std::string ScaleText(float scale) { return std::to_string(static_cast<int>(scale * 1000 + 0.5f)); }

}  // namespace

RasterCache::RasterCache(std::filesystem::path folder, float drawScale) : folder_(std::move(folder)) {
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    SetDrawScale(drawScale);
}

std::filesystem::path RasterCache::DefaultFolder() {
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    if (xdg && *xdg) return std::filesystem::path(xdg) / "deepwake" / "art";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / ".cache" / "deepwake" / "art";
    return {};
}

std::uint64_t RasterCache::HashOf(std::string_view bytes) { return Fnv(bytes.data(), bytes.size()); }

std::filesystem::path RasterCache::FileOf(std::string_view name, int width, int height) const {
    // Sprite names may hold folders; the cache is one flat folder.
    std::string flat(name);
    for (char& c : flat) {
        if (c == '/' || c == '\\') c = '+';
    }
    return folder_ / (flat + "." + std::to_string(width) + "x" + std::to_string(height) + ".raster");
}

SDL_Surface* RasterCache::Load(std::string_view name, std::uint64_t contentHash, int width, int height) const {
    const std::filesystem::path file = FileOf(name, width, height);
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return nullptr;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    std::ifstream in(file, std::ios::binary);
    char header[kHeader];
    if (error || !in.read(header, kHeader) || std::memcmp(header, kMagic, sizeof kMagic) != 0) return Damaged(file);
    const int w = static_cast<int>(Get<std::uint32_t>(header, 16));
    const int h = static_cast<int>(Get<std::uint32_t>(header, 20));
    // A raster keeps near the size asked for: anything else is not one of ours.
    if (w <= 0 || h <= 0 || w > width + 8 || h > height + 8) return Damaged(file);
    const std::size_t pixelBytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
    if (size != kHeader + pixelBytes) return Damaged(file);
    // An older picture's raster is made again from the picture, and kept anew.
    if (Get<std::uint64_t>(header, 8) != contentHash) return nullptr;
    // Read straight into the surface: no copy of megabytes on the way.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    bool read = true;
    auto* pixels = static_cast<char*>(surface->pixels);
    if (static_cast<std::size_t>(surface->pitch) == row) {
        read = static_cast<bool>(in.read(pixels, static_cast<std::streamsize>(pixelBytes)));
    } else {
        for (int y = 0; y < h && read; ++y)
            read = static_cast<bool>(in.read(pixels + static_cast<std::ptrdiff_t>(y) * surface->pitch, static_cast<std::streamsize>(row)));
    }
    if (read && Get<std::uint64_t>(header, 24) == Sum(*surface)) return surface;
    SDL_FreeSurface(surface);
    return Damaged(file);
}

SDL_Surface* RasterCache::Damaged(const std::filesystem::path& file) {
    Log::Debug("raster cache: " + file.string() + " is damaged; making it again");
    return nullptr;
}

std::uint64_t RasterCache::Sum(const SDL_Surface& raster) {
    // Row by row, so that the sum does not depend on the surface's padding.
    const std::size_t row = static_cast<std::size_t>(raster.w) * 4;
    const auto* pixels = static_cast<const char*>(raster.pixels);
    std::uint64_t sum = 14695981039346656037ull;
    for (int y = 0; y < raster.h; ++y) sum = PixelSum(pixels + static_cast<std::ptrdiff_t>(y) * raster.pitch, row, sum);
    return sum;
}

void RasterCache::Store(std::string_view name, std::uint64_t contentHash, int width, int height,
                        const SDL_Surface& raster) {
    if (writeFailed_ || folder_.empty()) return;
    const std::size_t row = static_cast<std::size_t>(raster.w) * 4;
    std::string pixels;
    pixels.reserve(row * static_cast<std::size_t>(raster.h));
    for (int y = 0; y < raster.h; ++y) {
        const char* line = static_cast<const char*>(raster.pixels) + static_cast<std::ptrdiff_t>(y) * raster.pitch;
        pixels.append(line, row);
    }
    std::string out(kMagic, sizeof kMagic);
    Put(out, contentHash);
    Put(out, static_cast<std::uint32_t>(raster.w));
    Put(out, static_cast<std::uint32_t>(raster.h));
    Put(out, Sum(raster));
    out += pixels;
    // Written beside and renamed over, so a run stopped mid-write never leaves half a raster.
    const std::filesystem::path file = FileOf(name, width, height);
    const std::filesystem::path part = file.string() + ".part";
    std::ofstream(part, std::ios::binary).write(out.data(), static_cast<std::streamsize>(out.size()));
    std::error_code error;
    if (std::filesystem::file_size(part, error) == out.size()) std::filesystem::rename(part, file, error);
    else error = std::make_error_code(std::errc::io_error);
    if (error) {
        std::filesystem::remove(part, error);
        writeFailed_ = true;
        Log::Warning("raster cache: cannot write in " + folder_.string() + "; art is drawn afresh at each start");
    }
}

void RasterCache::SetDrawScale(float drawScale) {
    if (drawScale == drawScale_) return;
    drawScale_ = drawScale;
    const std::filesystem::path marker = folder_ / kScaleFile;
    std::string problem;
    if (FileContents::Read(marker, problem).value_or("") == ScaleText(drawScale)) return;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
        if (entry.path().extension() == ".raster") std::filesystem::remove(entry.path(), error);
    }
    std::ofstream(marker) << ScaleText(drawScale);
}

}  // namespace dw
