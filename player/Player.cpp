/*
 * Turns input into a velocity and carries it through the frame: Update forms it, LateUpdate trims
 * it at the screen edges, adds zone pushes and lets a dash override it, and FixedUpdate passes
 * what is left to the body. Damage comes in through TakeDamage, which ends in a blink or in Dead,
 * and Revive undoes what Dead changed. The flags isPlaying, isFinish and isDead decide which of
 * these steps run. Shots, dashes, blinks and timed protections run as coroutines beside them and
 * report back through shared fields.
 */
#include "player/Player.hpp"

#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/core/Mathf.hpp"
#include "engine/data/Project.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/VirtualInput.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/render/Animator.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "player/Coin.hpp"
#include "player/Controller2D.hpp"
#include "player/DamageBlink.hpp"
#include "player/GiveDamage.hpp"
#include "player/Rocket.hpp"
#include "player/SpeedZone.hpp"
#include "player/TimedPower.hpp"
#include "scenery/ScreenShake.hpp"
#include "session/GameSettings.hpp"
#include "session/PlaySession.hpp"

namespace dw {

DW_COMPONENT(Player);

namespace {

constexpr float kRechargeAfterShot = 1;   // seconds after a shot before the shoot energy recharges

}  // namespace

// Registers the configurable fields by name; running state such as currentHealth is left out
// because Start derives it. StopDogge is registered as a method because DoggeCo invokes it by that
// name.
void Player::Reflect(TypeBuilder<Player>& t) {
    t.Field("moveConstantSpeed", &Player::moveConstantSpeed)
        .Field("moveSpeed", &Player::moveSpeed)
        .Field("soundDie", &Player::soundDie)
        .Field("maxHealth", &Player::maxHealth)
        .Field("playerImage", &Player::playerImage)
        .Field("blinkingTime", &Player::blinkingTime)
        .Field("blinkColor", &Player::blinkColor)
        .Field("shieldObj", &Player::shieldObj)
        .Field("shieldTimer", &Player::shieldTimer)
        .Field("godObj", &Player::godObj)
        .Field("godmodeDestroyFX", &Player::godmodeDestroyFX)
        .Field("godTimer", &Player::godTimer)
        .Field("bullet", &Player::bullet)
        .Field("shootPoint", &Player::shootPoint)
        .Field("shootFX", &Player::shootFX)
        .Field("holdShootSeconds", &Player::holdShootSeconds)
        .Field("autoShootSeconds", &Player::autoShootSeconds)
        .Field("hitShake", &Player::hitShake)
        .Field("shootSound", &Player::shootSound)
        .Field("delayAnimation", &Player::delayAnimation)
        .Field("maxShootEnegry", &Player::maxShootEnegry)
        .Field("rechargeShootEnegrySpeed", &Player::rechargeShootEnegrySpeed)
        .Field("speedDogge", &Player::speedDogge)
        .Field("timeDogge", &Player::timeDogge)
        .Field("doggePowerBar", &Player::doggePowerBar)
        .Field("doggeConsume", &Player::doggeConsume)
        .Field("unlimitedDogge", &Player::unlimitedDogge)
        .Field("doggeCanMakeDamage", &Player::doggeCanMakeDamage)
        .Field("doggeDamageTrigger", &Player::doggeDamageTrigger)
        .Field("doggeDamage", &Player::doggeDamage)
        .Field("soundDogge", &Player::soundDogge)
        .Field("enegryPerShoot", &Player::enegryPerShoot)
        .Field("damage", &Player::damage)
        .Field("allowRechargeDoggeEnegry", &Player::allowRechargeDoggeEnegry)
        .Field("doggeEnegryRecharge", &Player::doggeEnegryRecharge)
        .Field("doggeHitLayer", &Player::doggeHitLayer)
        .Field("allowDoggeUp", &Player::allowDoggeUp)
        .Field("limitDoggeX", &Player::limitDoggeX)
        .Field("isGod", &Player::isGod)
        .Method("StopDogge", &Player::StopDogge);
}

void Player::Start() {
    mainCamera = Camera::main(world());
    auto* box = GetComponent<BoxCollider2D>();
    if (box) boundSize = box->bounds().size();
    Log::Debug("boundSize: (" + std::to_string(boundSize.x) + ", " + std::to_string(boundSize.y) + ")");
    controller = GetComponent<Controller2D>();
    currentHealth = maxHealth;
    currentShootEnegry = maxShootEnegry;
    anim = GetComponent<Animator>();
    // StopDogge restores the scroll speed from this copy, so a later change to moveConstantSpeed
    // alone is lost when a dash ends.
    constantSpeedTemp = moveConstantSpeed;
    if (doggeDamageTrigger) doggeDamageTrigger->SetActive(false);
    if (shieldObj) shieldObj->SetActive(false);
    if (godObj) godObj->SetActive(false);
    rig = GetComponent<Rigidbody2D>();
    originalSize = transform().localScale().x;
}

void Player::ReadInput() {
    // After a win `input` keeps its last value. Update then picks a target for x that ignores it,
    // and LateUpdate zeroes the vertical speed.
    if (isFinish) return;
    input = {VirtualInput::GetAxis("Horizontal") + Input::GetAxis("Horizontal"),
             VirtualInput::GetAxis("Vertical") + Input::GetAxis("Vertical")};
    // Playback runs from 0.5 to 2 times normal: input 0 gives 1, input 0.4 gives 1.6, and full
    // left stops at 0.5.
    if (anim) anim->speed = Mathf::Clamp(1.5f * input.x, -0.5f, 1) + 1;
    if (ShootAsked()) StartCoroutine(ShootCo());
    if ((VirtualInput::GetButtonDown("Dash") || Input::GetButtonDown("Dash")) && !isDogging) StartCoroutine(DoggeCo());
}

bool Player::ShootAsked() {
    const bool down = VirtualInput::GetButtonDown("Shoot") || Input::GetButtonDown("Shoot");
    switch (GameSettings::Shooting()) {
        case GameSettings::ShootMode::Press:
            return down;
        case GameSettings::ShootMode::Hold:
            // A fresh press goes in as `now`, so it fires at once and restarts the count instead
            // of waiting out the period.
            return Every(VirtualInput::GetButton("Shoot") || Input::GetButton("Shoot"), down, holdShootSeconds);
        case GameSettings::ShootMode::Auto: {
            const bool playing = PlaySession::Current && PlaySession::Current->Playing();
            // Outside play the clock is held at 0, so the first automatic rocket comes a full
            // period after play begins unless Shoot is pressed.
            return Every(playing, down && playing, autoShootSeconds);
        }
    }
    return down;
}

// The clock restarts from 0 and drops any excess, so gaps round up to whole frames: with a period
// of 0.45 and frames of 0.1 s, the fifth frame reaches 0.5 and fires, and the next shot is again
// five frames away.
bool Player::Every(bool on, bool now, float period) {
    if (!on) {
        shotClock_ = 0;
        return false;
    }
    shotClock_ += time().deltaTime();
    if (!now && shotClock_ < period) return false;
    shotClock_ = 0;
    return true;
}

void Player::RechargeShootEnergy(float dt) {
    if (allowRecharge && currentShootEnegry <= maxShootEnegry) {
        currentShootEnegry = Mathf::Clamp(currentShootEnegry + rechargeShootEnegrySpeed * dt, 0, maxShootEnegry);
    }
}

void Player::UpdateScreenLimits() {
    if (!mainCamera) return;
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // Worked out again each frame because the camera scrolls and the window may change size. The
    // follow line lies at 70% of the width, pixel 700 of 1000.
    limitMin = mainCamera->ScreenToWorldPoint({0, 0, 0});
    limitMax = mainCamera->ScreenToWorldPoint({w, h, 0});
    forceFollowX = mainCamera->ScreenToWorldPoint({0.7f * w, h, 0}).x;
}

// The velocity is formed here, in frame time, and handed to the body in the
// fixed step: its smoothing and the screen limits have always run per frame,
// and forming it in the fixed step would end every recorded run elsewhere.
void Player::Update() {
    if (isDead) return;
    RechargeShootEnergy(time().deltaTime());
    ReadInput();
    UpdateScreenLimits();
    const PlaySession* play = PlaySession::Current;
    // With the header's defaults a won run glides on at 1 * 0.5 + 3.5 = 4 units per second, while
    // full right input during play aims for 4.5.
    float target = play && play->state == GameState::Success ? moveSpeed * 0.5f + moveConstantSpeed
                                                              : input.x * moveSpeed + moveConstantSpeed;
    // velocityXSmoothing carries the smoothing state from frame to frame, so it must persist.
    // Vertical speed follows the input without smoothing.
    velocity.x = Mathf::SmoothDamp(velocity.x, target, velocityXSmoothing, 0.1f, time().deltaTime());
    velocity.y = input.y * moveSpeed;
}

// Looks one frame ahead. Vertical speed is cut only when it points outwards, so a submarine
// already past an edge can still return: with the bottom at -5 and a height of 1, a next y of
// -4.55 is below -4.5 and stops the descent. Horizontal speed is not cut; the part beyond the
// follow line goes to extraFollowX instead, 0.2 when the line is at 4 and the next x is 4.2.
void Player::KeepInsideScreen(float dt) {
    Vector3 position = transform().position();
    float ahead = position.x + velocity.x * dt;
    extraFollowX = ahead > forceFollowX && velocity.x > 0 ? ahead - forceFollowX : 0;
    float nextY = position.y + velocity.y * dt;
    if (nextY < limitMin.y + boundSize.y * 0.5f && velocity.y < 0) velocity.y = 0;
    if (nextY > limitMax.y - boundSize.y * 0.5f && velocity.y > 0) velocity.y = 0;
}

void Player::LateUpdate() {
    if (isDead || !isPlaying) return;
    const float dt = time().deltaTime();
    KeepInsideScreen(dt);
    if (isFinish) velocity.y = 0;
    // The mover's flags are those of the frame before (this frame's move comes
    // below); recorded runs rely on that order.
    if (controller && controller->collisions.right && velocity.x > 0) velocity.x = 0;
    // Added after the screen check, so a zone's push is not held back by the edges in this frame.
    Vector2 push = DetectSpeedZone();
    velocity.x += push.x;
    velocity.y += push.y;
    if (controller) controller->Move(velocity * dt, input, false);
    if (isDogging) {
        if (doggePowerBar <= 0) {
            StopDogge();
            return;
        }
        // Set after Move, so the dash speed does not enter this frame's move; it stays in
        // `velocity` for the steps that follow.
        velocity.x = speedDogge * doggeDirection.x;
        velocity.y = speedDogge * doggeDirection.y;
        // At the default 10 per second, a dash of 0.25 s costs about 2.5 energy.
        if (!unlimitedDogge) doggePowerBar -= doggeConsume * dt;
    }
    // Death needs the whole submarine and one more unit to be behind the view: with the left edge
    // at -8 and a width of 2, x must fall below -10.
    if (transform().position().x < limitMin.x - boundSize.x * 0.5f - 1) Dead();
}

void Player::FixedUpdate() {
    if (isPlaying && rig) rig->SetVelocity({velocity.x, velocity.y});
}

// A cast of zero length tests what overlaps a 0.1 circle at the centre, so brushing a zone with
// the hull is not enough. The push is cleared first and lasts only while the overlap does.
Vector2 Player::DetectSpeedZone() {
    speedZoneExtra = {};
    const Project* project = world().project;
    int layer = project ? project->LayerOf("Trigger").value_or(-1) : -1;
    RaycastHit2D hit = Physics2D::CircleCast(world(), Vector2(transform().position()), 0.1f, Vector2{}, 0, LayerBit(layer));
    if (hit) {
        if (auto* zone = hit.collider->GetComponent<SpeedZone>()) speedZoneExtra = zone->finalSpeed;
    }
    return speedZoneExtra;
}

// isPlaying stays true, so the submarine keeps moving after the win. Only colliders on this object
// are switched off, not those of its children.
void Player::ISuccess() {
    isFinish = true;
    std::vector<Collider2D*> colliders;
    gameObject().GetComponents(colliders);
    for (Collider2D* c : colliders) c->SetEnabled(false);
}

void Player::Dead() {
    if (isDead) return;
    // Set before anything else so that a second call during the steps below returns at once.
    isDead = true;
    moveConstantSpeed = 0;
    if (anim) anim->SetTrigger("die");
    if (rig) {
        rig->SetVelocity({});
        // The type must be saved before the switch to kinematic, because Revive puts it back.
        aliveBodyType_ = rig->bodyType;
        rig->bodyType = RigidbodyType2D::Kinematic;
    }
    SoundManager::PlaySfxAt(soundDie, transform().position());
    PlaySession* play = PlaySession::Current;
    if (play && play->state != GameState::Success) play->RequestGameOver();
}

void Player::Revive(Vector3 at, float graceSeconds) {
    if (!isDead) return;
    isDead = false;
    // Besides ending a dash, this restores the scroll speed that Dead set to 0; without it the
    // view would stay still after a continue.
    StopDogge();
    currentHealth = maxHealth;
    velocity = {};
    // Leftover smoothing state would carry the motion from before death into the new start.
    velocityXSmoothing = 0;
    transform().SetPosition(at);
    if (rig) {
        rig->bodyType = aliveBodyType_;
        rig->SetVelocity({});
    }
    if (anim) anim->PlayDefault();
    // Does nothing if a shield is already running, in which case that shield's remaining time
    // applies.
    ActiveShield(graceSeconds);
}

Routine Player::ShootCo() {
    if (anim) anim->SetTrigger("attack");
    co_await WaitForSeconds{delayAnimation};
    if (bullet && shootPoint) {
        // Read after the delay, so the rocket leaves from where the submarine is now, not from
        // where Shoot was pressed.
        Vector3 at = shootPoint->transform().position();
        GameObject* copy = world().Instantiate(bullet->gameObject(), at, 0);
        if (auto* rocket = copy->GetComponent<Rocket>()) rocket->Init(Vector2::right(), 1, false, &gameObject(), false);
        if (shootFX && !GameSettings::NoFlashes()) world().Instantiate(*shootFX, at, 0);
    }
    SoundManager::PlaySfxAt(shootSound, transform().position());
    co_await WaitForSeconds{kRechargeAfterShot};
    allowRecharge = true;
}

Routine Player::DoggeCo() {
    doggeDirection = Vector2::right();
    // Leaving before isDogging is set means a refused dash changes no speed and does not block the
    // next request.
    if (doggePowerBar < kMinDashEnergy) co_return;
    SoundManager::PlaySfxAt(soundDogge, transform().position());
    isDogging = true;
    // The camera scrolls from this value, so raising it lets the view keep up with the dash.
    moveConstantSpeed = speedDogge * doggeDirection.x;
    // A shrunken submarine rams nothing.
    if (doggeCanMakeDamage && doggeDamageTrigger && transform().localScale().x >= originalSize) {
        // The damage is set before the trigger is switched on, so its first contact already deals
        // doggeDamage.
        if (auto* give = doggeDamageTrigger->GetComponent<GiveDamage>()) give->Damage = doggeDamage;
        doggeDamageTrigger->SetActive(true);
    }
    Invoke("StopDogge", timeDogge);
    co_await WaitForSeconds{timeDogge};
    StopDogge();
}

void Player::StopDogge() {
    isDogging = false;
    moveConstantSpeed = constantSpeedTemp;
    if (doggeCanMakeDamage && doggeDamageTrigger) doggeDamageTrigger->SetActive(false);
}

bool Player::Removable(const GameObject* instigator) const {
    return instigator && !instigator->transform().IsChildOf(transform());
}

void Player::TakeDamage(int amount, Vector2, GameObject* instigator) {
    // The invincibility assist: nothing hurts (falling behind the screen still ends the play).
    if (isDead || isBlinking || isUsingShield || GameSettings::Invincible()) return;
    // Tested after the blink and the shield, so while either is active a dealer is ignored and
    // survives even in god mode.
    if (isUsingGodmode) {
        // A dealer that is gone, or is this submarine or its own dash trigger, is left alone.
        if (!Removable(instigator)) return;
        // The position is taken before the dealer is destroyed, since the effect has to appear
        // there.
        Vector3 at = instigator->transform().position();
        world().Destroy(instigator);
        if (godmodeDestroyFX) world().Instantiate(*godmodeDestroyFX, at, 0);
        return;
    }
    currentHealth -= static_cast<float>(amount);
    // Counts only hits that cost health; those stopped above are left out.
    if (PlaySession* play = PlaySession::Current) ++play->hitsTaken;
    Log::Debug("hit by " + (instigator ? instigator->name : std::string("nothing")) + " for " + std::to_string(amount) +
               ", health " + std::to_string(static_cast<int>(currentHealth)) + " at " + std::to_string(time().time()) +
               " s");
    ScreenShake::Kick(world(), hitShake, 0.3f);
    // Health of exactly 0 is death: a hit of 20 at 20 health goes to Dead without a blink.
    if (currentHealth > 0) {
        if (anim) anim->SetTrigger("hit");
        StartCoroutine(BlinkEffecrCo());
    } else {
        Dead();
    }
}

// Hands isBlinking over by reference, so the routine must not outlive this component.
Routine Player::BlinkEffecrCo() { return DamageBlink(playerImage, blinkColor, blinkingTime, isBlinking); }

void Player::AddHealth(int add) {
    if (anim) anim->SetTrigger("eat");
    // Surplus healing is lost: 80 plus 45 gives 100 when that is the maximum. isDead is not
    // touched, so healing does not bring a dead submarine back.
    currentHealth = Mathf::Clamp(currentHealth + static_cast<float>(add), 0, maxHealth);
}

void Player::SetSize(float size) { transform().SetLocalScale({size, size, size}); }

void Player::ActiveShield(float seconds) {
    if (isUsingShield) return;
    StartCoroutine(ActiveShieldCo(seconds));
}

// Shield and god mode share one timer routine and differ only in the fields they hand it, so a
// change to TimedPower affects both.
Routine Player::ActiveShieldCo(float seconds) {
    return TimedPower(time(), seconds, shieldTimer, shieldTimerCounter, isUsingShield, shieldObj);
}

void Player::ActiveGodmode(float seconds) {
    if (isUsingGodmode) return;
    StartCoroutine(ActiveGodmodeCo(seconds));
}

Routine Player::ActiveGodmodeCo(float seconds) {
    return TimedPower(time(), seconds, godTimer, godTimerCounter, isUsingGodmode, godObj);
}

// Handles coins alone; damage arrives through TakeDamage, called by the dealer.
void Player::OnTriggerEnter2D(Collider2D& other) {
    if (auto* coin = other.gameObject().GetComponent<Coin>()) coin->Collect();
}

}  // namespace dw
