/*
 * Checks menu parts one by one: level buttons, scene loading, the sound switch, the map pagers,
 * shop purchases, data resets and the settings object. A test makes a rig, which owns a fresh
 * store and a world, puts components on objects, fills in the fields they need and then runs
 * frames of 1/60 s. Staged objects get their fields before Awaken, because a part may settle its
 * state there or on the first frame. Progress passes through one main store and static GlobalValue
 * fields shared by the whole process, so rigs live one at a time and clean up when destroyed.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "ui/GameMode.hpp"
#include "audio/SoundManager.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/World.hpp"
#include "engine/data/Project.hpp"
#include "engine/data/SceneManager.hpp"
#include "engine/data/TemplateLibrary.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "session/CharacterHolder.hpp"
#include "session/GameSettings.hpp"
#include "session/GlobalValue.hpp"
#include "support/ContentFolder.hpp"
#include "support/TempFolder.hpp"
#include "ui/BlackScreenUI.hpp"
#include "ui/ConfirmDialog.hpp"
#include "ui/FlashScene.hpp"
#include "ui/Level.hpp"
#include "ui/MainMenuHomeScene.hpp"
#include "ui/MapControllerUI.hpp"
#include "ui/ResetData.hpp"
#include "ui/ShopItems_Submarine.hpp"
#include "ui/World_1.hpp"

namespace dw {
namespace {

// Menu parts built in code on a fresh store, with a sound manager on the
// dummy audio driver whose clips are long enough to be counted; 1/60 s frames.
struct MenuRig {
    // Declaration order matters: the store is built on the folder's path, and destruction runs
    // backwards, so the world goes first, then the store, then the folder.
    test::TempFolder folder;
    KeyValueStore store{folder.Path()};
    World world;
    AudioSystem* audio = nullptr;
    SoundManager* sound = nullptr;

    // The store becomes the main one before any component exists, so nothing made here can meet a
    // missing or earlier store.
    MenuRig() {
        // The final 0 keeps a driver that is already set in the environment; dummy is only the
        // fallback.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        KeyValueStore::SetMain(&store);
        audio = &world.AddSystem<AudioSystem>(world);
        AudioClip tone = AudioClip::Load("music.wav");
        sound = world.CreateObject("Sound")->AddComponent<SoundManager>();
        // Three effects share one clip, so a test can count how many sounds started but not tell
        // which effect each was.
        sound->soundClick = sound->soundPurchased = sound->soundNotEnoughCoin = tone;
    }
    // The body runs before the members are destroyed, so the main store pointer is cleared while
    // the store still exists, and the world is then taken down with no main store set.
    ~MenuRig() {
        KeyValueStore::SetMain(nullptr);
        // These statics outlive the rig. Without the reset a muted sound, a greeting already
        // played or a shortened campaign would carry over into the next test.
        GlobalValue::isSound = GlobalValue::isMusic = GlobalValue::isFirstOpenMainMenu = true;
        GlobalValue::finishGameAtLevel = 50;
        GlobalValue::levelPlaying = 1;
    }
    // A copy would hold audio and sound pointers into the first rig's world, and its destructor
    // would clear the main store while the first rig still used it.
    MenuRig(const MenuRig&) = delete;
    MenuRig& operator=(const MenuRig&) = delete;

    // Voices add up over a test, so the expected numbers are totals: a click followed by a result
    // sound reads 2.
    std::size_t Effects() const { return audio->Voices(*sound->effectsSource()).size(); }
    void Frame(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Frame(1.0f / 60);
    }
    // The added half rounds to the nearest frame, as the cast alone drops the fraction: 1.9 s
    // gives 114.5 and so 114 frames.
    void Seconds(float seconds) { Frame(static_cast<int>(seconds * 60 + 0.5f)); }
    // The object waits for its components and fields; the test calls Awaken on the root once they
    // are set.
    GameObject* Staged(const char* name, GameObject* parent = nullptr) { return world.CreateStagedObject(name, parent); }
};

// --- Level buttons ------------------------------------------------------------

struct LevelCase {
    const char* name;
    // The highest level passed, as stored; the level after it is the one that opens.
    int levelPass;
    int id;
    // Opens the button from its own data, whatever the stored progress says.
    bool isUnlock;
    // The raw stored number, which may be above the three stars a button can show.
    int storedStars;
    int contentLevels;  // level templates the content has; 0: a world without content
    // When true the test stops after checking this, so open and starsShown are not compared.
    bool hidden;
    bool open;
    int starsShown;
};
// GoogleTest finds this by argument type and prints the case name in a failure instead of the
// bytes of the struct.
void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.name; }

class LevelButton : public ::testing::TestWithParam<LevelCase> {};

TEST_P(LevelButton, ShowsItsLockAndStarsFromTheStore) {
    const LevelCase& c = GetParam();
    MenuRig rig;
    ContentFolder content;
    std::optional<Project> project;
    // With 0 the world keeps no project, and the button has to decide from the stored progress
    // alone.
    if (c.contentLevels > 0) {
        // Files level_1 up to level_n are written, so their number is the length of the campaign
        // the button sees.
        for (int i = 1; i <= c.contentLevels; ++i)
            content.Write("templates/level_" + std::to_string(i) + ".json", R"({"objects": [{"name": "l"}]})");
        project.emplace(content.LoadProject());
        rig.world.project = &*project;
    }
    // Progress and stars are stored before Awaken, as the button is checked after a single frame
    // and nothing tells it of later changes.
    GlobalValue::LevelPass(c.levelPass);
    GlobalValue::LevelStar(std::to_string(c.id), c.storedStars);
    GameObject* o = rig.Staged("Level");
    auto* button = o->AddComponent<Button>();
    auto* level = o->AddComponent<Level>();
    level->ID = c.id;
    level->isUnlock = c.isUnlock;
    level->numberTxt = rig.Staged("Number", o)->AddComponent<Text>();
    level->imageLocked = rig.Staged("Lock", o);
    level->starGroup = rig.Staged("Stars", o);
    level->star1 = rig.Staged("Star1", level->starGroup.get());
    level->star2 = rig.Staged("Star2", level->starGroup.get());
    level->star3 = rig.Staged("Star3", level->starGroup.get());
    rig.world.Awaken(*o);
    rig.Frame();
    EXPECT_EQ(o->activeSelf(), !c.hidden);
    if (c.hidden) return;
    EXPECT_EQ(level->numberTxt->text, std::to_string(c.id));
    EXPECT_EQ(level->open(), c.open);
    EXPECT_EQ(button->interactable, c.open);
    EXPECT_EQ(level->imageLocked->activeSelf(), !c.open);
    EXPECT_EQ(level->starGroup->activeSelf(), c.open);
    int shown = 0;
    // Pointers are listed because an initializer list of Refs would copy each one. The sum is
    // compared with the number of stars, so their order plays no part.
    for (const Ref<GameObject>* star : {&level->star1, &level->star2, &level->star3}) shown += (*star)->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, c.starsShown);
}

// A level opens when its id is at most levelPass + 1 or isUnlock is set, and when the content, if
// there is any, has it. With 7 passed, 8 opens and 9 stays shut; with 99 passed and three
// templates, 3 opens and 4 stays shut. Id 51 lies past a campaign of 50 and is hidden altogether.
const LevelCase kLevels[] = {
    {"ANewPlayerHasLevelOne", 0, 1, false, 0, 0, false, true, 0},
    {"ANewPlayerHasNotLevelTwo", 0, 2, false, 0, 0, false, false, 0},
    {"PassingSevenOpensEight", 7, 8, false, 1, 0, false, true, 1},
    {"PassingSevenLeavesNineShut", 7, 9, false, 0, 0, false, false, 0},
    {"AClosedLevelHidesItsStoredStars", 0, 5, false, 3, 0, false, false, 0},
    {"AnOpenLevelShowsTwoStars", 3, 2, false, 2, 0, false, true, 2},
    {"StarsAboveThreeShowThree", 3, 2, false, 7, 0, false, true, 3},
    {"UnlockedByTheSceneData", 0, 9, true, 0, 0, false, true, 0},
    {"ALevelTheContentLacksStaysShut", 99, 4, false, 0, 3, false, false, 0},
    {"TheLastLevelTheContentHasOpens", 99, 3, false, 0, 3, false, true, 0},
    {"BeyondTheMapIsHidden", 99, 51, false, 0, 0, true, false, 0},
};
// The case name becomes part of the test name, so it must be unique and made of letters and digits
// without spaces.
INSTANTIATE_TEST_SUITE_P(Map, LevelButton, ::testing::ValuesIn(kLevels),
                         [](const auto& info) { return std::string(info.param.name); });

// The main menu over a small content folder whose scenes hold one marker object each.
struct HomeRig : MenuRig {
    // These are built in this order after the base: the project is read from files in the folder,
    // and the templates need both the world and the project.
    ContentFolder content;
    Project project;
    TemplateLibrary templates;
    SceneManager* scenes = nullptr;
    MainMenuHomeScene* home = nullptr;

    HomeRig() : project(Written(content)), templates(world, project) {
        world.project = &project;
        scenes = &world.AddSystem<SceneManager>(world, project, templates);
    }
    // Static because it runs in the initializer list, before the project member exists. It writes
    // the files first and loads them last.
    static Project Written(const ContentFolder& c) {
        c.Write("project.json", R"({"layers": ["Default"], "tags": ["Untagged"], "scenes": ["Start", "Menu", "Playing Campaign", "Tutorial"]})");
        for (const char* scene : {"Start", "Menu", "Playing Campaign", "Tutorial"})
            c.Write(std::string("scenes/") + scene + ".json", std::string(R"({"objects": [{"name": ")") + scene + R"( marker"}]})");
        return c.LoadProject();
    }
    // May be called again in one test to stand for another visit; home then points to the newest
    // menu.
    void Menu(const std::string& link = "") {
        GameObject* menu = Staged("Menu");
        home = menu->AddComponent<MainMenuHomeScene>();
        home->Loading = Staged("Loading", menu);
        home->Levels = Staged("Map", menu);
        home->LoadFailedUI = Staged("Load Failed", menu);
        // The page button is checked straight after Awaken with no frame between, so the link has
        // to be in place before it.
        home->facebookLink = link;
        home->facebookButton = Staged("Page", menu);
        home->Sound = Staged("Sound", menu)->AddComponent<Image>();
        home->imageSoundOn = Sprite::Load("ui_icon_sound_on.svg");
        home->imageSoundOff = Sprite::Load("ui_icon_sound_off.svg");
        world.Awaken(*menu);
    }
    // Frames (with a moment for the loader thread) until the scene changed, or a limit.
    bool UntilScene(const std::string& name) {
        // The scene loads on a background thread, which a busy machine may hold back for seconds.
        const Uint64 giveUp = SDL_GetTicks64() + 30000;
        // The limit is wall clock time, since frames here advance game time much faster than the
        // loader works. The delay leaves the loader thread some processor time on each turn.
        while (scenes->activeScene() != name && SDL_GetTicks64() < giveUp) {
            Frame();
            SDL_Delay(1);
        }
        // Compares again because the loop also ends on the time limit, in which case this is
        // false.
        return scenes->activeScene() == name;
    }
};

// The level object is not linked to the menu by any field, yet Play has to reach the menu awakened
// just before; rig.Menu() must therefore come first.
TEST(LevelButton, PlayStoresTheLevelAndLoadsTheCampaignBehindTheLoadingPanel) {
    HomeRig rig;
    rig.Menu();
    GameObject* o = rig.world.CreateObject("Level");
    auto* level = o->AddComponent<Level>();
    level->ID = 7;
    level->Play("ignored scene name");
    EXPECT_EQ(GlobalValue::levelPlaying, 7);
    EXPECT_EQ(rig.Effects(), 1u) << "the click";
    // No frame has run since Play, so the panel must go up within the call itself.
    EXPECT_TRUE(rig.home->Loading->activeSelf());
    EXPECT_TRUE(rig.UntilScene("Playing Campaign"));
}

TEST(MainMenu, TheTutorialLoadsAtOnceWithoutTheLoadingPanel) {
    HomeRig rig;
    rig.Menu();
    rig.home->Tutorial();
    EXPECT_FALSE(rig.home->Loading->activeSelf());
    // One frame and no waiting for a thread: the tutorial has to load on the main thread by the
    // next frame.
    rig.Frame();
    EXPECT_EQ(rig.scenes->activeScene(), "Tutorial");
}

// A scene that is missing, or fails to load (a broken level, say): the
// loading panel goes and the menu stays, ready for another choice, with a
// word on why nothing happened.
class MenuLoadFailure : public ::testing::TestWithParam<const char*> {};

TEST_P(MenuLoadFailure, TakesTheLoadingPanelAwayAndKeepsTheMenu) {
    HomeRig rig;
    // The layer Nowhere is not among the project's layers, which hold only Default, so the file
    // exists and parses but its object cannot be built.
    rig.content.Write("scenes/Broken.json", R"({"objects": [{"name": "broken marker", "layer": "Nowhere"}]})");
    // The active scene is fixed before the menu is built, since changing scenes removes the
    // objects of the scene left behind, and so that the last check has a known name to compare.
    rig.scenes->LoadNow("Menu");
    rig.Menu();
    rig.home->LoadScene(GetParam());
    // Stops as soon as the menu gives up loading; the 300 turns only keep a stuck load from
    // hanging the test.
    for (int i = 0; i < 300 && rig.home->loading(); ++i) {
        rig.Frame();
        SDL_Delay(1);
    }
    EXPECT_FALSE(rig.home->loading());
    EXPECT_FALSE(rig.home->Loading->activeSelf());
    EXPECT_TRUE(rig.home->LoadFailedUI->activeSelf());
    EXPECT_EQ(rig.scenes->activeScene(), "Menu");
    EXPECT_EQ(rig.world.routines().RunningCount(rig.home), 0) << "nothing goes on polling a load that cannot happen";
}
// Atlantis has no file at all, while Broken has one that fails while loading; both must end in the
// same state.
INSTANTIATE_TEST_SUITE_P(MainMenu, MenuLoadFailure, ::testing::Values("Atlantis", "Broken"));

TEST(MainMenu, OneButtonSwitchesSoundAndMusicTogether) {
    HomeRig rig;
    rig.Menu();
    rig.Frame();
    rig.home->TurnSound();
    EXPECT_FALSE(GlobalValue::isSound);
    EXPECT_FALSE(GlobalValue::isMusic);
    EXPECT_EQ(rig.home->Sound->sprite, rig.home->imageSoundOff);
    EXPECT_EQ(SoundManager::SoundVolume(), 0);
    EXPECT_EQ(SoundManager::MusicVolume(), 0);
    rig.home->TurnSound();
    EXPECT_TRUE(GlobalValue::isSound && GlobalValue::isMusic);
    EXPECT_EQ(rig.home->Sound->sprite, rig.home->imageSoundOn);
    EXPECT_EQ(SoundManager::SoundVolume(), 1);
    // Music comes back at the sound manager's own game volume, whereas effects come back at a full
    // 1.
    EXPECT_FLOAT_EQ(SoundManager::MusicVolume(), rig.sound->musicsGameVolume);
}

TEST(MainMenu, TheGreetingPlaysOnTheFirstVisitOfTheRunOnly) {
    HomeRig rig;
    // The clip has to be set before the menu is awakened, because the greeting is spent on that
    // first visit.
    rig.sound->beginSoundInMainMenu = AudioClip::Load("music.wav");
    rig.Menu();
    rig.Frame();
    EXPECT_FALSE(GlobalValue::isFirstOpenMainMenu);
    EXPECT_EQ(rig.Effects(), 1u);
    EXPECT_TRUE(rig.sound->musicSource()->mute) << "the music waits for the greeting";
    // A second menu in the same rig finds the static flag already false, so the count stays at the
    // one voice of the first greeting.
    rig.Menu();
    rig.Frame();
    EXPECT_EQ(rig.Effects(), 1u) << "a second visit is not greeted";
}

TEST(MainMenu, TheGamePageButtonShowsOnlyForALinkTheGameOpens) {
    struct LinkCase {
        const char* link;
        bool shown;
    };
    // Only http and https with something after the slashes count. An empty link, another scheme, a
    // bare scheme and an address without one keep the button hidden. The first element names its
    // type so that the braces after it can be deduced.
    for (LinkCase c : {LinkCase{"https://deepwake.example/page", true}, {"http://deepwake.example", true}, {"", false},
                       {"javascript:alert(1)", false}, {"file:///etc/passwd", false}, {"https://", false},
                       {"deepwake.example/page", false}}) {
        HomeRig rig;
        rig.Menu(c.link);
        EXPECT_EQ(rig.home->facebookButton->activeSelf(), c.shown) << c.link;
    }
}

TEST(FlashScene, WaitsItsDelayThenShowsTheBarAndLoadsTheMenu) {
    HomeRig rig;
    rig.scenes->LoadNow("Start");
    GameObject* o = rig.Staged("Flash");
    auto* flash = o->AddComponent<FlashScene>();
    flash->sceneLoad = "Menu";
    // A Ref, not a plain pointer: loading the menu can destroy this object, and the Ref then tests
    // as false instead of dangling.
    Ref<GameObject> loading = rig.Staged("Loading", o);
    flash->LoadingObj = loading;
    rig.world.Awaken(*o);
    rig.Seconds(1.9f);
    EXPECT_FALSE(loading->activeSelf());
    // A quick machine may finish loading the menu, and so remove this scene, within a few frames of the bar showing.
    bool shown = false;
    // Together with the 114 frames already run, these 12 end at frame 126, so the delay must run
    // out between 1.9 and 2.1 seconds.
    for (int frame = 0; frame < 12 && !shown; ++frame) {
        rig.Frame();
        shown = loading && loading->activeSelf();
    }
    EXPECT_TRUE(shown) << "the bar shows when the delay is over";
    EXPECT_TRUE(rig.UntilScene("Menu"));
}

// --- Pagers -----------------------------------------------------------------

constexpr float kStep = 720;

// A map of `pages` pages with a background and panel each (or fewer), a strip and the fade.
struct PagerRig : MenuRig {
    GameObject* strip = nullptr;
    // Refs are kept in the types the pagers' own fields take, so the lists can be assigned to them
    // as they are.
    std::vector<Ref<GameObject>> backgrounds, panels;
    std::vector<Ref<Image>> dots;
    BlackScreenUI* fade = nullptr;

    // Builds the object tree but does not awaken it; the caller adds its pager and does that. The
    // second number limits both the backgrounds and the dots handed over.
    GameObject* Map(int pages, int backgroundCount) {
        GameObject* map = Staged("Map");
        strip = Staged("Strip", map);
        strip->AddComponent<RectTransform>();
        for (int i = 0; i < pages; ++i) {
            if (i < backgroundCount) backgrounds.emplace_back(Staged("Background", map));
            panels.emplace_back(Staged("Panel", strip));
            GameObject* dot = Staged("Dot", map);
            dot->AddComponent<RectTransform>();
            // The dot object is made for each page, but only the first ones get an image and a
            // place in the list, which gives a pager with fewer dots than pages.
            if (i < backgroundCount) dots.emplace_back(dot->AddComponent<Image>());
        }
        GameObject* overlay = Staged("Fade", map);
        overlay->AddComponent<Image>();
        overlay->AddComponent<CanvasGroup>()->alpha = 0;
        fade = overlay->AddComponent<BlackScreenUI>();
        return map;
    }
    // The strip moves left by kStep for each page, so page 4, counted from 0, rests at -2880.
    float StripX() const { return strip->GetComponent<RectTransform>()->anchoredPosition.x; }
    int Shown(const std::vector<Ref<GameObject>>& list) const {
        int shown = -1;
        for (std::size_t i = 0; i < list.size(); ++i) {
            // The first visible entry gives its index and a further one turns the result to -2,
            // where it stays: entries 0 and 3 visible give 0, then -2.
            if (list[i]->activeSelf()) shown = shown == -1 ? static_cast<int>(i) : -2;
        }
        return shown;  // the one shown, -1 for none, -2 for several
    }
};

// Sets no page count, because World_1 works it out from the campaign length; finishGameAtLevel
// must be right before this call.
World_1* MakeWorld1(PagerRig& rig, int backgroundCount = 5) {
    GameObject* map = rig.Map(5, backgroundCount);
    auto* pager = map->AddComponent<World_1>();
    pager->BlockLevel = rig.strip->GetComponent<RectTransform>();
    pager->Backgrounds = rig.backgrounds;
    pager->Panels = rig.panels;
    rig.world.Awaken(*map);
    rig.Frame();
    return pager;
}

struct PageCountCase {
    int levels;
    int pages;
};

TEST(World1, ItsPageCountFollowsTheCampaignLength) {
    // Ten levels fill a page and a started page counts: 41 levels need 5 pages, 40 need 4 and 11
    // need 2.
    for (PageCountCase c : {PageCountCase{50, 5}, {41, 5}, {40, 4}, {25, 3}, {11, 2}, {10, 1}}) {
        PagerRig rig;
        GlobalValue::finishGameAtLevel = c.levels;
        World_1* pager = MakeWorld1(rig);
        EXPECT_EQ(pager->howManyBlocks, c.pages) << c.levels << " levels";
    }
}

TEST(World1, BackOnTheFirstPageSlidesToTheLastAndShowsItsPanelBehindTheFade) {
    PagerRig rig;
    World_1* pager = MakeWorld1(rig);
    EXPECT_EQ(rig.Shown(rig.panels), 0);
    // From page 0 this wraps to page 4. Page and target change at once, while the strip and the
    // panels follow over the next frames.
    pager->Pre();
    EXPECT_EQ(pager->page(), 4);
    EXPECT_FLOAT_EQ(pager->targetX(), -4 * kStep);
    EXPECT_TRUE(pager->isSliding());
    EXPECT_EQ(rig.Effects(), 1u);
    pager->Pre();
    EXPECT_EQ(pager->page(), 4) << "a second press during the slide is ignored";
    EXPECT_EQ(rig.Effects(), 1u);
    // After 12 frames the old panel must still be up; 18 more reach half a second, when the swap
    // must be done although the slide may go on.
    rig.Seconds(0.2f);
    EXPECT_EQ(rig.Shown(rig.panels), 0) << "the old page stays until the fade is black";
    rig.Seconds(0.3f);
    EXPECT_EQ(rig.Shown(rig.panels), 4);
    EXPECT_EQ(rig.Shown(rig.backgrounds), 4);
    rig.Seconds(1);
    EXPECT_FALSE(pager->isSliding());
    EXPECT_FLOAT_EQ(rig.StripX(), -4 * kStep);
}

TEST(World1, ForwardJumpsBehindTheFadeAndStopsAtTheLastPage) {
    PagerRig rig;
    World_1* pager = MakeWorld1(rig);
    // The second press below falls within the page turn. Had it counted, the page would read 2 and
    // not 1 after 0.2 s.
    pager->Next();
    EXPECT_FALSE(pager->buttonsAccepted());
    pager->Next();
    rig.Seconds(0.1f);
    EXPECT_FLOAT_EQ(rig.StripX(), 0) << "the strip waits for the fade";
    rig.Seconds(0.1f);
    EXPECT_EQ(pager->page(), 1) << "a press while the page turns is ignored";
    EXPECT_FLOAT_EQ(rig.StripX(), -kStep);
    EXPECT_EQ(rig.Shown(rig.panels), 1) << "the new page's buttons come with it";
    EXPECT_TRUE(pager->buttonsAccepted());
    // Goes from page 1 to page 4, with 12 frames after each press so that the turn is over and the
    // next press is accepted.
    for (int i = 0; i < 3; ++i) {
        pager->Next();
        rig.Seconds(0.2f);
    }
    ASSERT_EQ(pager->page(), 4);
    // Earlier clicks still count as voices, so the last press is measured against this number and
    // not against zero.
    std::size_t before = rig.Effects();
    pager->Next();
    rig.Seconds(0.2f);
    EXPECT_EQ(pager->page(), 4) << "no wrap forward";
    EXPECT_FLOAT_EQ(rig.StripX(), -4 * kStep);
    EXPECT_EQ(rig.Effects(), before + 1) << "only the click";
}

TEST(World1, MissingBackgroundsAreSkipped) {
    PagerRig rig;
    World_1* pager = MakeWorld1(rig, 2);
    // Index 3 is past the two backgrounds but within the five panels. Index 9 below is past both
    // lists, which hides every panel without reading out of bounds.
    pager->SetBackgroundPanel(3);
    EXPECT_EQ(rig.Shown(rig.backgrounds), -1);
    EXPECT_EQ(rig.Shown(rig.panels), 3);
    pager->SetBackgroundPanel(9);
    EXPECT_EQ(rig.Shown(rig.panels), -1);
}

// Unlike World_1, this pager is told its page count. The number of dots goes in through Map's
// background parameter, and the panels and backgrounds are not handed over.
MapControllerUI* MakeDotted(PagerRig& rig, int pages, int dots) {
    GameObject* map = rig.Map(pages, dots);
    auto* pager = map->AddComponent<MapControllerUI>();
    pager->BlockLevel = rig.strip->GetComponent<RectTransform>();
    pager->howManyBlocks = pages;
    pager->Dots = rig.dots;
    rig.world.Awaken(*map);
    rig.Frame();
    return pager;
}

Vector2 SizeOf(const Ref<Image>& dot) { return dot->GetComponent<RectTransform>()->sizeDelta; }

TEST(MapControllerUI, StaysOnTheFirstAndLastPagesAndMarksTheCurrentDot) {
    PagerRig rig;
    MapControllerUI* pager = MakeDotted(rig, 3, 3);
    EXPECT_EQ(SizeOf(rig.dots[0]), (Vector2{38, 38}));
    EXPECT_EQ(rig.dots[0]->color, (Color{1, 235 / 255.0f, 4 / 255.0f, 1}));
    pager->Pre();
    rig.Seconds(0.3f);
    EXPECT_EQ(pager->page(), 0);
    EXPECT_FLOAT_EQ(rig.StripX(), 0);
    // Three presses on three pages: the first two reach page 2 and the third has to leave it
    // there.
    for (int i = 0; i < 3; ++i) {
        pager->Next();
        rig.Seconds(0.3f);
    }
    EXPECT_EQ(pager->page(), 2);
    EXPECT_FLOAT_EQ(rig.StripX(), -2 * kStep);
    EXPECT_EQ(SizeOf(rig.dots[0]), (Vector2{28, 28}));
    EXPECT_EQ(rig.dots[0]->color, (Color{1, 1, 1, 0.5f}));
    EXPECT_EQ(SizeOf(rig.dots[2]), (Vector2{38, 38}));
}

TEST(MapControllerUI, SetCurrentWorldStaysOnThePagesAndMissingDotsAreSkipped) {
    PagerRig rig;
    MapControllerUI* pager = MakeDotted(rig, 3, 2);
    // Page numbers are clamped to 0 and 2, so 9 gives 2 and -5 gives 0. No frame runs in between,
    // so the strip must move at once.
    pager->SetCurrentWorld(9);
    EXPECT_EQ(pager->page(), 2);
    EXPECT_FLOAT_EQ(rig.StripX(), -2 * kStep);
    EXPECT_EQ(SizeOf(rig.dots[1]), (Vector2{28, 28})) << "page 3 has no dot";
    pager->SetCurrentWorld(-5);
    EXPECT_EQ(pager->page(), 0);
    EXPECT_FLOAT_EQ(rig.StripX(), 0);
    EXPECT_EQ(SizeOf(rig.dots[0]), (Vector2{38, 38}));
}

// --- Shop -------------------------------------------------------------------

struct ShopRig : MenuRig {
    GameObject* subA = nullptr;
    GameObject* subB = nullptr;

    // Neither submarine is awakened, as they only serve as what an entry sells. The template names
    // are set by hand because these objects were not made from a template.
    ShopRig() {
        subA = Staged("submarine");
        subB = Staged("submarine_dart");
        subA->templateName = "submarine";
        subB->templateName = "submarine_dart";
    }
    // The owned argument sets unlockDefault, which is ownership without a purchase; a bought entry
    // is made by writing to the store instead.
    ShopItems_Submarine* Entry(int id, GameObject* sub, bool owned) {
        GameObject* o = Staged("Entry");
        auto* entry = o->AddComponent<ShopItems_Submarine>();
        entry->ID = id;
        entry->CharacterTemplate = sub;
        entry->unlockDefault = owned;
        entry->UnlockButton = Staged("Buy", o);
        entry->StateButton = Staged("Pick", o);
        entry->pricetxt = Staged("Price", o)->AddComponent<Text>();
        entry->state = Staged("State", o)->AddComponent<Text>();
        world.Awaken(*o);
        return entry;
    }
};

enum class Settings { None, Prices1000 };

struct BuyCase {
    const char* name;
    int coins;
    Settings settings;
    int id;
    // Means an unlock recorded in the store under the submarine's identity, not unlockDefault.
    bool ownedBefore;
    int coinsAfter;
    bool owned;
};
void PrintTo(const BuyCase& c, std::ostream* os) { *os << c.name; }

class ShopPurchase : public ::testing::TestWithParam<BuyCase> {};

TEST_P(ShopPurchase, SpendsCoinsOnlyWhenTheyCoverThePrice) {
    const BuyCase& c = GetParam();
    ShopRig rig;
    // The prices come from this component, so it must exist before the entry is built and its
    // first frame runs.
    if (c.settings == Settings::Prices1000) rig.world.CreateObject("GameMode")->AddComponent<GameMode>();
    GlobalValue::SavedCoins(c.coins);
    if (c.ownedBefore) GlobalValue::UnlockCharacter(CharacterHolder::IdentityOf(*rig.subB));
    ShopItems_Submarine* entry = rig.Entry(c.id, rig.subB, false);
    rig.Frame();
    // No frame follows before the checks, so the coins, the stored unlock, both buttons and the
    // price colour must all change within this call.
    entry->Unlock();
    EXPECT_EQ(GlobalValue::SavedCoins(), c.coinsAfter);
    EXPECT_EQ(entry->owned(), c.owned);
    EXPECT_EQ(GlobalValue::isCharacterUnlocked(entry->identity()), c.owned);
    EXPECT_EQ(entry->UnlockButton->activeSelf(), !c.owned);
    EXPECT_EQ(entry->StateButton->activeSelf(), c.owned);
    if (!c.ownedBefore) {
        EXPECT_EQ(rig.Effects(), 2u) << "the click, then bought or not enough coins";
    }
    const bool refused = !c.owned;
    EXPECT_EQ(entry->pricetxt->color == entry->refusedColor, refused) << "a refusal shows on the price too";
    // Six frames past the entry's own refusal time, so the price must have its usual colour back.
    rig.Seconds(entry->refusedSeconds + 0.1f);
    EXPECT_FALSE(entry->pricetxt->color == entry->refusedColor) << "for a moment";
}

// A price equal to the coins is enough: 1000 - 1000 leaves 0, while 999 buys nothing and stays
// 999. Entry 4 costs 1 even with the settings object, and without that object entry 2 costs 1 too,
// so 10 becomes 9.
const BuyCase kPurchases[] = {
    {"EnoughCoins", 1500, Settings::Prices1000, 2, false, 500, true},
    {"ExactlyThePrice", 1000, Settings::Prices1000, 3, false, 0, true},
    {"OneCoinShort", 999, Settings::Prices1000, 2, false, 999, false},
    {"OwnedAlready", 1500, Settings::Prices1000, 2, true, 1500, true},
    {"EntryFourCostsOne", 10, Settings::Prices1000, 4, false, 9, true},
    {"WithoutTheSettingsObjectOne", 10, Settings::None, 2, false, 9, true},
};
INSTANTIATE_TEST_SUITE_P(Shop, ShopPurchase, ::testing::ValuesIn(kPurchases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Shop, TheDefaultReadsPickedUntilAnotherIsPickedAndABoughtOneStaysBought) {
    ShopRig rig;
    ShopItems_Submarine* minnow = rig.Entry(1, rig.subA, true);
    ShopItems_Submarine* dart = rig.Entry(2, rig.subB, false);
    GlobalValue::SavedCoins(5000);
    rig.Frame();
    EXPECT_EQ(minnow->state->text, "Picked") << "nothing picked yet: the default is";
    dart->Unlock();
    rig.Frame();
    EXPECT_EQ(dart->state->text, "Choose");
    dart->Pick();
    rig.Frame();
    EXPECT_EQ(dart->state->text, "Picked");
    EXPECT_EQ(minnow->state->text, "Choose");
    EXPECT_EQ(GlobalValue::CharacterPicked(0, false), CharacterHolder::IdentityOf(*rig.subB));

    // Built with unlockDefault false on the same store, so it can only count as owned through the
    // recorded purchase.
    ShopItems_Submarine* again = rig.Entry(2, rig.subB, false);
    rig.Frame();
    EXPECT_TRUE(again->owned()) << "a new shop (the next run) reads the purchase from the store";
}

// --- Resets and the developer shortcuts ----------------------------------------

struct ResetRig : MenuRig {
    ConfirmDialog* dialog = nullptr;
    ResetData* reset = nullptr;

    ResetRig() {
        GameObject* o = Staged("Settings");
        reset = o->AddComponent<ResetData>();
        dialog = o->AddComponent<ConfirmDialog>();
        dialog->panel = Staged("Panel", o);
        reset->confirm = dialog;
        world.Awaken(*o);
        Frame();
        // Values are stored after the first frame and differ from the defaults, such as 777
        // against 200 coins, so a reset that did nothing cannot pass for one that worked.
        GlobalValue::SavedCoins(777);
        GlobalValue::LevelPass(12);
        GlobalValue::LevelStar("3", 2);
        GlobalValue::isNewGame(true);
    }
    bool Untouched() const {
        return GlobalValue::SavedCoins() == 777 && GlobalValue::LevelPass() == 12 && GlobalValue::LevelStar("3") == 2;
    }
};

TEST(ResetData, EachResetAsksFirstAndCancelKeepsEverything) {
    // Runs the same steps for both resets through a pointer to member, each with a new rig so that
    // one leaves nothing for the other.
    for (void (ResetData::*ask)() : {&ResetData::Reset, &ResetData::ResetGame}) {
        ResetRig rig;
        (rig.reset->*ask)();
        EXPECT_TRUE(rig.dialog->open());
        EXPECT_TRUE(rig.Untouched()) << "nothing goes on one click";
        rig.dialog->Cancel();
        EXPECT_FALSE(rig.dialog->open());
        EXPECT_TRUE(rig.Untouched());
    }
}

TEST(ResetData, ConfirmedResetClosesTheLevelsAndKeepsCoinsAndStars) {
    ResetRig rig;
    rig.reset->Reset();
    rig.dialog->Confirm();
    EXPECT_EQ(GlobalValue::LevelPass(), 0);
    EXPECT_FALSE(GlobalValue::isNewGame());
    // The flag is stored inverted: 1 under this key reads back as not a new game. A missing key
    // would give the 0 passed here and fail the check.
    EXPECT_EQ(rig.store.GetInt("isNewGame", 0), 1);
    EXPECT_EQ(GlobalValue::SavedCoins(), 777);
    EXPECT_EQ(GlobalValue::LevelStar("3"), 2);
}

TEST(ResetData, ConfirmedResetGameDeletesEveryKey) {
    ResetRig rig;
    GameSettings::GameSpeed(60);
    rig.reset->ResetGame();
    rig.dialog->Confirm();
    // With every key gone, reads fall back on defaults: 200 coins, no progress, no stars and a
    // speed of 100 percent, which the world's clock takes as 1.
    EXPECT_EQ(GlobalValue::SavedCoins(), 200);
    EXPECT_EQ(GlobalValue::LevelPass(), 0);
    EXPECT_EQ(GlobalValue::LevelStar("3"), 0);
    EXPECT_EQ(GameSettings::GameSpeed(), 100);
    EXPECT_FLOAT_EQ(rig.world.time.gameSpeed, 1) << "the defaults are in effect again";
}

TEST(GameMode, TheFirstCopyOfTheRunStaysAndDrawsTheFrameTime) {
    MenuRig rig;
    auto* first = rig.world.CreateObject("GameMode")->AddComponent<GameMode>();
    // The Ref turns false once the object is removed, which lets the test ask about a copy that no
    // longer exists.
    Ref<GameObject> second = rig.world.CreateObject("GameMode again");
    second->AddComponent<GameMode>();
    // A frame of zero length leaves no time to divide by, and the label has to show zeros instead
    // of an infinite rate.
    rig.world.Frame(0);
    EXPECT_EQ(first->frameTimeLabel()->text, "0.0 ms (0 fps)") << "no frame time measured yet: no division by it";
    // At 1/60 s a frame lasts 1000 / 60 = 16.67 ms, which the label rounds to 16.7 next to 60 fps.
    rig.Frame(200);
    EXPECT_EQ(GameMode::Instance, first);
    EXPECT_FALSE(second) << "a second copy removes itself";
    EXPECT_EQ(first->frameTimeLabel()->text, "16.7 ms (60 fps)");
    EXPECT_EQ(first->resolutionLabel()->text, "1280x720");
}

}  // namespace
}  // namespace dw
