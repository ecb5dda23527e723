#pragma once
#include "engine/audio/AudioClip.hpp"
#include "engine/core/World.hpp"

namespace dw {

class CanvasGroup;

// A warning before the submarine falls behind: as it nears the left edge of
// the view the edge glows red and a tick sounds, faster and brighter the
// closer it comes to the line where it is lost. It only warns: when the
// submarine dies stays the movement's business.
class EdgeWarning : public Behaviour {
public:
    Ref<CanvasGroup> glow;        // the red edge; its opacity follows the danger
    AudioClip soundTick;
    float warnDistance = 2.5f;    // world units from the view's left edge to the submarine's centre where warning starts
    float slowestTick = 0.6f;     // seconds between ticks as the warning starts
    float fastestTick = 0.12f;    // seconds between ticks at the line where the submarine is lost
    float pulseSeconds = 0.15f;   // how long the glow brightens after a tick (steady with reduced flashing)

    static void Reflect(TypeBuilder<EdgeWarning>& t);

    void Update() override;
    void OnDisable() override;

    // 0 while the submarine is clear of the edge (or not in play), 1 at the line where it is lost.
    float danger() const { return danger_; }
    int ticks() const { return ticks_; }

private:
    float Danger() const;
    void ShowGlow(float alpha);

    float danger_ = 0;
    float untilTick_ = 0;
    float pulse_ = 0;
    int ticks_ = 0;
};

}  // namespace dw
