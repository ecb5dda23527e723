#include "engine/core/ObjectPool.hpp"

#include <new>

namespace dw {
namespace {

constexpr std::size_t kGrain = 16;  // bytes; every block is a multiple of this, as aligned as operator new's
constexpr std::size_t kClasses = ObjectPool::kLargest / kGrain;

struct FreeBlock {
    FreeBlock* next;
};

// Plain pointers with no destructor: blocks freed while the program ends
// (objects of static worlds) still find their list.
thread_local FreeBlock* freeLists[kClasses + 1];

std::size_t ClassOf(std::size_t bytes) { return (bytes + kGrain - 1) / kGrain; }

}  // namespace

// The sanitizer build hands every block back to the heap, so a use after removal is still caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kRecycle = false;
#else
constexpr bool kRecycle = true;
#endif

void* ObjectPool::Allocate(std::size_t bytes) {
    if (bytes == 0) bytes = 1;
    if (!kRecycle || bytes > kLargest) return ::operator new(bytes);
    std::size_t c = ClassOf(bytes);
    if (FreeBlock* b = freeLists[c]) {
        freeLists[c] = b->next;
        return b;
    }
    return ::operator new(c * kGrain);
}

void ObjectPool::Free(void* block, std::size_t bytes) noexcept {
    if (!block) return;
    if (bytes == 0) bytes = 1;
    if (!kRecycle || bytes > kLargest) {
        ::operator delete(block);
        return;
    }
    std::size_t c = ClassOf(bytes);
    auto* b = static_cast<FreeBlock*>(block);
    b->next = freeLists[c];
    freeLists[c] = b;
}

}  // namespace dw
