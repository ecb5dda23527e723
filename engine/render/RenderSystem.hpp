#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Color.hpp"
#include "engine/core/System.hpp"
#include "engine/platform/Screenshot.hpp"
#include "engine/render/DebugDraw.hpp"
#include "engine/render/FrameSignature.hpp"
#include "engine/render/Rect.hpp"
#include "engine/render/RenderStats.hpp"
#include "engine/render/TextAnchor.hpp"

struct SDL_Rect;
struct SDL_FRect;
struct SDL_Texture;
union SDL_Event;

namespace dw {

class Camera;
class Display;
class DebugDrawSource;
class Font;
class LightningBolt;
class RenderOverlay;
class Sprite;
class SpriteAtlas;
class SpriteRenderer;
class TextCache;
class World;

// Draws every frame at the end of the frame, with every object a fixed step
// moved shown between its last two steps (StepMotion): the main camera's background,
// the sprites and lightning bolts by sorting layer and order, the overlays
// (UI), the debug outlines when switched on; then shows the frame.
// Overlays draw through FillRect, DrawSprite and DrawText in design pixels
// with the origin at the bottom-left of the game view.
class RenderSystem : public System, private DebugDraw {
public:
    RenderSystem(World& world, std::shared_ptr<Display> display);
    ~RenderSystem() override;

    int order() const override { return 100; }
    void EndFrame() override;

    bool drawEveryFrame = true;  // false: draw only frames that are captured (headless runs)
    bool debugDraw = false;      // outlines from the debug sources
    float textScale = 1;         // every text's size over its own (the player's text size: 1, 1.25, 1.5)
    // A frame that would draw exactly what the window shows is not drawn again (an idle menu, a paused play);
    // off where every frame must be drawn (a benchmark of drawing).
    bool skipUnchanged = false;

    // The last frame was drawn and shown; false when it was left undrawn as unchanged (or not drawn at all).
    bool presented() const { return presented_; }

    // Keeps SVG rasters in this folder between runs (RasterCache), so the next start draws its art at once.
    void UseRasterCache(const std::filesystem::path& folder);

    Display& display() const { return *display_; }
    const RenderStats& stats() const { return stats_; }
    // Texture uploads since the renderer was made.
    long totalUploads() const;

    // Saves the next drawn frame as a PNG (drawn even when drawEveryFrame is off).
    void RequestScreenshot(std::filesystem::path file);
    // Requested screenshots that could not be saved (each logged).
    int screenshotsLost() const { return screenshotsLost_; }
    // Keeps the next drawn frame's pixels for lastCapture().
    void RequestCapture() { captureNext_ = true; }
    const Screenshot& lastCapture() const { return lastCapture_; }

    void Add(SpriteRenderer* s);
    void Remove(SpriteRenderer* s);
    void Add(Camera* c);
    void Remove(Camera* c);
    void Add(LightningBolt* b);
    void Remove(LightningBolt* b);
    void AddOverlay(RenderOverlay* o);
    void AddDebugSource(DebugDrawSource* s);
    void RemoveDebugSource(DebugDrawSource* s);
    // Enabled cameras in the order they were enabled.
    const std::vector<Camera*>& cameras() const { return cameras_; }

    void FillRect(const Rect& screen, Color color);
    // The part uv of the sprite (0..1 of its width and height, origin
    // bottom-left) stretched over the rectangle.
    void DrawSprite(const Sprite& sprite, const Rect& screen, Color color, const Rect& uv = {0, 0, 1, 1});
    // The sprite over screen in nine pieces: `border` picture units along each edge keep the picture's own
    // scale (shrunk evenly only where they would take more than a third of a side), the edges stretch along and the
    // middle both ways, so a panel's round corners and rivets stay round at any size.
    void DrawSliced(const Sprite& sprite, const Rect& screen, Color color, float border);
    // size is the font's pixel height in design pixels (times textScale); lines
    // wrap at the rectangle's width, and a text too big for it is drawn smaller (TextFit).
    void DrawText(const void* owner, std::string_view text, const Font& font, float size, TextAnchor anchor,
                  const Rect& screen, Color color);
    // Frees the texture kept for an owner's text.
    void ForgetText(const void* owner);

private:
    struct Drawable {
        int layer = 0, order = 0;
        std::uint64_t sequence = 0;
        SpriteRenderer* sprite = nullptr;
        LightningBolt* bolt = nullptr;
    };
    struct View {
        float ppu = 1;       // design pixels per world unit
        Vector2 eye;         // world position at the centre
        Rect world;          // world rectangle in view
    };

    void DrawFrame();
    // Walks the frame without drawing when the screen stood still: true when it would draw what is shown.
    bool StillShown();
    static int RedrawOnWindowChange(void* self, SDL_Event* event);
    void Tint(SDL_Texture* texture, Color color);
    // snapScale: output pixels per design pixel to put the edges on, 0 to leave them where they fall.
    void Copy(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst, float rotation, int flip, float snapScale);
    void DrawWorld();
    void DrawSpriteRenderer(const SpriteRenderer& s);
    // Gets a sprite new to the world its raster at its size, wherever it is: a level's art is read (or made)
    // with its first frame, not piece by piece as the scroll brings it (which allocated in play).
    void Warm(const SpriteRenderer& s);
    void DrawBolt(const LightningBolt& b);
    void Strip(const std::vector<Vector2>& points, float width, Color color);
    // World units to SDL's logical pixels (origin top-left) through this frame's view.
    Vector2 ToOutput(Vector2 world) const;
    void CheckPixelScale();

    void Line(Vector2 from, Vector2 to, Color color) override;
    void Circle(Vector2 center, float radius, Color color) override;
    void Polygon(const Vector2* corners, int count, Color color) override;

    World& world_;
    std::shared_ptr<Display> display_;  // declared first: outlives the textures below
    std::unique_ptr<SpriteAtlas> atlas_;
    std::unique_ptr<TextCache> texts_;
    std::vector<SpriteRenderer*> sprites_;
    std::vector<std::uint64_t> spriteSequence_;  // parallel to sprites_
    std::vector<LightningBolt*> bolts_;
    std::vector<Camera*> cameras_;
    std::vector<RenderOverlay*> overlays_;
    std::vector<DebugDrawSource*> debugSources_;
    std::vector<Drawable> drawables_;
    std::uint64_t nextSequence_ = 0;
    std::uint64_t warmedUpTo_ = 0;  // sprites registered before this sequence number have their rasters
    View view_;
    float pixelScale_ = 0;
    bool snapToPixels_ = false;  // the software renderer: sprite edges go on whole output pixels
    float snapScale_ = 0;        // pixelScale_ when snapping, else 0
    RenderStats stats_;
    std::filesystem::path screenshotFile_;
    bool captureNext_ = false;
    int screenshotsLost_ = 0;
    Screenshot lastCapture_;
    FrameSignature signature_;
    std::uint64_t shown_ = 0;  // the signature of what the window shows
    bool unchanged_ = false;   // the last drawn frame was the one before it again
    bool redraw_ = true;       // the window must be drawn whatever the signature says
    bool dry_ = false;         // walking a frame only for its signature
    bool presented_ = false;
};

}  // namespace dw
