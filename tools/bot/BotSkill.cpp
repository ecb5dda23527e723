/*
 * Overrides every default of the skill with a person-like setting and takes the seed from the
 * caller, so its draws can differ.
 */
#include "tools/bot/BotSkill.hpp"

namespace dw {

BotSkill BotSkill::Human(std::uint64_t seed) {
    BotSkill s;
    s.planEvery = 6;
    s.reactionFrames = 15;
    s.lookAhead = 8;
    s.lookAheadSpread = 1.5f;
    s.steeringError = 0.3f;
    s.commitment = 0.8f;
    s.hazardHorizon = 1.2f;
    s.bossHorizon = 1.3f;
    s.readsBossScript = false;
    s.rocketSpeedError = 0.25f;
    s.aimError = 0.4f;
    s.seed = seed;
    return s;
}

}  // namespace dw
