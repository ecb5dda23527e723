/*
 * Keeps a banner, an interstitial and the network's shared rewarded video requested, and shows
 * them on demand. Start makes the first three requests; after that the ads' own events drive the
 * work. A failed load starts a coroutine that waits and calls the same Request method again, while
 * a closed interstitial or video goes straight back to its Request method. Other classes reach the
 * controller through the static instance, which is null before Awake claims it and after OnDestroy
 * gives it up.
 */
#include "ads/AdsController.hpp"

#include "ads/DemoSceneController.hpp"
#include "engine/store/KeyValueStore.hpp"

namespace dw {

DW_COMPONENT(AdsController);

// ShowNormalAd passes "ShowNormalAdCo" to Invoke as a string, so the name registered here and the
// one there have to change together.
void AdsController::Reflect(TypeBuilder<AdsController>& t) {
    t.Field("androidBannerId", &AdsController::androidBannerId)
        .Field("iphoneBannerId", &AdsController::iphoneBannerId)
        .Field("androidInterstitialId", &AdsController::androidInterstitialId)
        .Field("iphoneInterstitialId", &AdsController::iphoneInterstitialId)
        .Field("androidRewarededId", &AdsController::androidRewarededId)
        .Field("iphoneRewardedId", &AdsController::iphoneRewardedId)
        .Method("showBanner", &AdsController::showBanner)
        .Method("hideBanner", &AdsController::hideBanner)
        .Method("showInterstitial", &AdsController::showInterstitial)
        .Method("ShowNormalAdCo", &AdsController::ShowNormalAdCo)
        .Method("showRewardBasedVideo", &AdsController::showRewardBasedVideo);
}

void AdsController::Awake() {
    if (instance && instance != this) {
        gameObject().SetActive(false);
        world().Destroy(&gameObject());
        return;
    }
    instance = this;
    world().DontDestroyOnLoad(gameObject());
}

void AdsController::OnDestroy() {
    // The comparison keeps a copy that Awake turned away from clearing the first controller's
    // pointer.
    if (instance == this) instance = nullptr;
}

void AdsController::Start() {
    RequestBanner();
    RequestInterstitial();
    RequestRewardBasedVideo();
}

template <class... Args>
std::function<void(Args...)> AdsController::Handler(void (AdsController::*method)()) {
    // The lambda looks the controller up through a Ref at each event, so an event that arrives
    // after it is gone does nothing, where a captured this would dangle. The event's arguments are
    // dropped, which lets parameterless methods serve events of different signatures.
    Ref<AdsController> self = this;
    return [self, method](Args...) {
        if (AdsController* c = self.get()) (c->*method)();
    };
}

AdRequest AdsController::getAdRequest() const {
    AdRequest request;
    KeyValueStore* store = KeyValueStore::Main();
    // Read anew for each request, so a changed choice counts from the next load. Without a store
    // the request goes out with no extra.
    if (store && store->GetInt("gdprok", 0) != 0) request.AddExtra("npa", "1");
    return request;
}

void AdsController::RequestBanner() {
    bannerView = std::make_unique<BannerView>(androidBannerId);
    bannerView->OnAdFailedToLoad.Add(Handler<const std::string&>(&AdsController::HandleOnBannerAdFailedToLoad));
    bannerView->LoadAd(getAdRequest());
    // A replacement view knows nothing of an earlier showBanner call, so the remembered wish is
    // applied again here.
    if (bannerShown_) bannerView->Show();
}

void AdsController::RequestInterstitial() {
    interstitial = std::make_unique<InterstitialAd>(androidInterstitialId);
    interstitial->OnAdFailedToLoad.Add(Handler<const std::string&>(&AdsController::HandleOnInterstitialAdFailedToLoad));
    interstitial->OnAdClosed.Add(Handler<>(&AdsController::HandleOnAdClosed));
    interstitial->LoadAd(getAdRequest());
}

void AdsController::RequestRewardBasedVideo() {
    rewardBasedVideo = RewardBasedVideoAd::Instance();
    if (!rewardBasedVideo) return;
    rewardBasedVideo->LoadAd(getAdRequest(), androidRewarededId);
    // The video object is shared and outlives each request, so its handlers are added once. If a
    // second load added them again, one watched video would run the reward handler twice and pay
    // 10 gems, not 5.
    if (rewardBasedEventHandlersSet) return;
    rewardBasedVideo->OnAdFailedToLoad.Add(Handler<const std::string&>(&AdsController::HandleOnRewardedAdFailedToLoad));
    rewardBasedVideo->OnAdLoaded.Add(Handler<>(&AdsController::HandleRewardBasedVideoLoaded));
    rewardBasedVideo->OnAdClosed.Add(Handler<>(&AdsController::HandleRewardBasedVideoClosed));
    rewardBasedVideo->OnAdRewarded.Add(Handler<const AdReward&>(&AdsController::HandleRewardBasedVideoRewarded));
    rewardBasedEventHandlersSet = true;
}

void AdsController::showBanner() {
    bannerShown_ = true;
    if (bannerView) bannerView->Show();
}

void AdsController::hideBanner() {
    bannerShown_ = false;
    if (bannerView) bannerView->Hide();
}

void AdsController::showInterstitial() {
    if (interstitial && interstitial->IsLoaded()) interstitial->Show();
}

// A second after the end, once the outcome has sunk in.
void AdsController::ShowNormalAd() { Invoke("ShowNormalAdCo", 1); }

void AdsController::ShowNormalAdCo() { showInterstitial(); }

void AdsController::showRewardBasedVideo() {
    if (isRewardedVideoLoaded()) rewardBasedVideo->Show();
}

bool AdsController::isRewardedVideoLoaded() const { return rewardBasedVideo && rewardBasedVideo->IsLoaded(); }

void AdsController::HandleOnBannerAdFailedToLoad() { StartCoroutine(reRequestBanner()); }

void AdsController::HandleOnInterstitialAdFailedToLoad() { StartCoroutine(reRequestInterstitial()); }

void AdsController::HandleOnAdClosed() {
    interstitial.reset();
    RequestInterstitial();
}

void AdsController::HandleOnRewardedAdFailedToLoad() { StartCoroutine(reRequestRewardedVideo()); }

void AdsController::HandleRewardBasedVideoLoaded() {}

void AdsController::HandleRewardBasedVideoClosed() { RequestRewardBasedVideo(); }

void AdsController::HandleRewardBasedVideoRewarded() {
    // The credit comes before the search for the counter, so a scene without a counter still pays.
    DemoSceneController::AddGems(kGemsPerVideo);
    if (GameObject* o = world().FindWithTag("DemoSceneController")) {
        if (auto* demo = o->GetComponent<DemoSceneController>()) demo->updateNumberOfGemsUITexts();
    }
}

Routine AdsController::reRequestBanner() {
    // The wait keeps a load that fails at once from turning into a tight loop of requests.
    co_await WaitForSeconds{kRetrySeconds};
    bannerView.reset();
    RequestBanner();
}

Routine AdsController::reRequestInterstitial() {
    co_await WaitForSeconds{kRetrySeconds};
    interstitial.reset();
    RequestInterstitial();
}

Routine AdsController::reRequestRewardedVideo() {
    co_await WaitForSeconds{kRetrySeconds};
    RequestRewardBasedVideo();
}

}  // namespace dw
