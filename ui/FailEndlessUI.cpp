#include "ui/FailEndlessUI.hpp"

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
    if (currentScore) currentScore->text = "NOW: " + std::to_string(d) + " M";
    if (GlobalValue::BestDistance() < d) GlobalValue::BestDistance(d);
    if (bestScore) bestScore->text = "BEST: " + std::to_string(GlobalValue::BestDistance()) + " M";
    if (d < kMetresForStars) {
        if (stars) stars->text = "YOU MUST REACH 100M TO GET STARS";
        return;
    }
    if (stars) stars->text = "YOU EARN " + std::to_string(game->coinCollect) + " STARS";
    GlobalValue::SavedCoins(GlobalValue::SavedCoins() + game->coinCollect);
}

}  // namespace dw
