#pragma once
#include "audio/SoundManager.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "player/ICanTakeDamage.hpp"
#include "session/IListener.hpp"

namespace dw {

class Animator;
class Camera;
class Controller2D;
class Rocket;
class SpriteRenderer;

// The player's submarine: reads the named inputs, forms its velocity
// relative to the scrolling camera, stays inside the screen and hands its
// velocity to its physics body each fixed step (the director scrolls the
// camera from moveConstantSpeed and extraFollowX).
// It also fires rockets, dashes, takes damage with a blink of
// invulnerability, dies, heals, changes size, runs its timed shield and
// god mode, and picks up the coins it touches.
class Player : public Behaviour, public IListener, public ICanTakeDamage {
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

    // Health and the blink after a hit.
    float maxHealth = 100;          // health points when full
    float currentHealth = 0;        // set to maxHealth on the first frame
    Ref<SpriteRenderer> playerImage;  // tinted by the blink; without it a hit gives no invulnerability
    float blinkingTime = 2;         // seconds the blink lasts (in whole 0.4 s cycles)
    Color blinkColor;               // tint of the blink's lit phases
    bool isBlinking = false;        // damage is ignored while true

    // Timed protections.
    Ref<GameObject> shieldObj;      // shield visual, shown while the shield runs
    float shieldTimer = 10;         // seconds of the current shield
    float shieldTimerCounter = 0;   // seconds of shield left
    bool isUsingShield = false;     // damage is ignored while true
    Ref<GameObject> godObj;         // god-mode visual, shown while god mode runs
    Ref<GameObject> godmodeDestroyFX;  // template copied where god mode removes a dealer
    float godTimer = 10;            // seconds of the current god mode
    float godTimerCounter = 0;      // seconds of god mode left
    bool isUsingGodmode = false;    // damage deletes its dealer instead of hurting

    // Shooting.
    Ref<Rocket> bullet;             // rocket template a shot copies
    Ref<GameObject> shootPoint;     // where rockets and the muzzle effect appear
    Ref<GameObject> shootFX;        // muzzle effect template
    AudioClip shootSound;           // played on every shot
    float delayAnimation = 0.2f;    // seconds from the "attack" trigger to the rocket
    float holdShootSeconds = 0.3f;  // seconds between rockets while Shoot is held (hold-to-shoot)
    float autoShootSeconds = 0.45f; // seconds between rockets fired by themselves (auto-shoot)
    float hitShake = 0.12f;         // world units the view shakes by when the submarine is hit
    float maxShootEnegry = 100;     // shoot energy when full
    float currentShootEnegry = 0;   // set to maxShootEnegry on the first frame
    bool allowRecharge = false;     // set for good one second after the first shot
    float rechargeShootEnegrySpeed = 10;  // shoot energy per second

    // Dash.
    bool isDogging = false;
    Vector2 doggeDirection;
    float speedDogge = 20;          // units per second
    float timeDogge = 0.25f;        // seconds a dash lasts
    static constexpr float kMinDashEnergy = 5;  // dash energy a dash needs to start
    float doggePowerBar = 100;      // dash energy; a dash needs kMinDashEnergy to start
    float doggeConsume = 10;        // dash energy per second of dashing
    bool unlimitedDogge = false;    // dashing spends no energy
    bool doggeCanMakeDamage = true; // a dash switches the damage trigger on
    Ref<GameObject> doggeDamageTrigger;  // child trigger with a GiveDamage, on only while dashing
    int doggeDamage = 100;          // health points the dash trigger deals
    AudioClip soundDogge;           // played when a dash starts

    // Carried by the submarine templates; no step of the submarine reads them.
    float enegryPerShoot = 35;      // shoot energy per shot
    int damage = 100;               // health points per shot
    bool allowRechargeDoggeEnegry = false;
    float doggeEnegryRecharge = 10;  // dash energy per second
    LayerMask doggeHitLayer = 0;
    bool allowDoggeUp = false;
    bool limitDoggeX = false;
    bool isGod = false;

    static void Reflect(TypeBuilder<Player>& t);

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;

    void IPlay() override { isPlaying = true; }
    void ISuccess() override;
    void IGameOver() override { isPlaying = false; }
    void IOnRespawn() override { isPlaying = true; }

    // The speed-zone push for this frame (also kept in speedZoneExtra).
    Vector2 DetectSpeedZone();
    // Death, once: the camera stops and the play is lost (a won play stays won).
    void Dead();
    // Back from death at `at` with full health, shielded for graceSeconds (a continue). The play's director
    // sends IOnRespawn after it, which sets it playing.
    void Revive(Vector3 at, float graceSeconds);

    // One shot: "attack", then the rocket after delayAnimation. Shots cost no energy.
    Routine ShootCo();
    // One dash to the right, when the bar holds at least 5.
    Routine DoggeCo();
    // Ends a dash; also the delayed call "StopDogge". A second call changes nothing.
    void StopDogge();
    // Ignored while dead, blinking or shielded; god mode deletes the dealer;
    // otherwise health falls, with a blink or death.
    void TakeDamage(int damage, Vector2 force, GameObject* instigator) override;
    Routine BlinkEffecrCo();
    // Heals up to maxHealth; plays "eat" (also after death).
    void AddHealth(int add);
    // Uniform scale; below the first-frame size a dash deals no damage.
    void SetSize(float size);
    // Starts a shield of this many seconds unless one is running (it is not extended).
    void ActiveShield(float seconds);
    Routine ActiveShieldCo(float seconds);
    // The same for god mode.
    void ActiveGodmode(float seconds);
    Routine ActiveGodmodeCo(float seconds);

    void OnTriggerEnter2D(Collider2D& other) override;

private:
    void ReadInput();
    // Whether a rocket goes now, as the player's shooting setting has it.
    bool ShootAsked();
    // True once every `period` seconds while `on`, and at once when `now`; the count starts again when off.
    bool Every(bool on, bool now, float period);
    void UpdateScreenLimits();
    void KeepInsideScreen(float dt);
    void RechargeShootEnergy(float dt);
    // True when the dealer may be deleted by god mode: not this submarine or a part of it.
    bool Removable(const GameObject* instigator) const;

    Ref<Camera> mainCamera;
    Ref<Animator> anim;
    Ref<Controller2D> controller;
    Ref<Rigidbody2D> rig;
    float shotClock_ = 0;  // seconds since the last rocket of a held or automatic fire
    RigidbodyType2D aliveBodyType_ = RigidbodyType2D::Dynamic;  // the body's type before death turned it kinematic
};

}  // namespace dw
