#pragma once
#include "engine/audio/AudioClip.hpp"
#include "engine/core/World.hpp"

namespace dw {

class Text;

// The endless result panel: each time it shows, it shows the run's and
// the best distance, keeps the better one and credits the run's coins (here
// called stars) from 100 metres on. A run that beats the best stored before
// it shows the "new best" badge, which pops in. A run that went on after a
// continue shows it again at its next end, crediting only what it added.
class FailEndlessUI : public Behaviour {
public:
    Ref<Text> bestScore;
    Ref<Text> currentScore;
    Ref<Text> stars;
    Ref<GameObject> newBest;     // shown only when the run beats the stored best
    AudioClip soundNewBest;
    float popSeconds = 0.45f;    // real seconds the badge takes to settle from its larger size
    float popScale = 1.8f;       // its size at first, against its own

    static void Reflect(TypeBuilder<FailEndlessUI>& t);

    void OnEnable() override;
    void Update() override;

private:
    float popped_ = -1;      // real seconds since the badge showed; below 0 while it does not
    int bestBefore_ = -1;    // the best distance before this run; below 0 until the panel first showed
    int coinsCredited_ = 0;  // of this run's coins, those an earlier end credited
};

}  // namespace dw
