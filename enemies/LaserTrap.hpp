#pragma once
#include "engine/core/World.hpp"

namespace dw {

class BoxCollider2D;
class LightningBolt;

// One laser of a laser field: two emitters that slide in from the screen
// sides along the trap's local x axis, a warning effect at each, and a
// lightning bolt between them whose box collider (the harmful area, with a
// contact-damage component beside it) is on only while the bolt is live.
// Driven by its LaserController, a direct parent.
class LaserTrap : public Behaviour {
public:
    Ref<Transform> point1;       // left emitter, a child of the trap
    Ref<Transform> point2;       // right emitter, a child of the trap
    float speedMoveIn = 1;       // fraction of the remaining slide in covered per second
    float speedMoveOut = 1;      // fraction of the remaining slide out covered per second
    float offsetPlayer = 5;      // units: local x of point2 after the slide in; the emitters rest at twice this
    Ref<GameObject> warningFX1;  // warning effect at point1
    Ref<GameObject> warningFX2;  // warning effect at point2

    static void Reflect(TypeBuilder<LaserTrap>& t);

    void Start() override;
    void FixedUpdate() override;

    // Puts the emitters at -10 and 10 and starts the slide in 0.1 s later ("Work").
    void MoveIn();
    void Work();
    // Starts the slide out; a live bolt goes out at once.
    void MoveOut();
    // Shows both warning effects (steady ones when the player asked for less flashing).
    void Warning();
    // Hides the warnings and makes the bolt live; the argument has no effect.
    void DoLightning(float delay);
    void StopLightning();

    // The bolt is live and its box hurts.
    bool IsLive() const { return isWorking; }
    // The warning effects show.
    bool IsWarning() const;
    // Its field has ended: the emitters slide out (a warning shown then stays up, but no bolt follows).
    bool IsEnded() const { return isMoveOut && !isMoveIn; }

private:
    void Place();
    void Show(const Ref<GameObject>& fx, bool show) const;

    float pos1 = 10;  // local x of point1
    float pos2 = 10;  // local x of point2
    bool isMoveIn = false;
    bool isMoveOut = false;
    Ref<LightningBolt> Lightning;
    Ref<BoxCollider2D> boxCol;
    bool isWorking = false;
};

}  // namespace dw
