#include "flow/CampaignLevels.hpp"

#include <string>
#include <system_error>

namespace dw {

int CampaignLevels::Count(const std::filesystem::path& contentDir) {
    int count = 0;
    std::error_code ignored;
    while (std::filesystem::is_regular_file(contentDir / "templates" / ("level_" + std::to_string(count + 1) + ".json"),
                                            ignored))
        ++count;
    return count;
}

}  // namespace dw
