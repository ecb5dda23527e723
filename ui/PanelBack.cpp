/*
 * Open panels register in one shared list, and the one opened last in a world is its top panel,
 * the only one that acts in Update. Opening a panel remembers the focus and confines it to the
 * panel; closing hands scope and focus back. Each frame the top panel first waits out its settling
 * time, then sets its first focus, then answers Back, and last restores a lost focus.
 */
#include "ui/PanelBack.hpp"

#include "audio/SoundManager.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/UISystem.hpp"
#include "ui/PanelFocus.hpp"

namespace dw {

DW_COMPONENT(PanelBack);

void PanelBack::Reflect(TypeBuilder<PanelBack>& t) {
    t.Field("backButton", &PanelBack::backButton)
        .Field("firstFocus", &PanelBack::firstFocus)
        .Field("settleSeconds", &PanelBack::settleSeconds)
        .Method("Close", &PanelBack::Close);
}

std::vector<PanelBack*>& PanelBack::Open() {
    static std::vector<PanelBack*> open;
    return open;
}

PanelBack* PanelBack::Top(const World& world) {
    // A panel is open from its OnEnable to its OnDisable, which also comes before it is removed.
    PanelBack* top = nullptr;
    for (PanelBack* p : Open()) {
        // The list spans all worlds, so panels of another world are passed over. The order of
        // opening decides, not the place in the hierarchy.
        if (&p->world() == &world && (!top || p->openedAt_ > top->openedAt_)) top = p;
    }
    return top;
}

void PanelBack::FocusFirst() const {
    UISystem* ui = world().GetSystem<UISystem>();
    if (!ui) return;
    if (Selectable* first = firstFocus.get(); first && first->isActiveAndEnabled()) {
        ui->SetFocus(first);
        return;
    }
    PanelFocus::FirstButton(&gameObject());
}

void PanelBack::OnEnable() {
    openedAt_ = ++opened_;
    openedTime_ = time().unscaledTime();
    Open().push_back(this);
    UISystem* ui = world().GetSystem<UISystem>();
    if (!ui) return;
    // The old focus is read before the scope changes, since narrowing the scope may move it.
    before_ = ui->focused();
    ui->SetFocusScope(&gameObject());
    // Its buttons may come to life after it does: focus them on its first frame open.
    focusPending_ = true;
}

void PanelBack::OnDisable() {
    // The panel leaves the list first, or Top could return the very panel that is closing.
    std::erase(Open(), this);
    UISystem* ui = world().GetSystem<UISystem>();
    // A panel closed underneath another one does not hold the scope, so the focus of the upper
    // panel stays untouched.
    if (!ui || ui->focusScope() != &gameObject()) return;
    PanelBack* top = Top(world());
    ui->SetFocusScope(top ? &top->gameObject() : nullptr);
    Selectable* back = before_.get();
    if (back && ui->CanFocus(*back)) {
        ui->SetFocus(back);
    } else if (top) {
        top->FocusFirst();
    } else {
        ui->SetFocus(nullptr);
    }
}

void PanelBack::Close() {
    SoundManager::Click();
    // Deactivating the object brings on OnDisable, which does the handing back.
    gameObject().SetActive(false);
}

bool PanelBack::NavigationPressed() const {
    for (Key k : {Key::UpArrow, Key::DownArrow, Key::LeftArrow, Key::RightArrow, Key::Return, Key::Tab}) {
        if (Input::GetKeyDown(k)) return true;
    }
    const UISystem* ui = world().GetSystem<UISystem>();
    // The letter keys and Space count only while the UI system has them switched on for
    // navigation.
    if (ui && ui->leftHandKeys) {
        for (Key k : {Key::W, Key::A, Key::S, Key::D, Key::Space}) {
            if (Input::GetKeyDown(k)) return true;
        }
    }
    for (PadButton b : {PadButton::DpadUp, PadButton::DpadDown, PadButton::DpadLeft, PadButton::DpadRight,
                        PadButton::South}) {
        if (Input::GetPadButtonDown(b)) return true;
    }
    return false;
}

void PanelBack::Update() {
    UISystem* ui = world().GetSystem<UISystem>();
    if (!ui || Top(world()) != this) return;
    if (time().unscaledTime() < openedTime_ + settleSeconds) {
        // Back is used up while the panel settles, so the press that opened it cannot close it at
        // once. Unscaled time lets this end in a frozen game too.
        ui->TakeBack();
        return;
    }
    if (focusPending_) {
        focusPending_ = false;
        FocusFirst();
    }
    if (ui->navigationHeld) return;
    // Back is consumed even when the button is missing or disabled, so it does not reach anything
    // behind the panel. Clicking the button rather than calling Close runs whatever that button is
    // wired to.
    if (ui->TakeBack()) {
        if (Button* back = backButton.get(); back && back->isActiveAndEnabled() && back->interactable) back->Click();
        return;
    }
    // Focus may have gone with a button that hid itself, or a mouse user never had any.
    Selectable* f = ui->focused();
    if ((!f || !ui->CanFocus(*f)) && NavigationPressed()) FocusFirst();
}

}  // namespace dw
