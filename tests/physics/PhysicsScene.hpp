#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace dw::test {

// How many contact calls of each kind a behaviour received.
struct Tally {
    int enter = 0, stay = 0, exit = 0, collisionEnter = 0, collisionExit = 0;
    int total() const { return enter + stay + exit + collisionEnter + collisionExit; }
};

// Counts every contact call its object receives and can run an action on
// the first enter (to delete or deactivate things from inside a callback).
// A test that outlives the object reads the counts from an outside Tally.
class ContactLog : public Behaviour, public Tally {
public:
    std::vector<std::string> others;  // the other object's name, once per enter
    std::function<void(ContactLog& self, Collider2D& other)> onEnter;
    Tally* outside = nullptr;         // also counted here when set

    void OnTriggerEnter2D(Collider2D& other) override {
        Count(&Tally::enter);
        others.push_back(other.gameObject().name);
        if (onEnter) onEnter(*this, other);
    }
    void OnTriggerStay2D(Collider2D&) override { Count(&Tally::stay); }
    void OnTriggerExit2D(Collider2D&) override { Count(&Tally::exit); }
    void OnCollisionEnter2D(Collider2D& other) override {
        Count(&Tally::collisionEnter);
        if (onEnter) onEnter(*this, other);
    }
    void OnCollisionExit2D(Collider2D&) override { Count(&Tally::collisionExit); }

private:
    void Count(int Tally::*kind) {
        ++(this->*kind);
        if (outside) ++(outside->*kind);
    }
};

enum class Body { None, Static, Kinematic, Dynamic };
enum class Shape { Box, Circle };

inline const char* Name(Body b) {
    switch (b) {
        case Body::None: return "NoBody";
        case Body::Static: return "Static";
        case Body::Kinematic: return "Kinematic";
        case Body::Dynamic: return "Dynamic";
    }
    return "?";
}

// A world with physics and helpers that build the few kinds of objects the tests need.
class PhysicsScene {
public:
    explicit PhysicsScene(Vector2 gravity = {0, 0}) : physics(PhysicsWorld::Of(world)) { physics.SetGravity(gravity); }

    // One fixed step per frame.
    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) world.Frame(world.time.fixedDeltaTime);
    }

    GameObject* Object(const std::string& name, Vector2 at, GameObject* parent = nullptr) {
        GameObject* o = world.CreateObject(name, parent);
        o->transform().SetPosition(at);
        return o;
    }

    Rigidbody2D* AddBody(GameObject* o, Body body) {
        if (body == Body::None) return nullptr;
        auto* rb = o->AddComponent<Rigidbody2D>();
        rb->bodyType = body == Body::Dynamic     ? RigidbodyType2D::Dynamic
                       : body == Body::Kinematic ? RigidbodyType2D::Kinematic
                                                 : RigidbodyType2D::Static;
        return rb;
    }

    BoxCollider2D* AddBox(GameObject* o, Vector2 size, bool trigger = false) {
        auto* c = o->AddComponent<BoxCollider2D>();
        c->size = size;
        c->isTrigger = trigger;
        return c;
    }

    CircleCollider2D* AddCircle(GameObject* o, float radius, bool trigger = false) {
        auto* c = o->AddComponent<CircleCollider2D>();
        c->radius = radius;
        c->isTrigger = trigger;
        return c;
    }

    // An object with an optional body, one collider and a ContactLog.
    ContactLog* Thing(const std::string& name, Vector2 at, Body body, bool trigger, Shape shape = Shape::Circle,
                      float size = 1) {
        GameObject* o = Object(name, at);
        AddBody(o, body);
        if (shape == Shape::Circle) AddCircle(o, size * 0.5f, trigger);
        else AddBox(o, {size, size}, trigger);
        return o->AddComponent<ContactLog>();
    }

    World world;
    PhysicsWorld& physics;
};

}  // namespace dw::test
