#pragma once
#include <filesystem>

namespace dw {

class World;

// The campaign's levels as the content has them: the level templates
// templates/level_1.json, level_2.json, ... from 1 up to the first one missing.
class CampaignLevels {
public:
    // How many levels the campaign in this content folder has (0 when none).
    static int Count(const std::filesystem::path& contentDir);
    // The same for the content the world was loaded from, counted once per
    // folder; a world built in code, without content, has every map level.
    static int Count(const World& world);
};

}  // namespace dw
