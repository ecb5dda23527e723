#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/ads/AdEvent.hpp"
#include "engine/ads/AdFormat.hpp"
#include "engine/ads/AdRequest.hpp"

namespace dw {

class RewardBasedVideoAd;

// The advertising network behind the game's ad objects (BannerView,
// InterstitialAd, RewardBasedVideoAd) and the start screen's splash. A
// network loads an ad per request and reports what happens to it through
// the ad's listener, always on the game thread, never from inside the call
// that caused it. One network serves a run (the newest one alive answers
// Current, like Input); the engine's own is HouseAds.
class AdNetwork {
public:
    using AdId = std::uint64_t;
    using Listener = std::function<void(const AdEvent&)>;

    AdNetwork();
    virtual ~AdNetwork();
    AdNetwork(const AdNetwork&) = delete;
    AdNetwork& operator=(const AdNetwork&) = delete;

    // Starts loading an ad; Loaded or FailedToLoad follows. Ids are never reused.
    virtual AdId Load(AdFormat format, std::string_view adUnitId, const AdRequest& request, Listener listener) = 0;
    virtual bool IsLoaded(AdId id) const = 0;
    // A loaded full-screen ad comes up (Opening, later Closed); a banner is
    // wanted on screen, shown whenever it is loaded, until Hide.
    virtual void Show(AdId id) = 0;
    virtual void Hide(AdId id) = 0;
    // The ad leaves the screen and reports nothing more.
    virtual void Release(AdId id) = 0;

    // The start screen's splash: prepared once, then asked for each time that screen is drawn.
    virtual void StartSplash() = 0;
    virtual void ShowSplash() = 0;

    // The player turned ads off: no banner, interstitial or splash loads or
    // shows; rewarded videos, which the player asks for, still do.
    virtual void SetAdsOff(bool off) = 0;
    // Every load fails while set, so that the game's retries can be seen working.
    virtual void SetFailLoads(bool fail) = 0;

    // The network's one rewarded-video object, shared by all who ask.
    RewardBasedVideoAd& rewardBasedVideo();

    // The network of this run, or null when none is installed.
    static AdNetwork* Current();
    // Whether this network is still alive (ad objects outlive networks in tests).
    static bool IsLive(const AdNetwork* network);

protected:
    static AdId NextId();

private:
    std::unique_ptr<RewardBasedVideoAd> rewardBasedVideo_;
};

}  // namespace dw
