#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Routine.hpp"

namespace dw {

class Behaviour;
class Time;

// Owns the running routines of a world and resumes them once a frame.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : time_(time) { slots_.reserve(64); }
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine now up to its first wait; an empty handle if it finished there.
    RoutineHandle Start(const Behaviour* owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Behaviour* owner);
    bool IsRunning(RoutineHandle handle) const;
    int RunningCount(const Behaviour* owner) const;

    // Resumes every routine whose wait is over; a routine that suspends in
    // this pass waits at least until the next frame's pass.
    void ResumeDue();

    const Time& time() const { return time_; }

private:
    struct Slot {
        Routine::Handle handle;
        const Behaviour* owner;
        std::uint32_t id;
        bool running;
    };
    bool Due(const Routine::promise_type& p) const;
    void Resume(std::size_t index);
    void Release(Slot& slot);

    const Time& time_;
    std::vector<Slot> slots_;
    std::uint32_t nextId_ = 1;
    bool dead_ = false;  // some slot was released and awaits compaction
};

}  // namespace dw
