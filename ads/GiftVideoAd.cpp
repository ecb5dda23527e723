/*
 * Keeps the gift button in step with the rewarded video: Update asks the controller each frame
 * whether a video has loaded, and a missing controller counts as no video.
 */
#include "ads/GiftVideoAd.hpp"

#include <string>

#include "engine/data/Strings.hpp"
#include "ads/AdsController.hpp"
#include "audio/SoundManager.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"

namespace dw {

DW_COMPONENT(GiftVideoAd);

void GiftVideoAd::Reflect(TypeBuilder<GiftVideoAd>& t) {
    t.Field("rewardedTxt", &GiftVideoAd::rewardedTxt).Method("WatchVideoAd", &GiftVideoAd::WatchVideoAd);
}

void GiftVideoAd::Start() {
    if (rewardedTxt) rewardedTxt->text = Strings::Number(AdsController::kGemsPerVideo);
}

void GiftVideoAd::Update() {
    Button* button = GetComponent<Button>();
    bool ready = AdsController::instance && AdsController::instance->isRewardedVideoLoaded();
    // Written only on a change, so frames where nothing changed leave the button untouched.
    if (button && button->interactable != ready) button->interactable = ready;
}

void GiftVideoAd::WatchVideoAd() {
    SoundManager::Click();
    if (AdsController::instance) AdsController::instance->showRewardBasedVideo();
}

}  // namespace dw
