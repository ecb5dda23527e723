/*
 * Ties an ad object to one request on a network and turns that request's events into signals.
 * Every call goes through Live, so an object that outlives its network does nothing.
 */
#include "engine/ads/NetworkAd.hpp"

namespace dw {

// The listener holds this object's address, so the request must be released before the object
// goes.
NetworkAd::~NetworkAd() { ReleaseAd(); }

AdNetwork* NetworkAd::Live() const { return AdNetwork::IsLive(network_) ? network_ : nullptr; }

bool NetworkAd::IsLoaded() const {
    AdNetwork* n = Live();
    return n && id_ != 0 && n->IsLoaded(id_);
}

void NetworkAd::Request(AdFormat format, std::string_view adUnitId, const AdRequest& request) {
    ReleaseAd();
    // The network is picked at the first request that finds one and kept from then on.
    if (!network_) network_ = AdNetwork::Current();
    AdNetwork* n = Live();
    if (!n) return;
    id_ = n->Load(format, adUnitId, request, [this](const AdEvent& e) { Handle(e); });
}

void NetworkAd::ShowAd() {
    if (AdNetwork* n = Live(); n && id_ != 0) n->Show(id_);
}

void NetworkAd::HideAd() {
    if (AdNetwork* n = Live(); n && id_ != 0) n->Hide(id_);
}

void NetworkAd::ReleaseAd() {
    if (AdNetwork* n = Live(); n && id_ != 0) n->Release(id_);
    // Cleared even when the network is gone, so the old id is never used again.
    id_ = 0;
}

void NetworkAd::Handle(const AdEvent& event) {
    switch (event.type) {
        case AdEvent::Type::Loaded:
            OnAdLoaded.Raise();
            break;
        case AdEvent::Type::FailedToLoad:
            OnAdFailedToLoad.Raise(event.message);
            break;
        case AdEvent::Type::Opening:
            OnAdOpening.Raise();
            break;
        case AdEvent::Type::Rewarded:
            Rewarded(event.reward);
            break;
        case AdEvent::Type::Closed:
            OnAdClosed.Raise();
            break;
    }
}

}  // namespace dw
