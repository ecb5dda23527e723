#pragma once
#include "audio/SoundManager.hpp"
#include "engine/core/World.hpp"
#include "flow/IListener.hpp"

namespace dw {

class Animator;
class Camera;
class Controller2D;
class Rigidbody2D;

// The player's submarine: reads the named inputs, forms its velocity
// relative to the scrolling camera, stays inside the screen, hands its
// velocity to its physics body and scrolls the camera each fixed step.
class Player : public Behaviour, public IListener {
public:
    float moveConstantSpeed = 3.5f;  // units per second: the scroll speed shared with the camera
    float constantSpeedTemp = 0;
    float moveSpeed = 1;             // units per second per unit of input, on both axes
    Vector2 input;
    Vector3 boundSize;
    float originalSize = 1;
    Vector3 velocity;
    float velocityXSmoothing = 0;
    Vector2 limitMin;
    Vector2 limitMax;
    float forceFollowX = 0;
    float extraFollowX = 0;  // this frame's overshoot past the follow line; the camera adds it
    Vector2 speedZoneExtra;
    bool isPlaying = false;
    bool isFinish = false;
    bool isDead = false;
    AudioClip soundDie;

    static void Reflect(TypeBuilder<Player>& t);

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;

    void IPlay() override { isPlaying = true; }
    void ISuccess() override;
    void IPause() override {}
    void IUnPause() override {}
    void IGameOver() override { isPlaying = false; }
    void IOnRespawn() override { isPlaying = true; }
    void IOnStopMovingOn() override {}
    void IOnStopMovingOff() override {}

    // The speed-zone push for this frame (also kept in speedZoneExtra).
    Vector2 DetectSpeedZone();
    // Death, once: the camera stops and the play is lost (a won play stays won).
    void Dead();

private:
    void ReadInput();
    void UpdateScreenLimits();
    void KeepInsideScreen(float dt);

    Ref<Camera> mainCamera;
    Ref<Animator> anim;
    Ref<Controller2D> controller;
    Ref<Rigidbody2D> rig;
};

}  // namespace dw
