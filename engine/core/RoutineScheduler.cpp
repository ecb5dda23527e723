/*
 * Keeps each coroutine in a slot of a vector and drives it from wait to wait. Start takes over the
 * handle and resumes it at once; when the routine awaits, SuspendRoutine notes in its promise what
 * it waits for, and ResumeDue later checks that note through Due before resuming again. Ended
 * slots are only emptied in place and are erased at the end of ResumeDue, so an index held across
 * a resume stays good while routines start and stop one another.
 */
#include "engine/core/RoutineScheduler.hpp"

#include <algorithm>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"

namespace dw {

// Returning normally from here takes the coroutine to its final suspend, so Resume finds it done
// and destroys it like one that ran to its end.
void Routine::promise_type::unhandled_exception() {
    // Gameplay never throws; a routine that does is ended and reported, not fatal.
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Error(std::string("a routine ended with an exception: ") + e.what());
    } catch (...) {
        Log::Error("a routine ended with an unknown exception");
    }
}

namespace detail {

void SuspendRoutine(Routine::promise_type& p, RoutineWait wait, double seconds, std::uint32_t waitFor) {
    p.wait = wait;
    p.waitFor = waitFor;
    if (!p.scheduler) return;
    const Time& t = p.scheduler->time();
    p.suspendedFrame = t.frameCount();
    // The deadline is a fixed point on the clock: a wait of 0.5 seconds begun at time 2.0 is over
    // at 2.5.
    if (wait == RoutineWait::ScaledUntil) p.until = t.time() + seconds;
    if (wait == RoutineWait::UnscaledUntil) p.until = t.unscaledTime() + seconds;
}

bool RoutineFinished(const RoutineScheduler* scheduler, std::uint32_t id) {
    return !scheduler || !scheduler->IsRunning(RoutineHandle{id});
}

}  // namespace detail

RoutineScheduler::~RoutineScheduler() {
    for (Slot& s : slots_) {
        if (s.handle) s.handle.destroy();
    }
}

RoutineHandle RoutineScheduler::Start(const Behaviour* owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    // Must be set before the first Resume, because the routine's first wait reads the clock
    // through it.
    h.promise().scheduler = this;
    std::uint32_t id = nextId_++;
    // Id 0 means no routine, so the counter skips it when it wraps around.
    if (nextId_ == 0) nextId_ = 1;
    slots_.push_back(Slot{h, owner, id, false});
    std::size_t index = slots_.size() - 1;
    Resume(index);
    return slots_[index].handle ? RoutineHandle{id} : RoutineHandle{};
}

void RoutineScheduler::Release(Slot& slot) {
    if (!slot.handle) return;
    if (slot.running) {
        // A routine that stops itself is destroyed once it has suspended.
        slot.owner = nullptr;
        // A coroutine can't be destroyed while it executes. Id 0 tells Resume to do it afterwards,
        // and until then IsRunning already reports the routine as ended.
        slot.id = 0;
        return;
    }
    slot.handle.destroy();
    slot.handle = {};
    dead_ = true;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!handle) return;
    for (Slot& s : slots_) {
        if (s.id == handle.id) {
            Release(s);
            return;
        }
    }
}

void RoutineScheduler::StopAll(const Behaviour* owner) {
    for (Slot& s : slots_) {
        if (s.owner == owner && s.handle) Release(s);
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    if (!handle) return false;
    return std::any_of(slots_.begin(), slots_.end(),
                       [&](const Slot& s) { return s.id == handle.id && s.handle && !s.handle.done(); });
}

int RoutineScheduler::RunningCount(const Behaviour* owner) const {
    return static_cast<int>(std::count_if(slots_.begin(), slots_.end(),
                                          [&](const Slot& s) { return s.owner == owner && s.handle && s.id != 0; }));
}

bool RoutineScheduler::Due(const Routine::promise_type& p) const {
    switch (p.wait) {
        case RoutineWait::None:
            return true;
        case RoutineWait::NextFrame:
            return time_.frameCount() > p.suspendedFrame;
        case RoutineWait::ScaledUntil:
            // The frame test makes even a wait of zero seconds last until a later frame.
            return time_.frameCount() > p.suspendedFrame && time_.time() >= p.until;
        case RoutineWait::UnscaledUntil:
            return time_.frameCount() > p.suspendedFrame && time_.unscaledTime() >= p.until;
        case RoutineWait::Routine:
            // No frame test here: a waiter in a later slot than the routine it awaits can go on in
            // the same pass in which that one ends.
            return !IsRunning(RoutineHandle{p.waitFor});
    }
    return true;
}

void RoutineScheduler::Resume(std::size_t index) {
    Routine::Handle h = slots_[index].handle;
    h.promise().wait = RoutineWait::None;
    slots_[index].running = true;
    h.resume();
    // The vector may have grown while the routine ran: index again.
    Slot& slot = slots_[index];
    slot.running = false;
    if (h.done() || slot.id == 0) {
        h.destroy();
        slot.handle = {};
        slot.id = 0;
        dead_ = true;
    }
}

void RoutineScheduler::ResumeDue() {
    // The count is taken once, so routines started during this pass, which Start has already run
    // to their first wait, are not visited until the next one.
    const std::size_t count = slots_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (slots_[i].handle && !slots_[i].running && Due(slots_[i].handle.promise())) Resume(i);
    }
    if (dead_) {
        std::erase_if(slots_, [](const Slot& s) { return !s.handle; });
        dead_ = false;
    }
}

}  // namespace dw
