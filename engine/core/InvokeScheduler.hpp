#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace dw {

class Behaviour;
struct MethodInfo;
class Time;

// Delayed calls by method name, run once a frame in scaled game time.
class InvokeScheduler {
public:
    explicit InvokeScheduler(const Time& time) : time_(time) { calls_.reserve(64); }

    // repeatSeconds <= 0 calls once.
    void Schedule(Behaviour& owner, const MethodInfo& method, float delaySeconds, float repeatSeconds);
    // method nullptr: every call of the owner.
    void Cancel(const Behaviour& owner, const MethodInfo* method = nullptr);
    bool IsPending(const Behaviour& owner, const MethodInfo* method = nullptr) const;

    // Runs the calls that are due; a call scheduled in this pass waits for the next frame.
    void RunDue();

private:
    struct Call {
        Behaviour* owner;
        const MethodInfo* method;
        double due;
        float repeat;
        std::int64_t scheduledFrame;
    };
    const Time& time_;
    std::vector<Call> calls_;
    bool dead_ = false;
};

}  // namespace dw
