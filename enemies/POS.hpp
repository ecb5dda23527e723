#pragma once
#include <string>
#include <vector>

namespace dw {

// A lane of the boss fight. The boss patrols between Up and Down; lane
// rockets sweep to a point of a lane near the camera.
enum class POS { Up = 0, Middle = 1, Down = 2 };

// The lane names as scene data writes them.
inline std::vector<std::string> POSNames() { return {"Up", "Middle", "Down"}; }

}  // namespace dw
