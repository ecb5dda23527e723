#pragma once
#include <vector>

#include "engine/core/World.hpp"
#include "engine/render/Sprite.hpp"

namespace dw {

class Text;

// The achievements panel: one row per achievement of the content, in two columns, each with its badge
// (a star once earned, a lock before), its title and its goal, so a locked one says what it asks; and
// how many of them are earned. Rows are copies of the row shown in the scene, made when the panel opens.
class AchievementsPanel : public Behaviour {
public:
    Ref<GameObject> row;     // the row copied for each achievement (its children "Badge", "Title", "Goal")
    Ref<Text> count;         // "7 of 21 earned"
    Sprite earnedBadge;
    Sprite lockedBadge;
    int rowsPerColumn = 11;
    float rowStep = 46;      // design pixels from one row to the next
    float columnStep = 520;  // design pixels from the first column to the second

    static void Reflect(TypeBuilder<AchievementsPanel>& t);

    void OnEnable() override;

private:
    void Fill(GameObject& copy, int index);
    std::vector<Ref<GameObject>> rows_;
};

}  // namespace dw
