/*
 * Ties the life of a Box2D body to one handle: construction creates it, a move hands it over and
 * empties the source, and reset destroys it. The b2World must outlive any handle that still holds
 * a body.
 */
#include "engine/physics/BodyHandle.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include <utility>

namespace dw {

BodyHandle::BodyHandle(b2World& world, const b2BodyDef& def) : world_(&world), body_(world.CreateBody(&def)) {}

BodyHandle::BodyHandle(BodyHandle&& other) noexcept
    : world_(std::exchange(other.world_, nullptr)), body_(std::exchange(other.body_, nullptr)) {}

BodyHandle& BodyHandle::operator=(BodyHandle&& other) noexcept {
    if (this != &other) {
        // The body held so far is destroyed first, as no other handle owns it.
        reset();
        world_ = std::exchange(other.world_, nullptr);
        body_ = std::exchange(other.body_, nullptr);
    }
    return *this;
}

void BodyHandle::reset() {
    if (body_) world_->DestroyBody(body_);
    body_ = nullptr;
    world_ = nullptr;
}

}  // namespace dw
