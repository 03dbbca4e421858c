/*
 * Runs a spinner for three frames under several mixes of direction flags and time scale, then
 * compares the angle the component keeps with the one expected.
 */
#include "dressing/rotate_obj_z.hpp"

#include <gtest/gtest.h>

#include "platform/core/time.hpp"
#include "platform/core/world.hpp"

namespace ft {
namespace {

TEST(RotateObjZ, TurnsAFixedAngleEveryFrameOnlyAtNormalSpeed) {
    // A turn is 4 degrees a frame, so three frames take 30 to 42 or to 18. Left wins when both
    // flags are set, and at a scale of 0 or 2 nothing turns even with Left on.
    struct Case {
        bool left, right;
        float timeScale;
        float zAfterThreeFrames;
    } cases[] = {
        {true, false, 1, 30 + 12}, {true, true, 1, 30 + 12}, {false, true, 1, 30 - 12},
        {false, false, 1, 30},     {true, false, 0, 30},     {true, false, 2, 30},
    };
    for (const Case& c : cases) {
        World world;
        GameObject* o = world.CreateObject("Spinner");
        o->transform()->SetLocalEulerAngles({10, 20, 30});
        auto* spin = o->AddComponent<Rotate_OBJ_Z>();
        spin->Left = c.left;
        spin->right = c.right;
        Time::timeScale = c.timeScale;
        for (int i = 0; i < 3; ++i) world.Frame(1.0f / 60);
        SCOPED_TRACE(::testing::Message() << c.left << c.right << " at scale " << c.timeScale);
        EXPECT_NEAR(spin->angle.z, c.zAfterThreeFrames, 1e-3f);
        EXPECT_NEAR(spin->angle.x, 10, 1e-3f) << "the other angles are kept";
    }
}

}  // namespace
}  // namespace ft
