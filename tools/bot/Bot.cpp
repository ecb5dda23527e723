#include "tools/bot/Bot.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.hpp"
#include "engine/core/World.hpp"
#include "engine/data/Project.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/render/Camera.hpp"
#include "flow/GameManager.hpp"
#include "player/Player.hpp"

namespace dw {
namespace {

constexpr float kLaneStep = 0.2f;        // units between the heights it compares
constexpr float kScreenHalfHeight = 5;   // units above and below the camera
constexpr float kCruiseOffset = -3;      // where on screen it likes to sit, units from the centre
constexpr float kBrakeDistance = 1.2f;   // open water below which it slows down

}  // namespace

Bot::Bot(World& world, InputSystem& input) : world_(world), input_(input) {
    if (const Project* p = world.project) solid_ = p->MaskOf({"Ground", "Obstacle"});
    if (solid_ == 0) solid_ = kAllLayers;
}

float Bot::Clearance(float x, float y, float thickness) const {
    float open = lookAhead;
    for (float dy : {-thickness / 2, 0.0f, thickness / 2}) {
        RaycastHit2D hit = Physics2D::Raycast(world_, {x, y + dy}, Vector2::right(), lookAhead, solid_, QueryTriggers::Ignore);
        if (hit) open = std::min(open, hit.distance);
    }
    return open;
}

bool Bot::Reachable(const Player& player, float y) const {
    Vector2 at = player.transform().position();
    float low = std::min(at.y, y), high = std::max(at.y, y);
    Vector2 size{player.boundSize.x + 0.6f, high - low + player.boundSize.y};
    Vector2 centre{at.x + 0.3f, (low + high) / 2};
    return !Physics2D::OverlapBox(world_, centre, size, 0, solid_, QueryTriggers::Ignore);
}

float Bot::ChooseLane(const Player& player) const {
    Vector2 at = player.transform().position();
    Camera* camera = Camera::main(world_);
    float middle = camera ? camera->transform().position().y : 0;
    float thickness = player.boundSize.y + 0.3f;
    float edge = kScreenHalfHeight - player.boundSize.y;
    float best = at.y, bestScore = -1e9f;
    for (float y = middle - edge; y <= middle + edge + 1e-4f; y += kLaneStep) {
        if (!Reachable(player, y)) continue;
        float score = Clearance(at.x + player.boundSize.x / 2, y, thickness) - 0.35f * std::fabs(y - at.y);
        if (score > bestScore) {
            bestScore = score;
            best = y;
        }
    }
    return best;
}

void Bot::BeginFrame() {
    GameManager* game = GameManager::Instance;
    Player* player = game ? game->Player() : nullptr;
    Camera* camera = Camera::main(world_);
    if (!player || !camera || game->State() != GameState::Playing) {
        input_.InjectAxis("Horizontal", 0);
        input_.InjectAxis("Vertical", 0);
        return;
    }
    Vector2 at = player->transform().position();
    if (world_.time.frameCount() - plannedAt_ >= planEvery) {
        plannedAt_ = world_.time.frameCount();
        lane_ = ChooseLane(*player);
        braking_ = Clearance(at.x + player->boundSize.x / 2, at.y, player->boundSize.y) < kBrakeDistance;
    }
    float vertical = Mathf::Clamp((lane_ - at.y) * 3, -1, 1);
    float wanted = camera->transform().position().x + kCruiseOffset;
    float horizontal = braking_ ? -1 : Mathf::Clamp(wanted - at.x, -1, 1);
    input_.InjectAxis("Horizontal", horizontal);
    input_.InjectAxis("Vertical", vertical);
}

}  // namespace dw
