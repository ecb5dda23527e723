#pragma once
#include <string>
#include <vector>

namespace dw {

// The languages the player's system asks for, most wanted first: on the
// desktop LANGUAGE's list, then LC_ALL, LC_MESSAGES and LANG. Unset and empty variables are left out.
class SystemLocale {
public:
    static std::vector<std::string> Preferred();
};

}  // namespace dw
