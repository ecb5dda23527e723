/*
 * Level numbers start at 1 and the list at 0, so level 3 comes from element 2; the range test runs
 * before the element is read, so a bad number never indexes the list.
 */
#include "flow/LevelManager.hpp"

#include "engine/core/Log.hpp"
#include "flow/GlobalValue.hpp"

namespace dw {

DW_COMPONENT(LevelManager);

void LevelManager::SpawnLevel() {
    int level = GlobalValue::levelPlaying;
    if (level < 1 || level > static_cast<int>(Levels.size()) || !Levels[static_cast<std::size_t>(level - 1)]) {
        Log::Error("level " + std::to_string(level) + " has no level template (" + std::to_string(Levels.size()) +
                   " levels are set up): nothing copied");
        return;
    }
    world().Instantiate(*Levels[static_cast<std::size_t>(level - 1)], Vector3{0, 0, 0}, 0);
}

}  // namespace dw
