#pragma once
#include <vector>

#include "engine/core/World.hpp"

namespace dw {

// Copies the campaign level being played into the scene.
class LevelManager : public Behaviour {
public:
    std::vector<Ref<GameObject>> Levels;  // level n is element n - 1

    static void Reflect(TypeBuilder<LevelManager>& t) { t.Field("Levels", &LevelManager::Levels); }

    // Copies level GlobalValue::levelPlaying at the origin; a level without a template is logged and skipped.
    void SpawnLevel();

    // How many campaign levels the content holds: the templates "level_1",
    // "level_2", ... that exist, counted until the first one missing (the
    // campaign scene lists the same). Without content, every level counts.
    static int LevelsInContent(const World& world);
};

}  // namespace dw
