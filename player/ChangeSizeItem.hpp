#pragma once
#include "player/StatusItem.hpp"

namespace dw {

// Scales the submarine; a smaller one deals no dash damage.
class ChangeSizeItem : public StatusItem {
public:
    float newSize = 0.5f;  // uniform scale given to the submarine

    static void Reflect(TypeBuilder<ChangeSizeItem>& t);

protected:
    void Apply(Player& player) override;
};

}  // namespace dw
