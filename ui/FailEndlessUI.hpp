#pragma once
#include "engine/audio/AudioClip.hpp"
#include "engine/core/World.hpp"

namespace dw {

class Text;

// The endless result panel: when it first shows, it shows the run's and
// the best distance, keeps the better one and credits the run's coins (here
// called stars) from 100 metres on. A run that beats the stored best shows
// the "new best" badge, which pops in.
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

    void Start() override;
    void Update() override;

private:
    float popped_ = -1;  // real seconds since the badge showed; below 0 while it does not
};

}  // namespace dw
