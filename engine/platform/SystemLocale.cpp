/*
 * Collects locale names from the environment in order of preference, unchanged and with duplicates
 * kept.
 */
#include "engine/platform/SystemLocale.hpp"

#include <cstdlib>
#include <algorithm>
#include <string_view>

namespace dw {

std::vector<std::string> SystemLocale::Preferred() {
    std::vector<std::string> names;
    if (const char* list = std::getenv("LANGUAGE")) {
        std::string_view rest = list;
        while (!rest.empty()) {
            std::string_view one = rest.substr(0, rest.find(':'));
            if (!one.empty()) names.emplace_back(one);
            // Skips the entry and its colon; min covers the last entry, which has none: "de:en"
            // drops 3, then 2.
            rest.remove_prefix(std::min(rest.size(), one.size() + 1));
        }
    }
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(variable); value && *value) names.emplace_back(value);
    return names;
}

}  // namespace dw
