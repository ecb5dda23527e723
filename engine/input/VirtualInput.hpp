#pragma once
#include <string_view>

namespace dw {

// Static access to the on-screen controls' axes and buttons (the virtual
// input package) of the running world; the game adds them to Input's.
class VirtualInput {
public:
    static float GetAxis(std::string_view name);
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
};

}  // namespace dw
