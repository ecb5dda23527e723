#include "ads/GiftVideoAd.hpp"

#include <string>

#include "engine/data/Strings.hpp"
#include "ads/AdsController.hpp"
#include "ui/GameMode.hpp"
#include "audio/SoundManager.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"

namespace dw {

DW_COMPONENT(GiftVideoAd);

void GiftVideoAd::Reflect(TypeBuilder<GiftVideoAd>& t) {
    t.Field("rewardedTxt", &GiftVideoAd::rewardedTxt).Method("WatchVideoAd", &GiftVideoAd::WatchVideoAd);
}

void GiftVideoAd::Start() {
    if (GameMode::Instance && rewardedTxt) rewardedTxt->text = Strings::Number(GameMode::Instance->watchVideoAdRewarded);
}

void GiftVideoAd::Update() {
    Button* button = GetComponent<Button>();
    bool ready = AdsController::instance && AdsController::instance->isRewardedVideoLoaded();
    if (button && button->interactable != ready) button->interactable = ready;
}

void GiftVideoAd::WatchVideoAd() {
    SoundManager::Click();
    if (GameMode::Instance) GameMode::Instance->ShowRewardVideo();
}

}  // namespace dw
