#pragma once
#include <array>
#include <cstdint>

#include "engine/core/Vector2.hpp"

namespace dw {

// What the warning sounds say, for players who cannot hear them.
enum class SoundCue { Warning, LaserCharge, BossAttack };

// The warning sounds raised lately (one documented single instance): a
// hazard that plays one raises its cue here too, with where it is, and the
// heads-up display shows a marker for each at the screen's edge
// (SoundCueMarkers) while the player asked for sound cues to be shown.
class SoundCues {
public:
    static constexpr int kKept = 8;
    struct Raised {
        SoundCue cue = SoundCue::Warning;
        Vector2 at;                 // world units
        double time = -1;           // game seconds (the world's clock) when raised; < 0: never
    };

    static void Raise(SoundCue cue, Vector2 at, double time);
    // The last kKept cues raised, in no order.
    static const std::array<Raised, kKept>& Recent() { return recent_; }
    static void Clear();

private:
    static std::array<Raised, kKept> recent_;
    static std::uint32_t next_;
};

}  // namespace dw
