#pragma once
#include <string>

#include "engine/ads/NetworkAd.hpp"

namespace dw {

// A banner: a strip as wide as the screen across its top, as tall as the
// network makes it. It stays off the screen until Show; shown, it appears
// whenever it has loaded.
class BannerView : public NetworkAd {
public:
    explicit BannerView(std::string adUnitId) : adUnitId_(std::move(adUnitId)) {}

    void LoadAd(const AdRequest& request) { Request(AdFormat::Banner, adUnitId_, request); }
    void Show() { ShowAd(); }
    void Hide() { HideAd(); }
    void Destroy() { ReleaseAd(); }

private:
    std::string adUnitId_;
};

}  // namespace dw
