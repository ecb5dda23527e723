/*
 * Finds the template of the level being played and copies it into the scene. CheckLoaded and
 * SpawnLevel share PlayedLevel, so both fail for the same reasons: one reports the reason, the
 * other logs it.
 */
#include "session/LevelManager.hpp"

#include "engine/core/Log.hpp"
#include "engine/data/ContentError.hpp"
#include "session/GlobalValue.hpp"

namespace dw {

DW_COMPONENT(LevelManager);

GameObject* LevelManager::PlayedLevel(std::string& problem) const {
    const int level = GlobalValue::levelPlaying;
    // The range is tested before the element is touched: with 50 levels, 50 uses element 49, while
    // 0 and 51 stop here.
    if (level < 1 || level > static_cast<int>(Levels.size()) || !Levels[static_cast<std::size_t>(level - 1)]) {
        problem = "level " + std::to_string(level) + " has no level template (" + std::to_string(Levels.size()) +
                  " levels are set up)";
        return nullptr;
    }
    try {
        return &Levels[static_cast<std::size_t>(level - 1)].Load(world());
    } catch (const ContentError& e) {
        problem = "level " + std::to_string(level) + ": " + e.what();
        return nullptr;
    }
}

std::string LevelManager::CheckLoaded() const {
    std::string problem;
    PlayedLevel(problem);
    return problem;
}

void LevelManager::SpawnLevel() {
    std::string problem;
    GameObject* level = PlayedLevel(problem);
    if (!level) {
        Log::Error(problem + ": nothing copied");
        return;
    }
    world().Instantiate(*level, Vector3{0, 0, 0}, 0);
}

}  // namespace dw
