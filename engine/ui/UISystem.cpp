#include "engine/ui/UISystem.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/World.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/Slider.hpp"

namespace dw {
namespace {

// Laid out every drawn frame: the class checks are the remembered ones of component lookups, not casts.
bool TakesPointers(const GameObject& o) {
    // A disabled component does not count, so switching off a button's Selectable leaves its
    // graphics to decide whether pointers stop here.
    for (const auto& c : o.components()) {
        if (!c->isActiveAndEnabled()) continue;
        if (detail::ComponentAs<Selectable>(c.get())) return true;
        if (auto* g = detail::ComponentAs<Graphic>(c.get()); g && g->raycastTarget) return true;
    }
    return false;
}

Rect TouchSized(const Rect& r) {
    const float w = std::max(r.width, UISystem::kMinHitSize), h = std::max(r.height, UISystem::kMinHitSize);
    return {r.x - (w - r.width) / 2, r.y - (h - r.height) / 2, w, h};
}

template <class T>
T* Enabled(const GameObject& o) {
    T* c = o.GetComponent<T>();
    return c && c->isActiveAndEnabled() ? c : nullptr;
}

}  // namespace

Rect UISystem::Mapping::Apply(const Rect& r) const {
    // With offset 10 and scale 2, x 5 and width 20 become 20 and 40.
    return {offset.x + scale.x * r.x, offset.y + scale.y * r.y, scale.x * r.width, scale.y * r.height};
}

UISystem::UISystem(World& world) : world_(world) {
    if (RenderSystem* r = world.GetSystem<RenderSystem>()) r->AddOverlay(this);
}

void UISystem::Add(Canvas* c) {
    canvases_.push_back(c);
    // The stable sort leaves canvases of equal order in the order they were added, so the later
    // one draws on top.
    std::stable_sort(canvases_.begin(), canvases_.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
}

void UISystem::Remove(Canvas* c) { canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), c), canvases_.end()); }

void UISystem::Layout() {
    elements_.clear();
    selectableAt_.clear();
    auto byOrder = [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; };
    // Laid out every frame: sorting only when an order changed keeps the frame free of allocations.
    if (!std::is_sorted(canvases_.begin(), canvases_.end(), byOrder))
        std::stable_sort(canvases_.begin(), canvases_.end(), byOrder);
    for (Canvas* c : canvases_) {
        Inherited from;
        // With a scope set, elements start outside it until Walk meets its root; without one,
        // everything starts inside.
        from.inScope = !effectiveScope();
        Walk(c->gameObject(), -1, Canvas::rect(), Mapping{}, from, true);
    }
    // Sorted by address for the binary search in ElementOf, which must not be used before this
    // point in a layout.
    std::sort(selectableAt_.begin(), selectableAt_.end());
}

const UISystem::Element* UISystem::ElementOf(const Selectable& s) const {
    auto it = std::lower_bound(selectableAt_.begin(), selectableAt_.end(), &s,
                               [](const auto& entry, const Selectable* key) { return entry.first < key; });
    // Null means the last layout did not reach it, for instance because it was inactive or
    // disabled.
    return it != selectableAt_.end() && it->first == &s ? &elements_[it->second] : nullptr;
}

void UISystem::Walk(GameObject& object, int parent, const Rect& parentLocal, const Mapping& mapping, Inherited from,
                    bool root) {
    // Returning here leaves out the whole subtree, so nothing under an inactive object can be
    // drawn, hit or focused.
    if (!object.activeInHierarchy()) return;
    // The inherited state is passed by value, so entering the scope affects this object and its
    // descendants but not its siblings.
    if (&object == effectiveScope()) from.inScope = true;
    RectTransform* rt = root ? nullptr : Enabled<RectTransform>(object);
    // Must come before the children are walked: the fill and handle get their anchors here and are
    // laid out from them below.
    if (Slider* slider = Enabled<Slider>(object)) slider->UpdateVisuals();

    Rect local = parentLocal;
    Vector2 pivot{0.5f, 0.5f};
    if (rt) {
        local = rt->LayoutIn(parentLocal);
        pivot = rt->pivot;
    } else if (!root) {
        // An object without an enabled RectTransform keeps its parent's rectangle, shifted by its
        // local position.
        Vector3 p = object.transform().localPosition();
        local.x += p.x;
        local.y += p.y;
    }
    Mapping m = mapping;
    if (!root) {
        // The element's own scale works about its pivot and carries over to its children.
        Vector3 s = object.transform().localScale();
        Vector2 at{local.x + pivot.x * local.width, local.y + pivot.y * local.height};
        m.scale = {mapping.scale.x * s.x, mapping.scale.y * s.y};
        // The offset makes the pivot stay put. For x 100, width 40, pivot 0.5 and scale 2 under a
        // plain mapping, the pivot is at 120 and the offset is 120 * (1 - 2) = -120. The left edge
        // lands at -120 + 200 = 80 with width 80, still centred on 120.
        m.offset = {mapping.offset.x + mapping.scale.x * at.x * (1 - s.x),
                    mapping.offset.y + mapping.scale.y * at.y * (1 - s.y)};
    }
    if (CanvasGroup* g = Enabled<CanvasGroup>(object)) {
        // Groups combine downwards: alphas multiply, and a group cannot turn back on what one
        // above it turned off.
        from.alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
        from.usable = from.usable && g->interactable;
        from.blocks = from.blocks && g->blocksRaycasts;
    }
    // What is fully transparent takes no input either, and lets pointers through to whatever lies
    // behind it.
    if (from.alpha <= 0) {
        from.usable = false;
        from.blocks = false;
    }
    Element e;
    e.object = &object;
    e.selectable = Enabled<Selectable>(object);
    e.parent = parent;
    e.screen = m.Apply(local);
    e.alpha = from.alpha;
    e.usable = from.usable;
    e.blocks = from.blocks;
    e.target = TakesPointers(object);
    e.inScope = from.inScope;
    if (rt) rt->screenRect_ = e.screen;
    // Taken before the push, this is the element's own place in the list, which its children
    // record as their parent.
    int index = static_cast<int>(elements_.size());
    if (e.selectable) selectableAt_.emplace_back(e.selectable, elements_.size());
    elements_.push_back(e);
    for (Transform* child : object.transform().children()) {
        Walk(child->gameObject(), index, local, m, from, false);
    }
}

const UISystem::Element* UISystem::TopmostAt(Vector2 screen) const {
    for (auto it = elements_.rbegin(); it != elements_.rend(); ++it) {
        const Element& e = *it;
        if (!e.blocks || !e.target) continue;
        const Rect area = e.selectable ? TouchSized(e.screen) : e.screen;
        if (!area.Contains(screen) || (e.selectable && !e.selectable->Accepts(screen, e.screen))) continue;
        return &e;
    }
    return nullptr;
}

Selectable* UISystem::Pick(Vector2 screen) const {
    const Element* top = TopmostAt(screen);
    // The topmost element under the pointer decides: its own or an ancestor's selectable, or nothing.
    for (const Element* at = top; at; at = at->parent >= 0 ? &elements_[at->parent] : nullptr) {
        if (!at->selectable) continue;
        return at->usable && at->selectable->interactable ? at->selectable : nullptr;
    }
    return nullptr;
}

GameObject* UISystem::ObjectAt(Vector2 screen) const {
    const Element* top = TopmostAt(screen);
    return top ? top->object : nullptr;
}

Rect UISystem::RectOf(const Selectable& s) const {
    if (const Element* e = ElementOf(s)) return e->screen;
    const RectTransform* rt = s.GetComponent<RectTransform>();
    // A control can drop out of the layout while it is pressed; its last known rectangle then
    // serves for the drag or release.
    return rt ? rt->screenRect() : Rect{};
}

bool UISystem::HasInputFor(const InputSystem& in) const {
    // A focused element may react to many keys, so focus alone asks for a layout. Without it, just
    // Tab and the shoulder buttons can start navigation.
    return in.mousePresent() || !in.pointerEvents().empty() || focused_ || in.GetKeyDown(Key::Tab) ||
           in.GetPadButtonDown(PadButton::RightShoulder) || in.GetPadButtonDown(PadButton::LeftShoulder);
}

void UISystem::HoldKeysForAMoment() { quietUntil_ = world_.time.unscaledTime() + kQuietSeconds; }

bool UISystem::Quiet() const { return world_.time.unscaledTime() < quietUntil_; }

bool UISystem::TakeBack() {
    std::int64_t frame = world_.time.frameCount();
    if (navigationHeld || Quiet() || backDownFrame_ != frame || backTakenFrame_ == frame) return false;
    backTakenFrame_ = frame;
    return true;
}

bool UISystem::backTaken() const { return backTakenFrame_ == world_.time.frameCount(); }

void UISystem::BeginFrame() {
    InputSystem* input = world_.GetSystem<InputSystem>();
    // Noted before the early return below, so TakeBack works in frames that need no layout here.
    if (input && (input->GetKeyDown(Key::Escape) || input->GetPadButtonDown(PadButton::East))) {
        backDownFrame_ = world_.time.frameCount();
    }
    // Drawing lays the elements out again anyway; a frame nobody points,
    // tabs or navigates in (every headless frame) needs no layout here.
    if (!input || !HasInputFor(*input)) return;
    Layout();
    Selectable* over = input->mousePresent() ? Pick(input->mousePosition()) : nullptr;
    // One button looks focused at a time: the mouse lights what it is over
    // only while it is the hand in use (it moved since a key or pad button
    // last went down), and moved onto a button it takes the focus along, so
    // that Return presses what is lit. A mouse left resting on a button does
    // not light it beside the keyboard's focus.
    const bool moved = input->mousePresent() && !(input->mousePosition() == lastMouse_);
    lastMouse_ = input->mousePosition();
    if (moved) pointing_ = true;
    // Tested after the movement, so a key pressed in the same frame wins over the mouse.
    if (input->FirstKeyDown() || input->FirstPadButtonDown()) pointing_ = false;
    // Not SetFocus: hovered_ still holds the old control here, so that would clear pointing_ and
    // leave the new one unlit. Hovering moves an existing focus but does not start one.
    if (moved && over && focused_ && over != focused_.get() && Focusable(*over)) FocusOutsideModal(over);
    if (!pointing_) over = nullptr;
    if (hovered_.get() != over) {
        if (Selectable* old = hovered_.get()) old->hovered_ = false;
        hovered_ = over;
        if (over) over->hovered_ = true;
    }
    for (const PointerEvent& e : input->pointerEvents()) Route(e);
    Navigate(*input);
}

bool UISystem::OverInterface(Vector2 screen) const { return TopmostAt(screen) != nullptr; }

void UISystem::NotePlay(const PointerEvent& e, const Selectable* picked) {
    InputSystem* input = world_.GetSystem<InputSystem>();
    if (!input) return;
    // A mouse moved this far while held down is a drag, not a click.
    constexpr float kDragPixels = 12;
    switch (e.phase) {
        case PointerPhase::Down:
            if (picked && picked->playControl()) {
                input->NotePointerPlay();
            } else if (!picked && !OverInterface(e.position)) {
                // A finger on the play field is touch play; a mouse click there is only a click.
                const bool finger = e.id != kMousePointer;
                if (finger) input->NotePointerPlay();
                fieldPresses_[e.id] = FieldPress{e.position, finger};
            }
            break;
        case PointerPhase::Move:
            if (auto it = fieldPresses_.find(e.id);
                it != fieldPresses_.end() && !it->second.played && (e.position - it->second.from).magnitude() >= kDragPixels) {
                input->NotePointerPlay();
                it->second.played = true;
            }
            break;
        case PointerPhase::Up:
            fieldPresses_.erase(e.id);
            break;
    }
}

void UISystem::HandOver(const PointerEvent& e) {
    auto it = fieldPresses_.find(e.id);
    if (it == fieldPresses_.end() || !it->second.played) return;
    Selectable* s = Pick(e.position);
    if (!s || !s->playControl()) return;
    fieldPresses_.erase(it);
    pressed_[e.id] = s;
    ++s->pressedBy_;
    s->OnPointerDown(PointerEvent{e.id, PointerPhase::Down, e.position}, RectOf(*s));
}

void UISystem::CancelPointer(std::int64_t id) {
    fieldPresses_.erase(id);
    auto it = pressed_.find(id);
    if (it == pressed_.end()) return;
    Selectable* s = it->second.get();
    pressed_.erase(it);
    if (!s) return;
    s->pressedBy_ = std::max(0, s->pressedBy_ - 1);
    const Rect rect = RectOf(*s);
    s->OnPointerUp(PointerEvent{id, PointerPhase::Up, rect.center()}, rect, false);
}

void UISystem::Route(const PointerEvent& e) {
    Selectable* picked = e.phase == PointerPhase::Down ? Pick(e.position) : nullptr;
    NotePlay(e, picked);
    switch (e.phase) {
        case PointerPhase::Down: {
            Selectable* s = picked;
            if (!s) return;
            pressed_[e.id] = s;
            ++s->pressedBy_;
            s->OnPointerDown(e, RectOf(*s));
            break;
        }
        case PointerPhase::Move: {
            auto it = pressed_.find(e.id);
            if (it == pressed_.end()) {
                HandOver(e);
                return;
            }
            if (Selectable* s = it->second.get()) s->OnPointerDrag(e, RectOf(*s));
            break;
        }
        case PointerPhase::Up: {
            auto it = pressed_.find(e.id);
            if (it == pressed_.end()) return;
            Selectable* s = it->second.get();
            pressed_.erase(it);
            if (!s) return;
            s->pressedBy_ = std::max(0, s->pressedBy_ - 1);
            const bool click = Pick(e.position) == s;
            s->OnPointerUp(e, RectOf(*s), click);
            // The mouse's control, clicked, is done with: Return must not press it again (the sound
            // switch toggled back). Return then finds nothing focused, and the panel focuses its first control.
            if (click && pointing_ && focused_.get() == s) Focus(nullptr);
            break;
        }
    }
}

bool UISystem::Focusable(const Selectable& s) const {
    // Judged by the last layout, which knows the groups above and the scope.
    const Element* e = ElementOf(s);
    return e && e->usable && e->inScope && s.interactable && s.navigable();
}

bool UISystem::CanFocus(const Selectable& s) const {
    // Reads the live hierarchy instead of the last layout, so it can answer for a control enabled
    // since then.
    if (!s.isActiveAndEnabled() || !s.interactable || !s.navigable()) return false;
    const GameObject* scope = effectiveScope();
    return !scope || Under(s, *scope);
}

bool UISystem::Under(const Selectable& s, const GameObject& root) {
    // Climbs from the control's own object, so root counts as under itself.
    const Transform* at = &s.transform();
    while (at && &at->gameObject() != &root) at = at->parent();
    return at != nullptr;
}

void UISystem::SetFocus(Selectable* s) {
    // Focus put on another control (a panel opening under a resting mouse)
    // leaves the mouse's control unlit until the mouse moves again.
    if (s && s != hovered_.get()) {
        pointing_ = false;
        if (Selectable* old = hovered_.get()) old->hovered_ = false;
        hovered_ = nullptr;
    }
    FocusOutsideModal(s);
}

void UISystem::FocusOutsideModal(Selectable* s) {
    // The request is parked, replacing an earlier one, and the current focus stays. Null passes
    // through and clears the focus.
    if (const GameObject* modal = modal_.get(); modal && s && !Under(*s, *modal)) {
        focusAfterModal_ = s;
        return;
    }
    Focus(s);
}

void UISystem::Focus(Selectable* s) {
    if (Selectable* old = focused_.get()) old->focused_ = false;
    focused_ = s;
    if (s) s->focused_ = true;
}

void UISystem::SetFocusScope(GameObject* root) { scope_ = root; }

void UISystem::SetModal(GameObject* root) {
    if (root) {
        // Saved when the first modal screen goes up; replacing it with another must not overwrite
        // what to return to.
        if (!modalUp_) focusAfterModal_ = focused_;
        modalUp_ = true;
        modal_ = root;
        Focus(nullptr);
        return;
    }
    // Also when the modal screen was removed without a word: the focus still goes back.
    if (!modalUp_) return;
    modalUp_ = false;
    // Cleared before CanFocus runs, which would otherwise test the returning control against the
    // modal screen.
    modal_ = nullptr;
    Selectable* back = focusAfterModal_.get();
    focusAfterModal_ = nullptr;
    Focus(back && CanFocus(*back) ? back : nullptr);
}

void UISystem::Cycle(bool backwards) {
    std::vector<Selectable*> order;
    for (const Element& e : elements_) {
        if (e.selectable && Focusable(*e.selectable)) order.push_back(e.selectable);
    }
    if (order.empty()) return;
    auto at = std::find(order.begin(), order.end(), focused_.get());
    std::size_t i = 0;
    if (at != order.end()) {
        std::size_t current = static_cast<std::size_t>(at - order.begin());
        // Adding the size first keeps the unsigned index from wrapping below zero: of 3, backwards
        // from 0 gives (0 + 3 - 1) % 3 = 2.
        i = backwards ? (current + order.size() - 1) % order.size() : (current + 1) % order.size();
    } else if (backwards) {
        // With no current entry, going backwards starts at the last one and going forwards at the
        // first.
        i = order.size() - 1;
    }
    SetFocus(order[i]);
}

void UISystem::MoveFocus(Vector2 direction) {
    Selectable* from = focused_.get();
    Vector2 origin = RectOf(*from).center();
    const Rect here = RectOf(*from);
    Selectable* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    bool bestInBeam = false;
    for (const Element& e : elements_) {
        if (!e.selectable || e.selectable == from || !Focusable(*e.selectable)) continue;
        Vector2 to = e.screen.center() - origin;
        float along = Vector2::Dot(to, direction);
        if (along <= 0) continue;
        // Straight ahead beats off to the side at the same distance.
        float across = std::abs(to.x * direction.y - to.y * direction.x);
        float score = along + 2 * across;
        // A control level with this one (its row for Left and Right, its column for Up and Down) beats any
        // off that line: from a row of settings, Right goes to the row beside it, not to a nearer one above.
        const bool inBeam = InBeam(here, e.screen, direction);
        if (inBeam != bestInBeam ? inBeam : score < bestScore) {
            bestScore = score;
            best = e.selectable;
            bestInBeam = inBeam;
        }
    }
    if (best) SetFocus(best);
}

namespace {

struct Way {
    Key key;
    Key leftHandKey;
    PadButton button;
    Vector2 direction;
};
constexpr Way kWays[] = {{Key::LeftArrow, Key::A, PadButton::DpadLeft, {-1, 0}},
                         {Key::RightArrow, Key::D, PadButton::DpadRight, {1, 0}},
                         {Key::UpArrow, Key::W, PadButton::DpadUp, {0, 1}},
                         {Key::DownArrow, Key::S, PadButton::DpadDown, {0, -1}}};
constexpr float kRepeatDelay = 0.4f;      // real seconds before a held direction steps again
constexpr float kRepeatInterval = 0.12f;  // then between steps

}  // namespace

bool UISystem::InBeam(const Rect& from, const Rect& to, Vector2 direction) {
    if (direction.x != 0) return to.y < from.y + from.height && from.y < to.y + to.height;
    return to.x < from.x + from.width && from.x < to.x + to.width;
}

void UISystem::Navigate(const InputSystem& in) {
    if (navigationHeld) return;
    bool shift = in.GetKey(Key::LeftShift) || in.GetKey(Key::RightShift);
    if (in.GetKeyDown(Key::Tab)) Cycle(shift);
    if (in.GetPadButtonDown(PadButton::RightShoulder)) Cycle(false);
    if (in.GetPadButtonDown(PadButton::LeftShoulder)) Cycle(true);
    Selectable* f = focused_.get();
    if (!f) return;
    if (!Focusable(*f)) {
        SetFocus(nullptr);
        return;
    }
    // Inside a focus scope Back belongs to whoever owns the scope (it closes a panel).
    if (!effectiveScope() && (in.GetKeyDown(Key::Escape) || in.GetPadButtonDown(PadButton::East))) {
        SetFocus(nullptr);
        return;
    }
    // Alt+Enter toggles full screen (the platform's key), and must not also press what has the focus.
    const bool alt = in.GetKey(Key::LeftAlt) || in.GetKey(Key::RightAlt);
    const bool enter = !alt && (in.GetKeyDown(Key::Return) || in.GetKeyDown(Key::KeypadEnter) ||
                                (leftHandKeys && in.GetKeyDown(Key::Space)));
    if (enter || in.GetPadButtonDown(PadButton::South)) {
        if (!Quiet()) f->OnSubmit();
        return;
    }
    const bool repeat = heldWay_ >= 0 && !WayDown(in, heldWay_);
    Vector2 dir = NavigationStep(in);
    if (dir == Vector2{}) return;
    if (f->OnMove(dir)) {
        holdMovedValue_ = true;
        return;
    }
    // A slider run to its end by a held key stays focused; a new press at its end moves on.
    if (!repeat) holdMovedValue_ = false;
    if (!holdMovedValue_) MoveFocus(dir);
}


bool UISystem::WayDown(const InputSystem& in, int way) const {
    const Way& w = kWays[way];
    return in.GetKeyDown(w.key) || (leftHandKeys && in.GetKeyDown(w.leftHandKey)) || in.GetPadButtonDown(w.button);
}

Vector2 UISystem::NavigationStep(const InputSystem& in) {
    for (int i = 0; i < static_cast<int>(std::size(kWays)); ++i) {
        if (WayDown(in, i)) {
            heldWay_ = i;
            heldSeconds_ = 0;
            nextRepeat_ = kRepeatDelay;
            return kWays[i].direction;
        }
    }
    if (heldWay_ < 0) return {};
    const Way& held = kWays[heldWay_];
    if (!in.GetKey(held.key) && !(leftHandKeys && in.GetKey(held.leftHandKey)) && !in.GetPadButton(held.button)) {
        heldWay_ = -1;
        return {};
    }
    heldSeconds_ += world_.time.unscaledDeltaTime();
    if (heldSeconds_ < nextRepeat_) return {};
    nextRepeat_ += kRepeatInterval;
    return held.direction;
}

void UISystem::DrawOverlay(RenderSystem& render) {
    Layout();
    // A pass of its own, so the looks are settled before the first graphic is drawn.
    for (const Element& e : elements_) {
        if (e.selectable) e.selectable->ApplyLook(e.usable);
    }
    for (const Element& e : elements_) {
        if (e.alpha <= 0) continue;
        for (const auto& c : e.object->components()) {
            auto* g = detail::ComponentAs<Graphic>(c.get());
            // Each graphic gets the element's combined group alpha, so fading one group fades
            // everything below it.
            if (g && g->isActiveAndEnabled()) g->Draw(render, e.screen, e.alpha);
        }
    }
}

}  // namespace dw
