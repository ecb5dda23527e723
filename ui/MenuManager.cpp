#include "ui/MenuManager.hpp"

#include <algorithm>
#include <cmath>

#include "engine/data/Strings.hpp"
#include "audio/SoundManager.hpp"
#include "engine/app/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/data/SceneManager.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/VirtualInput.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UISystem.hpp"
#include "player/Player.hpp"
#include "session/GlobalValue.hpp"
#include "session/LevelManager.hpp"
#include "session/PlaySession.hpp"
#include "ui/LoadingDisplay.hpp"
#include "ui/MainMenuHomeScene.hpp"
#include "ui/PanelBack.hpp"
#include "ui/PanelFocus.hpp"
#include "ui/UI_UI.hpp"

namespace dw {

DW_COMPONENT(MenuManager);

namespace {

constexpr float kStartPanelSeconds = 1;  // game time the start panel stays up
constexpr float kEndPanelDelay = 1.5f;   // game time from the end of a play to its panel
constexpr const char* kMenuScene = "Menu";
constexpr float kStickAtRest = 0.2f;  // movement input below this on both axes counts as let go
constexpr float kStickPushed = 0.5f;  // and from this on either axis as a push

float Movement(const char* axis) { return Input::GetAxis(axis) + VirtualInput::GetAxis(axis); }
bool Pressed(const char* button) { return Input::GetButtonDown(button) || VirtualInput::GetButtonDown(button); }

void Show(const Ref<GameObject>& o, bool shown) {
    if (o) o->SetActive(shown);
}

}  // namespace

void MenuManager::Reflect(TypeBuilder<MenuManager>& t) {
    t.Field("StartUI", &MenuManager::StartUI)
        .Field("UI", &MenuManager::UI)
        .Field("VictotyUI", &MenuManager::VictotyUI)
        .Field("FailUI", &MenuManager::FailUI)
        .Field("FailEndless", &MenuManager::FailEndless)
        .Field("PauseUI", &MenuManager::PauseUI)
        .Field("LoadingUI", &MenuManager::LoadingUI)
        .Field("soundImage", &MenuManager::soundImage)
        .Field("soundImageOn", &MenuManager::soundImageOn)
        .Field("soundImageOff", &MenuManager::soundImageOff)
        .Field("shieldUiObj", &MenuManager::shieldUiObj)
        .Field("shieldSlider", &MenuManager::shieldSlider)
        .Field("godUiObj", &MenuManager::godUiObj)
        .Field("godSlider", &MenuManager::godSlider)
        .Field("butDash", &MenuManager::butDash)
        .Field("butShoot", &MenuManager::butShoot)
        .Field("coinTxts", &MenuManager::coinTxts)
        .Field("tutShoot", &MenuManager::tutShoot)
        .Field("tutDash", &MenuManager::tutDash)
        .Field("tutMove", &MenuManager::tutMove)
        .Field("levelTxt", &MenuManager::levelTxt)
        .Field("slider", &MenuManager::slider)
        .Field("progressText", &MenuManager::progressText)
        .Method("Pause", &MenuManager::Pause)
        .Method("TurnSound", &MenuManager::TurnSound)
        .Method("RestarLevel", &MenuManager::RestarLevel)
        .Method("LoadNextLevel", &MenuManager::LoadNextLevel)
        .Method("LoadHomeMenuScene", &MenuManager::LoadHomeMenuScene)
        .Method("HideTutorial", &MenuManager::HideTutorial)
        .Field("SettingsUI", &MenuManager::SettingsUI)
        .Method("OpenSettings", &MenuManager::OpenSettings);
}

void MenuManager::Awake() {
    Instance = this;
    for (const Ref<GameObject>* panel :
         {&StartUI, &UI, &VictotyUI, &FailUI, &FailEndless, &PauseUI, &LoadingUI, &tutShoot, &tutDash, &tutMove, &SettingsUI}) {
        Show(*panel, false);
    }
    // A new player gets these buttons only with their tutorial prompt.
    Show(butDash, GlobalValue::TutorialDash());
    Show(butShoot, GlobalValue::TutorialShoot());
}

void MenuManager::OnDisable() { Freeze(false); }

void MenuManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void MenuManager::Start() { StartCoroutine(StartCo()); }

Routine MenuManager::StartCo() {
    PlaySession* play = PlaySession::Current;
    if (levelTxt) {
        if (play && play->gameType == GAMETYPE::ENDLESS) levelTxt->gameObject().SetActive(false);
        else levelTxt->text = Strings::Format("play.level", {{"n", Strings::Number(GlobalValue::levelPlaying)}});
    }
    ShowSoundState();
    if (!GlobalValue::isSound) {
        SoundManager::SoundVolume(0);
        SoundManager::MusicVolume(0);
    }
    Show(StartUI, true);
    co_await WaitForSeconds{kStartPanelSeconds};
    Show(StartUI, false);
    Show(UI, true);
    if (PlaySession::Current) PlaySession::Current->RequestStart();
}

void MenuManager::ShowTimer(GameObject* display, Transform* bar, bool running, float left, float total) {
    if (!display) return;
    if (display->activeSelf() != running) display->SetActive(running);
    if (!running || !bar) return;
    // A zero timer would divide by zero, and the counter overshoots below 0 on its last frame.
    bar->SetLocalScale({UI_UI::Ratio(left, total), 1, 1});
}

void MenuManager::Update() {
    PlaySession* play = PlaySession::Current;
    if (!play) return;
    const std::string coins = Strings::Number(play->coins);
    for (const Ref<Text>& label : coinTxts) {
        if (label && label->text != coins) label->text = coins;
    }
    if (const Player* p = play->player.get()) {
        ShowTimer(shieldUiObj.get(), shieldSlider.get(), p->isUsingShield, p->shieldTimerCounter, p->shieldTimer);
        ShowTimer(godUiObj.get(), godSlider.get(), p->isUsingGodmode, p->godTimerCounter, p->godTimer);
    }
    ClosePromptByItsControl();
    // The key pauses only a running play: not over the start panel, an end panel or a load.
    bool running = play->Playing() && !loading_;
    bool paused = PauseUI && PauseUI->activeSelf();
    bool pressed = Input::GetButtonDown("Pause") || (paused && Input::GetPadButtonDown(PadButton::East));
    if (running && pressed && KeysFree()) Pause();
    // A player called away (another window, an unplugged pad) comes back to
    // the pause panel, not to a play that went on or a frame that froze.
    if (Application::interrupted() && running && world().time.timeScale == 1) ShowPause(true);
}

bool MenuManager::KeysFree() const {
    // A panel over the pause panel (the settings) takes the keys while it is open.
    UISystem* ui = world().GetSystem<UISystem>();
    return !PanelBack::Top(world()) && !(ui && ui->backTaken());
}

void MenuManager::Freeze(bool frozen) { world().time.timeScale = frozen ? 0.0f : 1.0f; }

void MenuManager::Pause() {
    if (SoundManager::Instance) SoundManager::PlaySfx(SoundManager::Instance->soundPause);
    ShowPause(world().time.timeScale == 1);
}

void MenuManager::ShowPause(bool paused) {
    Freeze(paused);
    Show(UI, !paused);
    Show(PauseUI, paused);
    if (paused) PanelFocus::FirstButton(PauseUI.get());
}

void MenuManager::ISuccess() { StartCoroutine(VictoryCo()); }

Routine MenuManager::VictoryCo() {
    Show(UI, false);
    co_await WaitForSeconds{kEndPanelDelay};
    Show(VictotyUI, true);
}

void MenuManager::IGameOver() { gameOver_ = StartCoroutine(GameOverCo()); }

void MenuManager::IOnRespawn() {
    StopCoroutine(gameOver_);
    Show(FailUI, false);
    Show(FailEndless, false);
    Show(UI, true);
}

Routine MenuManager::GameOverCo() {
    Show(UI, false);
    co_await WaitForSeconds{kEndPanelDelay};
    PlaySession* play = PlaySession::Current;
    const Ref<GameObject>& panel = play && play->gameType == GAMETYPE::ENDLESS ? FailEndless : FailUI;
    Show(panel, true);
    // A panel with its own PanelBack takes the focus itself, once it has settled.
    if (panel && !panel->GetComponent<PanelBack>()) PanelFocus::FirstButton(panel.get());
}

void MenuManager::ShowSoundState() {
    if (soundImage) soundImage->sprite = GlobalValue::isSound ? soundImageOn : soundImageOff;
}

void MenuManager::TurnSound() {
    GlobalValue::isSound = !GlobalValue::isSound;
    GlobalValue::isMusic = GlobalValue::isSound;
    ShowSoundState();
    SoundManager::SoundVolume(GlobalValue::isSound ? 1.0f : 0.0f);
    float music = SoundManager::Instance ? SoundManager::Instance->musicsGameVolume : 0.0f;
    SoundManager::MusicVolume(GlobalValue::isSound ? music : 0.0f);
}

void MenuManager::OpenSettings() {
    SoundManager::Click();
    Show(SettingsUI, true);
}

void MenuManager::LoadHomeMenuScene() {
    SoundManager::Click();
    Load(kMenuScene);
}

void MenuManager::RestarLevel() {
    SoundManager::Click();
    SceneManager* scenes = world().GetSystem<SceneManager>();
    Load(scenes ? scenes->activeScene() : std::string());
}

void MenuManager::LoadNextLevel() {
    GlobalValue::levelPlaying += 1;
    PlaySession* play = PlaySession::Current;
    LevelManager* levels = play ? play->levelManager.get() : nullptr;
    int count = levels ? static_cast<int>(levels->Levels.size()) : 0;
    if (GlobalValue::levelPlaying > count) {
        // After the campaign's last level the menu opens on the map and says
        // so, instead of playing it again; a play without levels (the
        // tutorial) just goes home.
        if (count > 0) MainMenuHomeScene::campaignComplete = true;
        LoadHomeMenuScene();
        return;
    }
    SoundManager::Click();
    SceneManager* scenes = world().GetSystem<SceneManager>();
    Load(scenes ? scenes->activeScene() : std::string());
}

void MenuManager::Load(const std::string& scene) {
    // A second press while a load runs would start the same load again.
    if (loading_) return;
    StartCoroutine(LoadCo(scene));
}

void MenuManager::ShowLoadProgress(float reported) { LoadingDisplay::Show(slider.get(), progressText.get(), reported); }

Routine MenuManager::LoadCo(std::string scene) {
    SceneManager* scenes = world().GetSystem<SceneManager>();
    if (!scenes) {
        Log::Error("no scene manager: \"" + scene + "\" cannot be loaded");
        co_return;
    }
    loading_ = true;
    Show(LoadingUI, true);
    AsyncSceneLoad& load = scenes->LoadSceneAsync(scene);
    while (!load.isDone()) {
        ShowLoadProgress(load.progress());
        co_await NextFrame{};
    }
    // Done and still here: the load failed and this scene stays, so the player must not be left behind the panel.
    if (!load.error().empty()) {
        loading_ = false;
        Show(LoadingUI, false);
    }
}

void MenuManager::ShowPrompt(const Ref<GameObject>& prompt, const Ref<GameObject>& button) {
    promptShownAt_ = world().time.frameCount();
    moveLetGo_ = false;
    Freeze(true);
    Show(prompt, true);
    Show(button, true);
    PanelFocus::FirstButton(prompt.get());
}

void MenuManager::ShowTutorialShoot() { ShowPrompt(tutShoot, butShoot); }
void MenuManager::ShowTutorialDash() { ShowPrompt(tutDash, butDash); }
void MenuManager::ShowTutorialMove() { ShowPrompt(tutMove, nullptr); }

GameObject* MenuManager::shownPrompt() const {
    for (const Ref<GameObject>* prompt : {&tutMove, &tutShoot, &tutDash}) {
        if (*prompt && (*prompt)->activeSelf()) return prompt->get();
    }
    return nullptr;
}

void MenuManager::ClosePromptByItsControl() {
    GameObject* prompt = shownPrompt();
    // A press in the very frame the prompt came up was meant for the play, not for the prompt.
    if (!prompt || world().time.frameCount() == promptShownAt_) return;
    bool used = false;
    if (prompt == tutShoot.get())
        used = Pressed("Shoot");
    else if (prompt == tutDash.get())
        used = Pressed("Dash");
    else {
        const float h = std::fabs(Movement("Horizontal")), v = std::fabs(Movement("Vertical"));
        if (h < kStickAtRest && v < kStickAtRest) moveLetGo_ = true;
        used = moveLetGo_ && (h >= kStickPushed || v >= kStickPushed);
    }
    if (used) HideTutorial();
}

void MenuManager::HideTutorial() {
    Freeze(false);
    Show(tutShoot, false);
    Show(tutDash, false);
    Show(tutMove, false);
}

}  // namespace dw
