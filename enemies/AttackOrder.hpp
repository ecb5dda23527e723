#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/core/TypeInfo.hpp"
#include "enemies/BossAttackSquence.hpp"
#include "player/Rocket.hpp"

namespace dw {

// What the boss does at a scripted lane: its beam, rocket volleys, or one of
// the attacks a boss's own component makes (a BossAttack of that kind).
enum class AttackType { Rocket = 0, Laser = 1, Mines = 2, Charge = 3, Sweep = 4, Shield = 5, Wall = 6 };

// The attack kinds as scene data writes them.
inline std::vector<std::string> AttackTypeNames() { return {"Rocket", "Laser", "Mines", "Charge", "Sweep", "Shield", "Wall"}; }
// Rockets per volley: the value times 2 plus 1.
enum class RocketSpread { One = 0, Three = 1, Five = 2 };

// One of the boss's attack orders: a cyclic lane script and the kind of
// strike made at its lanes, current for attackTime seconds once chosen.
struct AttackOrder {
    float attackTime = 10;                       // seconds the order stays current
    AttackType attackType = AttackType::Rocket;  // beam, rocket volleys or the boss's own attack
    std::vector<BossAttackSquence> AttackPosition;  // the lane script, walked cyclically
    Ref<dw::Rocket> Rocket;                      // template copied for every rocket; unset: volleys fire nothing
    int rocketNumber = 1;                        // volleys per rocket strike (mines per strike for Mines)
    float rocketFireRate = 0.2f;                 // seconds waited after each volley
    RocketSpread rocketSpread = RocketSpread::One;
    int spreadRocket = 1;                        // rockets per volley, rewritten from rocketSpread when chosen
    bool useRadar = false;                       // handed to every rocket: homing
    bool canGoBack = true;                       // handed to every rocket: return to the boss

    static void Reflect(RecordBuilder<AttackOrder>& r) {
        r.Field("attackTime", &AttackOrder::attackTime)
            .Field("attackType", &AttackOrder::attackType, AttackTypeNames())
            .Field("AttackPosition", &AttackOrder::AttackPosition)
            .Field("Rocket", &AttackOrder::Rocket)
            .Field("rocketNumber", &AttackOrder::rocketNumber)
            .Field("rocketFireRate", &AttackOrder::rocketFireRate)
            .Field("rocketSpread", &AttackOrder::rocketSpread, {"One", "Three", "Five"})
            .Field("spreadRocket", &AttackOrder::spreadRocket)
            .Field("useRadar", &AttackOrder::useRadar)
            .Field("canGoBack", &AttackOrder::canGoBack);
    }
};

}  // namespace dw
