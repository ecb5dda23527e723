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

float Bot::Clearance(float x, float y) const {
    RaycastHit2D hit = Physics2D::Raycast(world_, {x, y}, Vector2::right(), lookAhead, solid_, QueryTriggers::Ignore);
    return hit ? hit.distance : lookAhead;
}

float Bot::ChooseLane(const Player& player) {
    // One ray per lane from the back of the hull; a lane's water is the least
    // of the lanes its hull covers, and a lane can be reached only through
    // lanes that are open alongside the hull right now.
    Vector2 at = player.transform().position();
    Camera* camera = Camera::main(world_);
    float middle = camera ? camera->transform().position().y : 0;
    float edge = kScreenHalfHeight - player.boundSize.y;
    float back = at.x - player.boundSize.x / 2;
    int lanes = static_cast<int>(2 * edge / kLaneStep) + 1;
    open_.resize(static_cast<std::size_t>(lanes));
    for (int i = 0; i < lanes; ++i) open_[static_cast<std::size_t>(i)] = Clearance(back, middle - edge + i * kLaneStep);
    int reach = static_cast<int>(std::ceil((player.boundSize.y / 2 + 0.15f) / kLaneStep));
    auto water = [&](int lane) {
        float least = lookAhead;
        for (int j = std::max(0, lane - reach); j <= std::min(lanes - 1, lane + reach); ++j)
            least = std::min(least, open_[static_cast<std::size_t>(j)]);
        return least;
    };
    const float alongside = player.boundSize.x + 0.3f;
    int here = std::clamp(static_cast<int>(std::lround((at.y - (middle - edge)) / kLaneStep)), 0, lanes - 1);
    float best = at.y, bestScore = -1e9f;
    for (int direction : {-1, 1}) {
        for (int lane = here; lane >= 0 && lane < lanes; lane += direction) {
            float w = water(lane);
            if (w < alongside && lane != here) break;
            float y = middle - edge + lane * kLaneStep;
            float score = w - 0.35f * std::fabs(y - at.y);
            if (score > bestScore) {
                bestScore = score;
                best = y;
            }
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
        braking_ = Clearance(at.x + player->boundSize.x / 2, at.y) < kBrakeDistance;
    }
    float vertical = Mathf::Clamp((lane_ - at.y) * 3, -1, 1);
    float wanted = camera->transform().position().x + kCruiseOffset;
    float horizontal = braking_ ? -1 : Mathf::Clamp(wanted - at.x, -1, 1);
    input_.InjectAxis("Horizontal", horizontal);
    input_.InjectAxis("Vertical", vertical);
}

}  // namespace dw
