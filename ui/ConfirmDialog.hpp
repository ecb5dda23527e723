#pragma once
#include <functional>
#include <string>

#include "engine/core/World.hpp"

namespace dw {

class Text;

// One question with two answers, for actions that cannot be undone
// (deleting progress, quitting). It sits on an object that stays active;
// its panel shows while a question is open. The panel's PanelBack puts the
// focus on Cancel and answers Back with it.
class ConfirmDialog : public Behaviour {
public:
    Ref<GameObject> panel;       // the dialog itself, hidden while no question is open
    Ref<Text> message;           // the question
    Ref<Text> confirmLabel;      // the label of the confirming button

    static void Reflect(TypeBuilder<ConfirmDialog>& t);

    void Awake() override;

    // Opens the dialog; onConfirm runs if the player confirms. A question
    // still open is replaced.
    void Ask(const std::string& question, const std::string& confirmText, std::function<void()> onConfirm);
    bool open() const;

    // The buttons: both close the dialog with the click sound; Confirm then runs the action.
    void Confirm();
    void Cancel();

private:
    std::function<void()> onConfirm_;
};

}  // namespace dw
