#include "engine/render/RenderSystem.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/DesignResolution.hpp"
#include "engine/platform/Display.hpp"
#include "engine/platform/SdlHandles.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/DebugDrawSource.hpp"
#include "engine/render/Font.hpp"
#include "engine/render/LightningBolt.hpp"
#include "engine/render/RenderOverlay.hpp"
#include "engine/render/SpriteAtlas.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/TextCache.hpp"
#include "engine/render/TextFit.hpp"

namespace dw {
namespace {

constexpr float kDefaultViewSize = 5;  // world units, half the view height when no camera exists
constexpr int kCircleSegments = 24;

Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

SDL_Color ToSdl(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }


// Design rectangle (origin bottom-left) to SDL's logical rectangle (origin top-left).
SDL_FRect ToLogical(const Rect& r) { return {r.x, kDesignHeight - r.y - r.height, r.width, r.height}; }

template <class T>
void Erase(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

// The rectangle with its edges on whole output pixels (pixelScale output
// pixels per design pixel). SDL's software renderer cuts a rectangle's
// position and its size to whole pixels one by one, so two pieces that meet at
// a fraction of a pixel leave a gap of one between them; snapped, pieces that
// share an edge share it exactly. The small lift keeps its cutting from
// landing a hair below a whole pixel.
SDL_FRect Snapped(const SDL_FRect& r, float pixelScale) {
    constexpr float kLift = 0.01f;
    float left = std::round(r.x * pixelScale), right = std::round((r.x + r.w) * pixelScale);
    float top = std::round(r.y * pixelScale), bottom = std::round((r.y + r.h) * pixelScale);
    return {(left + kLift) / pixelScale, (top + kLift) / pixelScale, (right - left + kLift) / pixelScale,
            (bottom - top + kLift) / pixelScale};
}

// snapScale: output pixels per design pixel when edges go on whole pixels, 0 when they stay where they fall.
void CopyRegion(SDL_Renderer* r, SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst, float rotation,
                int flip, float snapScale) {
    if (rotation == 0 && flip == SDL_FLIP_NONE) {
        SDL_FRect at = snapScale > 0 ? Snapped(dst, snapScale) : dst;
        SDL_RenderCopyF(r, texture, &src, &at);
    } else {
        // The world turns counter-clockwise with y up; SDL turns clockwise with y down.
        SDL_FRect at = snapScale > 0 && rotation == 0 ? Snapped(dst, snapScale) : dst;
        SDL_RenderCopyExF(r, texture, &src, &at, -rotation, nullptr, static_cast<SDL_RendererFlip>(flip));
    }
}

// A sprite whose picture is scrolled by offset (0..1 of its width and height), wrapping around;
// copy(src, dst) draws each piece.
template <class Copier>
void DrawScrolled(const AtlasRegion& region, Vector2 center, Vector2 size, Vector2 offset, float rotation, int flip,
                  const Copier& copy) {
    // The picture wraps: up to two pieces across and two up, each cut at a whole
    // raster pixel so the pieces meet without a gap or an overlap.
    int kx = static_cast<int>(std::lround(offset.x * region.w)) % region.w;
    int ky = static_cast<int>(std::lround(offset.y * region.h)) % region.h;
    struct Span {
        int from, count;  // raster pixels
        float start;      // where the piece starts on the sprite, 0..1 from its left (bottom)
    };
    Span xs[2] = {{kx, region.w - kx, 0}, {0, kx, static_cast<float>(region.w - kx) / region.w}};
    // Counted from the bottom of the picture here; raster rows run from the top.
    Span ys[2] = {{ky, region.h - ky, 0}, {0, ky, static_cast<float>(region.h - ky) / region.h}};
    float radians = rotation * 3.14159265f / 180;
    float cosR = std::cos(radians), sinR = std::sin(radians);
    for (const Span& sx : xs) {
        for (const Span& sy : ys) {
            if (sx.count == 0 || sy.count == 0) continue;
            float fw = static_cast<float>(sx.count) / region.w, fh = static_cast<float>(sy.count) / region.h;
            float mx = sx.start + fw / 2, my = sy.start + fh / 2;  // the piece's middle on the sprite
            if (flip & SDL_FLIP_HORIZONTAL) mx = 1 - mx;
            if (flip & SDL_FLIP_VERTICAL) my = 1 - my;
            float cx = (mx - 0.5f) * size.x, cy = (my - 0.5f) * size.y;  // y up
            float ox = cx * cosR - cy * sinR, oy = cx * sinR + cy * cosR;
            float pw = fw * size.x, ph = fh * size.y;
            SDL_FRect dst{center.x + ox - pw / 2, center.y - oy - ph / 2, pw, ph};
            SDL_Rect src{region.x + sx.from, region.y + (region.h - sy.from - sy.count), sx.count, sy.count};
            copy(src, dst);
        }
    }
}

// Where a sprite of w x h logical pixels centred here goes; unscaled when its raster has that size.
SDL_FRect Placed(const AtlasRegion& region, Vector2 center, float w, float h, float pixelScale) {
    const float outW = w * pixelScale, outH = h * pixelScale;
    if (std::lround(outW) != region.w || std::lround(outH) != region.h) return {center.x - w / 2, center.y - h / 2, w, h};
    // A raster of the drawn size goes on whole output pixels, so the renderer copies it unscaled
    // (the fraction keeps SDL's truncation of the size from losing a pixel).
    const float exactW = (static_cast<float>(region.w) + 0.01f) / pixelScale;
    const float exactH = (static_cast<float>(region.h) + 0.01f) / pixelScale;
    float left = std::round((center.x - w / 2) * pixelScale) / pixelScale;
    float top = std::round((center.y - h / 2) * pixelScale) / pixelScale;
    return {left, top, exactW, exactH};
}

}  // namespace

RenderSystem::RenderSystem(World& world, std::shared_ptr<Display> display)
    : world_(world),
      display_(std::move(display)),
      atlas_(std::make_unique<SpriteAtlas>(display_->renderer())),
      texts_(std::make_unique<TextCache>(display_->renderer())) {
    pixelScale_ = display_->pixelScale();
    snapToPixels_ = display_->rendererName() == "software";
    world_.stepMotion().Watch();
    SDL_AddEventWatch(RedrawOnWindowChange, this);
}

RenderSystem::~RenderSystem() {
    SDL_DelEventWatch(RedrawOnWindowChange, this);
    world_.stepMotion().Unwatch();
    // Textures before the renderer that owns them.
    texts_.reset();
    atlas_.reset();
}

long RenderSystem::totalUploads() const { return atlas_->uploads() + texts_->uploads(); }

void RenderSystem::Add(SpriteRenderer* s) {
    sprites_.push_back(s);
    spriteSequence_.push_back(nextSequence_++);
}

void RenderSystem::Remove(SpriteRenderer* s) {
    auto it = std::find(sprites_.begin(), sprites_.end(), s);
    if (it == sprites_.end()) return;
    // Swap-remove: the order is restored by sorting on the sequence number.
    std::size_t i = static_cast<std::size_t>(it - sprites_.begin());
    sprites_[i] = sprites_.back();
    spriteSequence_[i] = spriteSequence_.back();
    sprites_.pop_back();
    spriteSequence_.pop_back();
}

void RenderSystem::Add(Camera* c) { cameras_.push_back(c); }
void RenderSystem::Remove(Camera* c) { Erase(cameras_, c); }
void RenderSystem::Add(LightningBolt* b) { bolts_.push_back(b); }
void RenderSystem::Remove(LightningBolt* b) { Erase(bolts_, b); }

void RenderSystem::AddOverlay(RenderOverlay* o) {
    overlays_.push_back(o);
    std::stable_sort(overlays_.begin(), overlays_.end(),
                     [](const RenderOverlay* a, const RenderOverlay* b) { return a->overlayOrder() < b->overlayOrder(); });
}

void RenderSystem::AddDebugSource(DebugDrawSource* s) { debugSources_.push_back(s); }
void RenderSystem::RemoveDebugSource(DebugDrawSource* s) { Erase(debugSources_, s); }

void RenderSystem::UseRasterCache(const std::filesystem::path& folder) {
    atlas_->UseCache(std::make_unique<RasterCache>(folder, display_->pixelScale()));
}

void RenderSystem::RequestScreenshot(std::filesystem::path file) { screenshotFile_ = std::move(file); }

void RenderSystem::EndFrame() {
    bool capture = captureNext_ || !screenshotFile_.empty();
    // A minimized window shows nothing: drawing it would only burn the player's battery.
    if ((!drawEveryFrame || display_->minimized()) && !capture) return;
    long uploadsBefore = totalUploads();
    stats_ = RenderStats{};
    CheckPixelScale();
    {
        StepMotion::Shown between(world_.stepMotion(), world_.time.fixedStepFraction());
        if (!capture && StillShown()) {
            presented_ = false;
            stats_.textureUploads = totalUploads() - uploadsBefore;
            return;
        }
        signature_.Reset();
        DrawFrame();
    }
    stats_.textureUploads = totalUploads() - uploadsBefore;
    unchanged_ = signature_.value() == shown_ && !redraw_;
    shown_ = signature_.value();
    redraw_ = false;
    presented_ = true;
    if (capture) {
        lastCapture_ = display_->Capture();
        if (!screenshotFile_.empty()) {
            if (lastCapture_.SavePng(screenshotFile_)) {
                Log::Info("screenshot saved: " + screenshotFile_.string());
            } else {
                ++screenshotsLost_;
            }
        }
        screenshotFile_.clear();
        captureNext_ = false;
    }
    display_->Present();
}

bool RenderSystem::StillShown() {
    // Only once a drawn frame matched the one before: while things move, the walk without drawing would be wasted.
    if (!skipUnchanged || !unchanged_ || redraw_) return false;
    signature_.Reset();
    dry_ = true;
    DrawFrame();
    dry_ = false;
    return signature_.value() == shown_;
}

int RenderSystem::RedrawOnWindowChange(void* self, SDL_Event* event) {
    // The window system may have dropped the picture (uncovered, resized, restored): the next frame draws it again.
    if (event->type == SDL_WINDOWEVENT && event->window.event != SDL_WINDOWEVENT_MOVED)
        static_cast<RenderSystem*>(self)->redraw_ = true;
    return 0;
}

void RenderSystem::CheckPixelScale() {
    float scale = display_->pixelScale();
    if (std::abs(scale - pixelScale_) > 1e-3f * pixelScale_) {
        // Rasters and text were made for the old density; they would look soft or blocky now.
        atlas_->Clear();
        texts_->Clear();
        redraw_ = true;
        if (RasterCache* cache = atlas_->cache()) cache->SetDrawScale(scale);
    }
    pixelScale_ = scale;
    // GL and the like draw at fractions of a pixel without gaps; only the software renderer cuts to whole pixels.
    snapScale_ = snapToPixels_ ? scale : 0;
}

void RenderSystem::DrawFrame() {
    const Camera* camera = Camera::main(world_);
    View& view = view_;
    float size = camera && camera->orthographicSize > 0 ? camera->orthographicSize : kDefaultViewSize;
    view.ppu = kDesignHeight / (2 * size);
    view.eye = camera ? Vector2(camera->transform().position()) + camera->drawOffset : Vector2{};
    float halfW = kDesignWidth / (2 * view.ppu), halfH = kDesignHeight / (2 * view.ppu);
    view.world = {view.eye.x - halfW, view.eye.y - halfH, 2 * halfW, 2 * halfH};

    if (!dry_) display_->Clear();
    FillRect({0, 0, kDesignWidth, kDesignHeight}, camera ? camera->backgroundColor : Color::black());
    DrawWorld();
    for (RenderOverlay* o : overlays_) o->DrawOverlay(*this);
    if (debugDraw) {
        for (DebugDrawSource* s : debugSources_) s->DrawDebug(*this);
    }
}

void RenderSystem::DrawWorld() {
    drawables_.clear();
    for (std::size_t i = 0; i < sprites_.size(); ++i) {
        SpriteRenderer* s = sprites_[i];
        if (!s->sprite) continue;
        if (spriteSequence_[i] >= warmedUpTo_) Warm(*s);
        drawables_.push_back(Drawable{s->sortingLayer, s->sortingOrder, spriteSequence_[i], s, nullptr});
    }
    warmedUpTo_ = nextSequence_;
    for (LightningBolt* b : bolts_) {
        if (b->showing()) drawables_.push_back(Drawable{b->sortingLayer, b->sortingOrder, 0, nullptr, b});
    }
    std::sort(drawables_.begin(), drawables_.end(), [](const Drawable& a, const Drawable& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.sequence < b.sequence;
    });
    for (const Drawable& d : drawables_) {
        if (d.sprite) {
            DrawSpriteRenderer(*d.sprite);
        } else {
            DrawBolt(*d.bolt);
        }
    }
}

void RenderSystem::Warm(const SpriteRenderer& s) {
    const SpriteAsset& asset = *s.sprite.asset();
    const Vector2 size = s.worldSize() * view_.ppu;
    if (size.x < 0.01f || size.y < 0.01f) return;
    atlas_->Find(asset, std::max(size.x / asset.width, size.y / asset.height) * pixelScale_);
}

void RenderSystem::DrawSpriteRenderer(const SpriteRenderer& s) {
    const View& view = view_;
    const SpriteAsset& asset = *s.sprite.asset();
    const Transform& t = s.transform();
    Vector3 position = t.position();
    Vector3 scale = t.lossyScale();
    Vector2 worldSize = s.worldSize();
    float rotation = t.rotation();
    float w = worldSize.x * view.ppu, h = worldSize.y * view.ppu;
    if (w < 0.01f || h < 0.01f) return;

    // Cull by the circle around the sprite, which holds it at any rotation.
    float reach = std::hypot(worldSize.x, worldSize.y) / 2;
    const Rect& v = view.world;
    if (position.x + reach < v.x || position.x - reach > v.x + v.width || position.y + reach < v.y ||
        position.y - reach > v.y + v.height) {
        return;
    }
    const AtlasRegion* region = atlas_->Find(asset, std::max(w / asset.width, h / asset.height) * pixelScale_);
    if (!region) return;

    Vector2 center = ToOutput(position);
    Tint(region->texture, s.color * s.paint);
    int flip = SDL_FLIP_NONE;
    if (s.flipX != (scale.x < 0)) flip |= SDL_FLIP_HORIZONTAL;
    if (s.flipY != (scale.y < 0)) flip |= SDL_FLIP_VERTICAL;
    Vector2 scroll{s.textureOffset.x - std::floor(s.textureOffset.x),
                   s.textureOffset.y - std::floor(s.textureOffset.y)};
    if (scroll == Vector2{}) {
        SDL_FRect dst = Placed(*region, center, w, h, pixelScale_);
        SDL_Rect src{region->x, region->y, region->w, region->h};
        Copy(region->texture, src, dst, rotation, flip, snapScale_);
    } else {
        DrawScrolled(*region, center, {w, h}, scroll, rotation, flip, [&](const SDL_Rect& src, const SDL_FRect& dst) {
            Copy(region->texture, src, dst, rotation, flip, snapScale_);
        });
    }
    ++stats_.sprites;
}

void RenderSystem::DrawBolt(const LightningBolt& b) {
    float ppu = view_.ppu;
    std::vector<Vector2> points = b.Points();
    if (points.size() < 2) return;
    Color glow = b.color;
    glow.a *= b.steady ? 0.25f : 0.35f;
    Color core = b.steady ? Color::Lerp(b.color, Color::white(), 0.2f) : Color::Lerp(b.color, Color::white(), 0.6f);
    if (b.steady) core.a *= 0.7f;
    Strip(points, b.glowWidth * ppu, glow);
    Strip(points, b.width * ppu, core);
}

void RenderSystem::Strip(const std::vector<Vector2>& points, float width, Color color) {
    // One band through all the points with mitred corners, so the kinks show no seams or gaps.
    std::vector<Vector2> at(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) at[i] = ToOutput(points[i]);
    auto normalOf = [](Vector2 a, Vector2 b) { return Vector2{-(b.y - a.y), b.x - a.x}.normalized(); };
    float half = std::max(width, 1.0f) / 2;
    SDL_Color c = ToSdl(color);
    std::vector<SDL_Vertex> edge;
    edge.reserve(at.size() * 2);
    for (std::size_t i = 0; i < at.size(); ++i) {
        Vector2 n = i == 0 ? normalOf(at[0], at[1]) : normalOf(at[i - 1], at[i]);
        if (i > 0 && i + 1 < at.size()) {
            Vector2 next = normalOf(at[i], at[i + 1]);
            Vector2 mitre = (n + next).normalized();
            float cosHalf = Vector2::Dot(mitre, next);
            // Sharp kinks would make long spikes; past a point the corner is cut short.
            n = mitre * (1 / std::max(cosHalf, 0.5f));
        }
        edge.push_back({{at[i].x + n.x * half, at[i].y + n.y * half}, c, {0, 0}});
        edge.push_back({{at[i].x - n.x * half, at[i].y - n.y * half}, c, {0, 0}});
    }
    std::vector<int> indices;
    indices.reserve((at.size() - 1) * 6);
    for (int i = 0; i + 1 < static_cast<int>(at.size()); ++i) {
        for (int k : {0, 1, 2, 2, 1, 3}) indices.push_back(2 * i + k);
    }
    signature_.Add(edge.data(), edge.size() * sizeof(SDL_Vertex));
    if (dry_) return;
    SDL_RenderGeometry(display_->renderer(), nullptr, edge.data(), static_cast<int>(edge.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

Vector2 RenderSystem::ToOutput(Vector2 world) const {
    return {(world.x - view_.eye.x) * view_.ppu + kDesignWidth / 2.0f,
            kDesignHeight / 2.0f - (world.y - view_.eye.y) * view_.ppu};
}

void RenderSystem::Line(Vector2 from, Vector2 to, Color color) {
    SDL_Color c = ToSdl(color);
    Vector2 a = ToOutput(from), b = ToOutput(to);
    signature_.Add(c);
    signature_.Add(a);
    signature_.Add(b);
    if (dry_) return;
    SDL_SetRenderDrawColor(display_->renderer(), c.r, c.g, c.b, c.a);
    SDL_RenderDrawLineF(display_->renderer(), a.x, a.y, b.x, b.y);
}

void RenderSystem::Circle(Vector2 center, float radius, Color color) {
    Vector2 corners[kCircleSegments];
    for (int i = 0; i < kCircleSegments; ++i) {
        float a = 2 * 3.14159265f * i / kCircleSegments;
        corners[i] = center + Vector2{std::cos(a), std::sin(a)} * radius;
    }
    Polygon(corners, kCircleSegments, color);
}

void RenderSystem::Polygon(const Vector2* corners, int count, Color color) {
    for (int i = 0; i < count; ++i) Line(corners[i], corners[(i + 1) % count], color);
}

void RenderSystem::FillRect(const Rect& screen, Color color) {
    SDL_Color c = ToSdl(color);
    SDL_FRect r = ToLogical(screen);
    signature_.Add(c);
    signature_.Add(r);
    if (dry_) return;
    SDL_SetRenderDrawColor(display_->renderer(), c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(display_->renderer(), &r);
}

void RenderSystem::DrawSprite(const Sprite& sprite, const Rect& screen, Color color, const Rect& uv) {
    if (!sprite || screen.width <= 0 || screen.height <= 0) return;
    const SpriteAsset& asset = *sprite.asset();
    // The raster is made for the whole sprite at the size it would have if uv were all of it.
    float fullW = screen.width / std::max(uv.width, 1e-4f), fullH = screen.height / std::max(uv.height, 1e-4f);
    const AtlasRegion* region = atlas_->Find(asset, std::max(fullW / asset.width, fullH / asset.height) * pixelScale_);
    if (!region) return;
    SDL_FRect dst = ToLogical(screen);
    // uv's origin is bottom-left; the raster's rows run top-down.
    SDL_Rect src{region->x + static_cast<int>(std::lround(uv.x * region->w)),
                 region->y + static_cast<int>(std::lround((1 - uv.y - uv.height) * region->h)),
                 std::max(1, static_cast<int>(std::lround(uv.width * region->w))),
                 std::max(1, static_cast<int>(std::lround(uv.height * region->h)))};
    Tint(region->texture, color);
    Copy(region->texture, src, dst, 0, SDL_FLIP_NONE, 0);
    ++stats_.sprites;
}

void RenderSystem::DrawSliced(const Sprite& sprite, const Rect& screen, Color color, float border) {
    if (!sprite || screen.width <= 0 || screen.height <= 0 || border <= 0) return;
    const SpriteAsset& asset = *sprite.asset();
    // Design pixels of each corner: the picture's own, unless the rectangle is too small to keep a middle a third of it.
    const float corner = std::min({border, screen.width / 3, screen.height / 3});
    const AtlasRegion* region = atlas_->Find(asset, corner / border * pixelScale_);
    if (!region) return;
    const int cutX = std::clamp(static_cast<int>(std::lround(border * region->w / asset.width)), 0, region->w / 2);
    const int cutY = std::clamp(static_cast<int>(std::lround(border * region->h / asset.height)), 0, region->h / 2);
    // Raster columns left to right and rows top to bottom; the screen's rows run bottom-up.
    const int srcX[4] = {0, cutX, region->w - cutX, region->w};
    const int srcY[4] = {0, cutY, region->h - cutY, region->h};
    const float dstX[4] = {screen.x, screen.x + corner, screen.x + screen.width - corner, screen.x + screen.width};
    const float top = screen.y + screen.height;
    const float dstY[4] = {top, top - corner, screen.y + corner, screen.y};
    Tint(region->texture, color);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const SDL_Rect src{region->x + srcX[column], region->y + srcY[row], srcX[column + 1] - srcX[column],
                               srcY[row + 1] - srcY[row]};
            const Rect piece{dstX[column], dstY[row + 1], dstX[column + 1] - dstX[column], dstY[row] - dstY[row + 1]};
            if (src.w <= 0 || src.h <= 0 || piece.width <= 0 || piece.height <= 0) continue;
            // Pieces share their edges, put on whole pixels alike, so they meet without a seam.
            Copy(region->texture, src, ToLogical(piece), 0, SDL_FLIP_NONE, pixelScale_);
        }
    }
    ++stats_.sprites;
}

void RenderSystem::DrawText(const void* owner, std::string_view text, const Font& font, float size, TextAnchor anchor,
                            const Rect& screen, Color color) {
    int column = static_cast<int>(anchor) % 3, row = static_cast<int>(anchor) / 3;
    const TextCache::Box place{static_cast<int>(std::floor(screen.width * pixelScale_)),
                               static_cast<int>(std::floor(screen.height * pixelScale_)),
                               TextFit::Smallest(size * pixelScale_), column};
    const TextCache::Rendered* t =
        texts_->Get(owner, text, font, static_cast<int>(std::lround(size * textScale * pixelScale_)), place);
    if (!t) return;
    float w = t->w / pixelScale_, h = t->h / pixelScale_;
    SDL_FRect box = ToLogical(screen);
    float x = box.x + (box.w - w) * column * 0.5f;
    float y = box.y + (box.h - h) * row * 0.5f;
    SDL_FRect dst{std::round(x), std::round(y), w, h};
    // A text's texture may be remade at the same address for other words, so the words count too.
    signature_.AddText(text);
    Tint(t->texture, color);
    Copy(t->texture, SDL_Rect{0, 0, t->w, t->h}, dst, 0, SDL_FLIP_NONE, 0);
    ++stats_.texts;
}

void RenderSystem::Tint(SDL_Texture* texture, Color color) {
    SDL_Color c = ToSdl(color);
    signature_.Add(texture);
    signature_.Add(c);
    if (dry_) return;
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
}

void RenderSystem::Copy(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst, float rotation, int flip,
                        float snapScale) {
    signature_.Add(texture);
    signature_.Add(src);
    signature_.Add(dst);
    signature_.Add(rotation);
    signature_.Add(flip);
    if (!dry_) CopyRegion(display_->renderer(), texture, src, dst, rotation, flip, snapScale);
}

void RenderSystem::ForgetText(const void* owner) { texts_->Forget(owner); }

}  // namespace dw
