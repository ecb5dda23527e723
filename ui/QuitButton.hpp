#pragma once
#include <vector>

#include "engine/core/World.hpp"

namespace dw {

// The menu's Quit: hidden where the game cannot quit itself (a browser page,
// which the player closes instead), its row's other buttons moved along to
// close the gap.
class QuitButton : public Behaviour {
public:
    static void Reflect(TypeBuilder<QuitButton>& t) {
        t.Field("closeUp", &QuitButton::closeUp).Field("shift", &QuitButton::shift);
    }

    std::vector<Ref<GameObject>> closeUp;  // the row's other buttons
    float shift = 0;                       // how far each moves along x when Quit is hidden, in design pixels

    void Awake() override;
};

}  // namespace dw
