#pragma once
#include <utility>
#include <vector>

namespace dw {

// A list borrowed for the length of a call and given back cleared, with its
// room kept: work done every frame (walking a subtree to remove or wake it,
// say) allocates nothing once the lists have grown. Calls may nest; each
// level borrows its own list. One set of spare lists per thread and type.
template <class T>
class ScratchList {
public:
    ScratchList() {
        std::vector<std::vector<T>>& spare = Spare();
        if (!spare.empty()) {
            list_ = std::move(spare.back());
            spare.pop_back();
        }
    }
    ~ScratchList() {
        list_.clear();
        Spare().push_back(std::move(list_));
    }
    ScratchList(const ScratchList&) = delete;
    ScratchList& operator=(const ScratchList&) = delete;

    std::vector<T>& operator*() { return list_; }
    std::vector<T>* operator->() { return &list_; }

private:
    static std::vector<std::vector<T>>& Spare() {
        static thread_local std::vector<std::vector<T>> spare;
        return spare;
    }
    std::vector<T> list_;
};

}  // namespace dw
