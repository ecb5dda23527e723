#pragma once
#include "engine/core/World.hpp"

namespace dw {

class Text;

// The app settings object, created by the first scene that holds it and
// kept for the whole run: it fixes the frame rate (and optionally the
// resolution), draws the frame-time overlay, carries the shop prices of
// the first three submarines and answers the developer shortcuts when they
// are switched on.
class GameMode : public Behaviour {
public:
    static inline GameMode* Instance = nullptr;
    // Ctrl+U (unlock every level) and Ctrl+R (delete every key) work only
    // with this switch (--dev); the map's unlock-all button shows only then.
    static inline bool developerShortcuts = false;

    int char1 = 1000;  // coins: shop entry 1
    int char2 = 1000;  // coins: shop entry 2
    int char3 = 1000;  // coins: shop entry 3
    // Carried by the template; the gift button shows what the video pays, AdsController::kGemsPerVideo.
    int watchVideoAdRewarded = 300;
    bool showInfor = true;           // draw the frame-time overlay
    bool setResolution = false;      // set the screen resolution on start
    Vector2 resolution{1280, 720};   // pixels; only the height is used, the width keeps the screen's aspect
    int setFPS = 60;                 // frames per second aimed for

    static void Reflect(TypeBuilder<GameMode>& t);
    std::string CheckLoaded() const override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // The smoothed frame time, seconds.
    float frameTime() const { return deltaTime; }
    // The overlay's two lines as they are drawn.
    const Text* frameTimeLabel() const { return frameText_.get(); }
    const Text* resolutionLabel() const { return resolutionText_.get(); }

private:
    void BuildOverlay();
    void DeveloperShortcuts();
    void RestartFromStartScene();

    float deltaTime = 0;
    Ref<GameObject> overlay_;
    Ref<Text> frameText_;
    Ref<Text> resolutionText_;
};

}  // namespace dw
