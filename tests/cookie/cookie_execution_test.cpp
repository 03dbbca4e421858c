/*
 * Checks what follows once the player is caught in the cookie level: the camera's glide, the shot,
 * the fall and the end of the level. CatchPlayer brings a fresh level to the catch, after which
 * the tests step frames and read the camera, the effects and the manager. Times count from the
 * catch: the flash must start between 2.65 and 2.75 s, the fall be playing by 2.95 s and the level
 * be over by 3.05 s.
 */
#include "cookie/cookie_fail_kill_player.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/cookie/cookie_fixture.hpp"

namespace ft {
namespace {

class CookieExecutionTest : public testing::CookieFixture {
protected:
    // The choice has to come first: a piece pressed while the level is not running stays
    // untouched, and nobody would be caught.
    void CatchPlayer() {
        LoadLevel();
        manager->BT_Select_Cookie();
        Step();
        Pieces(true)[0]->Break();
    }
    Transform* Cam() const { return camera->transform(); }
};

// The angle in degrees of the turn from one rotation to another, the short way.
float TurnBetween(Quat a, Quat b) {
    // The dot product is the cosine of half the angle, hence the 2: a dot of 0.5 gives 60, so a
    // turn of 120 degrees. q and -q are the same rotation, so abs picks the short way, and min
    // keeps a dot rounded above 1 from making acos return NaN.
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

TEST_F(CookieExecutionTest, TheCameraGlidesOnlyOnceCaughtAndReachesTheViewpoint) {
    CatchPlayer();
    const Vec3 start = Cam()->position();
    RunFor(0.6f);
    EXPECT_EQ(Cam()->position(), start) << "the glide starts with the execution, 0.7 s after the catch";
    // Ten frames after 0.6 s make about 0.77 s, just past the start of the glide.
    Step(10);
    const Vec3 near = Cam()->position();
    EXPECT_GT(glm::distance(near, start), 0.0f);
    EXPECT_LT(glm::distance(near, viewpoint), glm::distance(start, viewpoint));
    RunFor(8);
    EXPECT_LT(glm::distance(Cam()->position(), viewpoint), 0.01f);
    const Quat target = EulerToQuat(viewpointEuler);
    EXPECT_GT(std::abs(glm::dot(Cam()->rotation(), target)), 0.9999f);
}

// The camera at yaw 350 and the viewpoint at yaw 10, or looking almost straight down at the cookie:
// each frame turns the camera no more than its share of the short way to the viewpoint.
TEST_F(CookieExecutionTest, TheGlideTurnsTheShortWayAcrossTheSeamAndNearAVerticalPitch) {
    // From yaw 350 to 10 the short way is about 20 degrees, while running the yaw number down
    // would take 340.
    struct Case {
        const char* name;
        Vec3 cameraEuler, targetEuler;
    } cases[] = {{"across 0/360", {10, 350, 0}, {10, 10, 0}}, {"near vertical", {89.5f, 0, 0}, {30, 20, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the load, because the scene builder copies it into the target object; the
        // camera is turned after the load, because the builder also places the camera.
        viewpointEuler = c.targetEuler;
        LoadLevel();
        Cam()->SetEulerAngles(c.cameraEuler);
        manager->BT_Select_Cookie();
        Step();
        Pieces(true)[0]->Break();
        const Quat target = EulerToQuat(c.targetEuler);
        const float shortWay = TurnBetween(Cam()->rotation(), target);
        // A glide that covers a share of the remaining turn takes its largest step at the start,
        // so that share of the whole turn bounds each frame. The 0.01 allows for rounding.
        const float mostPerFrame = shortWay * Cookie_Fail_Kill_Player::kGlideRate / 60.0f + 0.01f;
        float worst = 0;
        for (int frame = 0; frame < 8 * 60; ++frame) {
            const Quat before = Cam()->rotation();
            Step();
            worst = std::max(worst, TurnBetween(before, Cam()->rotation()));
        }
        EXPECT_LE(worst, mostPerFrame);
        EXPECT_LT(TurnBetween(Cam()->rotation(), target), 0.1f);
    }
}

TEST_F(CookieExecutionTest, TheShotFlashesFallsAndEndsTheLevelWithOrWithoutBlood) {
    for (bool blood : {true, false}) {
        SCOPED_TRACE(blood ? "with blood" : "without blood");
        CatchPlayer();
        ParticleSystem* bloodEffect = nullptr;
        // The fixture leaves Blood_Particle unset, so the second round runs the execution without
        // one.
        if (blood) {
            bloodEffect = NewObject("Blood")->AddComponent<ParticleSystem>();
            bloodEffect->playOnAwake = false;
            kill->Blood_Particle = bloodEffect;
        }
        auto* flash = kill->Muzzel_Effect_Obj->GetComponent<ParticleSystem>();
        RunFor(0.7f + 1.95f);
        EXPECT_FALSE(flash->isPlaying());
        RunFor(0.1f);
        EXPECT_TRUE(flash->isPlaying());
        EXPECT_TRUE(kill->Shoot_sound->isPlaying());
        EXPECT_FALSE(kill->PlayerAnim->IsPlaying(clip_names::kPuddleFall));
        RunFor(0.2f);
        EXPECT_TRUE(kill->PlayerAnim->IsPlaying(clip_names::kPuddleFall));
        if (bloodEffect) {
            EXPECT_TRUE(bloodEffect->isPlaying());
        }
        EXPECT_TRUE(manager->IS_GAME_RUNNING);
        RunFor(0.1f);
        EXPECT_FALSE(manager->IS_GAME_RUNNING) << "game over 3 s after the catch";
    }
}

}  // namespace
}  // namespace ft
