/*
 * Looks up the shared rewarded video through the current network at each call.
 */
#include "engine/ads/RewardBasedVideoAd.hpp"

namespace dw {

RewardBasedVideoAd* RewardBasedVideoAd::Instance() {
    AdNetwork* network = AdNetwork::Current();
    return network ? &network->rewardBasedVideo() : nullptr;
}

}  // namespace dw
