/*
 * Follows the current session's boss by polling it every frame, so nothing has to announce a
 * fight's start or end. Without a living, active boss, Update hides the panel and stops there.
 * Otherwise it refreshes the name and moves the bar.
 */
#include "ui/BossHealthBar.hpp"

#include <algorithm>

#include "engine/ui/Text.hpp"
#include "enemies/Submarine.hpp"
#include "engine/core/Mathf.hpp"
#include "session/PlaySession.hpp"

namespace dw {

DW_COMPONENT(BossHealthBar);

void BossHealthBar::Reflect(TypeBuilder<BossHealthBar>& t) {
    t.Field("panel", &BossHealthBar::panel).Field("bar", &BossHealthBar::bar).Field("lerpSpeed", &BossHealthBar::lerpSpeed)
        .Field("nameLabel", &BossHealthBar::nameLabel);
}

void BossHealthBar::Start() {
    if (panel) panel->SetActive(false);
    if (bar) bar->SetLocalScale({1, 1, 1});
}

void BossHealthBar::Update() {
    PlaySession* play = PlaySession::Current;
    const Submarine* boss = play ? play->boss.get() : nullptr;
    const bool fighting = boss && !boss->isDead && boss->gameObject().activeInHierarchy();
    if (panel && panel->activeSelf() != fighting) panel->SetActive(fighting);
    if (!fighting) return;
    // Comparing keys first limits translation to a change of name.
    if (nameLabel && nameLabel->key != boss->bossName) {
        nameLabel->key = boss->bossName;
        nameLabel->Translate();
    }
    if (!bar) return;
    float target = std::clamp(boss->HealthPercent(), 0.0f, 1.0f);
    // With lerpSpeed 4 and a 0.1 s frame the bar closes 0.4 of the gap: from 1 towards 0.5 it
    // moves to 0.8. The clamp stops a long frame from overshooting.
    float x = Mathf::Lerp(bar->localScale().x, target, std::clamp(lerpSpeed * time().deltaTime(), 0.0f, 1.0f));
    bar->SetLocalScale({x, 1, 1});
}

}  // namespace dw
