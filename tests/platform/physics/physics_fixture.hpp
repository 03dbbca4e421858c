#pragma once
// A World with physics and helpers to place bodies, colliders and a behaviour that records every
// physics callback it receives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/world.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/collision.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"

namespace ft::test {

// Writes "enter:Other", "stay:Other", "exit:Other", "hit:Other", "unhit:Other", "press".
class Recorder : public Behaviour {
public:
    std::vector<std::string> events;
    std::vector<Collision> hits;
    Ref<Collider> lastOther;

    void OnTriggerEnter(Collider& c) override { Note("enter", c); }
    void OnTriggerStay(Collider& c) override { Note("stay", c); }
    void OnTriggerExit(Collider& c) override { Note("exit", c); }
    void OnCollisionEnter(const Collision& c) override {
        hits.push_back(c);
        Note("hit", *c.collider);
    }
    void OnCollisionExit(const Collision& c) override { Note("unhit", *c.collider); }
    void OnPointerDown() override { events.push_back("press"); }

    int Count(const std::string& event) const {
        int n = 0;
        for (const auto& e : events) n += e == event;
        return n;
    }
    // The events without the stays, which come every step.
    std::vector<std::string> Edges() const {
        std::vector<std::string> out;
        for (const auto& e : events)
            if (e.rfind("stay:", 0) != 0) out.push_back(e);
        return out;
    }

private:
    void Note(const char* what, Collider& c) {
        events.push_back(std::string(what) + ":" + c.gameObject()->name);
        lastOther = &c;
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() {
        world.AddSystem(std::make_unique<PhysicsWorld>());
        physics = world.GetSystem<PhysicsWorld>();
    }

    // A box collider object (static unless a body is added) with a Recorder.
    BoxCollider* Box(const char* name, Vec3 position, Vec3 size = Vec3(1.0f), bool trigger = false) {
        GameObject* o = world.CreateObject(name);
        o->transform()->localPosition = position;
        auto* box = o->AddComponent<BoxCollider>();
        box->size = size;
        box->isTrigger = trigger;
        o->AddComponent<Recorder>();
        return box;
    }
    Rigidbody* Body(Collider* collider, bool kinematic, bool gravity = true) {
        auto* rb = collider->gameObject()->AddComponent<Rigidbody>();
        rb->isKinematic = kinematic;
        rb->useGravity = gravity;
        return rb;
    }
    static Recorder& Rec(Component* c) { return *c->gameObject()->GetComponent<Recorder>(); }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.Frame(0.02f);
    }

    World world;
    PhysicsWorld* physics = nullptr;
};

}  // namespace ft::test
