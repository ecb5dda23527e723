#pragma once
#include <string>
#include <variant>

namespace dw {

// One stored value; monostate stands for a missing key.
using StoreValue = std::variant<std::monostate, int, float, std::string>;

}  // namespace dw
