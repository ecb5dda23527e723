/*
 * Turns label text into textures with SDL_ttf and keeps one per owner. Get compares a request with
 * the owner's entry and, on a difference, draws the text at shrinking sizes until it fits, then
 * uploads only the final surface. Open supplies the fonts, which labels share by file and pixel
 * size.
 */
#include "engine/render/TextCache.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/platform/SdlHandles.hpp"
#include "engine/render/Font.hpp"
#include "engine/render/TextFit.hpp"

namespace dw {

void TextCache::TextureDeleter::operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
void TextCache::FontDeleter::operator()(_TTF_Font* f) const { TTF_CloseFont(f); }

TextCache::TextCache(SDL_Renderer* renderer) : renderer_(renderer) {
    ttfStarted_ = TTF_Init() == 0;
    if (!ttfStarted_) Log::Error(std::string("no text: ") + TTF_GetError());
}

TextCache::~TextCache() {
    // Fonts must be closed before TTF_Quit, so the maps are emptied here and not left to the
    // member destructors, which run after this body.
    entries_.clear();
    fonts_.clear();
    if (ttfStarted_) TTF_Quit();
}

_TTF_Font* TextCache::Open(const std::filesystem::path& file, int pixelSize) {
    auto byFile = fonts_.find(file);
    if (byFile == fonts_.end()) byFile = fonts_.emplace(file, std::map<int, std::unique_ptr<_TTF_Font, FontDeleter>>()).first;
    auto& sizes = byFile->second;
    auto it = sizes.find(pixelSize);
    if (it == sizes.end()) {
        TTF_Font* f = ttfStarted_ && !unreadableFonts_.count(file) ? TTF_OpenFont(file.string().c_str(), pixelSize) : nullptr;
        if (!f && ttfStarted_ && unreadableFonts_.insert(file).second)
            Log::Warning("cannot open the font " + file.string() + " (" + TTF_GetError() + "); its texts are left out");
        // A failed open is stored as null too, so asking for this size again does not touch the
        // file.
        it = sizes.emplace(pixelSize, std::unique_ptr<_TTF_Font, FontDeleter>(f)).first;
    }
    return it->second.get();
}

// The result points into the owner's entry: it holds until that owner's text is made again,
// forgotten or cleared. Other owners' calls don't move it, as map nodes stay put.
const TextCache::Rendered* TextCache::Get(const void* owner, std::string_view text, const Font& font, int pixelSize,
                                          const Box& box) {
    if (text.empty() || pixelSize <= 0) return nullptr;
    Entry& e = entries_[owner];
    // An entry whose last attempt failed has no texture, so it never matches and is tried again.
    if (e.texture && e.text == text && e.font == font.path() && e.pixelSize == pixelSize && e.box == box)
        return &e.rendered;
    // Assigned in place: a counter that changes keeps its buffers.
    e.text.assign(text);
    if (e.font != font.path()) e.font = font.path();
    e.pixelSize = pixelSize;
    e.box = box;
    e.texture.reset();
    sdl::Surface s;
    int drawnAt = 0;
    auto drawAt = [&](int size) {
        drawnAt = size;
        s.reset();
        TTF_Font* f = Open(e.font, size);
        if (!f) return true;  // no size of an unreadable font does better
        static constexpr int kWrapped[] = {TTF_WRAPPED_ALIGN_LEFT, TTF_WRAPPED_ALIGN_CENTER, TTF_WRAPPED_ALIGN_RIGHT};
        // Set before each drawing because the font is shared, and another label may have left its
        // own alignment on it.
        TTF_SetFontWrappedAlign(f, kWrapped[std::clamp(box.align, 0, 2)]);
        SDL_Color white{255, 255, 255, 255};
        s.reset(TTF_RenderUTF8_Blended_Wrapped(f, e.text.c_str(), white, static_cast<Uint32>(std::max(0, box.wrapWidth))));
        return !s || box.wrapWidth <= 0 || TextFit::Fits(f, e.text, box.wrapWidth, box.height, s->w, s->h);
    };
    const int size = TextFit::Size(pixelSize, box.smallestSize, drawAt);
    // Size returns the smallest size untried when nothing larger fits: from 20 with smallest 18 it
    // tries 20, steps to 18 and stops, so 18 is drawn here.
    if (drawnAt != size) drawAt(size);
    if (!s) return nullptr;
    e.texture.reset(SDL_CreateTextureFromSurface(renderer_, s.get()));
    if (!e.texture) return nullptr;
    SDL_SetTextureBlendMode(e.texture.get(), SDL_BLENDMODE_BLEND);
    ++uploads_;
    e.rendered = Rendered{e.texture.get(), s->w, s->h};
    return &e.rendered;
}

void TextCache::Forget(const void* owner) { entries_.erase(owner); }

}  // namespace dw
