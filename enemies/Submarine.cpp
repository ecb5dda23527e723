/*
 * Runs a boss that keeps its place relative to the camera, patrols between three heights and
 * strikes as it passes them. Update moves it through Patrol, which offers each lane reached to
 * Strike; the current order decides the kind of attack, and its lane script decides whether this
 * lane's turn has come. Play starts the routine that changes orders, and GetCloseCo begins an
 * engagement, while GoBack lets the boss drift away. Damage may bring on a second phase with new
 * orders, or death. getClose, offset2, currentOrder and currentPOScounter are the state these
 * parts share.
 */
#include "enemies/Submarine.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "audio/SoundManager.hpp"
#include "enemies/PlayerFacing.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Mathf.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/render/Animator.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "enemies/BossAttack.hpp"
#include "player/DamageBlink.hpp"
#include "player/Player.hpp"
#include "player/Rocket.hpp"
#include "session/PlaySession.hpp"
#include "session/SoundCues.hpp"

namespace dw {

DW_COMPONENT(Submarine);

namespace {

constexpr float kGateAhead = 5;           // units from the boss to the gate it carries
constexpr float kFarthest = 15;           // units: offset2 never grows past this
constexpr float kEngageDistance = 12;     // units: where an engagement starts
constexpr float kBackupDelay = 2;         // seconds before a withdrawn boss engages again
constexpr float kFirstWarningDelay = 1;   // seconds from engaging to the engagement warning's random wait

bool Playing() {
    PlaySession* play = PlaySession::Current;
    return play && play->Playing();
}

}  // namespace

void Submarine::Reflect(TypeBuilder<Submarine>& t) {
    t.Field("finishGame", &Submarine::finishGame)
        .Field("spriteRen", &Submarine::spriteRen)
        .Field("speed", &Submarine::speed)
        .Field("closeDistanceRocket", &Submarine::closeDistanceRocket)
        .Field("WarningR", &Submarine::WarningR)
        .Field("WarningL", &Submarine::WarningL)
        .Field("delayWarning", &Submarine::delayWarning)
        .Field("movingYSpeed", &Submarine::movingYSpeed)
        .Field("firstShowPos", &Submarine::firstShowPos, POSNames())
        .Field("localUpPoint", &Submarine::localUpPoint)
        .Field("localMiddlePoint", &Submarine::localMiddlePoint)
        .Field("localDownPoint", &Submarine::localDownPoint)
        .Field("attackOrderRandom", &Submarine::attackOrderRandom)
        .Field("currentOrder", &Submarine::currentOrder)
        .Field("attackOrders", &Submarine::attackOrders)
        .Field("firePoint", &Submarine::firePoint)
        .Field("Laser", &Submarine::Laser)
        .Field("LaserContainer", &Submarine::LaserContainer)
        .Field("timeAttackMin", &Submarine::timeAttackMin)
        .Field("timeAttackMax", &Submarine::timeAttackMax)
        .Field("soundShowup", &Submarine::soundShowup)
        .Field("soundWarning", &Submarine::soundWarning)
        .Field("soundAttackRocket", &Submarine::soundAttackRocket)
        .Field("soundHit", &Submarine::soundHit)
        .Field("soundDead", &Submarine::soundDead)
        .Field("laserSound", &Submarine::laserSound)
        .Field("soundLaugh", &Submarine::soundLaugh)
        .Field("laughVolume", &Submarine::laughVolume)
        .Field("maxHealth", &Submarine::maxHealth)
        .Field("offset2", &Submarine::offset2)
        .Field("dieFX", &Submarine::dieFX)
        .Field("imageSprite", &Submarine::imageSprite)
        .Field("blinkingTime", &Submarine::blinkingTime)
        .Field("blinkColor", &Submarine::blinkColor)
        .Field("bossName", &Submarine::bossName)
        .Field("secondPhaseOrders", &Submarine::secondPhaseOrders)
        .Field("secondPhaseBelow", &Submarine::secondPhaseBelow)
        .Field("secondPhaseYSpeed", &Submarine::secondPhaseYSpeed)
        .Field("soundSecondPhase", &Submarine::soundSecondPhase)
        .Field("fightMusic", &Submarine::fightMusic)
        .Field("fightMusicVolume", &Submarine::fightMusicVolume)
        .Method("GoBack", &Submarine::GoBack)
        .Method("Stop", &Submarine::Stop);
}

// The boss starts without beam or hit box; Play and GetCloseCo switch both on.
void Submarine::Awake() {
    ShowBeam(false);
    ArmHitBox(false);
}

void Submarine::Start() {
    anim = GetComponent<Animator>();
    camera_ = Camera::main(world());
    gameObject().GetComponents(attacks_);
    HideWarnings();
    // The lane points are fixed from the placed position, so they must be taken before
    // SetFistPosition moves the boss to one of them.
    Vector3 placed = transform().position();
    UpPoint = placed + Vector3{0, localUpPoint, 0};
    MiddlePoint = placed + Vector3{0, localMiddlePoint, 0};
    DownPoint = placed + Vector3{0, localDownPoint, 0};
    InitAttack();
    SetFistPosition();
    currentHealth = maxHealth;
}

float Submarine::Side() const { return PlayerSide(); }

// Turns the boss to suit the way the player faces when the level starts. A later turn of the
// player does not flip the sprite again.
void Submarine::InitAttack() {
    if (Side() > 0) {
        if (spriteRen) spriteRen->flipX = true;
        return;
    }
    if (spriteRen) spriteRen->flipX = false;
    if (LaserContainer) {
        Vector3 scale = LaserContainer->transform().localScale();
        // Taking the absolute value first makes the result the same however often this runs: both
        // 2 and -2 become -2.
        scale.x = -std::fabs(scale.x);
        LaserContainer->transform().SetLocalScale(scale);
    }
}

void Submarine::SetFistPosition() {
    switch (firstShowPos) {
        case FirstShowPosition::Up: transform().SetPosition(UpPoint); break;
        case FirstShowPosition::Middle: transform().SetPosition(MiddlePoint); break;
        case FirstShowPosition::Down: transform().SetPosition(DownPoint); break;
    }
}

// A maxHealth of 0 reads as 0 instead of dividing by it.
float Submarine::HealthPercent() const { return maxHealth > 0 ? currentHealth / maxHealth : 0.0f; }

void Submarine::UpdateAnimation() {
    if (anim) anim->SetFloat("health percent", HealthPercent());
}

// World x of the screen edge ahead of the player, at the boss's own depth. Without a camera it is
// the boss's own x, which OnScreen then counts as out of view because its comparison is strict.
float Submarine::ScreenEdge() const {
    if (!camera_) return transform().position().x;
    float depth = transform().position().z - camera_->transform().position().z;
    float x = Side() > 0 ? static_cast<float>(Screen::width()) : 0.0f;
    return camera_->ScreenToWorldPoint({x, 0, depth}).x;
}

// Facing right with the edge at 10, x 9 is in view and 11 is not; facing left with the edge at
// -10, -9 is in view.
bool Submarine::OnScreen(float x, float edge) const { return Side() > 0 ? x < edge : x > edge; }

void Submarine::Update() {
    PlaySession* play = PlaySession::Current;
    if (finishGame && play && play->finish) {
        // The gate keeps to the boss's place, not to a charge that takes it across the screen.
        play->finish->SetPosition(transform().position() + Vector3{kGateAhead - lunge * Side(), 0, 0});
    }
    UpdateAnimation();
    const float edge = ScreenEdge();
    const Vector3 start = transform().position();
    float height = start.y;
    // The gate and the animation keep up even when the play is not running; movement and attacks
    // stop here.
    if (!Playing()) return;
    isReadyAttack = true;
    const bool onScreen = OnScreen(start.x, edge);
    Patrol(height, time().deltaTime(), onScreen);
    // The approach comes to rest exactly on closeDistanceRocket, which is what the distance tests
    // in Patrol and the attacks wait for.
    offset2 = Mathf::Clamp(offset2, closeDistanceRocket, kFarthest);
    if (!camera_) return;
    // The height changes only while the boss is in view.
    float y = onScreen ? height : transform().position().y;
    // The x is set from the camera each frame, so the boss travels along with it: camera at 20,
    // offset2 6 and no lunge give 26 on side +1 and 14 on side -1.
    transform().SetPosition({camera_->transform().position().x + (offset2 + lunge) * Side(), y, start.z});
}

// Changes height for the caller to apply, but tests the lanes against the position before this
// step. Nothing is struck while the boss withdraws.
void Submarine::Patrol(float& height, float dt, bool onScreen) {
    if (!getClose) {
        offset2 += speed * dt;
        return;
    }
    // A held patrol stops the approach as well as the climb, and offers no lane to Strike.
    if (patrolHeld) return;
    const Vector3 at = transform().position();
    if (isMovingUp) {
        height += movingYSpeed * dt;
        // isFireInMiddle keeps the middle lane from being offered on every frame after the boss
        // has crossed it; reaching the top or bottom clears it for the next crossing.
        if (!isFireInMiddle && at.y > MiddlePoint.y) {
            isFireInMiddle = true;
            Strike(POS::Middle);
        }
        if (at.y >= UpPoint.y) {
            // The turn at the top waits until the boss is in view and at its nearest.
            if (onScreen && offset2 <= closeDistanceRocket) isMovingUp = false;
            Strike(POS::Up);
            isFireInMiddle = false;
        }
    } else {
        height -= movingYSpeed * dt;
        if (!isFireInMiddle && at.y < MiddlePoint.y) {
            isFireInMiddle = true;
            Strike(POS::Middle);
        }
        if (at.y <= DownPoint.y) {
            isMovingUp = true;
            Strike(POS::Down);
            isFireInMiddle = false;
        }
    }
    offset2 -= speed * dt;
}

// Gives null for -1, the index in force before the first order is picked, and for an index past
// the list, so callers have to test the result.
AttackOrder* Submarine::CurrentOrder() {
    if (currentOrder < 0 || currentOrder >= static_cast<int>(attackOrders.size())) return nullptr;
    return &attackOrders[static_cast<std::size_t>(currentOrder)];
}

const AttackOrder* Submarine::CurrentAttackOrder() const { return const_cast<Submarine*>(this)->CurrentOrder(); }

// Looks at the next step without using it up. An index past a shorter script reads as step 0, just
// as TakeScriptStep would start over: counter 3 in a script of 2 gives the first lane.
const BossAttackSquence* Submarine::NextScriptedLane() const {
    const AttackOrder* order = CurrentAttackOrder();
    if (!order || order->AttackPosition.empty()) return nullptr;
    std::size_t at = static_cast<std::size_t>(currentPOScounter);
    return &order->AttackPosition[at < order->AttackPosition.size() ? at : 0];
}

// Laser and rocket attacks are handled by this class; another type goes to the BossAttack
// component of that kind.
void Submarine::Strike(POS lane) {
    const AttackOrder* order = CurrentOrder();
    if (!order) return;
    switch (order->attackType) {
        case AttackType::Laser: AttackLaser(lane); break;
        case AttackType::Rocket: AttackRocket(lane); break;
        default: AttackOwn(lane); break;
    }
}

// The first enabled component of the kind wins. Null means no such attack can run now.
BossAttack* Submarine::AttackOf(AttackType kind) const {
    for (BossAttack* attack : attacks_) {
        if (attack->Kind() == kind && attack->isActiveAndEnabled()) return attack;
    }
    return nullptr;
}

bool Submarine::OwnAttackRunning() const {
    return std::any_of(attacks_.begin(), attacks_.end(), [](const BossAttack* a) { return a->Striking(); });
}

void Submarine::AttackOwn(POS lane) {
    const AttackOrder* order = CurrentOrder();
    // One attack of its own at a time: a lane reached mid-strike is passed over, its script step kept.
    if (!order || offset2 > closeDistanceRocket || !getClose || OwnAttackRunning()) return;
    BossAttack* attack = AttackOf(order->attackType);
    // The component is looked up before the script step is taken, so a missing or disabled attack
    // does not use up a step.
    if (!attack || !TakeScriptStep(lane)) return;
    if (anim) anim->SetTrigger("action");
    attack->Strike(*this, *order, lane);
}

// Advances the script only when the boss is in the lane it asks for. With the script Up, Down,
// passing Middle returns false and changes nothing, Up moves the counter to 1, and Down brings it
// back to 0.
bool Submarine::TakeScriptStep(POS lane) {
    AttackOrder* order = CurrentOrder();
    if (!order || order->AttackPosition.empty()) return false;
    const int length = static_cast<int>(order->AttackPosition.size());
    // The counter carries over from the previous order, whose script may have been longer.
    if (currentPOScounter < 0 || currentPOScounter >= length) currentPOScounter = 0;
    if (order->AttackPosition[static_cast<std::size_t>(currentPOScounter)].attackPOS != lane) return false;
    currentPOScounter += 1;
    if (currentPOScounter >= length) currentPOScounter = 0;
    return true;
}

void Submarine::AttackLaser(POS lane) {
    // The distance is tested before the script step, so a pass made too far away leaves the step
    // for a later one.
    if (offset2 > closeDistanceRocket) return;
    if (!TakeScriptStep(lane)) return;
    FireLaser();
    if (anim) anim->SetTrigger("laser");
}

void Submarine::AttackRocket(POS lane) {
    if (offset2 > closeDistanceRocket || !getClose) return;
    if (!TakeScriptStep(lane)) return;
    // The warning and the volleys take time, so they run as a coroutine while the patrol goes on.
    StartCoroutine(AttackRocketCo(lane));
}

// Tests the state for itself, so a call that does not come through AttackLaser fires only in an
// engagement, during a laser order and while the play runs.
void Submarine::FireLaser() {
    const AttackOrder* order = CurrentOrder();
    if (!getClose || !order || order->attackType != AttackType::Laser || !Playing()) return;
    if (Laser) Laser->SetTrigger("fire");
    SoundManager::PlaySfxAt(laserSound, transform().position());
    SoundCues::Raise(SoundCue::BossAttack, Vector2(transform().position()), time().time());
}

void Submarine::ShowSideWarning() {
    PlaySession* play = PlaySession::Current;
    const dw::Player* player = play ? play->player.get() : nullptr;
    // Without a player the boss is compared with its own x, and as both tests are strict neither
    // warning shows.
    float playerX = player ? player->transform().position().x : transform().position().x;
    float x = transform().position().x;
    if (WarningR) WarningR->SetActive(x < playerX);
    if (WarningL) WarningL->SetActive(x > playerX);
}

void Submarine::HideWarnings() {
    if (WarningR) WarningR->SetActive(false);
    if (WarningL) WarningL->SetActive(false);
}

Routine Submarine::AttackRocketCo(POS) {
    // An order without a rocket ends the strike before its warning, though its script step has
    // been taken.
    if (const AttackOrder* order = CurrentOrder(); !order || !order->Rocket) co_return;
    ShowSideWarning();
    SoundManager::PlaySfxAt(soundWarning, transform().position());
    SoundCues::Raise(SoundCue::BossAttack, Vector2(transform().position()), time().time());
    co_await WaitForSeconds{delayWarning};
    HideWarnings();
    if (anim) anim->SetTrigger("action");
    // Each volley reads the order current at that moment: the order may change mid-strike.
    for (int i = 0;; ++i) {
        const AttackOrder* order = CurrentOrder();
        if (!order || i >= order->rocketNumber) break;
        SoundManager::PlaySfxAt(soundAttackRocket, transform().position());
        FireVolley(*order);
        // The order pointer must not be used after this wait: EnterSecondPhase may replace the
        // list it points into. The loop fetches it again. With rocketNumber 3, volleys go out at i
        // = 0, 1 and 2.
        co_await WaitForSeconds{order->rocketFireRate};
    }
}

void Submarine::FireVolley(const AttackOrder& order) {
    if (!order.Rocket) return;
    // The boss sits on side d of the camera, so a direction of -d sends rockets back across the
    // screen.
    const float d = Side();
    // As written: the spread directions are not normalised.
    const Vector2 spread[] = {{-d, 0}, {-0.8f * d, 0.2f}, {-0.8f * d, -0.2f}, {-0.8f * d, 0.5f}, {-0.8f * d, -0.5f}};
    // Values of 1, 3 and 5 give that many rockets; one in between rounds down, so 4 fires 3. The
    // straight direction comes first, then the pairs above and below it.
    const int count = order.spreadRocket > 4 ? 5 : order.spreadRocket > 2 ? 3 : 1;
    Vector3 at = firePoint ? firePoint->position() : transform().position();
    for (int i = 0; i < count; ++i) {
        GameObject* copy = world().Instantiate(order.Rocket->gameObject(), at, 0);
        if (auto* rocket = copy->GetComponent<dw::Rocket>()) {
            rocket->Init(spread[i], 1, order.canGoBack, &gameObject(), order.useRadar);
        }
    }
}

Routine Submarine::ChangeNextAttackCo() {
    // Starting at -1 makes the first step of the ordered mode pick order 0.
    currentOrder = -1;
    currentPOScounter = 0;
    // The count is read once for the whole loop, so the list must not change while this routine
    // runs.
    const int count = static_cast<int>(attackOrders.size());
    // Without orders the boss never strikes.
    if (count == 0) co_return;
    for (;;) {
        if (attackOrderRandom) {
            currentOrder = world().random.Range(0, count);
        } else {
            currentOrder += 1;
            if (currentOrder >= count) currentOrder = 0;
        }
        AttackOrder& order = attackOrders[static_cast<std::size_t>(currentOrder)];
        // Turns a rocketSpread of 0, 1 or 2 into 1, 3 or 5 rockets. It is written again each time
        // the order comes up, replacing what spreadRocket held.
        order.spreadRocket = static_cast<int>(order.rocketSpread) * 2 + 1;
        Log::Warning("SUBMARINE ATTACK ORDER = " + std::to_string(currentOrder));
        co_await WaitForSeconds{order.attackTime};
    }
}

// Gives the warning of an engagement but fires nothing itself. With a random wait of 2 seconds it
// shows 3 seconds after engaging and lasts delayWarning.
Routine Submarine::AttackCo() {
    if (!getClose) co_return;
    co_await WaitForSeconds{kFirstWarningDelay};
    co_await WaitForSeconds{world().random.Range(timeAttackMin, timeAttackMax)};
    ShowSideWarning();
    SoundManager::PlaySfxAt(soundWarning, transform().position());
    SoundCues::Raise(SoundCue::Warning, Vector2(transform().position()), time().time());
    co_await WaitForSeconds{delayWarning};
    HideWarnings();
    // Update sets isReadyAttack on a frame in which the play runs, so the warning repeats only if
    // that has not happened by now.
    if (!isReadyAttack) StartCoroutine(AttackCo());
}

void Submarine::ShowBeam(bool shown) {
    if (Laser) Laser->gameObject().SetActive(shown);
}

void Submarine::ArmHitBox(bool armed) {
    if (auto* box = GetComponent<BoxCollider2D>()) box->SetEnabled(armed);
}

void Submarine::Play(bool force) {
    // The handle is kept so that EnterSecondPhase can stop this routine alone.
    orderRoutine_ = StartCoroutine(ChangeNextAttackCo());
    PlayFightMusic(true);
    if (PlaySession::Current) PlaySession::Current->boss = this;
    ArmHitBox(true);
    ShowBeam(true);
    // Without force, getClose stays as it was, so a boss that has not engaged keeps drifting
    // outward.
    if (force) GetCloseCo();
}

void Submarine::GetCloseCo() {
    Log::Info("gg");
    getClose = true;
    ArmHitBox(true);
    ShowBeam(true);
    // The approach starts from this distance: with speed 2 and closeDistanceRocket 6 it takes (12
    // - 6) / 2 = 3 seconds if the patrol is not held.
    offset2 = kEngageDistance;
    SoundManager::PlaySfxAt(soundShowup, transform().position());
    StartCoroutine(AttackCo());
}

// With getClose off, Patrol lets offset2 grow to its limit. The order routine keeps running, so
// the boss may come back to a different order.
void Submarine::GoBack() {
    getClose = false;
    ArmHitBox(false);
    ShowBeam(false);
}

Routine Submarine::BackupCo() {
    co_await WaitForSeconds{kBackupDelay};
    GetCloseCo();
}

void Submarine::Stop() {
    CancelInvoke();
    // This ends the order routine too, so currentOrder keeps its last pick until a new routine
    // starts.
    StopAllCoroutines();
    // A blink cut short would leave the boss unhurtable for good, and a side
    // warning cut short would stay up.
    isBlinking = false;
    if (imageSprite) imageSprite->color = Color::white();
    HideWarnings();
    getClose = true;
    if (!soundLaugh.empty()) SoundManager::PlaySfxAt(soundLaugh, transform().position(), laughVolume);
}

void Submarine::TakeDamage(int damage, Vector2, GameObject* instigator) {
    if (isDead) return;
    // A shield takes its hits (and a dash breaks it) even while the boss blinks.
    for (BossAttack* attack : attacks_) {
        // The first attack that absorbs the hit ends it: no health is lost and no blink starts.
        if (attack->Absorbs(instigator)) return;
    }
    if (isBlinking) return;
    currentHealth -= static_cast<float>(damage);
    // Health of exactly 0 is death. A killing blow skips the blink and the second phase.
    if (currentHealth > 0) {
        SoundManager::PlaySfxAt(soundHit, transform().position());
        if (anim) anim->SetTrigger("hit");
        StartCoroutine(BlinkEffecrCo());
        // The test is strict and the phase comes once: with maxHealth 100 and secondPhaseBelow
        // 0.5, 50 left does not start it and 49 does.
        if (!secondPhase && HealthPercent() < secondPhaseBelow) EnterSecondPhase();
    } else {
        Dead();
    }
}

void Submarine::EnterSecondPhase() {
    secondPhase = true;
    SoundManager::PlaySfxAt(soundSecondPhase, transform().position());
    // A speed of 0 keeps the patrol as it was, and an empty order list below keeps the current
    // orders running.
    if (secondPhaseYSpeed > 0) movingYSpeed = secondPhaseYSpeed;
    if (secondPhaseOrders.empty()) return;
    attackOrders = secondPhaseOrders;
    // A running order routine would index the new list by the old one's count.
    StopCoroutine(orderRoutine_);
    // The new routine resets the order and the script counter, so the second phase begins at the
    // start of a script.
    orderRoutine_ = StartCoroutine(ChangeNextAttackCo());
}

// Without fight music of its own the boss leaves the music alone at both ends of the fight, so the
// game's track is not restarted.
void Submarine::PlayFightMusic(bool fighting) {
    SoundManager* sound = SoundManager::Instance;
    if (!fightMusic || !sound) return;
    if (fighting) SoundManager::PlayMusic(fightMusic, fightMusicVolume);
    else SoundManager::PlayMusic(sound->musicsGame, sound->musicsGameVolume);
}

Routine Submarine::BlinkEffecrCo() { return DamageBlink(imageSprite, blinkColor, blinkingTime, isBlinking); }

void Submarine::Dead() {
    // Set first, so that a further hit returns at the top of TakeDamage and the death runs once.
    isDead = true;
    if (anim) anim->SetTrigger("die");
    SoundManager::PlaySfxAt(soundDead, transform().position());
    if (dieFX) world().Instantiate(*dieFX, transform().position(), 0);
    PlayFightMusic(false);
    // Deactivation comes last, after the sound, effect and music have been started from the boss's
    // position and fields.
    gameObject().SetActive(false);
}

}  // namespace dw
