/*
 * Settles a run's result when the panel is enabled, then animates the badge from Update. OnEnable
 * can run several times for one run, so bestBefore_ and coinsCredited_ carry over what earlier
 * ends already saw. popped_ links the two methods: 0 starts the pop and -1 stops it.
 */
#include "ui/FailEndlessUI.hpp"

#include <algorithm>

#include "audio/SoundManager.hpp"
#include "engine/data/Strings.hpp"
#include "engine/ui/Text.hpp"
#include "player/Player.hpp"
#include "session/GlobalValue.hpp"
#include "session/PlaySession.hpp"

namespace dw {

DW_COMPONENT(FailEndlessUI);

namespace {

constexpr int kMetresForStars = 100;  // a shorter run credits nothing

}  // namespace

void FailEndlessUI::Reflect(TypeBuilder<FailEndlessUI>& t) {
    t.Field("bestScore", &FailEndlessUI::bestScore)
        .Field("currentScore", &FailEndlessUI::currentScore)
        .Field("stars", &FailEndlessUI::stars)
        .Field("newBest", &FailEndlessUI::newBest)
        .Field("soundNewBest", &FailEndlessUI::soundNewBest)
        .Field("popSeconds", &FailEndlessUI::popSeconds)
        .Field("popScale", &FailEndlessUI::popScale);
}

void FailEndlessUI::OnEnable() {
    const PlaySession* play = PlaySession::Current;
    const Player* player = play ? play->player.get() : nullptr;
    if (!player) return;
    const int d = play->DistanceAt(player->transform().position().x);
    if (currentScore) currentScore->text = Strings::Format("endless.now", {{"n", Strings::Number(d)}});
    // Read once, before this run's distance is stored. With an old best of 500, an end at 600 and
    // another at 700 are both compared with 500, not with the run's own earlier result.
    if (bestBefore_ < 0) bestBefore_ = GlobalValue::BestDistance();
    const bool beaten = bestBefore_ < d;
    GlobalValue::BestDistance(d);
    if (bestScore) bestScore->text = Strings::Format("endless.best", {{"n", Strings::Number(GlobalValue::BestDistance())}});
    if (newBest) newBest->SetActive(beaten);
    if (beaten) {
        popped_ = 0;
        SoundManager::PlaySfx(soundNewBest);
    }
    if (d < kMetresForStars) {
        if (stars) stars->text = Strings::Get("endless.starsNeedDistance");
        return;
    }
    if (stars) stars->text = Strings::Count("endless.stars", play->coins);
    // Credits only the difference: 30 coins at the first end and 45 at the next add 15. An end
    // under 100 metres returns earlier and leaves coinsCredited_ alone, so a later end can still
    // credit those coins.
    GlobalValue::AddCoins(play->coins - coinsCredited_);
    coinsCredited_ = play->coins;
}

void FailEndlessUI::Update() {
    if (popped_ < 0 || !newBest) return;
    popped_ += time().unscaledDeltaTime();
    const float t = popSeconds > 0 ? std::min(1.0f, popped_ / popSeconds) : 1.0f;
    // Eases in: quick at first, settling gently on its own size.
    const float scale = 1 + (popScale - 1) * (1 - t) * (1 - t);
    // With popScale 1.8 the badge starts at 1.8, is at 1.2 halfway through and ends at exactly 1.
    newBest->transform().SetLocalScale({scale, scale, 1});
    if (t >= 1) popped_ = -1;
}

}  // namespace dw
