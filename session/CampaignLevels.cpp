/*
 * Finds the length of the campaign by probing the content folder for numbered level templates, and
 * words a message when the numbering has a hole. Both path-based scans read the disk on each call.
 * The world overload runs them together and keeps the count in function statics shared by every
 * world, so the disk is read again only when the content folder differs from the last one asked
 * about.
 */
#include "session/CampaignLevels.hpp"

#include <algorithm>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/data/Project.hpp"
#include "session/GlobalValue.hpp"

namespace dw {

int CampaignLevels::Count(const std::filesystem::path& contentDir) {
    int count = 0;
    std::error_code ignored;
    while (std::filesystem::is_regular_file(contentDir / "templates" / ("level_" + std::to_string(count + 1) + ".json"),
                                            ignored))
        ++count;
    return count;
}

std::string CampaignLevels::Gap(const std::filesystem::path& contentDir) {
    const int count = Count(contentDir);
    int last = count;
    std::error_code error;
    for (auto it = std::filesystem::directory_iterator(contentDir / "templates", error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        const std::string name = it->path().filename().string();
        constexpr std::string_view kPrefix = "level_", kSuffix = ".json";
        if (!name.starts_with(kPrefix) || !name.ends_with(kSuffix)) continue;
        const std::string number = name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
        // Six digits at most keeps std::stoi within an int, and the digit check keeps it from
        // throwing on a name such as level_boss.json.
        if (number.empty() || number.size() > 6 || number.find_first_not_of("0123456789") != std::string::npos) continue;
        last = std::max(last, std::stoi(number));
    }
    // With levels 1, 2 and 4 on disk, count is 2 and last is 4, so the text names level_3.json as
    // missing.
    if (last == count) return {};
    return "templates/level_" + std::to_string(count + 1) + ".json is missing or not a file, so the campaign ends at level " +
           std::to_string(count) + " though there are level files up to level_" + std::to_string(last) + ".json";
}

int CampaignLevels::Count(const World& world) {
    if (!world.project) return GlobalValue::finishGameAtLevel;
    // The map asks for every button; the content does not change during a run.
    static std::filesystem::path counted;
    static int count = 0;
    if (counted != world.project->contentDir) {
        counted = world.project->contentDir;
        count = Count(counted);
        if (std::string gap = Gap(counted); !gap.empty()) Log::Warning(gap);
    }
    return count;
}

}  // namespace dw
