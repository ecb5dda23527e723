#pragma once
#include <string>

#include "engine/core/World.hpp"
#include "engine/render/Sprite.hpp"

namespace dw {

class Button;
class ConfirmDialog;
class Image;
class Slider;
class Text;

// The main menu: opens the map, shop, information and settings panels,
// starts the campaign, endless and tutorial scenes behind the loading
// panel, toggles sound and shows the coin balance. Quitting asks first.
class MainMenuHomeScene : public Behaviour {
public:
    static inline MainMenuHomeScene* Instance = nullptr;
    // Set when the last level there is was won: the menu opens on the map with its message.
    static inline bool campaignComplete = false;

    Ref<GameObject> ShopUI;     // the shop panel
    Ref<GameObject> Levels;     // the world map panel
    Ref<GameObject> Loading;    // the loading panel
    Ref<GameObject> InforUI;    // the information panel
    Ref<GameObject> EndlessUI;  // the endless panel: its best runs and the way in
    Ref<GameObject> AchievementsUI;  // the achievements panel
    std::string facebookLink;   // the game's page; only an http or https address is ever opened
    Ref<Text> remainCoinTxt;    // the coin balance
    Ref<Image> Sound;           // the sound button's picture
    Sprite imageSoundOn;
    Sprite imageSoundOff;
    Ref<Slider> slider;         // loading progress, 0..1
    Ref<Text> progressText;     // loading progress in percent
    Ref<GameObject> SettingsUI;        // the settings panel
    Ref<GameObject> CampaignCompleteUI;  // the message after the last level there is
    Ref<GameObject> LoadFailedUI;        // the message when a level or scene cannot be loaded
    Ref<ConfirmDialog> confirm;        // asks before quitting
    Ref<Button> endlessButton;         // usable only when the game has its endless scene
    Ref<GameObject> facebookButton;    // shown only with a link that can be opened

    static void Reflect(TypeBuilder<MainMenuHomeScene>& t);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void OpenShop(bool open);
    void OpenInformation(bool open);
    void OpenEndless(bool open);
    void OpenAchievements(bool open);
    void OpenSettings(bool open);
    // Shows the world map.
    void NewGame();
    void LoadCampaignScene();
    void LoadEndlessScene();
    // Today's daily challenge: the endless run on the day's own track.
    void LoadDailyChallenge();
    // Shows the loading panel and loads the scene in the background; when the
    // scene cannot be loaded (logged) the panel goes and the menu stays.
    void LoadScene(const std::string& name);
    // Loads the tutorial at once.
    void Tutorial();
    // Sound effects and music on or off together.
    void TurnSound();
    // The stored switches onto the sound button and the volumes.
    void CheckSoundMusic();
    void Facebook();
    // Asks, then quits.
    void AskExit();
    void Exit();

    bool loading() const { return loading_; }

private:
    Routine StartCo();
    Routine LoadSceneCo(std::string name);
    void ShowSoundSwitch();

    bool loading_ = false;
};

}  // namespace dw
