/*
 * Checks the camera's mapping between screen and world in both directions, its matrices, and which
 * camera counts as the main one. Screen points run from (0, 0) at the top left to (1, 1) at the
 * bottom right, and an unrotated camera looks along +Z with +X to the right. Each test builds its
 * own World, and the expected values come from the camera's transform and field of view.
 */
#include "platform/render/camera.hpp"

#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>

#include "platform/core/transform.hpp"
#include "platform/core/world.hpp"

namespace ft {
namespace {

// Compares each component on its own. A failure is reported at these lines, not at the caller's,
// so loops need a trace to tell their cases apart.
void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

Camera* MakeCamera(World& world, Vec3 position, Vec3 euler, const char* tag = "Untagged") {
    GameObject* o = world.CreateObject("Camera");
    o->tag = tag;
    o->transform()->localPosition = position;
    o->transform()->SetLocalEulerAngles(euler);
    return o->AddComponent<Camera>();
}

TEST(Camera, RayThroughTheCentreIsTheForwardFromTheNearPlane) {
    World world;
    for (Vec3 euler : {Vec3(0), Vec3(30, 0, 0), Vec3(0, 90, 0), Vec3(-20, 135, 10)}) {
        // Packs pitch and yaw into one number that names the case: (-20, 135, 10) shows as 134980.
        SCOPED_TRACE(euler.x + euler.y * 1000);
        Camera* cam = MakeCamera(world, {1, 2, 3}, euler);
        const ViewRay ray = cam->ScreenPointToRay({0.5f, 0.5f});
        ExpectNear(ray.direction, cam->transform()->forward());
        // The ray starts on the near plane, not at the camera's position.
        ExpectNear(ray.origin, cam->transform()->position() + cam->transform()->forward() * cam->nearClip);
    }
}

TEST(Camera, ScreenEdgesFollowTheFieldOfViewAndAspect) {
    World world;
    Camera* cam = MakeCamera(world, Vec3(0), Vec3(0));
    cam->fieldOfView = 60;
    cam->aspect = 0.5f;
    // Top of the screen is up by half the vertical field of view; left is to -X.
    const Vec3 top = cam->ScreenPointToRay({0.5f, 0.0f}).direction;
    EXPECT_NEAR(std::atan2(top.y, top.z), glm::radians(30.0f), 1e-4f);
    const Vec3 left = cam->ScreenPointToRay({0.0f, 0.5f}).direction;
    // Aspect is width over height, so the half width at depth 1 is tan 30° × 0.5, about 0.289.
    EXPECT_NEAR(left.x / left.z, -std::tan(glm::radians(30.0f)) * 0.5f, 1e-4f);
    EXPECT_LT(cam->ScreenPointToRay({1.0f, 1.0f}).direction.y, 0.0f) << "bottom-right points down";
}

TEST(Camera, WorldToScreenPointInvertsTheRay) {
    World world;
    Camera* cam = MakeCamera(world, {0, 5, -10}, {20, 15, 0});
    cam->aspect = 9.0f / 16.0f;
    // The last two points are off centre on both axes, so a flipped or swapped axis shows; the
    // centre alone would hide it.
    for (Vec2 p : {Vec2(0.5f), Vec2(0.1f, 0.9f), Vec2(0.8f, 0.25f)}) {
        const ViewRay ray = cam->ScreenPointToRay(p);
        const Vec3 s = cam->WorldToScreenPoint(ray.GetPoint(7.0f));
        EXPECT_NEAR(s.x, p.x, 1e-4f);
        EXPECT_NEAR(s.y, p.y, 1e-4f);
        EXPECT_GT(s.z, 0.0f);
    }
    // The sign of z is what tells a point behind the camera from one ahead.
    EXPECT_LT(cam->WorldToScreenPoint(cam->transform()->position() - cam->transform()->forward()).z, 0.0f);
}

TEST(Camera, ViewAndProjectionPutTheForwardPointAtTheScreenCentre) {
    World world;
    Camera* cam = MakeCamera(world, {3, 1, 2}, {10, -40, 0});
    const Vec4 clip = cam->projectionMatrix() * cam->viewMatrix() *
                      Vec4(cam->transform()->position() + cam->transform()->forward() * 5.0f, 1.0f);
    EXPECT_NEAR(clip.x / clip.w, 0.0f, 1e-4f);
    EXPECT_NEAR(clip.y / clip.w, 0.0f, 1e-4f);
    const Vec4 right =
        cam->projectionMatrix() * cam->viewMatrix() *
        Vec4(cam->transform()->position() + cam->transform()->forward() * 5.0f + cam->transform()->right(),
             1.0f);
    // A mirrored view would still pass the centre checks above; only a point off to one side
    // reveals it.
    EXPECT_GT(right.x / right.w, 0.0f) << "the camera's right is the screen's right";
}

TEST(Camera, MainPrefersAnEnabledMainCameraElseTheFirstEnabled) {
    World world;
    // main() takes no World, so this also needs the cameras of earlier tests to be gone along with
    // their worlds.
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = MakeCamera(world, Vec3(0), Vec3(0));
    Camera* tagged = MakeCamera(world, Vec3(0), Vec3(0), "MainCamera");
    MakeCamera(world, Vec3(0), Vec3(0));
    EXPECT_EQ(Camera::main(), tagged);
    tagged->SetEnabled(false);
    // Two untagged cameras are enabled here, and the one created first wins.
    EXPECT_EQ(Camera::main(), first);
    // Switching off the object counts like disabling the camera itself, which leaves the third
    // one.
    first->gameObject()->SetActive(false);
    EXPECT_NE(Camera::main(), first);
    tagged->SetEnabled(true);
    EXPECT_EQ(Camera::main(), tagged);
    world.Destroy(tagged->gameObject());
    // The result is read after a frame, once the destruction has gone through. The first camera is
    // still inactive, so the third is the one left to find.
    world.Frame(0.016f);
    EXPECT_NE(Camera::main(), nullptr);
    EXPECT_NE(Camera::main(), tagged);
}

}  // namespace
}  // namespace ft
