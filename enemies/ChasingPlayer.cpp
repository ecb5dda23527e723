/*
 * Moves an object by setting its position in one step, Move, called from Update or FixedUpdate as
 * the fixedUpdate flag chooses. Awake takes the finish point from the placed position and Start
 * takes the speed from the current player, so a later change of the player's speed has no effect.
 * Each step then either cruises right or closes in on the camera.
 */
#include "enemies/ChasingPlayer.hpp"

#include <cmath>

#include "engine/render/Camera.hpp"
#include "player/Player.hpp"
#include "session/PlaySession.hpp"

namespace dw {

DW_COMPONENT(ChasingPlayer);

void ChasingPlayer::Reflect(TypeBuilder<ChasingPlayer>& t) {
    t.Field("fixedUpdate", &ChasingPlayer::fixedUpdate)
        .Field("extraSpeed", &ChasingPlayer::extraSpeed)
        .Field("maxDistacePlayer", &ChasingPlayer::maxDistacePlayer)
        .Field("finishLocalX", &ChasingPlayer::finishLocalX);
}

void ChasingPlayer::Awake() {
    Vector3 placed = transform().position();
    finishPos = {placed.x + finishLocalX, placed.y};
}

void ChasingPlayer::Start() {
    PlaySession* play = PlaySession::Current;
    const Player* player = play ? play->player.get() : nullptr;
    finalSpeed = (player ? player->moveConstantSpeed : 0) + extraSpeed;
}

void ChasingPlayer::Update() {
    // The catch-up step in Move is not scaled by time, so without the timeScale check the object
    // could still move during a pause.
    if (!fixedUpdate && time().timeScale != 0) Move();
}

void ChasingPlayer::FixedUpdate() {
    if (fixedUpdate) Move();
}

void ChasingPlayer::Move() {
    Vector3 at = transform().position();
    if (at.x > finishPos.x) return;
    PlaySession* play = PlaySession::Current;
    const Transform* camera = play && play->camera ? play->camera.get() : nullptr;
    if (!camera) {
        if (const Camera* main = Camera::main(world())) camera = &main->transform();
    }
    // Without a camera the distance below is 0, so the object just cruises.
    float cameraX = camera ? camera->position().x : at.x;
    // The distance counts on both sides, but the goal lies behind the camera: with the camera at
    // 20 and a limit of 8, an object at 10 steps to 10.5 on its way to 12, and one at 30 steps
    // back to 29.5.
    if (std::fabs(at.x - cameraX) > maxDistacePlayer) {
        Vector2 goal{cameraX - maxDistacePlayer, at.y};
        Vector2 next = Vector2::MoveTowards(at, goal, kCatchUpStep);
        transform().SetPosition({next.x, next.y, 0});
    } else {
        transform().SetPosition({at.x + finalSpeed * time().deltaTime(), at.y, at.z});
    }
}

}  // namespace dw
