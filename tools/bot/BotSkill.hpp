#pragma once
#include <cstdint>

namespace dw {

// How well the bot plays. The defaults are its sharp self: it looks again
// every twelfth of a second, acts on what it saw at once, steers exactly for
// the height it chose and follows moving hazards, rockets and the boss's
// script far ahead. Human() plays as a person does: later, less far ahead,
// a little off its mark, and reading rockets and the beam only as they show.
struct BotSkill {
    int planEvery = 5;             // frames between two looks ahead
    int reactionFrames = 0;        // frames from a look to acting on it
    float lookAhead = 9;           // world units scanned ahead of the submarine
    float lookAheadSpread = 0;     // units the look-ahead may differ by, either way, from one look to the next
    float steeringError = 0;       // units off the chosen height it may steer for, drawn at each look
    float commitment = 0;          // units of open water it gives up to keep to the height it chose last
    float hazardHorizon = 2.5f;    // seconds ahead it follows moving and timed hazards
    float bossHorizon = 1.6f;      // seconds ahead it follows the beam and the rockets of a fight
    bool readsBossScript = true;   // knows the lane of the boss's next beam before the beam shows
    float rocketSpeedError = 0;    // share by which its guess of a rocket's speed may be off, drawn at each look
    float aimError = 0;            // units by which its guess of where a shot meets the boss may be off, drawn at each look
    std::uint64_t seed = 1;        // its own random draws, apart from the game's

    // A person's hands and eyes: a quarter of a second to react, two seconds
    // or so of water ahead, a few tenths of a unit off the mark, rockets and
    // the beam judged by eye.
    static BotSkill Human(std::uint64_t seed);
};

}  // namespace dw
