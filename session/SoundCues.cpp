/*
 * Keeps the latest cues in a ring of kKept slots: the ninth cue raised overwrites the first.
 */
#include "session/SoundCues.hpp"

namespace dw {

std::array<SoundCues::Raised, SoundCues::kKept> SoundCues::recent_{};
std::uint32_t SoundCues::next_ = 0;

void SoundCues::Raise(SoundCue cue, Vector2 at, double time) {
    recent_[next_ % kKept] = Raised{cue, at, time};
    ++next_;
}

void SoundCues::Clear() {
    recent_ = {};
    next_ = 0;
}

}  // namespace dw
