#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Random.hpp"
#include "engine/core/System.hpp"
#include "engine/core/Vector2.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/physics/RaycastHit2D.hpp"
#include "tools/bot/BossReader.hpp"
#include "tools/bot/BotHands.hpp"
#include "tools/bot/BotSkill.hpp"
#include "tools/bot/HazardReader.hpp"
#include "tools/bot/PromptAnswerer.hpp"

namespace dw {

class Camera;
class Collider2D;
class InputSystem;
class Player;
class World;

// Plays a level through the same named inputs a person uses: it looks
// ahead along lanes of the screen for the one with the most open water it
// can reach, steers into it, keeps inside the screen and rides the scroll
// to the gate. Hazards that stay put count as rock, and those that move or
// burn in bursts it follows ahead in time (HazardReader); it shoots the ones a rocket can
// clear from its path, steers for pickups it can reach through open water
// and dashes into reward boxes; it keeps out of the line of a laser that
// warns and answers tutorial prompts with the control they teach. In a boss
// fight it keeps out of the beam's and the rockets' way and shoots the boss
// when a shot lines up. It also plays in a window, for people to watch.
// Its skill (BotSkill) sets how quickly, how far ahead and how exactly.
class Bot : public System {
public:
    // touch: its inputs go as fingers on the on-screen controls instead of the named inputs.
    Bot(World& world, InputSystem& input, const BotSkill& skill = {}, bool touch = false);

    int order() const override { return -250; }  // after input is polled, before a recorder reads it
    void BeginFrame() override;

    const BotSkill& skill() const { return skill_; }

private:
    // What to do this frame, handed to the hands.
    void Play();
    // What one look decided, acted on from frame `due`.
    struct Plan {
        std::int64_t due = 0;
        float lane = 0;
        bool braking = false;
        bool shoot = false;
        bool dash = false;
    };
    // Something worth steering for, and how much.
    struct Goal {
        Vector2 at;
        float value = 0;
        bool box = false;  // a reward box: opened by a dash
    };

    // Open water ahead of x along the line at height y (rock and hazards).
    float Clearance(float x, float y) const;
    // Distance to rock alone, and to a hazard alone.
    float RockAhead(float x, float y, float distance) const;
    float HazardAhead(float x, float y, float distance) const;
    float ChooseLane(const Player& player);
    void FindGoals(const Player& player);
    // A hazard a rocket can clear, in the hull's band ahead.
    bool ShootableAhead(const Player& player) const;
    bool BoxToRam(const Player& player) const;
    void Press(const char* button, bool& held, bool want);
    Plan Look(const Player& player, const Camera& camera);
    // A draw from -most to most of its own random source; 0 (and no draw) when most is 0.
    float Spread(float most);
    // Hands the plans that are due to the controls; a full queue hands on its oldest at once.
    void Queue(const Plan& plan);
    void TakeDuePlans(std::int64_t frame);

    World& world_;
    BotHands hands_;
    BotSkill skill_;
    Random noise_;
    float lookAhead_ = 9;  // this look's reach ahead, units
    std::array<Plan, 32> pending_{};  // looks not yet acted on, oldest first from pendingFirst_
    std::size_t pendingFirst_ = 0;
    std::size_t pendingCount_ = 0;
    PromptAnswerer prompts_{hands_};
    LayerMask solid_ = 0;
    float lane_ = 0;       // the height it steers for
    bool braking_ = false;  // a wall is close ahead in its lane
    std::int64_t plannedAt_ = -1000;
    std::vector<float> open_;        // water free of rock per lane, from the back of the submarine
    std::vector<float> hazardOpen_;  // water free of hazards per lane
    LayerMask hazards_ = 0;
    LayerMask pickups_ = 0;
    std::vector<Goal> goals_;
    std::vector<Vector2> laneStarts_;      // where each lane's ray starts
    std::vector<RaycastHit2D> laneHits_;
    std::vector<Collider2D*> found_;       // pickups in view
    bool shootHeld_ = false;
    bool dashHeld_ = false;
    bool wantShot_ = false;
    bool wantDash_ = false;
    std::int64_t shotAt_ = -1000;
    BossReader boss_;
    HazardReader hazardReader_;
};

}  // namespace dw
