/*
 * Runs the main menu's panels, sound switch and scene loads. Awake closes the panels, Start then
 * opens what this visit calls for and starts the opening sound, and Update keeps the sound state
 * and the coin balance current. Campaign and endless runs go through LoadScene, where loading_
 * lets one load run at a time, and LoadSceneCo clears it again when a load fails. Tutorial goes
 * straight to the scene manager, without the loading panel.
 */
#include "ui/MainMenuHomeScene.hpp"

#include "engine/data/Strings.hpp"
#include "audio/SoundManager.hpp"
#include "engine/core/Log.hpp"
#include "engine/data/SceneManager.hpp"
#include "engine/app/Application.hpp"
#include "engine/platform/ExternalLink.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "session/DailyChallenge.hpp"
#include "session/GlobalValue.hpp"
#include "ui/ConfirmDialog.hpp"
#include "ui/LoadingDisplay.hpp"

namespace dw {

DW_COMPONENT(MainMenuHomeScene);

namespace {

constexpr const char* kCampaignScene = "Playing Campaign";
// Start tests for this same name before it enables endlessButton, so the button and the two
// endless loaders agree on the scene.
constexpr const char* kEndlessScene = "Playing Endless";
constexpr const char* kTutorialScene = "Tutorial";

// An unset panel is skipped, and SetActive is called only when the state really changes.
void Show(const Ref<GameObject>& o, bool shown) {
    if (o && o->activeSelf() != shown) o->SetActive(shown);
}

}  // namespace

void MainMenuHomeScene::Reflect(TypeBuilder<MainMenuHomeScene>& t) {
    t.Field("ShopUI", &MainMenuHomeScene::ShopUI)
        .Field("Levels", &MainMenuHomeScene::Levels)
        .Field("Loading", &MainMenuHomeScene::Loading)
        .Field("InforUI", &MainMenuHomeScene::InforUI)
        .Field("facebookLink", &MainMenuHomeScene::facebookLink)
        .Field("remainCoinTxt", &MainMenuHomeScene::remainCoinTxt)
        .Field("Sound", &MainMenuHomeScene::Sound)
        .Field("imageSoundOn", &MainMenuHomeScene::imageSoundOn)
        .Field("imageSoundOff", &MainMenuHomeScene::imageSoundOff)
        .Field("slider", &MainMenuHomeScene::slider)
        .Field("progressText", &MainMenuHomeScene::progressText)
        .Field("SettingsUI", &MainMenuHomeScene::SettingsUI)
        .Field("EndlessUI", &MainMenuHomeScene::EndlessUI)
        .Field("AchievementsUI", &MainMenuHomeScene::AchievementsUI)
        .Field("CampaignCompleteUI", &MainMenuHomeScene::CampaignCompleteUI)
        .Field("LoadFailedUI", &MainMenuHomeScene::LoadFailedUI)
        .Field("confirm", &MainMenuHomeScene::confirm)
        .Field("endlessButton", &MainMenuHomeScene::endlessButton)
        .Field("facebookButton", &MainMenuHomeScene::facebookButton)
        .Method("OpenShop", &MainMenuHomeScene::OpenShop)
        .Method("OpenInformation", &MainMenuHomeScene::OpenInformation)
        .Method("OpenSettings", &MainMenuHomeScene::OpenSettings)
        .Method("OpenEndless", &MainMenuHomeScene::OpenEndless)
        .Method("OpenAchievements", &MainMenuHomeScene::OpenAchievements)
        .Method("NewGame", &MainMenuHomeScene::NewGame)
        .Method("LoadCampaignScene", &MainMenuHomeScene::LoadCampaignScene)
        .Method("LoadEndlessScene", &MainMenuHomeScene::LoadEndlessScene)
        .Method("LoadDailyChallenge", &MainMenuHomeScene::LoadDailyChallenge)
        .Method("LoadScene", &MainMenuHomeScene::LoadScene)
        .Method("Tutorial", &MainMenuHomeScene::Tutorial)
        .Method("TurnSound", &MainMenuHomeScene::TurnSound)
        .Method("CheckSoundMusic", &MainMenuHomeScene::CheckSoundMusic)
        .Method("Facebook", &MainMenuHomeScene::Facebook)
        .Method("AskExit", &MainMenuHomeScene::AskExit)
        .Method("Exit", &MainMenuHomeScene::Exit);
}

void MainMenuHomeScene::Awake() {
    Instance = this;
    // Closes whatever the scene data left open. Start runs later, so the panels it opens stay
    // open.
    for (const Ref<GameObject>* panel : {&Loading, &Levels, &ShopUI, &InforUI, &SettingsUI, &EndlessUI, &AchievementsUI,
                                    &CampaignCompleteUI, &LoadFailedUI}) {
        Show(*panel, false);
    }
    // An empty refusal means that the link can be opened.
    Show(facebookButton, ExternalLink::Refusal(facebookLink).empty());
}

void MainMenuHomeScene::OnDestroy() {
    // If another menu has already put itself in Instance, that pointer must survive this one's
    // end.
    if (Instance == this) Instance = nullptr;
}

void MainMenuHomeScene::Start() {
    if (SceneManager* scenes = world().GetSystem<SceneManager>(); scenes && endlessButton) {
        endlessButton->interactable = scenes->HasScene(kEndlessScene);
    }
    if (campaignComplete) {
        // The flag is static and outlives the menu, so it is cleared here to show the message once
        // for each completed campaign.
        campaignComplete = false;
        NewGame();
        Show(CampaignCompleteUI, true);
    }
    StartCoroutine(StartCo());
}

Routine MainMenuHomeScene::StartCo() {
    // The volumes are set before the opening sound plays, so a player who switched the sound off
    // does not hear it.
    CheckSoundMusic();
    SoundManager* sound = SoundManager::Instance;
    // Without a sound manager or an opening clip the flag stays set, and a later visit to the menu
    // can still play it.
    if (!GlobalValue::isFirstOpenMainMenu || !sound || !sound->beginSoundInMainMenu) co_return;
    GlobalValue::isFirstOpenMainMenu = false;
    SoundManager::PauseMusic(true);
    SoundManager::PlaySfx(sound->beginSoundInMainMenu);
    // The music stays paused for exactly the length of the clip.
    co_await WaitForSeconds{sound->beginSoundInMainMenu.length()};
    SoundManager::PauseMusic(false);
    // Instance is looked up again because the sound manager may have gone during the wait; the
    // pointer taken before it is not used any more.
    if (SoundManager::Instance) SoundManager::PlayMusic(SoundManager::Instance->musicsGame);
}

void MainMenuHomeScene::Update() {
    // Repeated every frame so that a change to the stored switches made elsewhere, by a settings
    // panel for instance, reaches the picture and the volumes.
    CheckSoundMusic();
    if (remainCoinTxt) {
        std::string coins = Strings::Number(GlobalValue::SavedCoins());
        // The text is assigned only when the number has changed.
        if (remainCoinTxt->text != coins) remainCoinTxt->text = coins;
    }
}

void MainMenuHomeScene::OpenShop(bool open) {
    SoundManager::Click();
    Show(ShopUI, open);
}

void MainMenuHomeScene::OpenInformation(bool open) {
    SoundManager::Click();
    Show(InforUI, open);
}

void MainMenuHomeScene::OpenEndless(bool open) {
    SoundManager::Click();
    Show(EndlessUI, open);
}

void MainMenuHomeScene::OpenAchievements(bool open) {
    SoundManager::Click();
    Show(AchievementsUI, open);
}

void MainMenuHomeScene::OpenSettings(bool open) {
    SoundManager::Click();
    Show(SettingsUI, open);
}

void MainMenuHomeScene::NewGame() { Show(Levels, true); }

// The level is not passed along: Level::Play stores it in GlobalValue::levelPlaying before it
// calls this.
void MainMenuHomeScene::LoadCampaignScene() { LoadScene(kCampaignScene); }

void MainMenuHomeScene::LoadEndlessScene() {
    // day is static, so a date left by an earlier daily challenge has to go before an ordinary
    // endless run.
    DailyChallenge::day.clear();
    LoadScene(kEndlessScene);
}

void MainMenuHomeScene::LoadDailyChallenge() {
    // Both kinds of run load the same scene; the date in day is what sets this one apart, so it is
    // stored before the load starts.
    DailyChallenge::day = CalendarDate::Today().ToString();
    LoadScene(kEndlessScene);
}

void MainMenuHomeScene::LoadScene(const std::string& name) {
    // A second press while a load runs would start it again.
    if (loading_) return;
    SceneManager* scenes = world().GetSystem<SceneManager>();
    if (!scenes) {
        Log::Error("no scene manager: \"" + name + "\" cannot be loaded");
        return;
    }
    // Set before the coroutine starts, so that it can only be cleared by LoadSceneCo afterwards.
    loading_ = true;
    Show(Loading, true);
    StartCoroutine(LoadSceneCo(name));
}

// The name is taken by value because the coroutine outlives the call that started it, and a
// reference could point to a string that is gone. LoadScene has already checked that there is a
// scene manager.
Routine MainMenuHomeScene::LoadSceneCo(std::string name) {
    SceneManager* scenes = world().GetSystem<SceneManager>();
    co_await WaitForRoutine{StartCoroutine(LoadingDisplay::Load(*scenes, name, slider, progressText))};
    // Still here: the scene did not load, so the player gets the menu back instead of a panel that never
    // goes, and is told why nothing happened (the log names the file).
    loading_ = false;
    Show(Loading, false);
    Show(LoadFailedUI, true);
}

void MainMenuHomeScene::Tutorial() {
    SoundManager::Click();
    if (SceneManager* scenes = world().GetSystem<SceneManager>()) scenes->LoadScene(kTutorialScene);
}

void MainMenuHomeScene::ShowSoundSwitch() {
    if (Sound) Sound->sprite = GlobalValue::isSound ? imageSoundOn : imageSoundOff;
    SoundManager::SoundVolume(GlobalValue::isSound ? 1.0f : 0.0f);
    // The music has a volume of its own, while sound effects are either 0 or 1. With isSound on
    // and isMusic off, effects play at 1 and music at 0.
    float music = SoundManager::Instance ? SoundManager::Instance->musicsGameVolume : 0.0f;
    SoundManager::MusicVolume(GlobalValue::isMusic ? music : 0.0f);
}

void MainMenuHomeScene::CheckSoundMusic() {
    // Without a sound manager the periodic check leaves the picture alone; TurnSound calls
    // ShowSoundSwitch directly and still updates it.
    if (!SoundManager::Instance) return;
    Log::Debug("Checked");
    ShowSoundSwitch();
}

void MainMenuHomeScene::TurnSound() {
    GlobalValue::isSound = !GlobalValue::isSound;
    // Music follows the sound switch, so a separate choice for music is overwritten here.
    GlobalValue::isMusic = GlobalValue::isSound;
    ShowSoundSwitch();
    // Comes after the new volumes are set, so the click is heard when sound is switched on and
    // silent when it is switched off.
    SoundManager::Click();
}

void MainMenuHomeScene::Facebook() {
    // The address comes from scene data: the link service opens only http and https.
    if (ExternalLink::Refusal(facebookLink).empty()) Application::OpenURL(facebookLink);
}

void MainMenuHomeScene::AskExit() {
    SoundManager::Click();
    // A menu without a dialog quits at once, so the button still works.
    if (!confirm) {
        Exit();
        return;
    }
    confirm->Ask(Strings::Get("menu.quit.question"), Strings::Get("menu.quit"), [this] { Exit(); });
}

void MainMenuHomeScene::Exit() {
    SoundManager::Click();
    Application::Quit();
}

}  // namespace dw
