#pragma once
#include <string>
#include <vector>

#include "engine/core/World.hpp"
#include "engine/data/TemplateRef.hpp"

namespace dw {

// Copies the campaign level being played into the scene. Only that level's
// template is built: the campaign scene lists every level, by name.
class LevelManager : public Behaviour {
public:
    std::vector<TemplateRef> Levels;  // level n is element n - 1

    static void Reflect(TypeBuilder<LevelManager>& t) { t.Field("Levels", &LevelManager::Levels); }

    // Builds the template of level GlobalValue::levelPlaying while the scene
    // loads: a level that is not in the list, or whose file is missing or
    // broken, stops the load (and the scene before it stays).
    std::string CheckLoaded() const override;
    // Copies level GlobalValue::levelPlaying at the origin; a level without a template is logged and skipped.
    void SpawnLevel();

private:
    // The played level's template, or nullptr and what is wrong.
    GameObject* PlayedLevel(std::string& problem) const;
};

}  // namespace dw
