#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/World.hpp"

namespace dw {

class CanvasGroup;
class OnScreenJoystick;
class RectTransform;

// Lays out the play screen's touch controls as the player set them up:
// mirrored for a left-handed player (the stick's side and the buttons'
// side change places), the stick's size, opacity and whether it floats. It
// follows a change made in the settings at once, over a paused play too.
class TouchLayout : public Behaviour {
public:
    Ref<OnScreenJoystick> stick;
    Ref<CanvasGroup> stickLook;            // its ring and knob: the opacity
    std::vector<Ref<RectTransform>> sides;  // every rectangle that changes sides for a left hand

    static void Reflect(TypeBuilder<TouchLayout>& t);

    void Awake() override;
    void Start() override { Apply(); }
    void Update() override;

    // A rectangle's place seen in a mirror down the middle of its parent.
    static void Mirror(RectTransform& r);

private:
    void Apply();

    std::uint64_t applied_ = 0;  // the settings' version laid out
    bool mirrored_ = false;
};

}  // namespace dw
