#pragma once
// A World with physics and navigation, walkable boxes and agents with bodies, for agent tests.
#include <gtest/gtest.h>

#include <initializer_list>

#include "platform/core/time.hpp"
#include "platform/core/world.hpp"
#include "platform/nav/nav_mesh.hpp"
#include "platform/nav/nav_mesh_agent.hpp"
#include "platform/nav/nav_mesh_surface.hpp"
#include "platform/nav/nav_world.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"
#include "tests/platform/nav/nav_test_support.hpp"

namespace ft::test {

class NavWorldTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    NavWorldTest() {
        world.AddSystem(std::make_unique<PhysicsWorld>());
        world.AddSystem(std::make_unique<NavWorld>());
        nav = world.GetSystem<NavWorld>();
    }

    // Walkable boxes, their tops as given, and the mesh built over them (links across gaps to 1.5 m).
    void Ground(std::initializer_list<TopBox> boxes) {
        for (const TopBox& b : boxes) {
            GameObject* o = world.CreateObject("Ground" + std::to_string(grounds.size()));
            o->transform()->localPosition = b.centre - Vec3(0, 0.1f, 0);
            o->AddComponent<BoxCollider>()->size = Vec3(b.size.x, 0.2f, b.size.y);
            o->AddComponent<NavWalkable>();
            grounds.push_back(o);
        }
        surface = world.CreateObject("Surface")->AddComponent<NavMeshSurface>();
        surface->settings.jumpDistance = 1.5f;
        world.Frame(kFrame);  // starts the surface: the mesh is built
        ASSERT_NE(nav->navMesh(), nullptr);
    }

    // An agent with feet at its origin, a body and a collider standing on it.
    NavMeshAgent* Agent(Vec3 feet) {
        GameObject* o = world.CreateObject("Agent");
        o->transform()->localPosition = feet;
        auto* box = o->AddComponent<BoxCollider>();
        box->size = Vec3(0.4f, 1.8f, 0.4f);
        box->center = Vec3(0, 0.9f, 0);
        o->AddComponent<Rigidbody>()->constraints = kFreezeRotation;
        auto* agent = o->AddComponent<NavMeshAgent>();
        agent->radius = 0.25f;
        agent->height = 1.8f;
        return agent;
    }

    // Runs frames until done() holds or seconds of game time have passed; whether done() held.
    template <class Done>
    bool RunUntil(Done done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            world.Frame(kFrame);
            if (done()) return true;
        }
        return false;
    }
    void Run(float seconds) {
        RunUntil([] { return false; }, seconds);
    }
    static Vec3 Feet(const NavMeshAgent* a) { return a->transform()->position(); }

    World world;
    NavWorld* nav = nullptr;
    NavMeshSurface* surface = nullptr;
    std::vector<GameObject*> grounds;
};

}  // namespace ft::test
