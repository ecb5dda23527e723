#pragma once

class b2Body;
class b2World;
struct b2BodyDef;

namespace dw {

// Owns one Box2D body: destroys it (and the fixtures still on it) when reset
// or destroyed. Reset every FixtureHandle on the body first.
class BodyHandle {
public:
    BodyHandle() = default;
    BodyHandle(b2World& world, const b2BodyDef& def);
    ~BodyHandle() { reset(); }
    BodyHandle(BodyHandle&& other) noexcept;
    BodyHandle& operator=(BodyHandle&& other) noexcept;
    BodyHandle(const BodyHandle&) = delete;
    BodyHandle& operator=(const BodyHandle&) = delete;

    b2Body* get() const { return body_; }
    b2Body* operator->() const { return body_; }
    explicit operator bool() const { return body_ != nullptr; }
    void reset();

private:
    b2World* world_ = nullptr;
    b2Body* body_ = nullptr;
};

}  // namespace dw
