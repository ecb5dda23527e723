#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "engine/ui/Selectable.hpp"

namespace dw {

class InputSystem;

// An on-screen button for touch or mouse that holds a virtual input button
// ("Shoot", "Dash") down while pressed. Several fingers may hold it; a
// finger that slides off it lets go, as lifting it would.
class OnScreenButton : public Selectable {
public:
    std::string buttonName = "Shoot";

    static void Reflect(TypeBuilder<OnScreenButton>& t);

    void OnEnable() override;
    void OnDisable() override;
    bool navigable() const override { return false; }
    bool playControl() const override { return true; }

    void OnPointerDown(const PointerEvent& e, const Rect& rect) override;
    void OnPointerDrag(const PointerEvent& e, const Rect& rect) override;
    void OnPointerUp(const PointerEvent& e, const Rect& rect, bool inside) override;

    bool held() const;

private:
    static constexpr std::int64_t kFree = INT64_MIN;
    // Lets go for this pointer, if it holds the button.
    void Release(std::int64_t pointer);

    InputSystem* input_ = nullptr;
    std::array<std::int64_t, 4> holders_{kFree, kFree, kFree, kFree};  // pointers pressing it; more are ignored
};

}  // namespace dw
