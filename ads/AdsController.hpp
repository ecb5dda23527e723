#pragma once
#include <memory>
#include <string>

#include "engine/ads/BannerView.hpp"
#include "engine/ads/InterstitialAd.hpp"
#include "engine/ads/RewardBasedVideoAd.hpp"
#include "engine/core/World.hpp"

namespace dw {

// The one advertising controller of the run: on its first frame it asks
// the ad network for a banner, an interstitial and a rewarded video; it
// shows the interstitial (a second after each play ends) and the video when
// asked and they have loaded, asks again at once after one closes and 30 s
// (game time) after a load failed, forever. A watched video adds
// kGemsPerVideo to the gem balance, the figure the gift button shows.
// Created by the first scene that holds it and kept across loads; later
// copies remove themselves.
class AdsController : public Behaviour {
public:
    static inline AdsController* instance = nullptr;
    static constexpr float kRetrySeconds = 30;  // game seconds from a failed load to the next request
    static constexpr int kGemsPerVideo = 5;     // whatever the network says the reward is

    // The network's ad units, per kind and phone platform; the Android ones are used.
    std::string androidBannerId;
    std::string iphoneBannerId;
    std::string androidInterstitialId;
    std::string iphoneInterstitialId;
    std::string androidRewarededId;
    std::string iphoneRewardedId;
    std::unique_ptr<BannerView> bannerView;
    std::unique_ptr<InterstitialAd> interstitial;
    RewardBasedVideoAd* rewardBasedVideo = nullptr;  // the network's shared video
    bool rewardBasedEventHandlersSet = false;

    static void Reflect(TypeBuilder<AdsController>& t);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void RequestBanner();
    void RequestInterstitial();
    void RequestRewardBasedVideo();
    // A fresh request; with "gdprok" stored non-zero it asks for non-personalised ads ("npa" = "1").
    AdRequest getAdRequest() const;
    // The banner on or off the screen; the wish holds for banners requested later.
    void showBanner();
    void hideBanner();
    // Asked for at the end of every play: a second later, the interstitial if one has loaded.
    void ShowNormalAd();
    void ShowNormalAdCo();
    // Each shows its ad only when it has loaded.
    void showInterstitial();
    void showRewardBasedVideo();
    bool isRewardedVideoLoaded() const;

    void HandleOnBannerAdFailedToLoad();
    void HandleOnInterstitialAdFailedToLoad();
    void HandleOnAdClosed();
    void HandleOnRewardedAdFailedToLoad();
    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoClosed();
    void HandleRewardBasedVideoRewarded();

private:
    Routine reRequestBanner();
    Routine reRequestInterstitial();
    Routine reRequestRewardedVideo();
    // A handler for an ad event that reaches this controller while it lives.
    template <class... Args>
    std::function<void(Args...)> Handler(void (AdsController::*method)());

    bool bannerShown_ = false;
};

}  // namespace dw
