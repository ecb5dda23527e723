#pragma once
#include "engine/core/World.hpp"

namespace dw {

class Selectable;

// A plain main menu: Play goes on with the campaign after the highest level
// completed, Tutorial opens the tutorial.
class QuickPlayMenu : public Behaviour {
public:
    int levelCount = 50;         // campaign levels that can be played; Play never goes past the last
    Ref<Selectable> firstFocus;  // where keyboard and gamepad focus starts

    static void Reflect(TypeBuilder<QuickPlayMenu>& t);

    void Start() override;

    // The level Play starts: the one after the highest completed, at most levelCount.
    int NextLevel() const;
    void PlayCampaign();
    void PlayTutorial();
};

}  // namespace dw
