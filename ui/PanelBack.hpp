#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/World.hpp"

namespace dw {

class Button;
class Selectable;

// A menu panel as keyboard and gamepad players use it. While it is the top
// open panel (the one opened last), focus stays among its own elements,
// Escape or the pad's B presses its back button, and a direction or confirm
// press with nothing focused focuses its first element. It takes focus when
// it opens and hands it back to where it was when it closes.
class PanelBack : public Behaviour {
public:
    Ref<Button> backButton;      // pressed by Escape or B; none: Back does nothing here
    Ref<Selectable> firstFocus;  // focused when it opens; none: its first button
    // Real seconds after it opens before it takes the focus or answers Back: a panel that comes up
    // on its own at the end of a play must not take the pad's A or B pressed to shoot or dash.
    float settleSeconds = 0;

    static void Reflect(TypeBuilder<PanelBack>& t);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Hides the panel (for its back button), with the click sound.
    void Close();
    // Focuses firstFocus, or else the first usable button in the panel.
    void FocusFirst() const;

    // The open panel opened last in this world, or null.
    static PanelBack* Top(const World& world);

private:
    bool NavigationPressed() const;
    // Every open panel of every world, in no order: each asks for the top one every frame.
    static std::vector<PanelBack*>& Open();

    std::uint64_t openedAt_ = 0;
    double openedTime_ = 0;  // unscaled seconds
    Ref<Selectable> before_;  // what had focus when it opened
    bool focusPending_ = false;
    static inline std::uint64_t opened_ = 0;
};

}  // namespace dw
