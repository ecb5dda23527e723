/*
 * Checks how the advertising controller requests, retries and shows ads and pays gems, against the
 * house-ad network in a headless world. ControllerRig makes a fresh store the main one; Start then
 * creates the controller and runs its first frame. From there tests let time pass and compare
 * request counts, the ad on screen and the stored gems. Whatever the controller must meet at its
 * start, such as failing loads, stored gems or the consent value, has to be set before Start is
 * called.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ads/AdRig.hpp"
#include "ads/AdsController.hpp"
#include "ads/DemoSceneController.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/ui/Text.hpp"
#include "support/TempFolder.hpp"

namespace dw {
namespace {

// The house-ad network with one advertising controller in a world of its
// own, over a fresh store; the controller starts on the first frame.
struct ControllerRig : test::AdRig {
    // Declared before the store, which is built from its path; members are destroyed in reverse,
    // so the folder also outlasts the store.
    test::TempFolder folder;
    KeyValueStore store{folder.Path()};
    AdsController* controller = nullptr;

    ControllerRig() { KeyValueStore::SetMain(&store); }
    // Runs before the store member is destroyed, so the main store pointer never outlives what it
    // points to.
    ~ControllerRig() { KeyValueStore::SetMain(nullptr); }

    void Start() {
        controller = world.CreateObject("AdsController")->AddComponent<AdsController>();
        // The unit ids are filled in before the frame below, on which the controller starts and
        // makes its requests.
        controller->androidBannerId = "banner unit";
        controller->androidInterstitialId = "card unit";
        controller->androidRewarededId = "video unit";
        Frame();
    }
    int Requests(AdFormat f) const { return ads.requests(f); }
    // Game seconds at this time scale (real time runs on at 1/60 s a frame).
    void GameSeconds(float seconds, float scale = 1) {
        world.time.timeScale = scale;
        Seconds(seconds);
        // Back to normal speed, so that later waits in the same test count game time again.
        world.time.timeScale = 1;
    }
    void WatchVideo() {
        controller->showRewardBasedVideo();
        // Nobody presses close here: the wait covers the video and its end card, with 0.2 s to
        // spare.
        Seconds(ads.times.video + ads.times.endCard + 0.2f);
    }
};

TEST(AdsController, OnItsFirstFrameItAsksForEachAdOnceAndNoMoreWhileNothingHappens) {
    ControllerRig rig;
    rig.Start();
    for (AdFormat f : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::RewardedVideo}) {
        EXPECT_EQ(rig.Requests(f), 1) << AdFormatName(f);
    }
    // A minute is twice the retry wait, so a controller that kept asking without a failure would
    // show up here.
    rig.Seconds(60);
    for (AdFormat f : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::RewardedVideo}) {
        EXPECT_EQ(rig.Requests(f), 1) << AdFormatName(f);
    }
    EXPECT_TRUE(rig.controller->interstitial->IsLoaded());
    EXPECT_TRUE(rig.controller->isRewardedVideoLoaded());
}

TEST(AdsController, AFailedLoadIsAskedForAgainThirtyGameSecondsLaterButNotWhilePaused) {
    ControllerRig rig;
    // One failure for each of the three formats requested at the start.
    rig.ads.FailNextLoads(3);
    rig.Start();
    rig.GameSeconds(1.1f);  // the failures come in
    // 29 s stay short of the thirty-second wait; the 1.1 s after the pause bring it to 30.1 s and
    // release the retries.
    rig.GameSeconds(29);
    // A minute of real time at scale 0: a wait counted in real time would end here and raise the
    // counts to 2.
    rig.GameSeconds(60, 0);
    for (AdFormat f : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::RewardedVideo}) {
        EXPECT_EQ(rig.Requests(f), 1) << AdFormatName(f) << ": the wait stands still at time scale 0";
    }
    rig.GameSeconds(1.1f);
    for (AdFormat f : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::RewardedVideo}) {
        EXPECT_EQ(rig.Requests(f), 2) << AdFormatName(f);
    }
    rig.WaitForLoads();
    EXPECT_TRUE(rig.controller->interstitial->IsLoaded());
    EXPECT_TRUE(rig.controller->isRewardedVideoLoaded());
}

TEST(AdsController, RetriesGoOnForEveryFailure) {
    ControllerRig rig;
    rig.ads.SetFailLoads(true);
    rig.Start();
    // Four full waits, with 5 s over for the loads between them: the first request and four
    // retries make 5, and a sixth would need another whole wait.
    rig.GameSeconds(4 * AdsController::kRetrySeconds + 5);
    EXPECT_EQ(rig.Requests(AdFormat::Interstitial), 5);
    EXPECT_EQ(rig.Requests(AdFormat::Banner), 5);
}

TEST(AdsController, TheInterstitialShowsOnlyOnceLoadedAtMostOnceAndIsReplacedAtOnceWhenClosed) {
    ControllerRig rig;
    rig.Start();
    rig.controller->showInterstitial();
    rig.Frame();
    EXPECT_EQ(rig.ads.fullScreen(), nullptr) << "not loaded yet: nothing";
    rig.WaitForLoads();
    rig.controller->showInterstitial();
    HouseAdScreen* shown = rig.ads.fullScreen();
    ASSERT_NE(shown, nullptr);
    // Asking again while the ad is up must neither replace the screen nor request another ad.
    rig.controller->showInterstitial();
    EXPECT_EQ(rig.ads.fullScreen(), shown);
    EXPECT_EQ(rig.Requests(AdFormat::Interstitial), 1);
    rig.Seconds(3.1f);
    rig.closeButton()->Click();
    rig.Frame(2);
    EXPECT_EQ(rig.Requests(AdFormat::Interstitial), 2) << "closing asks for the next one at once";
    // The replacement was requested only about two frames ago, so there is nothing to show yet.
    rig.controller->showInterstitial();
    EXPECT_EQ(rig.ads.fullScreen(), nullptr) << "the next one is still loading";
}

struct GemsCase {
    const char* name;
    bool watched;     // to the end, else skipped
    bool counter;     // a gem counter tagged "DemoSceneController" in the scene
    int gems;         // stored after one video
};

void PrintTo(const GemsCase& c, std::ostream* os) { *os << c.name; }

class VideoGems : public ::testing::TestWithParam<GemsCase> {};

TEST_P(VideoGems, AWatchedVideoAddsFiveGemsOnceAndTheCounterShowsThem) {
    const GemsCase& c = GetParam();
    ControllerRig rig;
    rig.store.SetInt("NumberOfGems", 3);
    Text* label = nullptr;
    if (c.counter) {
        GameObject* o = rig.world.CreateObject("Gems");
        // The tagged counter exists before the controller starts, and its label is set before the
        // first frame runs.
        o->tag = "DemoSceneController";
        label = rig.world.CreateObject("Count", o)->AddComponent<Text>();
        o->AddComponent<DemoSceneController>()->gemsNumberText = label;
    }
    rig.Start();
    rig.WaitForLoads();
    rig.controller->showRewardBasedVideo();
    // Watched waits half a second past the video's end; skipped closes it after 2 s. The same
    // click ends both, so only the time watched separates them.
    rig.Seconds(c.watched ? rig.ads.times.video + 0.5f : 2);
    rig.closeButton()->Click();
    rig.Frame(2);
    EXPECT_EQ(rig.store.GetInt("NumberOfGems", 0), c.gems);
    // Without a counter there is no label to read, and the stored balance alone is checked.
    if (label) {
        EXPECT_EQ(label->text, std::to_string(c.gems));
    }
    EXPECT_EQ(rig.Requests(AdFormat::RewardedVideo), 2) << "a closed video asks for the next at once";
    // Long enough for a second, late payment for the same video to show.
    rig.Seconds(30);
    EXPECT_EQ(rig.store.GetInt("NumberOfGems", 0), c.gems) << "one video, one reward";
}

// Starting from 3 gems, a watched video makes 8 with or without a counter to display it; a skipped
// one leaves 3.
INSTANTIATE_TEST_SUITE_P(Videos, VideoGems,
                         ::testing::Values(GemsCase{"WatchedWithTheCounter", true, true, 8},
                                           GemsCase{"WatchedWithoutACounter", true, false, 8},
                                           GemsCase{"Skipped", false, true, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AdsController, EachWatchedVideoPaysFiveWhateverTheNetworkReports) {
    ControllerRig rig;
    // If the reported amount were used, two videos would store 500 instead of 10.
    rig.ads.videoReward = {"coins", 250};
    rig.Start();
    for (int i = 0; i < 2; ++i) {
        // Each round needs a new video: the first comes from the start, the second from the
        // request made when the first closed.
        rig.WaitForLoads();
        rig.WatchVideo();
    }
    EXPECT_EQ(rig.store.GetInt("NumberOfGems", 0), 10);
}

struct ConsentCase {
    const char* name;
    // No value means the key is not stored at all, which is a different case from a stored 0.
    std::optional<int> gdprok;
    std::string npa;
};

void PrintTo(const ConsentCase& c, std::ostream* os) { *os << c.name; }

class Consent : public ::testing::TestWithParam<ConsentCase> {};

TEST_P(Consent, ANonZeroGdprokAsksForNonPersonalisedAds) {
    const ConsentCase& c = GetParam();
    ControllerRig rig;
    if (c.gdprok) rig.store.SetInt("gdprok", *c.gdprok);
    rig.Start();
    AdRequest request = rig.controller->getAdRequest();
    EXPECT_EQ(request.Extra("npa"), c.npa);
    // The size check tells an absent "npa" from one present with an empty value, which the line
    // above could not.
    EXPECT_EQ(request.extras().size(), c.npa.empty() ? 0u : 1u);
}

// Seven still yields "1": the stored number is only tested against zero, not passed on.
INSTANTIATE_TEST_SUITE_P(Stored, Consent,
                         ::testing::Values(ConsentCase{"Missing", std::nullopt, ""}, ConsentCase{"Zero", 0, ""},
                                           ConsentCase{"One", 1, "1"}, ConsentCase{"Seven", 7, "1"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AdsController, ASecondControllerRemovesItselfAndTheFirstStaysAcrossLoads) {
    ControllerRig rig;
    rig.Start();
    // A Ref tests false once its object is destroyed, so the check below needs no raw pointer to a
    // removed object.
    Ref<GameObject> second = rig.world.CreateObject("AdsController again");
    second->AddComponent<AdsController>();
    rig.Frame();
    EXPECT_FALSE(second);
    EXPECT_EQ(AdsController::instance, rig.controller);
    EXPECT_TRUE(rig.controller->gameObject().persistent());
    EXPECT_EQ(rig.Requests(AdFormat::Banner), 1) << "the copy asked for nothing";
}

TEST(AdsController, TheBannerWishHoldsForTheBannerAskedForAfterAFailure) {
    ControllerRig rig;
    rig.ads.FailNextLoads(1);
    rig.Start();
    // Called once, before any banner has loaded, and not repeated; the banner seen after the retry
    // must come from this wish.
    rig.controller->showBanner();
    rig.GameSeconds(1 + AdsController::kRetrySeconds + 1.5f);  // failed, waited, loaded
    EXPECT_NE(rig.ads.banner(), nullptr);
    rig.controller->hideBanner();
    rig.Frame();
    EXPECT_EQ(rig.ads.banner(), nullptr);
}

}  // namespace
}  // namespace dw
