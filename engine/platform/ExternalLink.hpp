#pragma once
#include <string>
#include <string_view>

namespace dw {

// Opening a web address in the system's browser. Only http and https
// addresses with a host are opened, through SDL (which starts the browser
// directly, no shell); anything else is refused with a log line.
class ExternalLink {
public:
    // Why this address will not be opened; "" when it will.
    static std::string Refusal(std::string_view url);
    // True when the address was handed to the system.
    static bool Open(std::string_view url);
};

}  // namespace dw
