/*
 * Copies the player's dash energy to the button every frame. With no session or player, Update
 * leaves the images as they were.
 */
#include "ui/DashEnergy.hpp"

#include <algorithm>

#include "engine/ui/Image.hpp"
#include "player/Player.hpp"
#include "session/PlaySession.hpp"

namespace dw {

DW_COMPONENT(DashEnergy);

void DashEnergy::Reflect(TypeBuilder<DashEnergy>& t) {
    t.Field("gauge", &DashEnergy::gauge)
        .Field("button", &DashEnergy::button)
        .Field("icon", &DashEnergy::icon)
        .Field("fullEnergy", &DashEnergy::fullEnergy)
        .Field("dimmed", &DashEnergy::dimmed);
}

void DashEnergy::Update() {
    const PlaySession* play = PlaySession::Current;
    const Player* player = play ? play->player.get() : nullptr;
    if (!player) return;
    // Unlimited dashing counts as a full gauge, whatever the bar holds.
    const float energy = player->unlimitedDogge ? fullEnergy : player->doggePowerBar;
    // An energy of 25 out of 100 fills a quarter. A fullEnergy of 0 or less shows empty instead of
    // dividing by it.
    if (Image* g = gauge.get()) g->fillAmount = fullEnergy > 0 ? std::clamp(energy / fullEnergy, 0.0f, 1.0f) : 0.0f;
    const Color tint = energy < Player::kMinDashEnergy ? dimmed : Color{1, 1, 1, 1};
    for (Image* image : {button.get(), icon.get()}) {
        if (image) image->color = tint;
    }
}

}  // namespace dw
