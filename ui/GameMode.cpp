/*
 * Keeps one settings object alive across scene changes, reachable through the static Instance.
 * Awake claims that place and builds the overlay, Start applies the resolution and frame rate,
 * Update smooths the frame time and LateUpdate writes it out. The overlay follows showInfor, which
 * is read again each frame, so it can be switched while the game runs.
 */
#include "ui/GameMode.hpp"

#include <cstdio>

#include "engine/app/Application.hpp"
#include "engine/core/ContentRange.hpp"
#include "engine/data/SceneManager.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "session/GameSettings.hpp"
#include "session/GlobalValue.hpp"

namespace dw {

DW_COMPONENT(GameMode);

namespace {

constexpr int kOverlayOrder = 1000;     // canvas order: over every other interface
constexpr float kResolutionLabelX = 250;  // design pixels from the left edge

// Anchors and pivot all sit at the top left corner, so x counts from the left edge and a y of 0
// touches the top of the canvas.
Text* OverlayLine(World& world, GameObject* canvas, const char* name, float x, float height) {
    GameObject* o = world.CreateObject(name, canvas);
    auto* rect = o->AddComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = {0, 1};
    rect->pivot = {0, 1};
    rect->anchoredPosition = {x, 0};
    rect->sizeDelta = {static_cast<float>(Screen::width()), height};
    auto* text = o->AddComponent<Text>();
    text->fontSize = height;
    text->alignment = TextAnchor::UpperLeft;
    text->color = {0, 0, 0.5f, 1};
    return text;
}

}  // namespace

void GameMode::Reflect(TypeBuilder<GameMode>& t) {
    t.Field("char1", &GameMode::char1)
        .Field("char2", &GameMode::char2)
        .Field("char3", &GameMode::char3)
        .Field("watchVideoAdRewarded", &GameMode::watchVideoAdRewarded)
        .Field("showInfor", &GameMode::showInfor)
        .Field("setResolution", &GameMode::setResolution)
        .Field("resolution", &GameMode::resolution)
        .Field("setFPS", &GameMode::setFPS);
}

// A price below 0 would pay the player for a submarine; one past the balance's top could never be met.
std::string GameMode::CheckLoaded() const {
    // The first price out of range is the one reported; an empty result means all three fit.
    std::string problem = ContentRange::Outside("char1", char1, 0, GlobalValue::kMostProgress);
    if (problem.empty()) problem = ContentRange::Outside("char2", char2, 0, GlobalValue::kMostProgress);
    if (problem.empty()) problem = ContentRange::Outside("char3", char3, 0, GlobalValue::kMostProgress);
    return problem;
}

void GameMode::Awake() {
    // Every scene that can start a run holds one; the first of the run stays the only one.
    if (Instance && Instance != this) {
        // The early return keeps a duplicate from taking over Instance or building a second
        // overlay.
        gameObject().SetActive(false);
        world().Destroy(&gameObject());
        return;
    }
    Instance = this;
    world().DontDestroyOnLoad(gameObject());
    // Set before BuildOverlay, which takes the overlay's first state from showInfor.
    if (developerShortcuts) showInfor = true;
    BuildOverlay();
}

void GameMode::OnDestroy() {
    // A duplicate being destroyed must leave the survivor's Instance alone.
    if (Instance == this) Instance = nullptr;
}

void GameMode::BuildOverlay() {
    GameObject* canvas = world().CreateObject("Frame Time", &gameObject());
    canvas->AddComponent<Canvas>()->sortingOrder = kOverlayOrder;
    // One line is 2 % of the screen's height, in whole pixels.
    float line = static_cast<float>((2 * Screen::height()) / 100);
    // On a screen 1080 pixels high, line is 2160 / 100 = 21, with the remainder dropped.
    frameText_ = OverlayLine(world(), canvas, "Frame", 0, line);
    resolutionText_ = OverlayLine(world(), canvas, "Resolution", kResolutionLabelX, line);
    overlay_ = canvas;
    canvas->SetActive(showInfor);
}

void GameMode::Start() {
    // The height test guards the division. With resolution.y at 720 on a 2560x1080 screen, the
    // width is 720 * 2560 / 1080 = 1706.67, cut to 1706.
    if (setResolution && Screen::resolutionHeight() > 0) {
        int height = static_cast<int>(resolution.y);
        int width = static_cast<int>(resolution.y * static_cast<float>(Screen::resolutionWidth()) /
                                     static_cast<float>(Screen::resolutionHeight()));
        Screen::SetResolution(width, height, true);
    }
    Application::SetTargetFrameRate(setFPS);
}

void GameMode::Update() {
    // Moves a tenth of the way to the newest frame time: 0.020 followed by a 0.010 frame gives
    // 0.019. Unscaled time keeps the reading right when game time is slowed or stopped.
    deltaTime += (time().unscaledDeltaTime() - deltaTime) * 0.1f;
    if (developerShortcuts) DeveloperShortcuts();
}

// The stored progress changes before the reload, so the start scene comes up with the new state.
void GameMode::DeveloperShortcuts() {
    if (!Input::GetKey(Key::LeftControl)) return;
    if (Input::GetKeyDown(Key::U)) {
        GlobalValue::LevelPass(999);
        RestartFromStartScene();
    } else if (Input::GetKeyDown(Key::R)) {
        GameSettings::DeleteEverything(world());
        RestartFromStartScene();
    }
}

void GameMode::RestartFromStartScene() {
    if (SceneManager* scenes = world().GetSystem<SceneManager>()) scenes->LoadScene(0);
}

void GameMode::LateUpdate() {
    if (!overlay_) return;
    if (overlay_->activeSelf() != showInfor) overlay_->SetActive(showInfor);
    if (!showInfor) return;
    char line[64];
    // Until some time has been measured the rate reads 0 instead of dividing by zero. A deltaTime
    // of 0.0167 is shown as "16.7 ms (60 fps)".
    float fps = deltaTime > 0 ? 1 / deltaTime : 0;
    std::snprintf(line, sizeof line, "%.1f ms (%.0f fps)", deltaTime * 1000, fps);
    if (frameText_ && frameText_->text != line) frameText_->text = line;
    std::snprintf(line, sizeof line, "%dx%d", Screen::resolutionWidth(), Screen::resolutionHeight());
    if (resolutionText_ && resolutionText_->text != line) resolutionText_->text = line;
}

}  // namespace dw
