#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dw {

// What the game says about an ad it asks for: extra key-value pairs for the
// network ("npa" = "1": non-personalised ads only).
class AdRequest {
public:
    // Adds or replaces one extra.
    AdRequest& AddExtra(std::string_view key, std::string_view value);
    // The extra's value; "" when it was not given.
    std::string Extra(std::string_view key) const;
    const std::vector<std::pair<std::string, std::string>>& extras() const { return extras_; }
    // "npa=1" (pairs joined by spaces) or "no extras": for log lines.
    std::string Describe() const;

private:
    std::vector<std::pair<std::string, std::string>> extras_;
};

}  // namespace dw
