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
#include "flow/GameManager.hpp"
#include "player/Controller2D.hpp"
#include "player/SpeedZone.hpp"

namespace dw {

DW_COMPONENT(Player);

void Player::Reflect(TypeBuilder<Player>& t) {
    t.Field("moveConstantSpeed", &Player::moveConstantSpeed)
        .Field("moveSpeed", &Player::moveSpeed)
        .Field("soundDie", &Player::soundDie);
}

void Player::Start() {
    mainCamera = Camera::main(world());
    auto* box = GetComponent<BoxCollider2D>();
    if (box) boundSize = box->bounds().size();
    Log::Info("boundSize: (" + std::to_string(boundSize.x) + ", " + std::to_string(boundSize.y) + ")");
    controller = GetComponent<Controller2D>();
    anim = GetComponent<Animator>();
    constantSpeedTemp = moveConstantSpeed;
    rig = GetComponent<Rigidbody2D>();
    originalSize = transform().localScale().x;
}

void Player::ReadInput() {
    if (isFinish) return;
    input = {VirtualInput::GetAxis("Horizontal") + Input::GetAxis("Horizontal"),
             VirtualInput::GetAxis("Vertical") + Input::GetAxis("Vertical")};
    if (anim) anim->speed = Mathf::Clamp(1.5f * input.x, -0.5f, 1) + 1;
}

void Player::UpdateScreenLimits() {
    if (!mainCamera) return;
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    limitMin = mainCamera->ScreenToWorldPoint({0, 0, 0});
    limitMax = mainCamera->ScreenToWorldPoint({w, h, 0});
    forceFollowX = mainCamera->ScreenToWorldPoint({0.7f * w, h, 0}).x;
}

void Player::Update() {
    if (isDead) return;
    ReadInput();
    UpdateScreenLimits();
    GameManager* game = GameManager::Instance;
    float target = game && game->State() == GameState::Success ? moveSpeed * 0.5f + moveConstantSpeed
                                                                : input.x * moveSpeed + moveConstantSpeed;
    velocity.x = Mathf::SmoothDamp(velocity.x, target, velocityXSmoothing, 0.1f, time().deltaTime());
    velocity.y = input.y * moveSpeed;
}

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
    if (controller && controller->collisions.right && velocity.x > 0) velocity.x = 0;
    Vector2 push = DetectSpeedZone();
    velocity.x += push.x;
    velocity.y += push.y;
    if (controller) controller->Move(velocity * dt, input, false);
    if (transform().position().x < limitMin.x - boundSize.x * 0.5f - 1) Dead();
}

void Player::FixedUpdate() {
    if (!isPlaying) return;
    if (rig) rig->SetVelocity({velocity.x, velocity.y});
    if (GameManager::Instance) GameManager::Instance->CameraMove();
}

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

void Player::ISuccess() {
    isFinish = true;
    std::vector<Collider2D*> colliders;
    gameObject().GetComponents(colliders);
    for (Collider2D* c : colliders) c->SetEnabled(false);
}

void Player::Dead() {
    if (isDead) return;
    isDead = true;
    moveConstantSpeed = 0;
    if (anim) anim->SetTrigger("die");
    if (rig) {
        rig->SetVelocity({});
        rig->bodyType = RigidbodyType2D::Kinematic;
    }
    SoundManager::PlaySfx(soundDie);
    GameManager* game = GameManager::Instance;
    if (game && game->State() != GameState::Success) game->GameOver();
}

}  // namespace dw
