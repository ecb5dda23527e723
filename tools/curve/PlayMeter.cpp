/*
 * Samples the play once a frame, after the other work of that frame, and adds what it sees to
 * public totals that are read once the run is over. EndFrame waits for the state to become
 * Playing, counts the pickups on that first frame, then measures each frame until the state
 * changes, when it notes the stars left and stops for good. Look fills in how crowded the view is,
 * and FightOrLasers covers dangers that Look may not find as colliders.
 */
#include "tools/curve/PlayMeter.hpp"

#include <algorithm>
#include <cmath>

#include "enemies/LaserController.hpp"
#include "engine/core/ScratchList.hpp"
#include "engine/core/World.hpp"
#include "engine/data/Project.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/render/Camera.hpp"
#include "flow/GameManager.hpp"
#include "player/BigStar.hpp"
#include "player/Coin.hpp"
#include "player/Player.hpp"
#include "player/RewardedBox.hpp"
#include "player/StatusItem.hpp"
#include "tools/bot/Hazards.hpp"

namespace dw {

// Without a project both masks stay 0, so no layer is picked out as rock or hazard.
PlayMeter::PlayMeter(World& world) : world_(world) {
    if (const Project* p = world.project) {
        rock_ = p->MaskOf({"Ground", "Obstacle"});
        hazards_ = p->MaskOf({"Enemy"});
    }
    found_.reserve(256);
}

void PlayMeter::CountPickups() {
    ScratchList<Coin*> coins;
    world_.FindObjectsOfType(*coins);
    ScratchList<BigStar*> stars;
    world_.FindObjectsOfType(*stars);
    ScratchList<StatusItem*> status;
    world_.FindObjectsOfType(*status);
    ScratchList<RewardedBox*> boxes;
    world_.FindObjectsOfType(*boxes);
    // The local list hides the member of the same name, hence this->.
    this->coins = static_cast<int>(coins->size() + stars->size());
    items = static_cast<int>(status->size() + boxes->size());
}

void PlayMeter::NoteMissedStars() {
    ScratchList<BigStar*> stars;
    world_.FindObjectsOfType(*stars);
    for (const BigStar* star : *stars) {
        // A star already marked destroyed can still be in the list and must not count as left
        // behind.
        if (!star->gameObject().destroyed()) missedStars.push_back(star->transform().position().x);
    }
}

bool PlayMeter::FightOrLasers() const {
    // Uses Instance without a test: EndFrame, the caller, has already returned if it is null.
    if (GameManager::Instance->session.boss) return true;
    ScratchList<LaserController*> fields;
    world_.FindObjectsOfType(*fields);
    return std::any_of(fields->begin(), fields->end(), [](const LaserController* f) { return f->IsWorking(); });
}

void PlayMeter::Look(float& cover, int& things) {
    cover = 0;
    things = 0;
    const Camera* camera = Camera::main(world_);
    if (!camera) return;
    const Rect view = camera->viewRect();
    // One column per whole unit of the view, at most as many as the array holds.
    const int width = std::min(static_cast<int>(columns_.size()), static_cast<int>(std::ceil(view.width)));
    std::fill(columns_.begin(), columns_.end(), false);
    Physics2D::OverlapBoxAll(world_, view.center(), view.size(), 0, rock_ | hazards_, QueryTriggers::Hit, found_);
    for (const Collider2D* c : found_) {
        const Bounds b = c->bounds();
        // The two kinds are sifted differently: something on a hazard layer counts unless Hazards
        // finds it harmless, while rock counts unless it is at least as wide as the view.
        if (InMask(hazards_, c->gameObject().layer) ? Hazards::Of(c->gameObject()) == Hazards::Kind::None
                                                    : b.size().x >= view.width) {
            continue;  // harmless, or the floor that runs under every screen
        }
        ++things;
        // With the view starting at x 100, a collider from 103.5 to 106.2 fills columns 3 to 6.
        // The limits keep one that sticks out of the view inside the array, and overlapping
        // colliders fill a column just once.
        const int from = std::max(0, static_cast<int>(b.min().x - view.x));
        const int to = std::min(width - 1, static_cast<int>(b.max().x - view.x));
        for (int i = from; i <= to; ++i) columns_[static_cast<std::size_t>(i)] = true;
    }
    cover = width > 0 ? static_cast<float>(std::count(columns_.begin(), columns_.begin() + width, true)) / width : 0;
}

void PlayMeter::EndFrame() {
    GameManager* game = GameManager::Instance;
    const Player* player = game ? game->session.player.get() : nullptr;
    if (!player || ended_) return;
    if (game->session.state != GameState::Playing) {
        if (started_) {
            // Set once and not cleared, so later frames leave the totals as they stood at the end
            // of the play.
            ended_ = true;
            lostToEdge = player->isDead && player->currentHealth > 0;
            NoteMissedStars();
        }
        return;
    }
    if (!started_) {
        started_ = true;
        // Taken before the comparison below, so the first frame can't count as a hit.
        lastHealth_ = player->currentHealth;
        CountPickups();
    }
    // Compares whole frames: several blows within one frame count as one hit. The health is stored
    // again either way, so after healing the next fall is measured from the higher value.
    if (player->currentHealth < lastHealth_) ++hits;
    lastHealth_ = player->currentHealth;
    boss = boss || game->session.boss;
    const double dt = world_.time.deltaTime();
    playSeconds += dt;
    float cover = 0;
    int things = 0;
    Look(cover, things);
    // Weighted by the frame's length, so dividing by playSeconds later gives a mean over time:
    // half the width filled for 10 s adds 5.
    coverSeconds += cover * dt;
    thingSeconds += things * dt;
    if (things > 0 || FightOrLasers()) {
        quiet_ = 0;
    } else {
        quiet_ += dt;
        longestQuiet = std::max(longestQuiet, quiet_);
    }
}

}  // namespace dw
