#pragma once
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "audio/SoundManager.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/data/Project.hpp"
#include "engine/data/SceneManager.hpp"
#include "engine/data/TemplateLibrary.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "session/LevelManager.hpp"
#include "support/ContentFolder.hpp"
#include "support/PlayScene.hpp"
#include "ui/FailEndlessUI.hpp"
#include "ui/MenuManager.hpp"
#include "ui/Menu_Victory.hpp"
#include "ui/UI_UI.hpp"

namespace dw::test {

struct MenuSceneDef {
    GAMETYPE type = GAMETYPE::CAMPAIGN;
    float gateX = 200;     // world x of the finish gate (campaign)
    bool gate = true;      // false: a campaign scene without a gate
    bool scenes = false;   // a scene manager over a small content folder (see MenuScene)
    int levels = 2;        // level templates of the level manager
    bool shownShoot = false;  // the player has seen the shoot prompt in an earlier play
    bool shownDash = false;   // and the dash prompt
};

// A play scene built in code with its interface: the panels as plain
// objects under one root that carries the menu, the heads-up display and
// the two end-panel behaviours, and a sound manager on the dummy audio
// driver with long clips, so played effects can be counted. With `scenes`
// a scene manager runs over a content folder whose "Playing Campaign" is the
// scene running (its only object is "campaign marker") and whose "Menu"
// holds "menu marker". Frames are 1/60 s.
class MenuScene {
public:
    // Everything the menu can show, in this order for Shown().
    struct Panels {
        Ref<GameObject> start, hud, pause, victory, fail, endless, loading, tutMove, tutShoot, tutDash;
    };

    ContentFolder content;
    std::optional<Project> project;
    std::unique_ptr<TemplateLibrary> templates;
    SceneManager* sceneManager = nullptr;
    AudioSystem* audio = nullptr;
    AudioClip tone;  // long enough to still be playing when counted
    Panels panels;
    MenuManager* menu = nullptr;
    UI_UI* hud = nullptr;
    FailEndlessUI* endless = nullptr;
    Ref<GameObject> butShoot, butDash, shieldUi, godUi;
    Ref<GameObject> shieldBar, godBar, healthBar, bulletBar;
    Ref<GameObject> starContainer, distanceObj;
    Slider* progress = nullptr;
    Text* distanceTxt = nullptr;
    Image* stars[3] = {};
    Image* soundIcon = nullptr;
    std::vector<Text*> coinLabels;
    Ref<GameObject> victoryButtons[3];  // Menu, Restart, Next
    Ref<GameObject> victoryStars[3];
    Text *now = nullptr, *best = nullptr, *earned = nullptr;
    GameObject* newBest = nullptr;
    Slider* loadingBar = nullptr;
    Text* loadingText = nullptr;
    Text* levelTitle = nullptr;

    PlayScene scene;

    explicit MenuScene(MenuSceneDef def = {})
        : scene(def.type, def.gateX, [this, def](PlayScene& s) { Build(s, def); }) {
        // The submarine stays where it is, so distances are what a test makes them (through beginX).
        scene.player->moveConstantSpeed = 0;
    }
    ~MenuScene() {
        // The library unhooks itself from the scene's world, which goes before the members declared ahead of it.
        templates.reset();
        GlobalValue::isSound = GlobalValue::isMusic = true;
    }
    MenuScene(const MenuScene&) = delete;
    MenuScene& operator=(const MenuScene&) = delete;

    GameManager* game() const { return GameManager::Instance; }
    Player* player() const { return scene.player; }
    float timeScale() const { return scene.world.time.timeScale; }
    void Frame(int frames = 1) { scene.Frame(frames); }
    void Seconds(float seconds) { scene.Seconds(seconds); }
    // Past the start panel: the play runs.
    void Begin() { Seconds(1.1f); }
    // Effects playing on the sound manager now.
    std::size_t Effects() const {
        return SoundManager::Instance ? audio->Voices(*SoundManager::Instance->effectsSource()).size() : 0;
    }

    // The panels shown, joined by "+" ("HUD+Tutorial Shoot"); "" when none (or the scene has gone).
    std::string Shown() const {
        std::string out;
        for (const Ref<GameObject>* p : {&panels.start, &panels.hud, &panels.pause, &panels.victory, &panels.fail,
                                         &panels.endless, &panels.loading, &panels.tutMove, &panels.tutShoot,
                                         &panels.tutDash}) {
            if (*p && (*p)->activeSelf()) out += (out.empty() ? "" : "+") + (*p)->name;
        }
        return out;
    }

    // Frames until the scene manager has replaced the scene, or a generous limit.
    void UntilLoaded() {
        for (int i = 0; i < 600 && GameManager::Instance; ++i) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

private:
    GameObject* Panel(World& w, GameObject* root, const char* name, Ref<GameObject>& slot) {
        GameObject* o = w.CreateStagedObject(name, root);
        slot = o;
        return o;
    }
    static GameObject* Child(World& w, GameObject* parent, const char* name) { return w.CreateStagedObject(name, parent); }

    void Build(PlayScene& s, const MenuSceneDef& def) {
        World& w = s.world;
        if (def.scenes) {
            content.Write("project.json", R"({"layers": ["Default"], "tags": ["Untagged", "MainCamera"],
                                             "scenes": ["Playing Campaign", "Menu"]})");
            content.Write("scenes/Playing Campaign.json", R"({"objects": [{"name": "campaign marker"}]})");
            content.Write("scenes/Menu.json", R"({"objects": [{"name": "menu marker"}]})");
            project.emplace(content.LoadProject());
            templates = std::make_unique<TemplateLibrary>(w, *project);
            sceneManager = &w.AddSystem<SceneManager>(w, *project, *templates);
            // The code-built objects are still staged, so this load leaves them be.
            sceneManager->LoadNow("Playing Campaign");
        }
        if (def.type == GAMETYPE::CAMPAIGN && !def.gate) {
            s.gate->SetActive(false);
        }
        auto* levels = s.game->gameObject().AddComponent<LevelManager>();
        for (int i = 0; i < def.levels; ++i) levels->Levels.emplace_back(*w.CreateStagedObject("level template"));

        audio = &w.AddSystem<AudioSystem>(w);
        tone = AudioClip::Load("music.wav");
        auto* sound = w.CreateObject("Sound")->AddComponent<SoundManager>();
        sound->soundPause = sound->soundVictoryPanel = sound->soundStar1 = sound->soundStar2 = sound->soundStar3 = tone;
        sound->musicsGameVolume = 0.4f;

        GameObject* root = w.CreateStagedObject("Interface");
        levelTitle = Child(w, Panel(w, root, "Start", panels.start), "Title")->AddComponent<Text>();
        GameObject* hudPanel = Panel(w, root, "HUD", panels.hud);
        Panel(w, root, "Pause", panels.pause);
        GameObject* victory = Panel(w, root, "Victory", panels.victory);
        GameObject* fail = Panel(w, root, "Fail", panels.fail);
        GameObject* endlessPanel = Panel(w, root, "Endless", panels.endless);
        GameObject* loading = Panel(w, root, "Loading", panels.loading);
        Panel(w, root, "Tutorial Move", panels.tutMove);
        Panel(w, root, "Tutorial Shoot", panels.tutShoot);
        Panel(w, root, "Tutorial Dash", panels.tutDash);

        hud = hudPanel->AddComponent<UI_UI>();
        healthBar = Child(w, hudPanel, "Health");
        bulletBar = Child(w, hudPanel, "Energy");
        progress = Child(w, hudPanel, "Progress")->AddComponent<Slider>();
        distanceObj = Child(w, hudPanel, "Distance");
        distanceTxt = distanceObj->AddComponent<Text>();
        starContainer = Child(w, hudPanel, "Stars");
        for (Image*& star : stars) star = Child(w, starContainer.get(), "Star")->AddComponent<Image>();
        hud->healthBar = &healthBar->transform();
        hud->bulletBar = &bulletBar->transform();
        hud->progressSlider = progress;
        hud->distanceObj = distanceObj;
        hud->distanceTxt = distanceTxt;
        hud->starContainer = starContainer;
        hud->star1 = stars[0];
        hud->star2 = stars[1];
        hud->star3 = stars[2];
        butShoot = Child(w, hudPanel, "Shoot Button");
        butDash = Child(w, hudPanel, "Dash Button");
        shieldUi = Child(w, hudPanel, "Shield Timer");
        shieldBar = Child(w, shieldUi.get(), "Bar");
        godUi = Child(w, hudPanel, "God Timer");
        godBar = Child(w, godUi.get(), "Bar");
        soundIcon = Child(w, panels.pause.get(), "Sound")->AddComponent<Image>();
        coinLabels.push_back(Child(w, hudPanel, "Coins")->AddComponent<Text>());
        coinLabels.push_back(Child(w, victory, "Coins")->AddComponent<Text>());
        coinLabels.push_back(Child(w, fail, "Coins")->AddComponent<Text>());

        auto* reveal = victory->AddComponent<Menu_Victory>();
        const char* buttonNames[] = {"Menu", "Restart", "Next"};
        for (int i = 0; i < 3; ++i) {
            victoryButtons[i] = Child(w, victory, buttonNames[i]);
            victoryStars[i] = Child(w, victory, "Won Star");
        }
        reveal->Menu = victoryButtons[0];
        reveal->Restart = victoryButtons[1];
        reveal->Next = victoryButtons[2];
        reveal->Star1 = victoryStars[0];
        reveal->Star2 = victoryStars[1];
        reveal->Star3 = victoryStars[2];

        endless = endlessPanel->AddComponent<FailEndlessUI>();
        now = Child(w, endlessPanel, "Now")->AddComponent<Text>();
        best = Child(w, endlessPanel, "Best")->AddComponent<Text>();
        earned = Child(w, endlessPanel, "Stars")->AddComponent<Text>();
        endless->currentScore = now;
        endless->bestScore = best;
        endless->stars = earned;
        newBest = Child(w, endlessPanel, "New Best");
        newBest->SetActive(false);
        endless->newBest = newBest;

        loadingBar = Child(w, loading, "Bar")->AddComponent<Slider>();
        loadingText = Child(w, loading, "Percent")->AddComponent<Text>();

        if (def.shownShoot) GlobalValue::TutorialShoot(true);
        if (def.shownDash) GlobalValue::TutorialDash(true);
        menu = root->AddComponent<MenuManager>();
        menu->StartUI = panels.start;
        menu->levelTxt = levelTitle;
        menu->UI = panels.hud;
        menu->VictotyUI = panels.victory;
        menu->FailUI = panels.fail;
        menu->FailEndless = panels.endless;
        menu->PauseUI = panels.pause;
        menu->LoadingUI = panels.loading;
        menu->soundImage = soundIcon;
        menu->soundImageOn = Sprite::Load("ui_icon_sound_on.svg");
        menu->soundImageOff = Sprite::Load("ui_icon_sound_off.svg");
        menu->shieldUiObj = shieldUi;
        menu->shieldSlider = &shieldBar->transform();
        menu->godUiObj = godUi;
        menu->godSlider = &godBar->transform();
        menu->butShoot = butShoot;
        menu->butDash = butDash;
        for (Text* t : coinLabels) menu->coinTxts.emplace_back(t);
        menu->tutMove = panels.tutMove;
        menu->tutShoot = panels.tutShoot;
        menu->tutDash = panels.tutDash;
        menu->slider = loadingBar;
        menu->progressText = loadingText;
        w.Awaken(*root);
    }
};

}  // namespace dw::test
