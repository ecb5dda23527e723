#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

#include "engine/core/ObjectPool.hpp"

namespace dw {

class RoutineScheduler;

// Names one started routine; empty (id 0) when nothing was started.
struct RoutineHandle {
    std::uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// What a suspended routine waits for.
enum class RoutineWait : std::uint8_t { None, NextFrame, ScaledUntil, UnscaledUntil, Routine };

// A timed routine of a behaviour: a C++20 coroutine that suspends on
// WaitForSeconds, WaitForSecondsRealtime, NextFrame or another routine.
// Start it with Behaviour::StartCoroutine; the scheduler owns it from then on.
class Routine {
public:
    struct promise_type {
        RoutineScheduler* scheduler = nullptr;
        RoutineWait wait = RoutineWait::None;
        double until = 0;              // for the timed waits, in that clock's seconds
        std::uint32_t waitFor = 0;     // for RoutineWait::Routine
        std::int64_t suspendedFrame = 0;

        // Routines start and end all through play: their frames are recycled.
        static void* operator new(std::size_t bytes) { return ObjectPool::Allocate(bytes); }
        static void operator delete(void* p, std::size_t bytes) noexcept { ObjectPool::Free(p, bytes); }

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // Hands the coroutine over to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

namespace detail {
void SuspendRoutine(Routine::promise_type& p, RoutineWait wait, double seconds, std::uint32_t waitFor);
bool RoutineFinished(const RoutineScheduler* scheduler, std::uint32_t id);
}  // namespace detail

// Waits this many seconds of scaled game time (stands still at time scale 0).
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SuspendRoutine(h.promise(), RoutineWait::ScaledUntil, seconds, 0); }
    void await_resume() const noexcept {}
};

// Waits this many seconds of real time, whatever the time scale.
struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SuspendRoutine(h.promise(), RoutineWait::UnscaledUntil, seconds, 0); }
    void await_resume() const noexcept {}
};

// Waits until the routine pass of the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SuspendRoutine(h.promise(), RoutineWait::NextFrame, 0, 0); }
    void await_resume() const noexcept {}
};

// Waits until another routine has finished or been stopped.
struct WaitForRoutine {
    RoutineHandle other;
    bool await_ready() const noexcept { return !other; }
    bool await_suspend(Routine::Handle h) const {
        if (detail::RoutineFinished(h.promise().scheduler, other.id)) return false;
        detail::SuspendRoutine(h.promise(), RoutineWait::Routine, 0, other.id);
        return true;
    }
    void await_resume() const noexcept {}
};

}  // namespace dw
