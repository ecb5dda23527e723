#pragma once

class b2Body;
class b2Fixture;
struct b2FixtureDef;

namespace dw {

// Owns one Box2D fixture on a body it does not own: destroys the fixture
// when reset or destroyed, which must happen before the body goes.
class FixtureHandle {
public:
    FixtureHandle() = default;
    FixtureHandle(b2Body& body, const b2FixtureDef& def);
    ~FixtureHandle() { reset(); }
    FixtureHandle(FixtureHandle&& other) noexcept;
    FixtureHandle& operator=(FixtureHandle&& other) noexcept;
    FixtureHandle(const FixtureHandle&) = delete;
    FixtureHandle& operator=(const FixtureHandle&) = delete;

    b2Fixture* get() const { return fixture_; }
    b2Body* body() const { return body_; }
    explicit operator bool() const { return fixture_ != nullptr; }
    void reset();

private:
    b2Body* body_ = nullptr;
    b2Fixture* fixture_ = nullptr;
};

}  // namespace dw
