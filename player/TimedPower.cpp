/*
 * Runs a timed power as a coroutine, writing its progress into the caller's fields, which must
 * outlive it.
 */
#include "player/TimedPower.hpp"

namespace dw {

Routine TimedPower(const Time& time, float seconds, float& total, float& left, bool& running, Ref<GameObject> visual) {
    running = true;
    total = seconds;
    left = seconds;
    if (visual) visual->SetActive(true);
    while (left > 0) {
        // With 0.5 seconds and frames of 0.2, left goes 0.3, 0.1, -0.1.
        left -= time.deltaTime();
        co_await NextFrame{};
    }
    running = false;
    if (visual) visual->SetActive(false);
}

}  // namespace dw
