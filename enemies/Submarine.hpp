#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/World.hpp"
#include "enemies/AttackOrder.hpp"
#include "enemies/POS.hpp"
#include "player/ICanTakeDamage.hpp"

namespace dw {

class Animator;
class BossAttack;
class BoxCollider2D;
class Camera;
class SpriteRenderer;

// The boss submarine. It sleeps until its command trigger calls Play, then
// shows up ahead of the player, holds a distance ahead of the camera and
// patrols between three lanes. At each lane it consults its current attack
// order (a cyclic lane script and a kind of strike: the beam it carries or
// rocket volleys with a side warning, or an attack of its own, made by a
// BossAttack component beside it); a routine replaces the order every few
// seconds. Below secondPhaseBelow of its health it takes its second phase's
// orders and patrol speed. It blinks, invulnerable, after a hit, feeds its
// health to its animator and at zero health vanishes. With finishGame it
// carries the level's finish gate ahead of itself; with fightMusic it plays
// that while it fights.
class Submarine : public Behaviour, public ICanTakeDamage {
public:
    using AttackOrder = dw::AttackOrder;
    using BossAttackSquence = dw::BossAttackSquence;
    // The lane the boss jumps to on its first frame.
    enum class FirstShowPosition { Up = 0, Middle = 1, Down = 2 };

    bool finishGame = false;             // carry the level's finish gate 5 units ahead
    Ref<SpriteRenderer> spriteRen;       // the body, flipped on the first frame to face the player
    float speed = 10;                    // units per second by which offset2 shrinks (engaged) or grows
    float closeDistanceRocket = 6;       // units: nearest distance ahead of the camera centre; strikes only there
    Ref<GameObject> WarningR;            // side sign shown when the boss is left of the player
    Ref<GameObject> WarningL;            // side sign shown when the boss is right of the player
    float delayWarning = 0.5f;           // seconds a side warning stays up
    float movingYSpeed = 1;              // units per second between lanes
    FirstShowPosition firstShowPos = FirstShowPosition::Up;
    float localUpPoint = 3;              // units above the placed position: the Up lane
    float localMiddlePoint = 0;          // units above the placed position: the Middle lane
    float localDownPoint = -3;           // units above the placed position: the Down lane
    bool attackOrderRandom = false;      // choose orders at random instead of in sequence
    int currentOrder = 0;                // index into attackOrders
    std::vector<AttackOrder> attackOrders;
    Ref<Transform> firePoint;            // where rockets appear
    Ref<Animator> Laser;                 // the beam's animator ("fire"); its object is hidden until Play
    Ref<GameObject> LaserContainer;      // the beam's holder, mirrored when the player faces left
    float timeAttackMin = 2;             // seconds: range of the wait before the engagement warning
    float timeAttackMax = 6;
    AudioClip soundShowup;
    AudioClip soundWarning;
    AudioClip soundAttackRocket;
    AudioClip soundHit;
    AudioClip soundDead;
    AudioClip laserSound;
    std::vector<AudioClip> soundLaugh;   // Stop plays one of them
    float laughVolume = 0.5f;            // 0..1
    float maxHealth = 100;               // health points when full
    float currentHealth = 0;             // set to maxHealth on the first frame
    float offset2 = 12;                  // units ahead of the camera centre
    Ref<GameObject> dieFX;               // effect template copied where the boss dies
    Ref<SpriteRenderer> imageSprite;     // tinted by the blink; without it a hit gives no invulnerability
    float blinkingTime = 2;              // seconds of the blink (in whole 0.4 s cycles)
    Color blinkColor;                    // tint of the blink's lit phases
    std::string bossName;                // string table key of its name, shown on the heads-up display's boss bar
    std::vector<AttackOrder> secondPhaseOrders;  // replace attackOrders below secondPhaseBelow; empty: no change
    float secondPhaseBelow = 0.5f;       // share of maxHealth under which the second phase begins
    float secondPhaseYSpeed = 0;         // units per second between lanes in the second phase; 0 keeps movingYSpeed
    AudioClip soundSecondPhase;          // played as the second phase begins
    AudioClip fightMusic;                // the music while the boss fights; unset keeps the level's
    float fightMusicVolume = 0.5f;       // 0..1

    // State, read by the heads-up display, the bot and tests.
    bool isMovingUp = true;
    Vector3 UpPoint;
    Vector3 MiddlePoint;
    Vector3 DownPoint;
    bool getClose = false;       // engaged: approaching, patrolling, striking
    bool isReadyAttack = false;  // a frame in the Playing state has passed
    bool isFireInMiddle = false; // the Middle lane has been handled in this pass
    int currentPOScounter = 0;   // position in the current order's lane script
    bool isDead = false;
    bool isBlinking = false;     // damage is ignored while true
    bool secondPhase = false;    // its second phase has begun
    bool patrolHeld = false;     // an attack of its own holds it at its height (a charge)
    float lunge = 0;             // units towards the player an attack of its own moves it off its place

    static void Reflect(TypeBuilder<Submarine>& t);

    void Awake() override;
    void Start() override;
    void Update() override;

    // Starts the order changes, registers as the play's boss, arms the hit box
    // and shows the beam; with force it engages at once.
    void Play(bool force);
    // Engages: approach from 12 units out, then patrol and strike.
    void GetCloseCo();
    // Withdraws to 15 units out: no strikes, no hit box, no beam.
    void GoBack();
    // Engages again after 2 seconds.
    Routine BackupCo();
    // Freezes the current order and laughs; the patrol and its strikes go on.
    void Stop();
    // Ignored while dead or blinking; health falls, with a blink, or death at 0.
    void TakeDamage(int damage, Vector2 force, GameObject* instigator) override;
    void Dead();

    void InitAttack();
    void SetFistPosition();
    void UpdateAnimation();
    // The lane script's strikes; each does nothing unless lane is the script's next lane.
    void AttackLaser(POS lane);
    void AttackRocket(POS lane);
    void FireLaser();
    // One volley of the order's rockets from the fire point.
    void FireVolley(const AttackOrder& order);
    // The attack of its own that strikes for orders of this kind, if it has one.
    BossAttack* AttackOf(AttackType kind) const;

    Routine ChangeNextAttackCo();
    Routine AttackCo();
    Routine AttackRocketCo(POS lane);
    Routine BlinkEffecrCo();

    // currentHealth / maxHealth; 0 when maxHealth is not above 0.
    float HealthPercent() const;
    // The current order, or nullptr before the first is chosen or without orders.
    const AttackOrder* CurrentAttackOrder() const;
    // The lane the current order's script strikes next (a counter past the end reads its start).
    const BossAttackSquence* NextScriptedLane() const;
    // +1 while the player faces right (the boss stays on its right), -1 while it faces left.
    float Side() const;

private:
    AttackOrder* CurrentOrder();
    // One frame of the lane patrol (engaged) or the drift out (withdrawn); onScreen at the frame's start.
    void Patrol(float& height, float dt, bool onScreen);
    void Strike(POS lane);
    void AttackOwn(POS lane);
    bool OwnAttackRunning() const;
    void EnterSecondPhase();
    void PlayFightMusic(bool fighting);
    // Steps the lane script past lane when lane is its next lane.
    bool TakeScriptStep(POS lane);
    void ShowSideWarning();
    void HideWarnings();
    void ShowBeam(bool shown);
    void ArmHitBox(bool armed);
    // World x of the screen edge in front of the player, at the boss's depth.
    float ScreenEdge() const;
    bool OnScreen(float x, float edge) const;

    Ref<Animator> anim;
    Ref<Camera> camera_;
    std::vector<BossAttack*> attacks_;
    RoutineHandle orderRoutine_;
};

}  // namespace dw
