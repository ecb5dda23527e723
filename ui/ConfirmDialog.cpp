/*
 * Holds one pending action between Ask and the player's answer. Ask stores it and shows the panel;
 * Confirm runs it, and Cancel drops it. Whether a question is open is read from the panel's active
 * state, not from a flag.
 */
#include "ui/ConfirmDialog.hpp"

#include "audio/SoundManager.hpp"
#include "engine/ui/Text.hpp"

namespace dw {

DW_COMPONENT(ConfirmDialog);

void ConfirmDialog::Reflect(TypeBuilder<ConfirmDialog>& t) {
    t.Field("panel", &ConfirmDialog::panel)
        .Field("message", &ConfirmDialog::message)
        .Field("confirmLabel", &ConfirmDialog::confirmLabel)
        .Method("Confirm", &ConfirmDialog::Confirm)
        .Method("Cancel", &ConfirmDialog::Cancel);
}

void ConfirmDialog::Awake() {
    if (panel) panel->SetActive(false);
}

bool ConfirmDialog::open() const { return panel && panel->activeSelf(); }

void ConfirmDialog::Ask(const std::string& question, const std::string& confirmText, std::function<void()> onConfirm) {
    onConfirm_ = std::move(onConfirm);
    if (message) message->text = question;
    if (confirmLabel) {
        // The label's own key ("OK") would read over the answer each question names.
        confirmLabel->key.clear();
        confirmLabel->text = confirmText;
    }
    if (!panel) return;
    // Switching an open panel off and on enables it afresh, so a replacing question opens like a
    // new one.
    if (panel->activeSelf()) panel->SetActive(false);
    panel->SetActive(true);
}

void ConfirmDialog::Confirm() {
    SoundManager::Click();
    // The action is taken out and the panel closed before it runs, so an action that calls Ask
    // again keeps its new question.
    std::function<void()> action = std::move(onConfirm_);
    onConfirm_ = nullptr;
    if (panel) panel->SetActive(false);
    if (action) action();
}

void ConfirmDialog::Cancel() {
    SoundManager::Click();
    onConfirm_ = nullptr;
    if (panel) panel->SetActive(false);
}

}  // namespace dw
