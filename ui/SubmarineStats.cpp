/*
 * Reads a submarine template's Player and Rocket once at start and turns four of their values into
 * bar fills, so later changes to the template do not reach the bars.
 */
#include "ui/SubmarineStats.hpp"

#include <algorithm>

#include "engine/ui/Image.hpp"
#include "player/Player.hpp"
#include "player/Rocket.hpp"

namespace dw {

DW_COMPONENT(SubmarineStats);

namespace {

// Clamps the share, so 3 against a top of 4 fills 0.75 and 5 fills the whole bar. A top of 0 or
// less empties the bar instead of dividing by it.
void Fill(Image* bar, float value, float top) {
    if (bar) bar->fillAmount = top > 0 ? std::clamp(value / top, 0.0f, 1.0f) : 0.0f;
}

}  // namespace

void SubmarineStats::Reflect(TypeBuilder<SubmarineStats>& t) {
    t.Field("submarine", &SubmarineStats::submarine)
        .Field("speedBar", &SubmarineStats::speedBar)
        .Field("healthBar", &SubmarineStats::healthBar)
        .Field("energyBar", &SubmarineStats::energyBar)
        .Field("rocketBar", &SubmarineStats::rocketBar)
        .Field("topSpeed", &SubmarineStats::topSpeed)
        .Field("topHealth", &SubmarineStats::topHealth)
        .Field("topEnergy", &SubmarineStats::topEnergy)
        .Field("topRocket", &SubmarineStats::topRocket);
}

void SubmarineStats::Start() {
    const Player* player = submarine ? submarine->GetComponent<Player>() : nullptr;
    // Without a Player the bars keep the fill they already had.
    if (!player) return;
    Fill(speedBar.get(), player->moveSpeed, topSpeed);
    Fill(healthBar.get(), player->maxHealth, topHealth);
    Fill(energyBar.get(), player->doggePowerBar, topEnergy);
    // A submarine with no rocket gets an empty rocket bar.
    const Rocket* rocket = player->bullet.get();
    Fill(rocketBar.get(), rocket ? static_cast<float>(rocket->damageToGive) : 0.0f, topRocket);
}

}  // namespace dw
