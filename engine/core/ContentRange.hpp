#pragma once
#include <string>
#include <string_view>

namespace dw {

// The check a behaviour's CheckLoaded makes of a number the content gives it where it feeds a count or a
// curve: a value that would overflow a balance or blow up a formula is a content error, named by field.
class ContentRange {
public:
    // Empty when value lies in low..high; otherwise "<field>: expected <low> to <high>, got <value>".
    static std::string Outside(std::string_view field, double value, double low, double high);
};

}  // namespace dw
