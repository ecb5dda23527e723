/*
 * Waits for three moments of a play in a fixed order, and stores a picture of each at full size on
 * disk and shrunk in memory. BeginFrame asks the renderer for a capture once Due says the shot
 * numbered next_ has come, and on the following frame Keep fetches it and moves next_ on. Until
 * then no other shot is considered, so the moments can't overlap.
 */
#include "tools/contactsheet/ContactSheet.hpp"

#include <cstdio>

#include "enemies/Submarine.hpp"
#include "engine/core/World.hpp"
#include "engine/render/RenderSystem.hpp"
#include "flow/GameManager.hpp"
#include "player/Player.hpp"

namespace dw {
namespace {

// Indexed by next_, so it needs one name for each of the kShots shots, in the order of the cases
// in Due.
constexpr const char* kShotNames[] = {"start", "middle", "finale"};
constexpr float kStartSeconds = 2.5f;  // into the play: the start panel is gone and the first coins are near
constexpr float kGateInView = 12;      // units before the gate at which the finale is taken
constexpr float kBossInView = 4;       // seconds after a boss engages: it has come close and strikes

}  // namespace

ContactSheet::ContactSheet(World& world, std::filesystem::path folder, int level)
    : world_(world), folder_(std::move(folder)), level_(level) {}

bool ContactSheet::Due() const {
    GameManager* game = GameManager::Instance;
    if (!game || !game->session.player.get() || game->session.state != GameState::Playing) return false;
    float x = game->session.player.get()->transform().position().x;
    // Without a gate the player's own place stands in for it, so the middle is due once the player
    // is at or past beginX, and a finale without a boss is due at once.
    float gate = game->session.finish ? game->session.finish->position().x : x;
    switch (next_) {
        case 0:
            return world_.time.time() >= kStartSeconds;
        case 1:
            // With beginX at 0 and the gate at 200, the middle is taken at 100 and a finale
            // without a boss at 188.
            return x >= (game->session.beginX + gate) / 2;
        default:
            // BeginFrame notes engagedAt_ before it calls Due, so the starting -1 is not used
            // here.
            if (game->session.boss) return world_.time.time() >= engagedAt_ + kBossInView;
            return x >= gate - kGateInView;
    }
}

void ContactSheet::Keep() {
    const Screenshot& shot = world_.GetSystem<RenderSystem>()->lastCapture();
    char name[64];
    // The second shot of level 7 becomes level_07_2_middle.png.
    std::snprintf(name, sizeof name, "level_%02d_%d_%s.png", level_, next_ + 1, kShotNames[next_]);
    shot.SavePng(folder_ / name);
    thumbnails_.push_back(Shrink(shot, kThumbWidth, kThumbHeight));
    ++next_;
}

void ContactSheet::BeginFrame() {
    RenderSystem* render = world_.GetSystem<RenderSystem>();
    if (!render || done()) return;
    GameManager* game = GameManager::Instance;
    if (game && game->session.boss && engagedAt_ < 0) engagedAt_ = world_.time.time();
    // The capture asked for last frame has been drawn by now; fetching it in the same frame as the
    // request would give an older picture.
    if (capturing_) {
        capturing_ = false;
        Keep();
        return;
    }
    if (Due()) {
        render->RequestCapture();
        capturing_ = true;
    }
}

Screenshot ContactSheet::Shrink(const Screenshot& shot, int width, int height) {
    std::vector<Pixel> out(static_cast<std::size_t>(width * height));
    if (shot.empty()) return Screenshot(width, height, std::move(out));
    // Whole source pixels per block: 1280 down to 320 gives 4, so column 1 averages source columns
    // 4 to 7. A source smaller than the target gives 0, raised to 1, and its pixels are repeated.
    int bw = std::max(1, shot.width() / width), bh = std::max(1, shot.height() / height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            unsigned r = 0, g = 0, b = 0, n = 0;
            for (int j = 0; j < bh; ++j) {
                for (int i = 0; i < bw; ++i) {
                    int sx = x * shot.width() / width + i, sy = y * shot.height() / height + j;
                    if (sx >= shot.width() || sy >= shot.height()) continue;
                    Pixel p = shot.At(sx, sy);
                    r += p.r, g += p.g, b += p.b, ++n;
                }
            }
            if (n == 0) n = 1;
            out[static_cast<std::size_t>(y * width + x)] = {static_cast<std::uint8_t>(r / n), static_cast<std::uint8_t>(g / n),
                                                            static_cast<std::uint8_t>(b / n), 255};
        }
    }
    return Screenshot(width, height, std::move(out));
}

}  // namespace dw
