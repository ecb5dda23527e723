/*
 * Holds delayed calls in one list and runs those that are due. Cancel only clears a call's owner,
 * so positions stay valid while RunDue is looping; RunDue erases cleared entries after its loop.
 */
#include "engine/core/InvokeScheduler.hpp"

#include <algorithm>

#include "engine/core/Time.hpp"
#include "engine/core/TypeInfo.hpp"

namespace dw {

void InvokeScheduler::Schedule(Behaviour& owner, const MethodInfo& method, float delaySeconds, float repeatSeconds) {
    calls_.push_back(Call{&owner, &method, time_.time() + std::max(0.0f, delaySeconds), repeatSeconds, time_.frameCount()});
}

void InvokeScheduler::Cancel(const Behaviour& owner, const MethodInfo* method) {
    for (Call& c : calls_) {
        if (c.owner == &owner && (!method || c.method == method)) {
            c.owner = nullptr;
            dead_ = true;
        }
    }
}

bool InvokeScheduler::IsPending(const Behaviour& owner, const MethodInfo* method) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const Call& c) { return c.owner == &owner && (!method || c.method == method); });
}

void InvokeScheduler::RunDue() {
    const std::size_t count = calls_.size();
    const double now = time_.time();
    for (std::size_t i = 0; i < count; ++i) {
        Call call = calls_[i];
        // A call scheduled in frame 10 with no delay runs in frame 11 at the earliest.
        if (!call.owner || call.scheduledFrame >= time_.frameCount() || now < call.due) continue;
        // The entry is updated before the call, so the method can cancel its own repetition.
        if (call.repeat > 0) {
            // Counting from due avoids drift: due 2.0 with repeat 0.5, run at 2.1, is next due at
            // 2.5. Missed repeats catch up one per frame.
            calls_[i].due += call.repeat;
            calls_[i].scheduledFrame = time_.frameCount();
        } else {
            calls_[i].owner = nullptr;
            dead_ = true;
        }
        // The call may schedule, cancel or deactivate anything: calls_ can grow, so copy first.
        call.method->call(*call.owner);
    }
    if (dead_) {
        std::erase_if(calls_, [](const Call& c) { return !c.owner; });
        dead_ = false;
    }
}

}  // namespace dw
