#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/World.hpp"
#include "engine/render/Sprite.hpp"
#include "session/IListener.hpp"

namespace dw {

class Image;
class Slider;
class Text;

// The interface layer of a play scene: the start panel, the heads-up
// display, pause, the end panels, the tutorial prompts and the loading
// panel. It owns the time scale: 0 while the pause panel or a prompt is up,
// 1 otherwise, and 1 again whenever it goes (so no scene starts frozen).
class MenuManager : public Behaviour, public IListener {
public:
    static inline MenuManager* Instance = nullptr;

    Ref<GameObject> StartUI;      // start panel
    Ref<GameObject> UI;           // heads-up display group
    Ref<GameObject> VictotyUI;    // victory panel; carries Menu_Victory
    Ref<GameObject> FailUI;       // campaign failure panel
    Ref<GameObject> FailEndless;  // endless result panel; carries FailEndlessUI
    Ref<GameObject> PauseUI;      // pause panel
    Ref<GameObject> LoadingUI;    // loading panel
    Ref<Image> soundImage;        // picture of the sound button
    Sprite soundImageOn;
    Sprite soundImageOff;
    Ref<GameObject> shieldUiObj;  // shield timer display
    Ref<Transform> shieldSlider;  // its bar, scaled along x
    Ref<GameObject> godUiObj;     // god-mode timer display
    Ref<Transform> godSlider;     // its bar, scaled along x
    Ref<GameObject> butDash;      // on-screen dash button
    Ref<GameObject> butShoot;     // on-screen shoot button
    std::vector<Ref<Text>> coinTxts;  // every label showing the play's coin count
    Ref<GameObject> tutShoot;     // tutorial prompt panels
    Ref<GameObject> tutDash;
    Ref<GameObject> tutMove;
    Ref<Text> levelTxt;           // the level title on the start panel
    Ref<Slider> slider;           // loading progress, 0..1
    Ref<Text> progressText;       // loading progress in percent
    Ref<GameObject> SettingsUI;   // the settings panel, opened from the pause panel

    static void Reflect(TypeBuilder<MenuManager>& t);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    void ISuccess() override;
    void IGameOver() override;
    // A continue: the end panel goes and the heads-up display comes back.
    void IOnRespawn() override;

    // Toggles by the time scale: anything but 1 resumes, 1 pauses.
    void Pause();
    void TurnSound();
    void RestarLevel();
    // The next campaign level, or the main menu after the last one.
    void LoadNextLevel();
    void LoadHomeMenuScene();
    // Shows the settings panel over the pause panel.
    void OpenSettings();
    void ShowTutorialShoot();
    void ShowTutorialDash();
    void ShowTutorialMove();
    void HideTutorial();
    // The prompt on screen, or nullptr.
    GameObject* shownPrompt() const;

    // The loading display for a load progress as the scene manager reports it (at most 0.9 until the scene takes over).
    void ShowLoadProgress(float reported);
    bool loading() const { return loading_; }

private:
    Routine StartCo();
    Routine VictoryCo();
    Routine GameOverCo();
    Routine LoadCo(std::string scene);
    void Load(const std::string& scene);
    void ShowPrompt(const Ref<GameObject>& prompt, const Ref<GameObject>& button);
    // Using the control a prompt teaches also closes it: a press of the
    // button, or a push of the stick or keys after they were let go.
    void ClosePromptByItsControl();
    void Freeze(bool frozen);
    // No panel over the play (the settings) has the keys, and none used this frame's Back.
    bool KeysFree() const;
    // Pauses (the panel up, the game frozen) or resumes, without a sound.
    void ShowPause(bool paused);
    void ShowSoundState();
    // The timer display shows exactly while its protection runs; the bar is the time left.
    static void ShowTimer(GameObject* display, Transform* bar, bool running, float left, float total);

    bool loading_ = false;
    RoutineHandle gameOver_;  // the wait before the end panel of a lost play
    std::int64_t promptShownAt_ = -1;  // frame count when the prompt came up
    bool moveLetGo_ = false;           // movement was at rest once since the move prompt came up
};

}  // namespace dw
