// A press the interface does not take goes into the world; one on a button stays in the interface.
#include <gtest/gtest.h>

#include "physics_fixture.hpp"
#include "platform/physics/mesh_collider.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_hit_test.hpp"

namespace ft::test {
namespace {

class PressTest : public PhysicsTest {
protected:
    static constexpr Vec2 kScreen{1080, 1920};

    // What the input layer does with a press at a pixel: the interface first, then a ray straight
    // down the view axis from the camera at the origin.
    bool Press(Vec2 pixel, Vec3 rayDirection) {
        const bool taken = DispatchPress(world, pixel, kScreen);
        return RoutePress(taken, physics, Vec3(0.0f), rayDirection);
    }
    Button* ButtonOverTopHalf(int& clicks) {
        GameObject* canvas = world.CreateObject("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        GameObject* o = world.CreateObject("Button", canvas->transform());
        o->AddComponent<RectTransform>()->SetLayout(UILayout::Span({0, 0}, {1, 0.5f}));
        auto* b = o->AddComponent<Button>();
        b->onClick.AddListener([&clicks] { ++clicks; });
        return b;
    }
};

TEST_F(PressTest, PressReachesTheColliderHitAndOnlyIt) {
    BoxCollider* piece = Box("Piece", Vec3(0, 0, 5));
    BoxCollider* behind = Box("Behind", Vec3(0, 0, 8));
    EXPECT_TRUE(physics->PressAt(Vec3(0.0f), Vec3(0, 0, 1)));
    EXPECT_EQ(Rec(piece).events, (std::vector<std::string>{"press"}));
    EXPECT_TRUE(Rec(behind).events.empty());
    EXPECT_FALSE(physics->PressAt(Vec3(0.0f), Vec3(0, 1, 0))) << "nothing up there";
}

TEST_F(PressTest, PressOnAButtonDoesNotReachTheColliderBehindIt) {
    BoxCollider* piece = Box("Piece", Vec3(0, 0, 5));
    int clicks = 0;
    ButtonOverTopHalf(clicks);
    EXPECT_TRUE(Press({540, 400}, Vec3(0, 0, 1)));
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(Rec(piece).events.empty());
    // Below the button the interface lets the press through to the world.
    EXPECT_TRUE(Press({540, 1500}, Vec3(0, 0, 1)));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Rec(piece).events, (std::vector<std::string>{"press"}));
}

TEST_F(PressTest, PressedMeshPieceTurnsConvexAndFallsAway) {
    // The cookie's rule: a pressed piece becomes a convex body and falls under gravity.
    struct Piece : Behaviour {
        void OnPointerDown() override {
            GetComponent<MeshCollider>()->convex = true;
            gameObject()->AddComponent<Rigidbody>();
        }
    };
    GameObject* o = world.CreateObject("Piece");
    o->transform()->localPosition = Vec3(0, 0, 5);
    auto* mesh = o->AddComponent<MeshCollider>();
    // A flat square, two triangles, facing the camera, and a back vertex so the hull has depth.
    mesh->SetMesh({{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {0, 0, 0.1f}},
                  {0, 1, 2, 0, 2, 3, 0, 1, 4});
    o->AddComponent<Piece>();
    Steps(1);
    ASSERT_TRUE(physics->PressAt(Vec3(0.0f), Vec3(0, 0, 1)));
    Steps(25);
    EXPECT_LT(o->transform()->position().y, -0.5f);
    EXPECT_FALSE(physics->PressAt(Vec3(0.0f), Vec3(0, 0, 1))) << "it fell out of the ray";
}

}  // namespace
}  // namespace ft::test
