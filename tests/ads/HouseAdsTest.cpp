/*
 * Drives the house-ad network through its ad objects in a headless world and checks loading,
 * showing, closing, paying and failing. A request takes about a second to load, a show follows,
 * and events reach the ad's handlers only at the start of a later frame, which is why the tests
 * run a frame before they compare events. Heard writes those events down as text, so that one
 * comparison covers their order, their number and the lack of others. Tables of cases cover video
 * endings, failed loads and creatives files; the last test reads the shipped ads.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ads/AdRig.hpp"
#include "engine/ads/BannerView.hpp"
#include "engine/ads/HouseAdCreatives.hpp"
#include "engine/ads/InterstitialAd.hpp"
#include "engine/ads/RewardBasedVideoAd.hpp"
#include "engine/core/Log.hpp"
#include "engine/data/ContentError.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "support/TempFolder.hpp"

namespace dw {
namespace {

using test::AdRig;

// What an ad object raised, in order: "loaded", "failed: why", "opening", "rewarded 5", "closed".
struct Heard {
    std::vector<std::string> events;

    // The handlers keep this, so a Heard must stay where it is, and no event may be raised once it
    // is gone.
    void Listen(NetworkAd& ad) {
        ad.OnAdLoaded.Add([this] { events.push_back("loaded"); });
        ad.OnAdFailedToLoad.Add([this](const std::string& why) { events.push_back("failed: " + why); });
        ad.OnAdOpening.Add([this] { events.push_back("opening"); });
        ad.OnAdClosed.Add([this] { events.push_back("closed"); });
    }
    void Listen(RewardBasedVideoAd& video) {
        // The cast picks the overload above; without it this one would call itself without end.
        Listen(static_cast<NetworkAd&>(video));
        video.OnAdRewarded.Add([this](const AdReward& r) {
            events.push_back("rewarded " + std::to_string(static_cast<int>(r.amount)) + " " + r.type);
        });
    }
};

TEST(HouseAds, ARequestLoadsAfterItsDelayAndItsEventsComeAtAFrameStartNeverInsideTheCall) {
    AdRig rig;
    InterstitialAd ad("unit");
    Heard heard;
    heard.Listen(ad);
    ad.LoadAd(AdRequest());
    // 54 frames, then 12 more: the load has to finish between 0.9 and 1.1 seconds after the
    // request.
    rig.Seconds(0.9f);
    EXPECT_FALSE(ad.IsLoaded());
    EXPECT_TRUE(heard.events.empty());
    rig.Seconds(0.2f);
    EXPECT_TRUE(ad.IsLoaded());
    ad.Show();
    EXPECT_EQ(heard.events, (std::vector<std::string>{"loaded"})) << "opening waits for the next frame";
    rig.Frame();
    EXPECT_EQ(heard.events, (std::vector<std::string>{"loaded", "opening"}));
}

TEST(HouseAds, AnInterstitialShowsOnlyOnceLoadedAndOnceAndCanBeClosedAfterThreeSecondsByButtonOrBack) {
    AdRig rig;
    InterstitialAd ad("unit");
    Heard heard;
    heard.Listen(ad);
    ad.LoadAd(AdRequest());
    ad.Show();
    rig.Frame();
    EXPECT_EQ(rig.ads.fullScreen(), nullptr) << "nothing to show before it loaded";
    rig.WaitForLoads();
    ad.Show();
    // The second call in the same frame must not open the ad again: the events below hold one
    // opening.
    ad.Show();
    rig.Frame();
    ASSERT_NE(rig.ads.fullScreen(), nullptr);
    // The ad is the modal object, which keeps focus and Back from whatever lies beneath.
    EXPECT_EQ(rig.platform.ui->modal(), &rig.ads.fullScreen()->gameObject());
    EXPECT_FALSE(rig.closeButton()->interactable) << "no skipping in the first three seconds";
    // Takes two frames, press and release, far inside the three seconds; the 180 frames that
    // follow then pass them.
    rig.Key(SDL_SCANCODE_ESCAPE);
    EXPECT_NE(rig.ads.fullScreen(), nullptr) << "Back is swallowed until it can be closed";
    rig.Seconds(3);
    ASSERT_EQ(rig.focused(), rig.closeButton()) << "then its close button takes the focus";
    rig.Key(SDL_SCANCODE_RETURN);
    EXPECT_EQ(rig.ads.fullScreen(), nullptr);
    EXPECT_EQ(rig.platform.ui->modal(), nullptr);
    rig.Frame();
    EXPECT_EQ(heard.events, (std::vector<std::string>{"loaded", "opening", "closed"}));
    EXPECT_FALSE(ad.IsLoaded());
    ad.Show();
    rig.Frame();
    EXPECT_EQ(rig.ads.fullScreen(), nullptr) << "one load, one showing";
}

TEST(HouseAds, FullScreenAdsCloseAfterTheirTimeAndBackClosesOnceAllowed) {
    AdRig rig;
    InterstitialAd ad("unit");
    ad.LoadAd(AdRequest());
    rig.WaitForLoads();
    ad.Show();
    // Half a second short of its time and then a tenth past it, so the ad has to close itself
    // within that gap.
    rig.Seconds(rig.ads.times.interstitial - 0.5f);
    EXPECT_NE(rig.ads.fullScreen(), nullptr);
    rig.Seconds(0.6f);
    EXPECT_EQ(rig.ads.fullScreen(), nullptr) << "left alone it closes itself";

    rig.ads.StartSplash();
    rig.WaitForLoads();
    // StartSplash only asks for the load; the splash opens at this call, with no frame needed
    // before the checks.
    rig.ads.ShowSplash();
    ASSERT_NE(rig.ads.fullScreen(), nullptr);
    EXPECT_EQ(rig.focused(), rig.closeButton()) << "a splash can be skipped at once";
    rig.Key(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(rig.ads.fullScreen(), nullptr);
    rig.ads.ShowSplash();
    rig.Frame();
    EXPECT_EQ(rig.ads.fullScreen(), nullptr) << "one splash a run";
}

// One way of ending a rewarded video, and whether it has to pay.
struct VideoCase {
    const char* name;
    float closeAt;   // seconds after it opened; < 0: left to run out
    bool byButton;   // the Skip/Close button, else Back
    bool rewarded;
};

void PrintTo(const VideoCase& c, std::ostream* os) { *os << c.name; }

class RewardedVideo : public ::testing::TestWithParam<VideoCase> {};

TEST_P(RewardedVideo, PaysOnlyWhenWatchedToTheEndAndThenCloses) {
    const VideoCase& c = GetParam();
    AdRig rig;
    RewardBasedVideoAd* video = RewardBasedVideoAd::Instance();
    ASSERT_NE(video, nullptr);
    Heard heard;
    heard.Listen(*video);
    video->LoadAd(AdRequest(), "unit");
    rig.WaitForLoads();
    video->Show();
    rig.Frame();
    if (c.closeAt >= 0) {
        rig.Seconds(c.closeAt);
        if (c.byButton) {
            // Click is a direct call and gets a frame after it; Key below runs two of its own.
            rig.closeButton()->Click();
            rig.Frame();
        } else {
            rig.Key(SDL_SCANCODE_ESCAPE);
        }
        EXPECT_EQ(rig.ads.fullScreen(), nullptr);
    } else {
        // The video, the card after it and 0.2 s to spare, with nothing pressed.
        rig.Seconds(rig.ads.times.video + rig.ads.times.endCard + 0.2f);
    }
    rig.Frame();
    std::vector<std::string> expected{"loaded", "opening"};
    // The reward has to come before closed, so a listener that acts on closing already knows
    // whether it was paid.
    if (c.rewarded) expected.push_back("rewarded 5 gems");
    expected.push_back("closed");
    EXPECT_EQ(heard.events, expected);
}

// The two late cases stand on either side of the video's end: Back at 7.5 s pays nothing, the
// button at 8.5 s, on the reward card, pays. RunsOut never closes it by hand, so its byButton is
// not read.
INSTANTIATE_TEST_SUITE_P(Videos, RewardedVideo,
                         ::testing::Values(VideoCase{"RunsOut", -1, false, true},
                                           VideoCase{"ClosedOnTheRewardCard", 8.5f, true, true},
                                           VideoCase{"SkippedByItsButton", 2, true, false},
                                           VideoCase{"SkippedByBack", 7.5f, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct FailCase {
    const char* name;
    // A plain function pointer: the lambdas in the table may capture nothing.
    void (*setUp)(HouseAds&);
    const char* unit;
    AdFormat format;
    std::string reason;  // in the failure message
};

void PrintTo(const FailCase& c, std::ostream* os) { *os << c.name; }

class FailedLoad : public ::testing::TestWithParam<FailCase> {};

TEST_P(FailedLoad, IsReportedWithItsReason) {
    const FailCase& c = GetParam();
    AdRig rig;
    c.setUp(rig.ads);
    std::vector<AdEvent> events;
    rig.ads.Load(c.format, c.unit, AdRequest(), [&](const AdEvent& e) { events.push_back(e); });
    rig.WaitForLoads();
    // Fatal, since events[0] is read next; the count also rules out a failure reported twice or a
    // load after it.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, AdEvent::Type::FailedToLoad);
    EXPECT_NE(events[0].message.find(c.reason), std::string::npos) << events[0].message;
}

// The ads-off rows leave the rewarded video out because it goes on working with ads off.
// ToldToFailAlways uses it, which shows that the fail switch does not spare it.
INSTANTIATE_TEST_SUITE_P(
    Reasons, FailedLoad,
    ::testing::Values(FailCase{"ToldToFailNext", [](HouseAds& a) { a.FailNextLoads(1); }, "u", AdFormat::Banner, "told to fail"},
                      FailCase{"ToldToFailAlways", [](HouseAds& a) { a.SetFailLoads(true); }, "u", AdFormat::RewardedVideo, "told to fail"},
                      FailCase{"AdsOffBanner", [](HouseAds& a) { a.SetAdsOff(true); }, "u", AdFormat::Banner, "ads are off"},
                      FailCase{"AdsOffInterstitial", [](HouseAds& a) { a.SetAdsOff(true); }, "u", AdFormat::Interstitial, "ads are off"},
                      FailCase{"NoUnit", [](HouseAds&) {}, "", AdFormat::Interstitial, "no ad unit"},
                      FailCase{"NoCreative", [](HouseAds& a) { a.SetCreatives({}); }, "u", AdFormat::Banner, "no house ad"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HouseAds, TheNextLoadAfterAToldFailureLoads) {
    AdRig rig;
    rig.ads.FailNextLoads(1);
    InterstitialAd first("unit"), second("unit");
    // The requests take the told failures in the order they are made, so the one failure falls on
    // first.
    first.LoadAd(AdRequest());
    second.LoadAd(AdRequest());
    rig.WaitForLoads();
    EXPECT_FALSE(first.IsLoaded());
    EXPECT_TRUE(second.IsLoaded());
}

TEST(HouseAds, WithAdsOffNoAdScreenShowsButVideosStillDo) {
    AdRig rig;
    BannerView banner("unit");
    banner.LoadAd(AdRequest());
    banner.Show();
    InterstitialAd card("unit");
    card.LoadAd(AdRequest());
    RewardBasedVideoAd& video = rig.ads.rewardBasedVideo();
    video.LoadAd(AdRequest(), "unit");
    // All three are loaded before ads go off, so what follows shows which of them the switch takes
    // back.
    rig.WaitForLoads();
    ASSERT_NE(rig.ads.banner(), nullptr);
    rig.ads.SetAdsOff(true);
    rig.Frame();
    EXPECT_EQ(rig.ads.banner(), nullptr) << "a banner on the screen goes at once";
    EXPECT_FALSE(card.IsLoaded());
    card.Show();
    rig.Frame();
    EXPECT_EQ(rig.ads.fullScreen(), nullptr);
    rig.ads.StartSplash();
    rig.WaitForLoads();
    rig.ads.ShowSplash();
    rig.Frame();
    EXPECT_EQ(rig.ads.fullScreen(), nullptr);
    video.Show();
    rig.Frame();
    EXPECT_NE(rig.ads.fullScreen(), nullptr) << "the player asked for this one";
}

TEST(HouseAds, ABannerWaitsForShowAppearsOnceLoadedAndHides) {
    AdRig rig;
    BannerView banner("unit");
    banner.LoadAd(AdRequest());
    // Loaded but not shown, a banner stays off the screen; it needs both.
    rig.WaitForLoads();
    EXPECT_EQ(rig.ads.banner(), nullptr);
    BannerView shownEarly("unit");
    shownEarly.Show();
    shownEarly.LoadAd(AdRequest());
    banner.Show();
    rig.Frame();
    ASSERT_NE(rig.ads.banner(), nullptr);
    EXPECT_EQ(rig.ads.banner()->creative().headline, "Banner ad");
    EXPECT_EQ(rig.platform.ui->modal(), nullptr) << "a banner takes no focus";
    banner.Hide();
    rig.Frame();
    EXPECT_EQ(rig.ads.banner(), nullptr);
}

TEST(HouseAds, AReleasedAdLeavesTheScreenAndReportsNothingMore) {
    AdRig rig;
    InterstitialAd ad("unit");
    Heard heard;
    heard.Listen(ad);
    ad.LoadAd(AdRequest());
    rig.WaitForLoads();
    ad.Show();
    rig.Frame();
    ASSERT_NE(rig.ads.fullScreen(), nullptr);
    ad.Destroy();
    // Time enough for a late closed event or for the ad to come back; neither may happen.
    rig.Seconds(12);
    EXPECT_EQ(rig.ads.fullScreen(), nullptr);
    EXPECT_EQ(rig.platform.ui->modal(), nullptr);
    EXPECT_EQ(heard.events, (std::vector<std::string>{"loaded", "opening"}));
}

// Counts the Back presses that reach the game beneath the ad.
class BackListener : public Behaviour {
public:
    static void Reflect(TypeBuilder<BackListener>& /*t*/) {}
    void Update() override {
        // Asked on every update, so a press the ad keeps to itself leaves the count alone.
        if (world().GetSystem<UISystem>()->TakeBack()) ++backs;
    }
    int backs = 0;
};

TEST(HouseAds, TheGameBeneathGetsNeitherFocusNorBackUntilTheAdClosesThenGetsTheFocusItAskedFor) {
    AdRig rig;
    GameObject* canvas = rig.world.CreateObject("Panel");
    canvas->AddComponent<Canvas>();
    auto* back = canvas->AddComponent<BackListener>();
    auto button = [&](const char* name) {
        GameObject* o = rig.world.CreateObject(name, canvas);
        o->AddComponent<RectTransform>();
        o->AddComponent<Image>();
        return o->AddComponent<Button>();
    };
    Button* retry = button("Retry");
    Button* next = button("Next");
    rig.platform.ui->SetFocus(retry);
    InterstitialAd ad("unit");
    ad.LoadAd(AdRequest());
    rig.WaitForLoads();
    ad.Show();
    rig.Frame();
    // Retry has lost the focus, and Close cannot take it during the first three seconds, so
    // nothing holds it.
    EXPECT_EQ(rig.focused(), nullptr);
    // Kept and not applied while the ad is up: once it closes, the focus goes to Next and not back
    // to Retry, which had it before.
    rig.platform.ui->SetFocus(next);  // the victory panel's buttons come up beneath
    EXPECT_EQ(rig.focused(), nullptr);
    EXPECT_FALSE(rig.platform.ui->CanFocus(*next));
    // Too early to close the ad, so it is swallowed; the second press, after the three seconds,
    // closes it. Neither may reach the listener.
    rig.Key(SDL_SCANCODE_ESCAPE);
    rig.Seconds(3);
    rig.Key(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(rig.ads.fullScreen(), nullptr);
    EXPECT_EQ(back->backs, 0);
    EXPECT_EQ(rig.focused(), next);
    rig.Key(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(back->backs, 1) << "with the ad gone, Back is the game's again";
}

TEST(HouseAds, EveryRequestIsLoggedWithItsExtras) {
    test::TempFolder folder;
    const auto file = folder.Path() / "ads.log";
    Log::ToFile(file.string());
    {
        // The rig has its own block, so whatever it logs while it is taken down still lands in the
        // file, before the log is pointed elsewhere and the file read.
        AdRig rig;
        InterstitialAd ad("house-interstitial");
        ad.LoadAd(AdRequest().AddExtra("npa", "1"));
        rig.WaitForLoads();
    }
    Log::ToFile("");
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    EXPECT_NE(text.str().find("ads: interstitial requested: unit \"house-interstitial\", npa=1"), std::string::npos)
        << text.str();
    EXPECT_NE(text.str().find("ads: interstitial loaded: \"Card ad\""), std::string::npos);
}

struct CreativesCase {
    const char* name;
    const char* text;
    const char* problem;  // "" for a file that loads
};

void PrintTo(const CreativesCase& c, std::ostream* os) { *os << c.name; }

class CreativesFile : public ::testing::TestWithParam<CreativesCase> {};

TEST_P(CreativesFile, LoadsOrNamesTheFileAndThePlace) {
    const CreativesCase& c = GetParam();
    try {
        std::vector<HouseAdCreative> ads = HouseAdCreatives::Parse(c.text, "ads/house_ads.json");
        // Getting here is right only for a row without a problem; the first check in the handler
        // fails a row that should have loaded.
        EXPECT_STREQ(c.problem, "") << "loaded " << ads.size();
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(c.problem), "");
        // The message has to hold the file, then the place, then the reason, as in
        // "ads/house_ads.json: /banner/0/headline: the headline is empty".
        EXPECT_NE(std::string(e.what()).find(std::string("ads/house_ads.json: ") + c.problem), std::string::npos) << e.what();
    }
}

// Places are written as paths into the document, with lists counted from 0: /banner/0/art is the
// art of the first banner. The Good row also shows that an empty list is accepted.
INSTANTIATE_TEST_SUITE_P(
    Files, CreativesFile,
    ::testing::Values(CreativesCase{"Good", R"({"banner": [{"headline": "Hi", "art": "sub_0.svg"}], "splash": []})", ""},
                      CreativesCase{"NotAnObject", "[]", "expected an object"},
                      CreativesCase{"ArtOutsideTheContent", R"({"banner": [{"headline": "Hi", "art": "../../../etc/passwd"}]})",
                                    "/banner/0/art: names a file outside the content folder"},
                      CreativesCase{"BackdropByAnAbsoluteName", R"({"banner": [{"headline": "Hi", "backdrop": "/tmp/x.svg"}]})",
                                    "/banner/0/backdrop: names a file outside the content folder"},
                      CreativesCase{"UnknownFormat", R"({"poster": []})", "/poster: unknown ad format"},
                      CreativesCase{"NotAList", R"({"banner": {}})", "/banner: expected a list"},
                      CreativesCase{"NoHeadline", R"({"banner": [{"body": "x"}]})", "/banner/0: \"headline\" is missing"},
                      CreativesCase{"EmptyHeadline", R"({"banner": [{"headline": ""}]})", "/banner/0/headline: the headline is empty"},
                      CreativesCase{"UnknownKey", R"({"interstitial": [{"headline": "x", "colour": 1}]})", "/interstitial/0/colour: unknown key"},
                      CreativesCase{"NumberForText", R"({"rewarded": [{"headline": 5}]})", "/rewarded/0/headline: expected a text"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HouseAds, TheShippedAdsCoverEveryKindAndTheirPicturesExist) {
    std::vector<HouseAdCreative> ads = HouseAdCreatives::Load(DEEPWAKE_CONTENT_DIR);
    // A kind without a creative could not load: its requests would fail with "no house ad".
    for (AdFormat f : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::RewardedVideo, AdFormat::Splash}) {
        EXPECT_TRUE(std::any_of(ads.begin(), ads.end(), [f](const HouseAdCreative& c) { return c.format == f; }))
            << AdFormatName(f);
    }
    for (const HouseAdCreative& c : ads) {
        // The braces copy both names into a list that lives as long as the loop, so art stays
        // valid.
        for (const std::string& art : {c.art, c.backdrop}) {
            if (art.empty()) continue;
            EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(DEEPWAKE_CONTENT_DIR) / "art" / art)) << art;
        }
    }
}

}  // namespace
}  // namespace dw
