/*
 * Moves a character controller 30 times towards a step 0.6 high and prints the flags and position
 * after each move; nothing is asserted, so the run informs only through its printed trace.
 */
#include <gtest/gtest.h>
#include <cstdio>
#include "physics_fixture.hpp"
#include "platform/physics/character_controller.hpp"
namespace ft::test {
TEST_F(PhysicsTest, Dbg) {
    
    Box("Ground", Vec3(0, -0.5f, 0), Vec3(100, 1, 100));
    Box("Step", Vec3(0, 0.3f, 6), Vec3(10, 0.6f, 6));
    GameObject* o = world.CreateObject("Player");
    o->transform()->localPosition = Vec3(0,0.01f,0);
    auto* cc = o->AddComponent<CharacterController>();
    cc->center = Vec3(0, 1, 0);
    Steps(1);
    for (int i = 0; i < 30; ++i) {
        uint32_t f = cc->Move(Vec3(0, -1.4f, 0.14f));
        Vec3 p = o->transform()->position();
        printf("%d flags %u pos %.3f %.3f %.3f\n", i, f, p.x, p.y, p.z);
    }
}
}
