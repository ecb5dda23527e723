#pragma once
#include <cstddef>
#include <memory>
#include <new>

#include "engine/core/ObjectPool.hpp"

namespace dw {

// Base of scene objects and behaviours: owns the life token that weak
// references (Ref<T>) read, so a reference to a removed thing reads empty.
class Object {
public:
    Object() : life_(std::allocate_shared<Object*>(PoolAllocator<Object*>(), this)) {}
    virtual ~Object() { *life_ = nullptr; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Objects and behaviours come and go all through play: their memory is recycled.
    static void* operator new(std::size_t bytes) { return ObjectPool::Allocate(bytes); }
    static void operator delete(void* p, std::size_t bytes) noexcept { ObjectPool::Free(p, bytes); }
    static void* operator new(std::size_t bytes, std::align_val_t align) { return ::operator new(bytes, align); }
    static void operator delete(void* p, std::size_t, std::align_val_t align) noexcept { ::operator delete(p, align); }

    // Shared with every Ref to this object; holds nullptr once it is gone.
    const std::shared_ptr<Object*>& lifeToken() const { return life_; }

private:
    std::shared_ptr<Object*> life_;
};

}  // namespace dw
