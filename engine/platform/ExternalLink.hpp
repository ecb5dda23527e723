#pragma once
#include <string>
#include <string_view>

namespace dw {

// Opening a web address in the system's browser, or an app's page in the
// desktop's software centre. Only http and https addresses with a host and
// store addresses naming an app id (appstream://org.example.App) are
// opened, through SDL (which starts the handler directly, no shell);
// anything else is refused with a log line.
class ExternalLink {
public:
    static constexpr std::string_view kStoreScheme = "appstream://";

    // Why this address will not be opened; "" when it will.
    static std::string Refusal(std::string_view url);
    // True when the address was handed to the system.
    static bool Open(std::string_view url);
};

}  // namespace dw
