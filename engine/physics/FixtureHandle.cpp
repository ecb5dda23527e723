/*
 * Ties one Box2D fixture to one handle: construction creates it, a move empties the source, and
 * reset() destroys it.
 */
#include "engine/physics/FixtureHandle.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include <utility>

namespace dw {

FixtureHandle::FixtureHandle(b2Body& body, const b2FixtureDef& def) : body_(&body), fixture_(body.CreateFixture(&def)) {}

FixtureHandle::FixtureHandle(FixtureHandle&& other) noexcept
    : body_(std::exchange(other.body_, nullptr)), fixture_(std::exchange(other.fixture_, nullptr)) {}

FixtureHandle& FixtureHandle::operator=(FixtureHandle&& other) noexcept {
    if (this != &other) {
        reset();
        body_ = std::exchange(other.body_, nullptr);
        fixture_ = std::exchange(other.fixture_, nullptr);
    }
    return *this;
}

// Destruction goes through the body, which must therefore still exist; on an empty handle this
// does nothing.
void FixtureHandle::reset() {
    if (fixture_) body_->DestroyFixture(fixture_);
    fixture_ = nullptr;
    body_ = nullptr;
}

}  // namespace dw
