/*
 * Turns the submarine's distance from the view's left edge into a danger from 0 to 1, which drives
 * both the ticks and the glow. Update takes the danger afresh each frame, counts down to the next
 * tick, then sets the glow from danger and pulse.
 */
#include "ui/EdgeWarning.hpp"

#include <algorithm>

#include "audio/SoundManager.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "player/Player.hpp"
#include "session/GlobalValue.hpp"
#include "session/PlaySession.hpp"

namespace dw {

DW_COMPONENT(EdgeWarning);

void EdgeWarning::Reflect(TypeBuilder<EdgeWarning>& t) {
    t.Field("glow", &EdgeWarning::glow)
        .Field("soundTick", &EdgeWarning::soundTick)
        .Field("warnDistance", &EdgeWarning::warnDistance)
        .Field("slowestTick", &EdgeWarning::slowestTick)
        .Field("fastestTick", &EdgeWarning::fastestTick)
        .Field("pulseSeconds", &EdgeWarning::pulseSeconds);
}

float EdgeWarning::Danger() const {
    const PlaySession* play = PlaySession::Current;
    const Player* player = play ? play->player.get() : nullptr;
    const Camera* camera = Camera::main(world());
    if (!player || !camera || play->state != GameState::Playing || !player->isPlaying || player->isDead) return 0;
    const float edge = camera->ScreenToWorldPoint({0, 0, 0}).x;
    // The same line the movement loses the submarine at: half its size and one unit past the edge.
    const float lost = edge - player->boundSize.x * 0.5f - 1;
    const float start = edge + warnDistance;
    const float x = player->transform().position().x;
    // With the edge at 0, a size of 2 and a warnDistance of 2.5, warning starts at 2.5 and the
    // loss line is -2; at x = 0.25 the danger is 2.25 / 4.5 = 0.5.
    return std::clamp((start - x) / (start - lost), 0.0f, 1.0f);
}

void EdgeWarning::Update() {
    const float dt = time().deltaTime();
    danger_ = Danger();
    pulse_ = std::max(0.0f, pulse_ - (pulseSeconds > 0 ? dt / pulseSeconds : 1));
    if (danger_ <= 0) {
        // A zero countdown makes the first frame back in danger tick at once.
        untilTick_ = 0;
        ShowGlow(0);
        return;
    }
    untilTick_ -= dt;
    if (untilTick_ <= 0) {
        SoundManager::PlaySfx(soundTick);
        ++ticks_;
        pulse_ = 1;
        // By default, danger 0.5 gives 0.6 - 0.48 * 0.5 = 0.36 s to the next tick.
        untilTick_ = slowestTick + (fastestTick - slowestTick) * danger_;
    }
    float brightness = GlobalValue::ReducedFlashing() ? 1.0f : 0.7f + 0.3f * pulse_;
    ShowGlow(danger_ * brightness);
}

// Update no longer runs to clear the glow once this is disabled.
void EdgeWarning::OnDisable() { ShowGlow(0); }

void EdgeWarning::ShowGlow(float alpha) {
    if (CanvasGroup* g = glow.get()) g->alpha = alpha;
}

}  // namespace dw
