#pragma once
#include <cstddef>

namespace dw {

// Recycles the memory of scene objects, behaviours and the small blocks that
// come with them (life tokens, component and child lists, routine frames),
// by size: making and removing objects during play (shots, effects,
// pickups) takes nothing from the heap once the lists have grown. Blocks
// over kLargest bytes come from the heap as usual. Each thread keeps its own
// lists, and a block freed on another thread joins that thread's lists.
class ObjectPool {
public:
    static constexpr std::size_t kLargest = 4096;  // bytes

    static void* Allocate(std::size_t bytes);
    static void Free(void* block, std::size_t bytes) noexcept;
};

// A standard allocator over the pool, for the containers objects own.
template <class T>
struct PoolAllocator {
    using value_type = T;

    PoolAllocator() = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) { return static_cast<T*>(ObjectPool::Allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { ObjectPool::Free(p, n * sizeof(T)); }

    template <class U>
    bool operator==(const PoolAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace dw
