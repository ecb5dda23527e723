/*
 * Runs a boss attack as one coroutine. Strike stores the boss and turns the order into a row count
 * and width, then LayCo shows the tell and calls LayRow once per interval. striking_ falls at
 * LayCo's end or in Cancel.
 */
#include "enemies/BossMineLayer.hpp"

#include <cmath>

#include "enemies/PlayerFacing.hpp"
#include "enemies/Submarine.hpp"
#include "engine/render/Camera.hpp"

namespace dw {

DW_COMPONENT(BossMineLayer);

void BossMineLayer::Reflect(TypeBuilder<BossMineLayer>& t) {
    ReflectTell(t);
    t.Field("mine", &BossMineLayer::mine)
        .Field("behind", &BossMineLayer::behind)
        .Field("spacing", &BossMineLayer::spacing)
        .Field("interval", &BossMineLayer::interval)
        .Field("reach", &BossMineLayer::reach);
}

void BossMineLayer::Strike(Submarine& boss, const AttackOrder& order, POS) {
    boss_ = &boss;
    StartCoroutine(LayCo(order.rocketNumber, static_cast<int>(order.rocketSpread) * 2 + 1));
}

Routine BossMineLayer::LayCo(int rows, int perRow) {
    striking_ = true;
    ShowTell(true);
    PlayTell();
    co_await WaitForSeconds{tellSeconds};
    ShowTell(false);
    for (int row = 0; row < rows; ++row) {
        PlayFromBoss(soundStrike);
        LayRow(perRow);
        co_await WaitForSeconds{interval};
    }
    striking_ = false;
}

void BossMineLayer::LayRow(int perRow) {
    if (!mine || !boss_) return;
    const Camera* camera = Camera::main(world());
    const float middle = camera ? camera->transform().position().y : 0;
    // Read anew for each row, so the rows follow a boss that moves between them.
    const Vector3 at = boss_->transform().position();
    for (int i = 0; i < perRow; ++i) {
        // 0, +1, -1, +2, -2 spacings from the boss's height.
        const float step = static_cast<float>((i + 1) / 2) * (i % 2 == 1 ? 1.0f : -1.0f);
        const float y = at.y + step * spacing;
        // With the camera at 0, the boss at 2 and spacing 1.4, five mines aim for 2, 3.4, 0.6, 4.8
        // and -0.8; 4.8 is past a reach of 4.2 and is skipped, not moved.
        if (std::fabs(y - middle) > reach) continue;
        world().Instantiate(*mine, {at.x + behind * PlayerSide(), y, 0}, 0);
    }
}

void BossMineLayer::Cancel() {
    // This cuts LayCo off at a wait, so the tell and the flag it would have cleared are cleared
    // here.
    StopAllCoroutines();
    ShowTell(false);
    striking_ = false;
}

}  // namespace dw
