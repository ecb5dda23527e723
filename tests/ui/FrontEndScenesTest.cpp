/*
 * Plays the shipped scenes through key and pad presses and checks where the focus is, which panels
 * show, and what reaches the settings, the store and the next scene. A test opens a scene, usually
 * lets MenuStart confirm that Play has focus, and then walks with Hands, one letter for each
 * press. The walks follow the layout in the scene data, so moving a button there can change the
 * letters needed here. Loads run in the background and are awaited with Until; a fixed frame or
 * two after a press lets a panel open before it is checked.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/ads/HouseAds.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"
#include "flow/GameManager.hpp"
#include "player/Player.hpp"
#include "session/CampaignLevels.hpp"
#include "session/CharacterHolder.hpp"
#include "session/GameSettings.hpp"
#include "session/GemShop.hpp"
#include "session/GlobalValue.hpp"
#include "support/ShippedScene.hpp"
#include "ui/GameMode.hpp"
#include "ui/KeyBindingRow.hpp"
#include "ui/MainMenuHomeScene.hpp"
#include "ui/PaintPicker.hpp"
#include "ui/ShopItems_Submarine.hpp"
#include "ui/World_1.hpp"

namespace dw {
namespace {

using test::ShippedScene;

enum class Device { Keyboard, Gamepad };

// A menu player's hands: the arrows, Return and Escape, or the d-pad, A and B.
struct Hands {
    // Only borrowed: the scene must outlive the hands, and several tests go on using it directly.
    ShippedScene& s;
    Device device;

    void Confirm() { device == Device::Keyboard ? s.Key(SDL_SCANCODE_RETURN) : s.Pad(SDL_CONTROLLER_BUTTON_A); }
    void Back() { device == Device::Keyboard ? s.Key(SDL_SCANCODE_ESCAPE) : s.Pad(SDL_CONTROLLER_BUTTON_B); }
    // 'U', 'D', 'L' or 'R' for each press.
    void Move(const std::string& moves) {
        // Letters other than U, D and L fall through to the right, so a mistyped letter moves the
        // focus instead of failing.
        for (char m : moves) {
            if (device == Device::Keyboard) {
                s.Key(m == 'U' ? SDL_SCANCODE_UP : m == 'D' ? SDL_SCANCODE_DOWN : m == 'L' ? SDL_SCANCODE_LEFT : SDL_SCANCODE_RIGHT);
            } else {
                s.Pad(m == 'U'   ? SDL_CONTROLLER_BUTTON_DPAD_UP
                      : m == 'D' ? SDL_CONTROLLER_BUTTON_DPAD_DOWN
                      : m == 'L' ? SDL_CONTROLLER_BUTTON_DPAD_LEFT
                                 : SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
            }
        }
    }
};

GameObject* Object(const ShippedScene& s, const std::string& path) { return s.Object(path); }

bool Shows(const ShippedScene& s, const std::string& path) {
    // The object's parents must be active as well, so a panel inside a closed window does not
    // count as shown. A path that finds nothing also reads as not shown.
    GameObject* o = Object(s, path);
    return o && o->activeInHierarchy();
}

// Whether the focused element sits under this object.
bool FocusInside(const ShippedScene& s, const std::string& path) {
    Selectable* f = s.world.GetSystem<UISystem>()->focused();
    GameObject* panel = Object(s, path);
    // Climbs from the focused element itself to the root, so focus on the panel object counts as
    // inside. With nothing focused the loop does not start and the answer is false.
    for (Transform* t = f ? &f->transform() : nullptr; t; t = t->parent()) {
        if (&t->gameObject() == panel) return true;
    }
    return false;
}

struct MenuStart {
    // All the work is in the constructor; the object is not used afterwards. Later moves are
    // counted from Play, so a wrong start is reported here before the walk goes astray.
    explicit MenuStart(ShippedScene& s) {
        s.Frame(2);
        EXPECT_EQ(s.Focused(), "Play") << "the menu opens with Play focused";
    }
};

// From the menu with Play focused: the settings open.
void OpenSettings(ShippedScene& s, Hands& hands) {
    // Four steps down and one left from Play, the same walk as the Settings rows of the panel
    // cases, so both change together if the menu's layout does.
    hands.Move("DDDDL");
    hands.Confirm();
    s.Frame(2);
}

struct MapCase {
    const char* name;
    Device device;
    int levelPass;      // stored before the menu opens
    const char* moves;  // after the map opens on level 1
    // Compared with the name of the focused object after the moves and before the confirming
    // press.
    const char* focus;  // what has focus then
    int level;          // the level confirming there plays; 0: it turns the page
};
void PrintTo(const MapCase& c, std::ostream* os) { *os << c.name; }

class MapFromTheMenu : public ::testing::TestWithParam<MapCase> {};

TEST_P(MapFromTheMenu, PlayOpensTheMapAndALevelButtonStartsItsLevel) {
    const MapCase& c = GetParam();
    ShippedScene s("Menu");
    GlobalValue::LevelPass(c.levelPass);
    Hands hands{s, c.device};
    MenuStart start(s);
    hands.Confirm();
    s.Frame(2);
    ASSERT_TRUE(Shows(s, "Menu/Map"));
    EXPECT_EQ(s.Focused(), "Level 1");
    hands.Move(c.moves);
    EXPECT_EQ(s.Focused(), c.focus);
    hands.Confirm();
    // Two endings share this test: a level button has to load the campaign with that level stored,
    // while Next has to turn the map and keep the menu scene.
    if (c.level > 0) {
        ASSERT_TRUE(s.Until([&] { return s.scenes->activeScene() == "Playing Campaign"; }));
        EXPECT_EQ(GlobalValue::levelPlaying, c.level);
        return;
    }
    World_1* map = s.world.FindObjectOfType<World_1>();
    // Pages count from 0, so 1 is the object named Page 2. Waiting for the buttons as well makes
    // sure the turn is over, not merely begun.
    ASSERT_TRUE(s.Until([&] { return map->page() == 1 && map->buttonsAccepted(); }));
    EXPECT_TRUE(Shows(s, "Menu/Map/Strip/Page 2"));
    EXPECT_FALSE(Shows(s, "Menu/Map/Strip/Page 1")) << "only the page shown takes focus";
}

// With nothing passed only level 1 is open, so a step right skips the locked ones and lands on
// Next. With level 1 passed the same step reaches level 2. With 6 passed, a step down from level 1
// reaches level 6, the start of the second row.
INSTANTIATE_TEST_SUITE_P(
    Progress, MapFromTheMenu,
    ::testing::Values(MapCase{"NewPlayerByKeyboard", Device::Keyboard, 0, "", "Level 1", 1},
                      MapCase{"AfterLevelOneByPad", Device::Gamepad, 1, "R", "Level 2", 2},
                      MapCase{"LockedLevelsAreSkippedToTheNextPage", Device::Keyboard, 0, "R", "Next", 0},
                      MapCase{"TheSecondRowByKeyboard", Device::Keyboard, 6, "D", "Level 6", 6}),
    [](const auto& info) { return std::string(info.param.name); });

struct PanelCase {
    const char* name;
    Device device;
    const char* moves;   // from Play to the opener
    const char* opener;  // the button that opens the panel
    const char* panel;   // the panel's object
    // Also shows the panel's starting choice: the quit question begins on Cancel, so a second
    // quick confirm does not quit.
    const char* first;   // what has focus once it is open
};
void PrintTo(const PanelCase& c, std::ostream* os) { *os << c.name; }

class MenuPanels : public ::testing::TestWithParam<PanelCase> {};

// Every panel: it opens with its first control focused, the arrows cannot
// take the focus out of it, and Back closes it and gives the focus back.
TEST_P(MenuPanels, OpenFocusedKeepTheFocusAndBackCloses) {
    const PanelCase& c = GetParam();
    ShippedScene s("Menu");
    Hands hands{s, c.device};
    MenuStart start(s);
    hands.Move(c.moves);
    // Stops here if the walk missed, as the later checks would only report on the wrong panel.
    ASSERT_EQ(s.Focused(), c.opener);
    hands.Confirm();
    s.Frame(2);
    ASSERT_TRUE(Shows(s, c.panel));
    EXPECT_EQ(s.Focused(), c.first);
    // Four presses in each direction push against all sides of the panel, so an opening in any of
    // them would let the focus out.
    hands.Move("DDDDLLLLUUUURRRR");
    EXPECT_TRUE(FocusInside(s, c.panel)) << "focus left for " << s.Focused();
    hands.Back();
    s.Frame();
    EXPECT_FALSE(Shows(s, c.panel));
    EXPECT_EQ(s.Focused(), c.opener);
}

// The map needs no moves because its opener is Play itself. Settings is run with both devices,
// since each has its own presses for confirm and back.
INSTANTIATE_TEST_SUITE_P(
    Panels, MenuPanels,
    ::testing::Values(PanelCase{"MapByKeyboard", Device::Keyboard, "", "Play", "Menu/Map", "Level 1"},
                      PanelCase{"ShipyardByPad", Device::Gamepad, "DDD", "Shop", "Menu/Shop", "Pick"},
                      PanelCase{"SettingsByKeyboard", Device::Keyboard, "DDDDL", "Settings", "Menu/Settings", "Slider"},
                      PanelCase{"SettingsByPad", Device::Gamepad, "DDDDL", "Settings", "Menu/Settings", "Slider"},
                      PanelCase{"AboutByPad", Device::Gamepad, "DDDD", "About", "Menu/Info", "Back"},
                      PanelCase{"QuitByKeyboard", Device::Keyboard, "DDDDR", "Quit", "Menu/Quit Confirm/Panel", "Cancel"}),
    [](const auto& info) { return std::string(info.param.name); });

// A question asked from inside the settings, by pad alone: Back answers
// the question only, the focus comes back to the button that asked, and the
// next Back closes the settings.
TEST(FrontEndScenesTest, ADataResetAskedFromTheSettingsClosesOneLayerAtATimeByPad) {
    ShippedScene s("Menu");
    Hands pad{s, Device::Gamepad};
    MenuStart start(s);
    OpenSettings(s, pad);
    // The focus is set directly and not walked, so this test does not depend on where the button
    // sits in the settings window.
    s.world.GetSystem<UISystem>()->SetFocus(Object(s, "Menu/Settings/Window/Delete Data")->GetComponent<Selectable>());
    pad.Confirm();
    s.Frame(2);
    ASSERT_TRUE(Shows(s, "Menu/Settings/Confirm/Panel"));
    EXPECT_EQ(s.Focused(), "Cancel");
    pad.Move("DDLLUURR");
    EXPECT_TRUE(FocusInside(s, "Menu/Settings/Confirm/Panel")) << "focus left for " << s.Focused();
    pad.Back();
    s.Frame();
    EXPECT_FALSE(Shows(s, "Menu/Settings/Confirm/Panel"));
    EXPECT_TRUE(Shows(s, "Menu/Settings"));
    EXPECT_EQ(s.Focused(), "Delete Data");
    // The first Back was used up by the question. Only this second one may close the settings, and
    // the focus then returns to the menu button that opened them.
    pad.Back();
    s.Frame();
    EXPECT_FALSE(Shows(s, "Menu/Settings"));
    EXPECT_EQ(s.Focused(), "Settings");
}

TEST(FrontEndScenesTest, BackOnTheMenuAsksBeforeQuittingWithCancelFocused) {
    // The scene is made anew for each device, because a quit request from the first round would
    // still be set in the second.
    for (Device device : {Device::Keyboard, Device::Gamepad}) {
        ShippedScene s("Menu");
        Hands hands{s, device};
        MenuStart start(s);
        hands.Back();
        s.Frame(2);
        ASSERT_TRUE(Shows(s, "Menu/Quit Confirm/Panel"));
        EXPECT_EQ(s.Focused(), "Cancel");
        // Cancel has the focus, so confirming here closes the question and must not request the
        // quit.
        hands.Confirm();
        s.Frame();
        EXPECT_FALSE(Shows(s, "Menu/Quit Confirm/Panel"));
        EXPECT_FALSE(s.world.quitRequested());
        hands.Back();
        s.Frame(2);
        // One step right leads from Cancel to Yes, so quitting always takes a deliberate move.
        hands.Move("R");
        EXPECT_EQ(s.Focused(), "Yes");
        hands.Confirm();
        EXPECT_TRUE(s.world.quitRequested());
    }
}

TEST(FrontEndScenesTest, TheStartSceneShowsItsLoadingBarThenTheMenuKeepingOneSettingsObjectAndHolder) {
    ShippedScene s("Start");
    ASSERT_EQ(s.scenes->activeSceneIndex(), 0) << "the start scene opens the build";
    // Kept to be compared after the scene change: a count of one shows that a single copy is left,
    // but only the pointer shows that it is the first.
    GameMode* mode = GameMode::Instance;
    ASSERT_NE(mode, nullptr);
    ASSERT_NE(CharacterHolder::Instance, nullptr);
    // One second of frames, during which the loading bar must stay hidden.
    s.Frame(60);
    EXPECT_FALSE(Shows(s, "Start/Loading")) << "first a moment of the title";
    ASSERT_TRUE(s.Until([&] { return Shows(s, "Start/Loading"); }, 200));
    ASSERT_TRUE(s.Until([&] { return s.scenes->activeScene() == "Menu"; }));
    s.Frame(2);
    EXPECT_EQ(GameMode::Instance, mode) << "the first settings object of the run stays";
    EXPECT_EQ(s.world.FindObjectsOfType<GameMode>().size(), 1u);
    EXPECT_EQ(s.world.FindObjectsOfType<CharacterHolder>().size(), 1u) << "the newer holder replaces the older one";
}

TEST(FrontEndScenesTest, TheStartScreenShowsTheSplashWithItsSkipFocusedAndTheBackKeyQuits) {
    ShippedScene s("Start");
    HouseAds* ads = s.world.GetSystem<HouseAds>();
    // The splash is not there on the first frame, so the test waits for it before asking for its
    // format or pressing anything.
    ASSERT_TRUE(s.Until([&] { return ads->fullScreen() != nullptr; }, 120)) << "the splash comes once it has loaded";
    EXPECT_EQ(ads->fullScreen()->creative().format, AdFormat::Splash);
    EXPECT_EQ(s.Focused(), "Close");
    // Return presses the focused Close and may do nothing else. Only with the splash gone does
    // Escape reach the start screen and request the quit.
    s.Key(SDL_SCANCODE_RETURN);
    EXPECT_EQ(ads->fullScreen(), nullptr);
    EXPECT_FALSE(s.world.quitRequested());
    s.Key(SDL_SCANCODE_ESCAPE);
    EXPECT_TRUE(s.world.quitRequested());
}

TEST(FrontEndScenesTest, AfterTheLastLevelNextOpensTheMapWithTheCampaignCompleteMessage) {
    ShippedScene s("Playing Campaign");
    // The count is read from the content, so the test still plays the last level after levels are
    // added or removed.
    GlobalValue::levelPlaying = CampaignLevels::Count(s.project.contentDir);  // the last level there is
    // Play has to be under way, with its UI up, before a victory is declared.
    ASSERT_TRUE(s.Until([&] { return s.Shows(s.menu().UI); }));
    GameManager::Instance->Victory();
    ASSERT_TRUE(s.Until([&] { return s.Focused() == "Next"; }));
    s.Frame(40);  // the interstitial that closed by itself lets keys through again after a moment
    // There is no further level, so Next has to lead to the menu scene, with the map open and the
    // message on top of it.
    s.Key(SDL_SCANCODE_RETURN);
    ASSERT_TRUE(s.Until([&] { return s.scenes->activeScene() == "Menu"; }));
    s.Frame(2);
    EXPECT_TRUE(Shows(s, "Menu/Map"));
    EXPECT_TRUE(Shows(s, "Menu/Campaign Complete"));
    EXPECT_EQ(s.Focused(), "OK");
    s.Pad(SDL_CONTROLLER_BUTTON_A);
    s.Frame(2);
    EXPECT_FALSE(Shows(s, "Menu/Campaign Complete"));
    EXPECT_TRUE(Shows(s, "Menu/Map"));
    EXPECT_EQ(s.Focused(), "Level 1");
}

// The shop by pad: buy the second submarine, pick it, and the next play is played with it.
TEST(FrontEndScenesTest, ABoughtAndPickedSubmarineIsTheOnePlayed) {
    ShippedScene s("Menu");
    // The second submarine costs 400: from 500 coins the purchase leaves the 100 checked below.
    GlobalValue::SavedCoins(500);
    Hands pad{s, Device::Gamepad};
    MenuStart start(s);
    pad.Move("DDD");
    pad.Confirm();
    s.Frame(2);
    // The focus starts on the Minnow's Pick, and one step right reaches the Buy of the Dart beside
    // it.
    pad.Move("R");
    ASSERT_EQ(s.Focused(), "Buy");
    pad.Confirm();
    auto* dart = Object(s, "Menu/Shop/Window/Dart")->GetComponent<ShopItems_Submarine>();
    EXPECT_TRUE(dart->owned());
    EXPECT_EQ(GlobalValue::SavedCoins(), 100);
    EXPECT_EQ(s.Focused(), "Pick") << "the focus moves to the new pick button";
    // A second press on the same spot: buying moved the focus to Pick, so this one chooses the
    // submarine instead of buying again.
    pad.Confirm();
    s.Frame();
    EXPECT_EQ(GlobalValue::CharacterPicked(0, false), dart->identity());
    EXPECT_EQ(Object(s, "Menu/Shop/Window/Dart/Pick/Label")->GetComponent<Text>()->text, "Picked");
    EXPECT_EQ(Object(s, "Menu/Shop/Window/Minnow/Pick/Label")->GetComponent<Text>()->text, "Choose");
    pad.Back();
    // Back returned the focus to Shop, three steps below Play. The next two confirms open the map
    // and start level 1.
    pad.Move("UUU");
    pad.Confirm();
    s.Frame(2);
    pad.Confirm();
    ASSERT_TRUE(s.Until([&] { return GameManager::Instance != nullptr; }));
    // Health is used as the sign of which submarine was created, since it comes from the Dart's
    // own data.
    EXPECT_EQ(GameManager::Instance->session.player.get()->maxHealth, 70) << "the submarine of the pick";
}

// In the shipyard the Minnow's paint row shows its schemes on the card; one is bought with gems and worn, one the
// gems do not cover is refused, and the submarine played wears the one bought.
TEST(FrontEndScenesTest, APaintBoughtInTheShipyardIsWornInPlay) {
    ShippedScene s("Menu");
    s.store.SetInt("NumberOfGems", 20);
    MenuStart start(s);
    MainMenuHomeScene::Instance->OpenShop(true);
    s.Frame(2);
    ASSERT_TRUE(Shows(s, "Menu/Shop/Window/Minnow/Paint")) << "the Minnow is owned from the start";
    auto* picker = Object(s, "Menu/Shop/Window/Minnow")->GetComponent<PaintPicker>();
    // The pointers are compared by address with what the shop reports as worn, so both must refer
    // to the same scheme objects.
    const std::vector<const PaintScheme*> paints = GemShop::PaintsOf("submarine");
    ASSERT_GE(paints.size(), 2u);
    // Checks that the content suits the test: 20 gems must cover the first paint but not both.
    // With prices of 15 and 10, say, 5 gems would be left and the second refused.
    ASSERT_LE(paints[0]->price, 20);
    ASSERT_GT(paints[0]->price + paints[1]->price, 20);
    picker->NextPaint();
    EXPECT_EQ(picker->picture->color, paints[0]->tint) << "the card shows the scheme";
    // A null pointer means no scheme is worn, so looking at a paint must change the picture only.
    EXPECT_EQ(GemShop::Worn("submarine"), nullptr) << "shown, not bought";
    picker->TakePaint();
    EXPECT_EQ(GlobalValue::Gems(), 20 - paints[0]->price);
    EXPECT_EQ(GemShop::Worn("submarine"), paints[0]);
    EXPECT_EQ(picker->action->text, "WORN");
    picker->NextPaint();
    // Tries to buy with too few gems: the second paint stays unowned, the gems stay as they were
    // and the first paint is still worn.
    picker->TakePaint();
    EXPECT_FALSE(GemShop::Owned(*paints[1]));
    EXPECT_EQ(GlobalValue::Gems(), 20 - paints[0]->price);
    EXPECT_EQ(GemShop::Worn("submarine"), paints[0]);

    GlobalValue::levelPlaying = 1;
    // Loads at once and not through the menu, so a single frame is enough before the player is
    // looked at.
    s.scenes->LoadNow("Playing Campaign");
    s.Frame();
    const Player* player = GameManager::Instance->session.player.get();
    ASSERT_TRUE(player && player->playerImage);
    EXPECT_EQ(player->playerImage->paint, paints[0]->tint);
}

TEST(FrontEndScenesTest, SettingsChangedByPadAreStoredAppliedAndShownAgain) {
    ShippedScene s("Menu");
    Hands pad{s, Device::Gamepad};
    MenuStart start(s);
    OpenSettings(s, pad);
    // Each press changes a slider by 5, so two make 90 and the single press on the speed below
    // makes 95.
    pad.Move("LL");  // music 100 -> 90
    pad.Move("DDD");  // effects, full screen, game speed
    pad.Move("L");    // speed 100 -> 95
    pad.Move("D");    // invincible
    pad.Confirm();
    pad.Move("D");    // reduced flashing
    pad.Confirm();
    EXPECT_EQ(GameSettings::MusicVolume(), 90);
    EXPECT_EQ(GameSettings::GameSpeed(), 95);
    EXPECT_TRUE(GameSettings::Invincible());
    EXPECT_TRUE(GameSettings::ReducedFlashing());
    // The stored percentages are applied as fractions: 90 becomes a music volume of 0.9 and 95 a
    // clock speed of 0.95.
    EXPECT_FLOAT_EQ(s.world.GetSystem<AudioSystem>()->musicVolume, 0.9f);
    EXPECT_FLOAT_EQ(s.world.time.gameSpeed, 0.95f);
    // Closes the panel and opens it again with the focus back on Settings, so the texts and ticks
    // checked next are those of a fresh opening.
    pad.Back();
    pad.Confirm();
    s.Frame(2);
    EXPECT_EQ(Object(s, "Menu/Settings/Window/Music/Value")->GetComponent<Text>()->text, "90%");
    EXPECT_TRUE(Object(s, "Menu/Settings/Window/Invincible/Toggle/Check")->activeSelf());
}

// Full screen by its keys is the player's choice too: stored, and shown by
// the settings toggle while the panel is open.
TEST(FrontEndScenesTest, FullScreenByItsKeysIsStoredAndShownByTheToggle) {
    ShippedScene s("Menu");
    // Must come before the first F11, since this call is what ties the platform's key to the
    // stored setting.
    GameSettings::FollowFullScreenKeys(*s.platform);
    Hands keys{s, Device::Keyboard};
    MenuStart start(s);
    OpenSettings(s, keys);
    auto* toggle = Object(s, "Menu/Settings/Window/Full Screen/Toggle")->GetComponent<Toggle>();
    // F11 switches back and forth, so the checks that follow only hold when the scene starts in a
    // window.
    ASSERT_FALSE(toggle->isOn);
    s.Key(SDL_SCANCODE_F11);
    EXPECT_TRUE(GameSettings::FullScreen());
    // The setting is checked straight after the key, but the toggle only after a frame, as it is
    // the open panel that picks up the change.
    s.Frame();
    EXPECT_TRUE(toggle->isOn);
    s.Key(SDL_SCANCODE_F11);
    EXPECT_FALSE(GameSettings::FullScreen());
    s.Frame();
    EXPECT_FALSE(toggle->isOn);
}

// Rebinding: ADD takes the next key or pad button (not the press that chose
// ADD) but not the platform's own keys, several bindings stay, the file
// keeps them, and Escape bound as a key does not also close the panel. A key
// another action has (Escape pauses) is taken only once the player agrees.
// About tells how to play with the keys as they are bound, not as they
// were shipped: a player who moved Shoot reads the key that now shoots.
TEST(FrontEndScenesTest, AboutNamesTheBindingsInUse) {
    ShippedScene s("Menu");
    MenuStart start(s);
    InputSystem& input = *s.world.GetSystem<InputSystem>();
    // Starts from the defaults and replaces only the keys of Shoot, then hands the whole set over
    // before the panel with the text is opened.
    InputBindings bindings = InputBindings::Defaults();
    for (ButtonBinding& b : bindings.buttons) {
        if (b.name == "Shoot") b.keys = {Key::L};
    }
    input.SetBindings(bindings);
    MainMenuHomeScene::Instance->OpenInformation(true);
    s.Frame(2);
    const std::string about = Object(s, "Menu/Info/Window/How To Play")->GetComponent<Text>()->text;
    // The key must stand directly after the words, so a text that still began with the default
    // Space would not match.
    EXPECT_NE(about.find("Shoot rockets with L,"), std::string::npos) << about;
}

TEST(FrontEndScenesTest, RebindingAddsThePressesClearsAndRestoresAndSavesThem) {
    ShippedScene s("Menu");
    MenuStart start(s);
    // Walks to Settings with bare key presses, the same four down and one left as OpenSettings.
    for (int i = 0; i < 4; ++i) s.Key(SDL_SCANCODE_DOWN);
    s.Key(SDL_SCANCODE_LEFT);
    s.Key(SDL_SCANCODE_RETURN);
    s.Frame(2);
    UISystem& ui = *s.world.GetSystem<UISystem>();
    auto* row = Object(s, "Menu/Settings/Window/Shoot")->GetComponent<KeyBindingRow>();
    const InputSystem& input = *s.world.GetSystem<InputSystem>();
    ui.SetFocus(Object(s, "Menu/Settings/Window/Shoot/Clear")->GetComponent<Selectable>());
    s.Key(SDL_SCANCODE_RETURN);
    EXPECT_TRUE(input.bindings().FindButton("Shoot")->keys.empty());
    EXPECT_EQ(row->bindingsTxt->text, "(nothing)");
    s.Key(SDL_SCANCODE_LEFT);
    ASSERT_EQ(s.Focused(), "Add");
    s.Key(SDL_SCANCODE_RETURN);
    EXPECT_TRUE(row->listening()) << "Return chose ADD and is not bound";
    // The press ends the listening but is not bound yet, because Pause holds Escape. The row opens
    // a question, and both bindings stay as they are until it is answered.
    s.Key(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(row->listening());
    EXPECT_TRUE(Shows(s, "Menu/Settings")) << "the key bound does not close the panel";
    ASSERT_TRUE(Shows(s, "Menu/Settings/Confirm/Panel")) << "Escape pauses: the row asks first";
    EXPECT_EQ(Object(s, "Menu/Settings/Confirm/Panel/Window/Message")->GetComponent<Text>()->text,
              "Escape is bound to PAUSE. Move it to SHOOT?");
    // The label is checked after another frame, so that the name given for this answer is in
    // place.
    s.Frame(1);
    EXPECT_EQ(Object(s, "Menu/Settings/Confirm/Panel/Window/Yes/Label")->GetComponent<Text>()->text, "SWAP")
        << "the answer is named, not the label's own OK";
    EXPECT_TRUE(input.bindings().FindButton("Shoot")->keys.empty()) << "nothing moves before the answer";
    s.Key(SDL_SCANCODE_RIGHT);
    ASSERT_EQ(s.Focused(), "Yes");
    s.Key(SDL_SCANCODE_RETURN);
    // Agreeing takes Escape away from Pause and leaves its other key, P, and its pad button alone.
    EXPECT_EQ(input.bindings().FindButton("Pause")->keys, std::vector<Key>{Key::P});
    EXPECT_EQ(Object(s, "Menu/Settings/Window/Pause")->GetComponent<KeyBindingRow>()->bindingsTxt->text, "P, Pad Start");
    ASSERT_EQ(s.Focused(), "Add") << "the focus comes back to the row";
    s.Key(SDL_SCANCODE_RETURN);
    // ADD takes one press each time, so the pad button ends this round and ADD has to be chosen
    // again for the next key.
    s.Pad(SDL_CONTROLLER_BUTTON_Y);
    s.Key(SDL_SCANCODE_RETURN);
    s.platform->screenshotFolder = s.folder.Path();  // F12 still saves one
    s.Key(SDL_SCANCODE_F12);
    EXPECT_TRUE(row->listening()) << "the screenshot key is the platform's, not a control";
    s.Key(SDL_SCANCODE_L);
    const ButtonBinding& shoot = *input.bindings().FindButton("Shoot");
    // Keys stand in the order they were added, and the text lists them before the pad buttons.
    EXPECT_EQ(shoot.keys, (std::vector<Key>{Key::Escape, Key::L}));
    EXPECT_EQ(shoot.buttons, std::vector<PadButton>{PadButton::North});
    EXPECT_EQ(row->bindingsTxt->text, "Escape, L, Pad Y");
    // Read from the file into a separate object, so this checks what was saved and not what is in
    // memory.
    InputBindings saved = InputBindings::Load(s.folder.Path() / "input.json");
    EXPECT_EQ(saved.FindButton("Shoot")->keys, shoot.keys) << "the file keeps every binding";
    EXPECT_EQ(saved.FindButton("Shoot")->buttons, shoot.buttons);
    // Two steps right from Add pass Clear and reach Default, which replaces the whole list of
    // added keys with the shipped Space and J.
    s.Key(SDL_SCANCODE_RIGHT);
    s.Key(SDL_SCANCODE_RIGHT);
    ASSERT_EQ(s.Focused(), "Default");
    s.Key(SDL_SCANCODE_RETURN);
    EXPECT_EQ(input.bindings().FindButton("Shoot")->keys, (std::vector<Key>{Key::Space, Key::J}));
}

}  // namespace
}  // namespace dw
