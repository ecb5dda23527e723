#pragma once
#include <vector>

#include "engine/core/Vector2.hpp"

namespace dw {

class BossCharge;
class BossGapWall;
class BossLaneSweep;
class Player;
class Submarine;
class World;

// What the bot reads of a boss fight, once per plan: where the boss's beam,
// the rockets in flight and the boss's own attacks (a charge, lanes that
// close, a wall with a gap) will be over the next seconds, so that a height
// can be judged by the way there as well as by the height itself, and the
// height from which a shot now would meet the boss; a shell that only a
// dash breaks it rams. It costs nothing outside a boss fight.
class BossReader {
public:
    // horizon: seconds ahead it follows the beam and the rockets; readsScript:
    // it knows the next lane of the boss's beam script before the beam shows.
    BossReader(World& world, float horizon, bool readsScript)
        : world_(world), horizon_(horizon), readsScript_(readsScript) {}

    // Reads the fight as it stands, taking the rockets' speed as
    // rocketSpeedGuess times what it is and the height its shot would meet
    // the boss at as aimError units off.
    void Read(const Player& player, float rocketSpeedGuess = 1, float aimError = 0);
    // What steering for height y is worth: the aim's pull, less what the
    // submarine would run into on its way there and while it stays.
    float Value(float y) const;
    // A shot fired now from the muzzle would meet the boss after its blink.
    bool ShotLinedUp() const { return linedUp_; }
    // A rocket will strike from ahead before the submarine can get out of its way.
    bool RamNow() const;
    // The boss's shell is up and a dash now would break it.
    bool DashAtShell() const { return dashAtShell_; }
    // Units from the camera centre at which the submarine fights: near
    // enough for its rockets to reach the boss, far enough to see volleys
    // come; near enough for a dash to reach a shell.
    float CruiseOffset(float usual) const;

private:
    // Something that hurts, seen from the submarine: its place relative to
    // the submarine's centre (x) and in the world (y), its speed likewise,
    // how near it may come on each axis, and when it is there.
    struct Threat {
        Vector2 at;
        Vector2 velocity;
        Vector2 reach;
        float from = 0;  // seconds from now
        float to = 0;
        bool withBoss = false;  // rides with the boss (the beam): its height is the boss's, offset by at.y
    };

    void ReadBoss(const Submarine& boss, const Player& player);
    void ReadBeam(const Submarine& boss);
    void ReadCharge(const Submarine& boss, const BossCharge& charge, Vector2 sub);
    void ReadSweep(const BossLaneSweep& sweep);
    void ReadWall(const BossGapWall& wall, Vector2 sub);
    // Aims for the shell's height and rams it once in reach.
    void ReadShell(const Submarine& boss, const Player& player);
    void ReadRockets(const Player& player, float speedGuess);
    // Seconds until the submarine, steering for height y, first meets the threat; negative when it never does.
    float MeetsAt(const Threat& threat, float y) const;
    // The boss's height after t seconds of patrol, turning at its top and bottom lanes.
    float BossHeightIn(float t) const;
    // Seconds until the boss's patrol next reaches height y.
    float SecondsToReach(float y) const;

    World& world_;
    float horizon_;
    bool readsScript_;
    float aimError_ = 0;
    const Submarine* boss_ = nullptr;
    std::vector<Threat> threats_;
    float fromY_ = 0;  // the submarine's height now
    float climb_ = 0;  // units per second it climbs or dives
    float hullHalfHeight_ = 0;
    float playerHalfLength_ = 0;
    float aimAt_ = 0;
    bool aiming_ = false;
    bool linedUp_ = false;
    bool shellUp_ = false;
    bool dashAtShell_ = false;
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
