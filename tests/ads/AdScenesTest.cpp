/*
 * Runs the shipped menu and campaign scenes frame by frame and checks how ads fit into them: when
 * the interstitial comes after a win or a loss, which button holds the focus once it closes, what
 * the ad settings stop, and what the gift video pays. Waits are counted in frames, 60 to the
 * second, and several are set just short of or just past a delay to pin it down. Two tables then
 * cover the stored gem balance and the links a Rate button accepts.
 */
#include <gtest/gtest.h>

#include <string>

#include "ads/AdsController.hpp"
#include "ads/DemoSceneController.hpp"
#include "ads/GiftVideoAd.hpp"
#include "ads/Rate.hpp"
#include "engine/ads/HouseAds.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "flow/GameManager.hpp"
#include "session/GameSettings.hpp"
#include "support/ShippedScene.hpp"
#include "ui/MainMenuHomeScene.hpp"

namespace dw {
namespace {

using test::ShippedScene;

// A play of the shipped campaign scene that has started, with its interstitial loaded.
struct Play {
    // Declared before ads, whose initialiser reads s.world.
    ShippedScene s{"Playing Campaign"};
    HouseAds* ads = s.world.GetSystem<HouseAds>();

    // EXPECT and not ASSERT, because a fatal assertion returns from its function and cannot be
    // used in a constructor.
    Play() { EXPECT_TRUE(s.Until([&] { return s.Shows(s.menu().UI); })); }
    HouseAdScreen* ad() const { return ads->fullScreen(); }
};

TEST(AdScenes, AVictoryShowsTheInterstitialASecondLaterAndNextHasTheFocusOnceItIsClosed) {
    Play play;
    ShippedScene& s = play.s;
    GameManager::Instance->Victory();
    // 55 frames stop just short of the second and the 10 after them pass it, so both an early and
    // a late card fail.
    s.Frame(55);
    EXPECT_EQ(play.ad(), nullptr) << "a moment for the win to sink in";
    s.Frame(10);
    ASSERT_NE(play.ad(), nullptr);
    EXPECT_EQ(play.ad()->creative().format, AdFormat::Interstitial);
    // Also passes the three seconds before which an interstitial cannot be closed; otherwise Close
    // would not have the focus yet.
    s.Frame(200);  // the victory panel reveals its stars and buttons beneath
    EXPECT_EQ(s.Focused(), "Close");
    EXPECT_NE(play.ads->banner(), nullptr) << "the end panel's banner";
    s.Pad(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(play.ad(), nullptr);
    EXPECT_EQ(s.Focused(), "Next");
    s.Key(SDL_SCANCODE_RETURN);
    // The condition runs on frames while the scene is being changed, so Instance is tested before
    // it is read.
    ASSERT_TRUE(s.Until([&] { return GameManager::Instance && GameManager::Instance->session.state == GameState::Menu; }));
    EXPECT_EQ(GlobalValue::levelPlaying, 2);
    EXPECT_EQ(play.ads->banner(), nullptr) << "no banner over a play";
}

// The card closing by itself as the player reaches for its Close: that Return restarted or went on before.
TEST(AdScenes, AReturnAsTheInterstitialClosesByItselfPressesNothingBeneathIt) {
    Play play;
    ShippedScene& s = play.s;
    GameManager::Instance->Victory();
    ASSERT_TRUE(s.Until([&] { return play.ad() != nullptr; }));
    ASSERT_TRUE(s.Until([&] { return play.ad() == nullptr; })) << "the card closes itself after its time";
    s.Key(SDL_SCANCODE_RETURN);
    s.Frame(5);
    EXPECT_EQ(GameManager::Instance->session.state, GameState::Success) << "the victory panel stays";
    // The buttons beneath ignore presses only for a moment after the card goes: the same key,
    // without effect above, works some 45 frames later.
    s.Frame(40);
    s.Key(SDL_SCANCODE_RETURN);
    ASSERT_TRUE(s.Until([&] { return GameManager::Instance && GameManager::Instance->session.state == GameState::Menu; }));
    EXPECT_EQ(GlobalValue::levelPlaying, 2);
}

TEST(AdScenes, TwoGameOversShowOneInterstitial) {
    Play play;
    ShippedScene& s = play.s;
    GameManager::Instance->GameOver();
    GameManager::Instance->GameOver();
    s.Frame(65);
    ASSERT_NE(play.ad(), nullptr);
    // Four seconds, past the time the card must stay, so that Back can close it.
    s.Frame(240);
    s.Pad(SDL_CONTROLLER_BUTTON_B);
    s.Frame(120);
    EXPECT_EQ(play.ad(), nullptr) << "the second offer found no ad loaded";
    EXPECT_EQ(s.Focused(), "Restart");
}

TEST(AdScenes, AdsOffInTheSettingsPanelKeepsEveryAdScreenAwayButTheGiftVideo) {
    ShippedScene s("Menu");
    s.Frame(2);
    MainMenuHomeScene::Instance->OpenSettings(true);
    s.Frame(2);
    for (auto b : {SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_RIGHT}) s.Pad(b);
    ASSERT_EQ(s.Focused(), "Toggle");
    // The name Toggle alone does not tell which switch has the focus; its parent's name does.
    ASSERT_EQ(s.world.GetSystem<UISystem>()->focused()->transform().parent()->gameObject().name, "Ads Off");
    s.Pad(SDL_CONTROLLER_BUTTON_A);
    EXPECT_TRUE(GameSettings::AdsOff());
    HouseAds* ads = s.world.GetSystem<HouseAds>();
    EXPECT_TRUE(ads->adsOff());
    // Long enough for the gift video to load, which the check of its button below needs.
    s.Frame(120);
    AdsController::instance->showInterstitial();
    s.Frame();
    EXPECT_EQ(ads->fullScreen(), nullptr);
    Button* gift = s.Object("Menu/Home/Gift")->GetComponent<Button>();
    EXPECT_TRUE(gift->interactable) << "the player's own choice of a video stays";
    gift->Click();
    s.Frame();
    ASSERT_NE(ads->fullScreen(), nullptr);
    EXPECT_EQ(ads->fullScreen()->creative().format, AdFormat::RewardedVideo);
}

TEST(AdScenes, TheStoredFailSwitchMakesEveryLoadFailAndItsToggleIsForDevelopersOnly) {
    ShippedScene s("Menu");
    MainMenuHomeScene::Instance->OpenSettings(true);
    s.Frame(2);
    EXPECT_FALSE(s.Shows(s.Object("Menu/Settings/Window/Ads Fail"))) << "shown only with --dev";
    EXPECT_TRUE(s.Shows(s.Object("Menu/Settings/Window/Ads Off")));
    GameSettings::AdsFail(true);
    GameSettings::Apply(s.world, false);
    HouseAds* ads = s.world.GetSystem<HouseAds>();
    std::string failure;
    ads->Load(AdFormat::Interstitial, "house-interstitial", AdRequest(), [&](const AdEvent& e) { failure = e.message; });
    // Past the load delay of about a second. Had the callback not come, failure would be empty and
    // the search below would fail too.
    s.Frame(70);
    EXPECT_NE(failure.find("told to fail"), std::string::npos) << failure;
}

TEST(AdScenes, TheGiftButtonWaitsForItsVideoAndTheMenuShowsTheGemsItPaid) {
    ShippedScene s("Menu");
    Button* gift = s.Object("Menu/Home/Gift")->GetComponent<Button>();
    s.Frame(2);
    EXPECT_FALSE(gift->interactable) << "no video loaded yet";
    EXPECT_EQ(s.Object("Menu/Home/Gift/Amount")->GetComponent<Text>()->text, "5");
    EXPECT_EQ(s.Object("Menu/Gems/Count")->GetComponent<Text>()->text, "0");
    // With the 2 frames before, just over the second a load takes.
    s.Frame(60);
    ASSERT_TRUE(gift->interactable);
    gift->Click();
    HouseAds* ads = s.world.GetSystem<HouseAds>();
    ASSERT_NE(ads->fullScreen(), nullptr);
    s.Frame(static_cast<int>(ads->times.video * 60) + 10);
    EXPECT_EQ(s.Focused(), "Close");
    s.Key(SDL_SCANCODE_RETURN);
    // Ad events come at the start of a frame, so the reward may need one more to reach the count.
    s.Frame();
    EXPECT_EQ(s.Object("Menu/Gems/Count")->GetComponent<Text>()->text, "5");
    EXPECT_EQ(s.store.GetInt("NumberOfGems", 0), 5);
}

// One state of the store before the menu loads, and the gem balance that must come out of it.
struct LaunchCase {
    const char* name;
    const char* launched;  // stored "HasLauncedBefore"; null: none
    int storedGems;        // < 0: none stored
    int gems;              // the balance shown and kept
};

// Found by GoogleTest through the argument's namespace, so it must stay in this one; without it a
// failure would print the raw bytes.
void PrintTo(const LaunchCase& c, std::ostream* os) { *os << c.name; }

class FirstLaunch : public ::testing::TestWithParam<LaunchCase> {};

// Setting the balance up on a first launch never wipes gems already earned.
TEST_P(FirstLaunch, SetsTheBalanceUpOnlyWhenNoneIsStored) {
    const LaunchCase& c = GetParam();
    ShippedScene s("Menu");
    if (c.launched) s.store.SetString("HasLauncedBefore", c.launched);
    if (c.storedGems >= 0) s.store.SetInt("NumberOfGems", c.storedGems);
    // ShippedScene has already loaded the menu once, before these values were stored, so it is
    // loaded again to start from them.
    s.scenes->LoadNow("Menu");
    s.Frame(2);
    EXPECT_EQ(s.store.GetString("HasLauncedBefore"), "Yes");
    EXPECT_TRUE(s.store.HasKey("NumberOfGems"));
    // The fallback of -1 keeps a missing balance from passing as the 0 the New row expects.
    EXPECT_EQ(s.store.GetInt("NumberOfGems", -1), c.gems);
    EXPECT_EQ(s.Object("Menu/Gems/Count")->GetComponent<Text>()->text, std::to_string(c.gems));
}

// In OtherFlag the stored No has to be replaced by Yes, yet the 4 gems beside it stay.
INSTANTIATE_TEST_SUITE_P(Stores, FirstLaunch,
                         ::testing::Values(LaunchCase{"New", nullptr, -1, 0},
                                           LaunchCase{"GemsButNoFlag", nullptr, 12, 12},
                                           LaunchCase{"OtherFlag", "No", 4, 4},
                                           LaunchCase{"Launched", "Yes", 7, 7}),
                         [](const auto& info) { return std::string(info.param.name); });

struct RateCase {
    const char* name;
    const char* link;
    bool opens;
};

void PrintTo(const RateCase& c, std::ostream* os) { *os << c.name; }

class RateLink : public ::testing::TestWithParam<RateCase> {};

// The address is configuration: only a web or store address is ever handed on, and a button that could open nothing hides.
TEST_P(RateLink, OnlyAWebOrStoreAddressOpens) {
    const RateCase& c = GetParam();
    World world;
    GameObject* button = world.CreateObject("Rate");
    auto* rate = button->AddComponent<Rate>();
    rate->rateLink = c.link;
    world.Frame(1.0f / 60);
    EXPECT_EQ(rate->linkOpens(), c.opens);
    EXPECT_EQ(button->activeSelf(), c.opens);
}

// A known scheme is not enough: a store address also needs an app after it, and one with a path
// behind the app is refused.
INSTANTIATE_TEST_SUITE_P(Links, RateLink,
                         ::testing::Values(RateCase{"Shipped", "appstream://org.deepwake.Deepwake", true},
                                           RateCase{"Web", "https://example.org/deepwake", true},
                                           RateCase{"Placeholder", "the store page of the game", false},
                                           RateCase{"Script", "javascript:alert(1)", false},
                                           RateCase{"File", "file:///etc/passwd", false},
                                           RateCase{"StoreWithoutApp", "appstream://", false},
                                           RateCase{"StoreWithAPath", "appstream://org.deepwake.Deepwake/../x", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AdScenes, TheShippedRateButtonShowsInAbout) {
    ShippedScene s("Menu");
    MainMenuHomeScene::Instance->OpenInformation(true);
    s.Frame(2);
    EXPECT_TRUE(s.Shows(s.Object("Menu/Info/Window/Rate")));
}

}  // namespace
}  // namespace dw
