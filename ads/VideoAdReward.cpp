/*
 * Plays the click sound while GlobalValue::allowClickVideoAdAgain is set; it neither requests a
 * video nor calls a result handler.
 */
#include "ads/VideoAdReward.hpp"

#include "audio/SoundManager.hpp"
#include "session/GlobalValue.hpp"

namespace dw {

DW_COMPONENT(VideoAdReward);

void VideoAdReward::Reflect(TypeBuilder<VideoAdReward>& t) {
    t.Method("ShowRewardVideo", &VideoAdReward::ShowRewardVideo);
}

void VideoAdReward::ShowRewardVideo() {
    if (GlobalValue::allowClickVideoAdAgain) SoundManager::Click();
}

}  // namespace dw
