#pragma once
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/core/System.hpp"
#include "engine/core/Vector2.hpp"
#include "engine/input/PointerEvent.hpp"
#include "engine/render/Rect.hpp"
#include "engine/render/RenderOverlay.hpp"

namespace dw {

class Canvas;
class GameObject;
class InputSystem;
class RectTransform;
class Selectable;
class World;

// The UI: lays out every canvas's tree of rectangles, routes pointers
// (mouse and fingers) and keyboard/gamepad focus to buttons, sliders and
// on-screen controls at the start of the frame, and draws the canvases over
// the scene at its end.
//
// Focus: Tab / Shift+Tab (or the pad's shoulder buttons) move it through the
// navigable elements in drawing order; while an element has focus the arrow
// keys and the d-pad move it to the nearest one in that direction (or
// change a slider), Return or the pad's South button activates it, Escape or
// East lets it go. A focus scope (an open dialog, say) keeps focus among
// the elements under it.
class UISystem : public System, public RenderOverlay {
public:
    // Draws through the world's RenderSystem when it has one (add that first).
    explicit UISystem(World& world);

    int order() const override { return -250; }  // after the input is polled
    void BeginFrame() override;
    void DrawOverlay(RenderSystem& render) override;

    void Add(Canvas* c);
    void Remove(Canvas* c);

    // Lays out every element now (the frame does it before input and before drawing).
    void Layout();
    // The element a pointer at this screen point reaches, when it takes input
    // there; nullptr when nothing does or something else is on top. A control
    // is reached within at least kMinHitSize of its centre either way, so a
    // slim slider or a small button still takes a fingertip.
    Selectable* Pick(Vector2 screen) const;
    // The topmost element that stops pointers at this point, or nullptr over the play field.
    GameObject* ObjectAt(Vector2 screen) const;
    // Lets go of what this pointer holds without a click (a swipe took it over).
    void CancelPointer(std::int64_t id);

    static constexpr float kMinHitSize = 48;  // design pixels: the smallest a fingertip can aim at

    Selectable* focused() const { return focused_.get(); }
    void SetFocus(Selectable* s);
    // Keyboard and gamepad focus moves only among elements under root (itself
    // included); null lets it reach every element again.
    void SetFocusScope(GameObject* root);
    GameObject* focusScope() const { return scope_.get(); }
    // A screen over everything (a full-screen advertisement): while it is up,
    // focus and navigation stay under root whatever the focus scope says, and
    // focus asked for elsewhere waits for it to go. Null takes it away and
    // gives focus back to what asked for it last (or had it before).
    void SetModal(GameObject* root);
    // For a moment confirm and Back press nothing: a modal screen went by itself, and keys pressed for it as it
    // went must not reach what it covered.
    void HoldKeysForAMoment();
    GameObject* modal() const { return modal_.get(); }
    // Whether this element could take focus now (shown, usable, in the scope).
    bool CanFocus(const Selectable& s) const;

    // While true, keys and pad buttons move no focus and activate nothing (a
    // key is being rebound); pointers still work.
    bool navigationHeld = false;
    // The one-handed controls: W A S D move the focus as the arrows do and
    // Space presses as Return does, so the menus need no key on the right.
    bool leftHandKeys = false;

    // Back (Escape or the pad's B) went down this frame and nothing has used
    // it yet: marks it used and says yes. One press closes one thing.
    bool TakeBack();
    // Whether something used this frame's Back press.
    bool backTaken() const;

private:
    bool HasInputFor(const InputSystem& in) const;

    struct Mapping {
        Vector2 scale{1, 1};
        Vector2 offset;
        Rect Apply(const Rect& r) const;
    };
    struct Element {
        GameObject* object = nullptr;
        Selectable* selectable = nullptr;
        int parent = -1;
        Rect screen;
        float alpha = 1;
        bool usable = true;   // groups above let it take input
        bool blocks = true;   // groups above let pointers stop here
        bool target = false;  // something here takes pointers
        bool inScope = true;  // under the focus scope, or there is none
    };

    struct Inherited {
        float alpha = 1;
        bool usable = true;
        bool blocks = true;
        bool inScope = true;
    };
    const Element* ElementOf(const Selectable& s) const;
    // The topmost element that stops a pointer at this point, or nullptr.
    const Element* TopmostAt(Vector2 screen) const;
    // A press that began on the play field has played and now lies on a play
    // control that came up meanwhile: that control takes the pointer over.
    void HandOver(const PointerEvent& e);
    void Walk(GameObject& object, int parent, const Rect& parentLocal, const Mapping& mapping, Inherited from, bool root);
    void Route(const PointerEvent& e);
    // Tells the input system when a pointer plays: a touch on the play field
    // or on a play control, or a mouse dragged over the play field.
    void NotePlay(const PointerEvent& e, const Selectable* picked);
    // Some element that stops pointers lies under this point.
    bool OverInterface(Vector2 screen) const;
    void Navigate(const InputSystem& input);
    // The way an arrow or d-pad press points this frame, or, while it stays held, again after a
    // moment and then at a steady rate, as a held key repeats in a text field; zero otherwise.
    Vector2 NavigationStep(const InputSystem& input);
    // One of the four ways (kWays) went down this frame, by key or pad.
    bool WayDown(const InputSystem& input, int way) const;
    void Cycle(bool backwards);
    void MoveFocus(Vector2 direction);
    // to lies level with from across the direction: their rows overlap for Left and Right, their columns for Up and Down.
    static bool InBeam(const Rect& from, const Rect& to, Vector2 direction);
    // Within the moment HoldKeysForAMoment asked for.
    bool Quiet() const;
    bool Focusable(const Selectable& s) const;
    // Moves the focus, modal or not.
    void Focus(Selectable* s);
    // Moves the focus, or keeps it for after the modal screen when s is not under it.
    void FocusOutsideModal(Selectable* s);
    static bool Under(const Selectable& s, const GameObject& root);
    // The modal screen while one is up, else the focus scope.
    GameObject* effectiveScope() const { return modal_ ? modal_.get() : scope_.get(); }
    Rect RectOf(const Selectable& s) const;

    World& world_;
    std::vector<Canvas*> canvases_;
    std::vector<Element> elements_;
    std::vector<std::pair<const Selectable*, std::size_t>> selectableAt_;  // index in elements_, sorted after each layout
    std::map<std::int64_t, Ref<Selectable>> pressed_;
    struct FieldPress {
        Vector2 from;         // where it began
        bool played = false;  // a touch, or a mouse dragged far enough
    };
    std::map<std::int64_t, FieldPress> fieldPresses_;  // pointers pressed on the play field
    Ref<Selectable> hovered_;
    Vector2 lastMouse_;
    bool pointing_ = true;  // the mouse moved since a key or pad button last went down
    Ref<Selectable> focused_;
    Ref<GameObject> scope_;
    Ref<GameObject> modal_;
    bool modalUp_ = false;
    Ref<Selectable> focusAfterModal_;
    std::int64_t backDownFrame_ = -1;
    std::int64_t backTakenFrame_ = -1;
    int heldWay_ = -1;       // which direction was pressed last, while it is held
    float heldSeconds_ = 0;  // real seconds it has been held
    float nextRepeat_ = 0;   // held seconds at which it steps again
    static constexpr double kQuietSeconds = 0.6;  // real seconds HoldKeysForAMoment keeps confirm and Back from anything
    double quietUntil_ = -1;
    bool holdMovedValue_ = false;  // the held direction moved the focused control's value (a slider) at least once
};

}  // namespace dw
