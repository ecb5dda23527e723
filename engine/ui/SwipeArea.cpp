/*
 * Follows pointers pressed on its rectangle and runs a list of calls once one has travelled far
 * enough sideways. Update remembers each owned press by pointer id and measures later moves from
 * there. A lift or a swipe forgets the press.
 */
#include "engine/ui/SwipeArea.hpp"

#include <cmath>

#include "engine/core/World.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UISystem.hpp"

namespace dw {

DW_COMPONENT(SwipeArea);

void SwipeArea::Reflect(TypeBuilder<SwipeArea>& t) {
    t.Field("distance", &SwipeArea::distance)
        .Field("onSwipeLeft", &SwipeArea::onSwipeLeft)
        .Field("onSwipeRight", &SwipeArea::onSwipeRight);
}

std::string SwipeArea::CheckLoaded() const {
    std::string problem = UICall::ProblemIn(onSwipeLeft, "onSwipeLeft");
    return problem.empty() ? UICall::ProblemIn(onSwipeRight, "onSwipeRight") : problem;
}

bool SwipeArea::Owns(const UISystem& ui, Vector2 at) const {
    const RectTransform* rect = GetComponent<RectTransform>();
    if (!rect || !rect->screenRect().Contains(at)) return false;
    // A press on a child counts too, as the walk up its parents ends here; where nothing takes
    // pointers, the rectangle alone decides.
    const GameObject* top = ui.ObjectAt(at);
    for (const Transform* t = top ? &top->transform() : nullptr; t; t = t->parent()) {
        if (&t->gameObject() == &gameObject()) return true;
    }
    return top == nullptr;
}

void SwipeArea::Update() {
    const InputSystem* input = InputSystem::current();
    UISystem* ui = world().GetSystem<UISystem>();
    if (!input || !ui) return;
    for (const PointerEvent& e : input->pointerEvents()) {
        if (e.phase == PointerPhase::Down) {
            if (Owns(*ui, e.position)) starts_[e.id] = e.position;
            continue;
        }
        auto it = starts_.find(e.id);
        if (it == starts_.end()) continue;
        // With distance 90, (-100, 40) swipes left; (-100, 60) does not, as 100 is below 120, but
        // the press stays tracked.
        const Vector2 travel = e.position - it->second;
        if (e.phase == PointerPhase::Up) {
            starts_.erase(it);
        } else if (std::fabs(travel.x) >= distance && std::fabs(travel.x) > 2 * std::fabs(travel.y)) {
            // Forgotten before the calls run, since one of them may disable this object and so
            // clear starts_.
            starts_.erase(it);
            ui->CancelPointer(e.id);
            UICall::InvokeAll(travel.x < 0 ? onSwipeLeft : onSwipeRight);
        }
    }
}

}  // namespace dw
