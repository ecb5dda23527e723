#include "AllocationCounter.hpp"

#include <atomic>
#include <cstdlib>
#include <new>

// GCC takes the replaced operators below for a mismatch of new and free.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
std::atomic<long long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace bench {

long long AllocationCount() { return allocations.load(std::memory_order_relaxed); }

}  // namespace bench
