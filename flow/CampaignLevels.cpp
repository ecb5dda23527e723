/*
 * Finds how many campaign levels exist by probing the content folder for numbered template files,
 * and keeps the answer for the last folder asked about.
 */
#include "flow/CampaignLevels.hpp"

#include <string>
#include <system_error>

#include "engine/core/World.hpp"
#include "engine/data/Project.hpp"
#include "flow/GlobalValue.hpp"

namespace dw {

int CampaignLevels::Count(const std::filesystem::path& contentDir) {
    int count = 0;
    std::error_code ignored;
    // With level_1 and level_2 there and level_3 missing, this stops at 2. The error_code overload
    // turns a failed lookup into "missing" instead of an exception.
    while (std::filesystem::is_regular_file(contentDir / "templates" / ("level_" + std::to_string(count + 1) + ".json"),
                                            ignored))
        ++count;
    return count;
}

int CampaignLevels::Count(const World& world) {
    if (!world.project) return GlobalValue::finishGameAtLevel;
    // The map asks for every button; the content does not change during a run.
    static std::filesystem::path counted;
    static int count = 0;
    if (counted != world.project->contentDir) {
        counted = world.project->contentDir;
        count = Count(counted);
    }
    return count;
}

}  // namespace dw
