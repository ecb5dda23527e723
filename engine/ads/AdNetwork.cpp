#include "engine/ads/AdNetwork.hpp"


#include "engine/ads/RewardBasedVideoAd.hpp"
#include "engine/platform/LiveInstances.hpp"

namespace dw {

AdNetwork::AdNetwork() { LiveInstances<AdNetwork>::Add(this); }

// Off the live list first, so the shared video's release finds no network to call.
AdNetwork::~AdNetwork() {
    LiveInstances<AdNetwork>::Remove(this);
    rewardBasedVideo_.reset();
}

RewardBasedVideoAd& AdNetwork::rewardBasedVideo() {
    if (!rewardBasedVideo_) rewardBasedVideo_ = std::make_unique<RewardBasedVideoAd>(*this);
    return *rewardBasedVideo_;
}

AdNetwork* AdNetwork::Current() { return LiveInstances<AdNetwork>::newest(); }

bool AdNetwork::IsLive(const AdNetwork* network) {
    return network && LiveInstances<AdNetwork>::Contains(network);
}

AdNetwork::AdId AdNetwork::NextId() {
    static AdId last = 0;
    return ++last;
}

}  // namespace dw
