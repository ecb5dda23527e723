#pragma once
#include <string>

namespace dw::test {

// 100 x 100 pixels: one unit at the default 100 pixels per unit.
inline const std::string kWhiteSquare =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100"><rect width="100" height="100" fill="#ffffff"/></svg>)";

// Left half red, right half blue: shows mirroring and turning.
inline const std::string kRedBlueHalves = R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">
  <rect x="0" y="0" width="50" height="100" fill="#ff0000"/><rect x="50" y="0" width="50" height="100" fill="#0000ff"/></svg>)";

}  // namespace dw::test
