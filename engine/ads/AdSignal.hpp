#pragma once
#include <functional>
#include <vector>

namespace dw {

// An ad's event: handlers subscribed with Add run, in order, each time the
// ad raises it (on the game thread).
template <class... Args>
class AdSignal {
public:
    void Add(std::function<void(Args...)> handler) { handlers_.push_back(std::move(handler)); }

    // Runs every handler. It walks a copy, so a handler may drop the ad that raised it.
    void Raise(Args... args) const {
        const auto handlers = handlers_;
        for (const auto& h : handlers) h(args...);
    }

    std::size_t size() const { return handlers_.size(); }

private:
    std::vector<std::function<void(Args...)>> handlers_;
};

}  // namespace dw
