/*
 * Rebinds one action from the control settings. Add makes the row the single listener in the
 * static listening_, Update waits for a press or the timeout, and Bind either adds the press
 * through Edit or hands a conflict to Resolve, after a question if confirm is set. Each change is
 * made on a copy of the input system's bindings and ends in Store, which puts it to use and
 * redraws the rows. While a row listens, navigationHeld keeps the interface from acting on the
 * same presses.
 */
#include "ui/KeyBindingRow.hpp"

#include <algorithm>
#include <cctype>

#include "engine/data/Strings.hpp"
#include "audio/SoundManager.hpp"
#include "engine/app/PlatformSystem.hpp"
#include "engine/input/BindingConflict.hpp"
#include "engine/input/InputNames.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UISystem.hpp"
#include "ui/ConfirmDialog.hpp"

namespace dw {

DW_COMPONENT(KeyBindingRow);

namespace {

// Pressing a key the action already has leaves its list as it was.
template <class T>
void AddOnce(std::vector<T>& list, T item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

// The string table key of the title the settings show for a place.
std::string TitleKey(const BindingPlace& place) {
    if (place.name == "Vertical") return place.direction > 0 ? "action.up" : "action.down";
    if (place.name == "Horizontal") return place.direction > 0 ? "action.right" : "action.left";
    std::string key = "action." + place.name;
    // "action." is seven characters long, so index 7 is the first letter of the name: "Shoot"
    // becomes "action.shoot". The inner cast is needed because tolower is undefined for negative
    // char values.
    key[7] = static_cast<char>(std::tolower(static_cast<unsigned char>(key[7])));
    return key;
}

std::string NameOf(const BindingConflict::Input& input) {
    if (const Key* key = std::get_if<Key>(&input)) return InputNames::Key(*key);
    return InputBindings::PadButtonLabel(std::get<PadButton>(input));
}

}  // namespace

void KeyBindingRow::Reflect(TypeBuilder<KeyBindingRow>& t) {
    t.Field("inputName", &KeyBindingRow::inputName)
        .Field("direction", &KeyBindingRow::direction)
        .Field("bindingsTxt", &KeyBindingRow::bindingsTxt)
        .Field("listenSeconds", &KeyBindingRow::listenSeconds)
        .Field("confirm", &KeyBindingRow::confirm)
        .Method("Add", &KeyBindingRow::Add)
        .Method("Clear", &KeyBindingRow::Clear)
        .Method("Defaults", &KeyBindingRow::Defaults);
}

std::string KeyBindingRow::CheckLoaded() const {
    if (direction < -1 || direction > 1) return "direction must be -1, 0 or 1";
    // The default bindings serve as the list of valid inputs: Keys gives null for a name and
    // direction that do not belong together.
    InputBindings defaults = InputBindings::Defaults();
    if (!defaults.Keys(inputName, direction)) {
        return "\"" + inputName + "\"" + (direction == 0 ? " is no button" : " is no axis") + " of the controls";
    }
    return {};
}

std::string KeyBindingRow::Describe(const InputBindings& bindings, const std::string& name, int direction) {
    // Keys and PadButtons hand out pointers that Edit writes through, so the lookups run on a copy
    // and the caller's bindings stay untouched.
    InputBindings copy = bindings;
    std::string out;
    auto add = [&out](const std::string& label) { out += (out.empty() ? "" : ", ") + label; };
    if (const std::vector<Key>* keys = copy.Keys(name, direction)) {
        for (Key k : *keys) add(InputNames::Key(k));
    }
    if (const std::vector<PadButton>* pad = copy.PadButtons(name, direction)) {
        for (PadButton b : *pad) add(InputBindings::PadButtonLabel(b));
    }
    return out.empty() ? "(nothing)" : out;
}

std::string KeyBindingRow::Question(const BindingConflict& conflict) {
    const std::string other = Strings::Get(TitleKey(conflict.holder));
    const std::string action = Strings::Get(TitleKey(conflict.to));
    // When exchanged is set, the other action gets one of this row's inputs back, so the question
    // has to name both inputs.
    if (conflict.exchanged) {
        return Strings::Format("settings.conflict.swap", {{"key", NameOf(conflict.input)},
                                                          {"other", other},
                                                          {"action", action},
                                                          {"old", NameOf(*conflict.exchanged)}});
    }
    return Strings::Format("settings.conflict.move", {{"key", NameOf(conflict.input)}, {"other", other}, {"action", action}});
}

void KeyBindingRow::OnEnable() { ShowBindings(); }

void KeyBindingRow::OnDisable() {
    // Update normally gives navigation back, so a row switched off while listening, or before its
    // pending release, has to do it here.
    if (listening() || releasePending_) {
        releasePending_ = false;
        StopListening();
    }
}

void KeyBindingRow::ShowBindings() {
    InputSystem* input = world().GetSystem<InputSystem>();
    if (!bindingsTxt) return;
    bindingsTxt->text = Describe(input ? input->bindings() : InputBindings::Defaults(), inputName, direction);
}

template <class Change>
void KeyBindingRow::Edit(Change change) {
    InputSystem* input = world().GetSystem<InputSystem>();
    if (!input) return;
    // keys and pad point into this local copy, so change touches nothing in use until Store. An
    // input the bindings do not know leaves everything as it is.
    InputBindings bindings = input->bindings();
    std::vector<Key>* keys = bindings.Keys(inputName, direction);
    std::vector<PadButton>* pad = bindings.PadButtons(inputName, direction);
    if (!keys || !pad) return;
    change(*keys, *pad);
    Store(*input, std::move(bindings));
}

void KeyBindingRow::Store(InputSystem& input, InputBindings bindings) {
    // Saving comes before the move below, after which the contents of bindings can no longer be
    // relied on.
    if (!input.bindingsFile.empty()) bindings.Save(input.bindingsFile);
    input.SetBindings(std::move(bindings));
    // Every row shows what it has now: a swap changes another action's too.
    for (KeyBindingRow* row : world().FindObjectsOfType<KeyBindingRow>()) row->ShowBindings();
}

void KeyBindingRow::Add() {
    SoundManager::Click();
    // The other row stops first because StopListening clears navigationHeld, which is set again
    // below. The reverse order would leave navigation free during the wait.
    if (listening_ && listening_ != this) listening_->StopListening();
    listening_ = this;
    listenFrame_ = time().frameCount();
    // Unscaled time lets the wait run out even while game time stands still: started at 12 s with
    // listenSeconds at 5, it ends at 17 s.
    listenUntil_ = time().unscaledTime() + listenSeconds;
    if (UISystem* ui = world().GetSystem<UISystem>()) ui->navigationHeld = true;
    if (bindingsTxt) bindingsTxt->text = Strings::Get("settings.waitingForKey");
}

void KeyBindingRow::StopListening() {
    if (listening_ == this) listening_ = nullptr;
    if (UISystem* ui = world().GetSystem<UISystem>()) ui->navigationHeld = false;
    ShowBindings();
}

void KeyBindingRow::Clear() {
    SoundManager::Click();
    Edit([](std::vector<Key>& keys, std::vector<PadButton>& pad) {
        keys.clear();
        pad.clear();
    });
}

void KeyBindingRow::Defaults() {
    SoundManager::Click();
    InputBindings defaults = InputBindings::Defaults();
    std::vector<Key> keys = *defaults.Keys(inputName, direction);
    std::vector<PadButton> buttons = *defaults.PadButtons(inputName, direction);
    // Both lists are replaced whole, so inputs the player added to this action are dropped.
    Edit([&](std::vector<Key>& k, std::vector<PadButton>& p) {
        k = keys;
        p = buttons;
    });
}

void KeyBindingRow::Update() {
    // Comes before the listening test, because the row has already stopped listening when its
    // release is due.
    if (releasePending_) {
        releasePending_ = false;
        if (UISystem* ui = world().GetSystem<UISystem>()) ui->navigationHeld = false;
    }
    // The press that started listening is not the one to bind.
    if (!listening() || time().frameCount() == listenFrame_) return;
    if (time().unscaledTime() >= listenUntil_) {
        StopListening();
        return;
    }
    InputSystem* input = world().GetSystem<InputSystem>();
    if (!input) return;
    std::optional<Key> key = input->FirstKeyDown();
    std::optional<PadButton> button = input->FirstPadButtonDown();
    // Bound, F12 would take a screenshot with every shot: the platform's keys keep it listening.
    const bool platformKey = key && PlatformSystem::Hotkey(*key);
    // A pad button pressed together with a platform key still counts; only the key is dropped.
    if ((!key || platformKey) && !button) return;
    // The key just bound (Escape, say) must not also close the panel this frame: navigation waits a frame.
    listening_ = nullptr;
    // StopListening is not used here, since it would free navigation at once.
    releasePending_ = true;
    Bind(input->bindings(), platformKey ? std::nullopt : key, button);
}

void KeyBindingRow::Bind(const InputBindings& bindings, std::optional<Key> key, std::optional<PadButton> button) {
    const BindingPlace here{inputName, direction};
    std::optional<BindingConflict> conflict;
    // The pad button is checked only when the key has no conflict, so one press leads to one
    // question at most.
    if (key) conflict = BindingConflict::Find(bindings, here, *key);
    if (!conflict && button) conflict = BindingConflict::Find(bindings, here, *button);
    if (!conflict) {
        Edit([&](std::vector<Key>& keys, std::vector<PadButton>& pad) {
            if (key) AddOnce(keys, *key);
            if (button) AddOnce(pad, *button);
        });
        return;
    }
    if (!confirm) {
        Resolve(*conflict);
        return;
    }
    ShowBindings();
    // The answer may come after Bind has returned, so the callback owns a copy of the conflict,
    // and it does nothing if the row is gone by then.
    const BindingConflict asked = *conflict;
    Ref<KeyBindingRow> self = this;
    confirm->Ask(Question(asked), Strings::Get("button.swap"), [self, asked] {
        if (self) self->Resolve(asked);
    });
}

void KeyBindingRow::Resolve(const BindingConflict& conflict) {
    InputSystem* input = world().GetSystem<InputSystem>();
    if (!input) return;
    // Read afresh, as the bindings may have changed while the question was open.
    InputBindings bindings = input->bindings();
    conflict.Apply(bindings);
    Store(*input, std::move(bindings));
}

}  // namespace dw
