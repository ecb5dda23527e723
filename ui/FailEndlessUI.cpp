#include "ui/FailEndlessUI.hpp"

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
        .Field("stars", &FailEndlessUI::stars);
}

void FailEndlessUI::Start() {
    const PlaySession* play = PlaySession::Current;
    const Player* player = play ? play->player.get() : nullptr;
    if (!player) return;
    const int d = play->DistanceAt(player->transform().position().x);
    if (currentScore) currentScore->text = Strings::Format("endless.now", {{"n", Strings::Number(d)}});
    GlobalValue::BestDistance(d);
    if (bestScore) bestScore->text = Strings::Format("endless.best", {{"n", Strings::Number(GlobalValue::BestDistance())}});
    if (d < kMetresForStars) {
        if (stars) stars->text = Strings::Get("endless.starsNeedDistance");
        return;
    }
    if (stars) stars->text = Strings::Count("endless.stars", play->coins);
    GlobalValue::AddCoins(play->coins);
}

}  // namespace dw
