#pragma once
#include <cstdint>

namespace dw {

// The clocks of the world. Scaled time drives gameplay, fixed steps and
// WaitForSeconds; unscaled time keeps running while the game is paused.
class Time {
public:
    float fixedDeltaTime = 0.02f;  // seconds of scaled time per fixed step
    float timeScale = 1;           // 0 pauses fixed steps and scaled waits
    float gameSpeed = 1;           // 0..1, under timeScale: the player's slower-game assist
    static constexpr int kSlowestSpeedPercent = 50;  // the slowest gameSpeed a player can choose, in percent
    int maxFixedStepsPerFrame = 8; // a slow frame drops time past this many steps
    float maximumDeltaTime = 0.25f;  // seconds; a longer frame counts as this long

    // Seconds of scaled time since the last frame; inside FixedUpdate, the fixed step.
    float deltaTime() const { return inFixedStep_ ? fixedDeltaTime : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    double time() const { return inFixedStep_ ? fixedTime_ : time_; }  // scaled seconds since start
    double unscaledTime() const { return unscaledTime_; }
    double fixedTime() const { return fixedTime_; }
    std::int64_t frameCount() const { return frameCount_; }
    bool inFixedStep() const { return inFixedStep_; }
    // How far scaled time has run from the last fixed step towards the next, 0..1.
    float fixedStepFraction() const;

    // Starts a frame that took this many real seconds.
    void BeginFrame(float unscaledSeconds);
    // True while another fixed step is due this frame; advances the fixed clock.
    bool NextFixedStep();
    void EndFixedSteps() { inFixedStep_ = false; }
    void EndFrame() { ++frameCount_; }

private:
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    double time_ = 0;
    double unscaledTime_ = 0;
    double fixedTime_ = 0;
    double accumulator_ = 0;
    int stepsThisFrame_ = 0;
    std::int64_t frameCount_ = 0;
    bool inFixedStep_ = false;
};

}  // namespace dw
