#pragma once
#include <filesystem>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

struct SDL_Renderer;
struct SDL_Texture;
struct _TTF_Font;

namespace dw {

class Font;
namespace sdl {
class Subsystem;
}

// Rendered text, one texture per label, made again only when the label's
// text, font, size or wrap width changes: unchanged text costs no upload.
class TextCache {
public:
    // A label's texture; w and h in output pixels.
    struct Rendered {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
    };

    explicit TextCache(SDL_Renderer* renderer);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // Where a text goes, in pixels: it wraps at wrapWidth and is drawn smaller,
    // down to smallestSize, where it would not fit a box that wide and height
    // tall (TextFit); wrapWidth 0 keeps each line whole at its size. align 0,
    // 1, 2 is left, centre, right for the lines of wrapped text.
    struct Box {
        int wrapWidth = 0, height = 0, smallestSize = 0, align = 0;
        bool operator==(const Box&) const = default;
    };

    // White text for this owner (tinted when drawn); nullptr for empty text or an unreadable font.
    const Rendered* Get(const void* owner, std::string_view text, const Font& font, int pixelSize, const Box& box);
    // Drops an owner's texture (the label went away).
    void Forget(const void* owner);
    void Clear() { entries_.clear(); }

    long uploads() const { return uploads_; }

private:
    struct TextureDeleter {
        void operator()(SDL_Texture* t) const;
    };
    struct FontDeleter {
        void operator()(_TTF_Font* f) const;
    };
    struct Entry {
        std::string text;
        std::filesystem::path font;
        int pixelSize = 0;
        Box box;
        std::unique_ptr<SDL_Texture, TextureDeleter> texture;
        Rendered rendered;
    };

    _TTF_Font* Open(const std::filesystem::path& file, int pixelSize);

    bool ttfStarted_ = false;
    SDL_Renderer* renderer_;
    // By file, then pixel size: a text that changes during play finds its font without copying the path.
    std::map<std::filesystem::path, std::map<int, std::unique_ptr<_TTF_Font, FontDeleter>>> fonts_;
    std::set<std::filesystem::path> unreadableFonts_;  // named once, never opened again at another size
    std::map<const void*, Entry> entries_;
    long uploads_ = 0;
};

}  // namespace dw
