// The rope's simulation alone: it keeps its length under load and parts where it is cut.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/rope/rope_solver.hpp"

namespace ft {
namespace {

constexpr float kDt = 0.02f;

// The largest stretch of any tied segment, as a fraction of the rest length.
float WorstStretch(const RopeSolver& rope) {
    float worst = 0;
    for (int i = 0; i + 1 < rope.count(); ++i) {
        if (!rope.linked(i)) continue;
        const float len = glm::length(rope.position(i + 1) - rope.position(i));
        worst = std::max(worst, (len - rope.restLength()) / rope.restLength());
    }
    return worst;
}

RopeSolver PinnedRope(int particles, float slack) {
    RopeSolver rope;
    rope.Lay({0, 0, 0}, {10, 0, 0}, particles, slack);
    rope.SetPinned(0, true);
    rope.SetPinned(particles - 1, true);
    return rope;
}

struct LoadCase {
    const char* name;
    int particles;
    bool endFree;     // the whole rope hangs from its first particle
    float shakeHz;    // the far holder swings up and down by a metre
    float tolerance;  // of the stretch: a whipped rope gives more than a hanging one
};

class RopeUnderLoad : public ::testing::TestWithParam<LoadCase> {};

TEST_P(RopeUnderLoad, KeepsEverySegmentNearItsRestLength) {
    const LoadCase c = GetParam();
    RopeSolver rope = PinnedRope(c.particles, 1.05f);
    rope.SetPinned(c.particles - 1, !c.endFree);
    const RopeStepSettings settings{.gravity = {0, -9.81f, 0}};
    float worst = 0;
    for (int step = 0; step < 300; ++step) {
        if (!c.endFree) {
            const float t = static_cast<float>(step) * kDt;
            rope.MoveTo(c.particles - 1, {10, std::sin(t * c.shakeHz * 6.2832f), 0});
        }
        rope.Step(kDt, settings);
        if (step > 100) worst = std::max(worst, WorstStretch(rope));
    }
    EXPECT_LT(worst, c.tolerance) << c.name;
    // The rope hangs below its holders, it does not float or fall away.
    const Vec3 middle = rope.position(c.particles / 2);
    EXPECT_LT(middle.y, -0.5f);
    EXPECT_GT(middle.y, -12.0f);
}

INSTANTIATE_TEST_SUITE_P(Ropes, RopeUnderLoad,
                         ::testing::Values(LoadCase{"held at both ends", 32, false, 0.0f, 0.05f},
                                           LoadCase{"64 particles whipped", 64, false, 0.5f, 0.12f},
                                           LoadCase{"hanging from one end", 32, true, 0.0f, 0.03f},
                                           LoadCase{"128 particles hanging", 128, true, 0.0f, 0.06f}));

TEST(RopeSolver, PinnedParticlesStayWhereTheirHolderPutsThem) {
    RopeSolver rope = PinnedRope(16, 1.0f);
    rope.MoveTo(15, {9, 2, 0});
    for (int step = 0; step < 50; ++step) rope.Step(kDt, {});
    EXPECT_EQ(rope.position(0), Vec3(0, 0, 0));
    EXPECT_EQ(rope.position(15), Vec3(9, 2, 0));
}

TEST(RopeSolver, ACutPartsTheRopeIntoTwoHangingPieces) {
    RopeSolver rope = PinnedRope(33, 1.0f);
    ASSERT_TRUE(rope.CutAt(16));
    for (int step = 0; step < 1000; ++step) rope.Step(kDt, {});
    EXPECT_FALSE(rope.linked(16));
    EXPECT_TRUE(rope.linked(15));
    EXPECT_TRUE(rope.linked(17));
    // Each piece hangs straight down from its holder, keeping its length.
    const float left = 16 * rope.restLength(), right = 15 * rope.restLength();
    EXPECT_NEAR(rope.position(16).y, -left, left * 0.05f);
    EXPECT_NEAR(rope.position(16).x, 0.0f, 0.5f);
    EXPECT_NEAR(rope.position(17).y, -right, right * 0.05f);
    EXPECT_NEAR(rope.position(17).x, 10.0f, 0.5f);
}

TEST(RopeSolver, AnIndexWithoutAParticleAfterItCutsNothing) {
    RopeSolver rope = PinnedRope(8, 1.0f);
    for (int bad : {-1, 7, 100}) EXPECT_FALSE(rope.CutAt(bad)) << bad;
    for (int i = 0; i < 7; ++i) EXPECT_TRUE(rope.linked(i));
    EXPECT_TRUE(rope.CutAt(0));
    EXPECT_TRUE(rope.CutAt(6));
}

TEST(RopeSolver, ParticlesArePushedOutOfObstacles) {
    RopeSolver rope = PinnedRope(21, 1.2f);
    RopeObstacle box;
    box.kind = RopeObstacle::Kind::Box;
    box.centre = {5, -2, 0};
    box.halfSize = {1, 1, 1};
    const RopeObstacle obstacles[] = {box};
    for (int step = 0; step < 200; ++step) rope.Step(kDt, {.radius = 0.1f}, obstacles);
    // The rope drapes over the box: its middle rests on the box's top face.
    EXPECT_NEAR(rope.position(10).y, -1 + 0.1f, 0.05f);
}

}  // namespace
}  // namespace ft
