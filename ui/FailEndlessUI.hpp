#pragma once
#include "engine/core/World.hpp"

namespace dw {

class Text;

// The endless result panel: when it first shows, it shows the run's and
// the best distance, keeps the better one and credits the run's coins (here
// called stars) from 100 metres on.
class FailEndlessUI : public Behaviour {
public:
    Ref<Text> bestScore;
    Ref<Text> currentScore;
    Ref<Text> stars;

    static void Reflect(TypeBuilder<FailEndlessUI>& t);

    void Start() override;
};

}  // namespace dw
