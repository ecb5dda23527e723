#pragma once
#include <string>
#include <string_view>

#include "engine/ads/AdNetwork.hpp"
#include "engine/ads/AdSignal.hpp"

namespace dw {

// What the ad objects share: one ad at a time on a network, released when
// it is replaced or the object goes, and the events it raises (a banner
// never opens or closes). Without a network nothing ever loads.
class NetworkAd {
public:
    AdSignal<> OnAdLoaded;
    AdSignal<const std::string&> OnAdFailedToLoad;
    AdSignal<> OnAdOpening;
    AdSignal<> OnAdClosed;

    NetworkAd() = default;
    explicit NetworkAd(AdNetwork& network) : network_(&network) {}
    virtual ~NetworkAd();
    NetworkAd(const NetworkAd&) = delete;
    NetworkAd& operator=(const NetworkAd&) = delete;

    bool IsLoaded() const;

protected:
    // Releases the ad held so far and requests a new one; its events come to Handle.
    void Request(AdFormat format, std::string_view adUnitId, const AdRequest& request);
    void ShowAd();
    void HideAd();
    void ReleaseAd();
    // A video watched to its end.
    virtual void Rewarded(const AdReward& /*reward*/) {}

private:
    // Raises the event's signal; it must touch nothing after, as a handler may drop this object.
    void Handle(const AdEvent& event);
    AdNetwork* Live() const;

    AdNetwork* network_ = nullptr;  // the network the ad was asked of; the run's network until then
    AdNetwork::AdId id_ = 0;
};

}  // namespace dw
