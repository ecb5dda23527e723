#pragma once
#include <filesystem>
#include <string>

namespace dw {

class World;

// The campaign's levels as the content has them: the level templates
// templates/level_1.json, level_2.json, ... from 1 up to the first one missing.
class CampaignLevels {
public:
    // How many levels the campaign in this content folder has (0 when none).
    static int Count(const std::filesystem::path& contentDir);
    // When level files lie beyond the first one missing (which cuts the campaign short), what is wrong; else empty.
    static std::string Gap(const std::filesystem::path& contentDir);
    // The same for the content the world was loaded from, counted once per
    // folder (a gap is logged then); a world built in code, without content, has every map level.
    static int Count(const World& world);
};

}  // namespace dw
