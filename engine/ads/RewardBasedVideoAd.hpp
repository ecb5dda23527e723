#pragma once
#include <string_view>

#include "engine/ads/NetworkAd.hpp"

namespace dw {

// The network's one rewarded video (AdNetwork::rewardBasedVideo): a
// full-screen video the player chooses to watch; watched to its end it
// raises OnAdRewarded before OnAdClosed. Each LoadAd asks for the next video.
class RewardBasedVideoAd : public NetworkAd {
public:
    explicit RewardBasedVideoAd(AdNetwork& network) : NetworkAd(network) {}

    // The run's shared video; null without a network.
    static RewardBasedVideoAd* Instance();

    AdSignal<const AdReward&> OnAdRewarded;

    void LoadAd(const AdRequest& request, std::string_view adUnitId) {
        Request(AdFormat::RewardedVideo, adUnitId, request);
    }
    // Shows the video when it has loaded; otherwise nothing.
    void Show() { ShowAd(); }

private:
    void Rewarded(const AdReward& reward) override { OnAdRewarded.Raise(reward); }
};

}  // namespace dw
