#pragma once
#include <vector>

#include "engine/core/Vector2.hpp"

namespace dw {

class Player;
class Submarine;
class World;

// What the bot reads of a boss fight, once per plan: the heights at which
// the boss's beam and the rockets in flight will cross the submarine's
// line soon, and the height from which a shot now would meet the boss.
// It costs nothing outside a boss fight.
class BossReader {
public:
    explicit BossReader(World& world) : world_(world) {}

    // Reads the fight as it stands.
    void Read(const Player& player);
    // A boss has started its fight and lives.
    bool Fighting() const { return boss_ != nullptr; }
    // What steering for height y is worth: the aim's pull less the danger there.
    float Value(float y) const;
    // A shot fired now from the muzzle would meet the boss after its blink.
    bool ShotLinedUp() const { return linedUp_; }
    // Units from the camera centre at which the submarine fights: near
    // enough for its rockets to reach the boss, far enough to see volleys come.
    float CruiseOffset(float usual) const;

private:
    struct Band {
        float low;
        float high;
        float weight;
    };

    void ReadBoss(const Submarine& boss, const Player& player);
    void ReadBeam(const Submarine& boss);
    void ReadRockets(const Player& player);
    void AddCrossing(Vector2 at, Vector2 velocity, const Player& player, float halfHeight);
    // The boss's height after t seconds of patrol, turning at its top and bottom lanes.
    float BossHeightIn(float t) const;
    // Seconds until the boss's patrol next reaches height y.
    float SecondsToReach(float y) const;

    World& world_;
    const Submarine* boss_ = nullptr;
    std::vector<Band> bands_;
    float aimAt_ = 0;
    bool aiming_ = false;
    bool linedUp_ = false;
    float lastHealth_ = 0;
    double hitTime_ = -1e9;  // game seconds of the boss's last hit: its blink runs from there
    // The patrol as read this plan.
    float bossY_ = 0;
    float bossUp_ = 0;
    float bossDown_ = 0;
    float bossSpeed_ = 0;
    bool bossRising_ = false;
};

}  // namespace dw
