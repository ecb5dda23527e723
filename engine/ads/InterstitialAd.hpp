#pragma once
#include <string>

#include "engine/ads/NetworkAd.hpp"

namespace dw {

// A full-screen ad shown between plays. Each object shows at most one ad:
// once it has closed, a new one is asked for with a new object.
class InterstitialAd : public NetworkAd {
public:
    explicit InterstitialAd(std::string adUnitId) : adUnitId_(std::move(adUnitId)) {}

    void LoadAd(const AdRequest& request) { Request(AdFormat::Interstitial, adUnitId_, request); }
    // Shows the ad when it has loaded; otherwise nothing.
    void Show() { ShowAd(); }
    void Destroy() { ReleaseAd(); }

private:
    std::string adUnitId_;
};

}  // namespace dw
