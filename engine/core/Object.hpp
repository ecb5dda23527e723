#pragma once
#include <memory>

namespace dw {

// Base of scene objects and behaviours: owns the life token that weak
// references (Ref<T>) read, so a reference to a removed thing reads empty.
class Object {
public:
    Object() : life_(std::make_shared<Object*>(this)) {}
    virtual ~Object() { *life_ = nullptr; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Shared with every Ref to this object; holds nullptr once it is gone.
    const std::shared_ptr<Object*>& lifeToken() const { return life_; }

private:
    std::shared_ptr<Object*> life_;
};

}  // namespace dw
