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
};

}  // namespace dw
