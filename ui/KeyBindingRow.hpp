#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/World.hpp"
#include "engine/input/Key.hpp"

namespace dw {

class BindingConflict;
class ConfirmDialog;
class InputBindings;
class InputSystem;
class Text;

// One action of the control settings: the keys and pad buttons bound to
// it, a button that adds the next key or pad button pressed, one that
// clears them and one that brings the defaults back. Every change is saved
// to the player's bindings file at once. A key or pad button that another
// action has already is not bound twice: the row asks whether to move it
// over (swapping one of its own back when the other would be left with none).
class KeyBindingRow : public Behaviour {
public:
    std::string inputName;     // the named input: "Shoot", or an axis such as "Horizontal"
    int direction = 0;         // 0 for a button; -1 or +1 for that side of an axis
    Ref<Text> bindingsTxt;     // what is bound, or the prompt while listening
    float listenSeconds = 5;   // real seconds a press is waited for
    Ref<ConfirmDialog> confirm; // asks before taking a key from another action; without one the key moves unasked

    static void Reflect(TypeBuilder<KeyBindingRow>& t);
    std::string CheckLoaded() const override;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Waits for the next key or pad button and adds it.
    void Add();
    // Unbinds every key and pad button.
    void Clear();
    // The default keys and pad buttons again.
    void Defaults();

    bool listening() const { return listening_ == this; }
    // The bindings as the row shows them: "Space, J, Pad A".
    static std::string Describe(const InputBindings& bindings, const std::string& name, int direction);
    // The question a conflict asks: "K is bound to DASH. Move it to SHOOT?"
    static std::string Question(const BindingConflict& conflict);

private:
    template <class Change>
    void Edit(Change change);
    void StopListening();
    // Binds what was pressed, asking first when another action has it.
    void Bind(const InputBindings& bindings, std::optional<Key> key, std::optional<PadButton> button);
    void Resolve(const BindingConflict& conflict);
    // Saves the bindings to the player's file and puts them to use.
    void Store(InputSystem& input, InputBindings bindings);
    void ShowBindings();

    std::int64_t listenFrame_ = 0;
    double listenUntil_ = 0;
    bool releasePending_ = false;  // navigation comes back next frame
    static inline KeyBindingRow* listening_ = nullptr;
};

}  // namespace dw
