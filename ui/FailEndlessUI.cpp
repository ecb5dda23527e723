#include "ui/FailEndlessUI.hpp"

#include "engine/data/Strings.hpp"
#include "engine/ui/Text.hpp"
#include "flow/GameManager.hpp"
#include "session/GlobalValue.hpp"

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
    GameManager* game = GameManager::Instance;
    if (!game) return;
    const int d = game->Distance();
    if (currentScore) currentScore->text = Strings::Format("endless.now", {{"n", Strings::Number(d)}});
    if (GlobalValue::BestDistance() < d) GlobalValue::BestDistance(d);
    if (bestScore) bestScore->text = Strings::Format("endless.best", {{"n", Strings::Number(GlobalValue::BestDistance())}});
    if (d < kMetresForStars) {
        if (stars) stars->text = Strings::Get("endless.starsNeedDistance");
        return;
    }
    if (stars) stars->text = Strings::Count("endless.stars", game->coinCollect);
    GlobalValue::SavedCoins(GlobalValue::SavedCoins() + game->coinCollect);
}

}  // namespace dw
