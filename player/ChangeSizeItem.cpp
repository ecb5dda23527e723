/*
 * Overrides StatusItem's Apply to pass newSize to the player's SetSize, and adds that field to the
 * ones inherited from StatusItem.
 */
#include "player/ChangeSizeItem.hpp"

#include "player/Player.hpp"

namespace dw {

DW_COMPONENT(ChangeSizeItem);

void ChangeSizeItem::Reflect(TypeBuilder<ChangeSizeItem>& t) {
    t.Inherit<StatusItem>().Field("newSize", &ChangeSizeItem::newSize);
}

void ChangeSizeItem::Apply(Player& player) { player.SetSize(newSize); }

}  // namespace dw
