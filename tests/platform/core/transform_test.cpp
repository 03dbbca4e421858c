// Transforms: Euler angles, direction vectors, world placement under parents, re-parenting.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/math.hpp"
#include "tests/platform/core/probe.hpp"

namespace ft::test {
namespace {

// Same rotation, up to the sign of the quaternion.
bool SameRotation(Quat a, Quat b) {
    // For unit quaternions the dot product is the cosine of half the angle between them, and q and
    // -q mean the same rotation, hence the inner abs. The tolerance lets through a difference of
    // about half a degree.
    return std::abs(std::abs(glm::dot(a, b)) - 1.0f) < 1e-5f;
}
bool Near(Vec3 a, Vec3 b, float eps = 1e-4f) {
    return glm::length(a - b) < eps;
}

TEST(EulerAngles, RoundTripGivesTheSameAnglesInsideTheUsualRange) {
    // Each x stays within 90 degrees of level. Beyond that the same rotation has a second set of
    // angles, as (120, 0, 0) equals (60, 180, 180), so the next test compares rotations instead of
    // numbers.
    const Vec3 cases[] = {{0, 0, 0},    {30, 0, 0},     {0, 45, 0},    {0, 0, 60},    {10, 20, 30},
                          {350, 10, 5}, {80, 200, 300}, {275, 359, 1}, {45, 180, 90}, {0, 270, 0}};
    for (Vec3 e : cases) {
        const Vec3 back = QuatToEuler(EulerToQuat(e));
        EXPECT_TRUE(Near(back, e, 1e-3f)) << e.x << " " << e.y << " " << e.z << " came back as " << back.x
                                          << " " << back.y << " " << back.z;
    }
}

TEST(EulerAngles, AnyAnglesComeBackAsTheSameRotationInRange) {
    // These include the pole: at x = 90 only y - z matters, so (90, 30, 0) and (90, 40, 10) are
    // one rotation and the angles themselves need not come back.
    const Vec3 cases[] = {{120, 0, 0},  {-30, -45, -60},  {90, 30, 0},
                          {270, 0, 40}, {720, 405, -370}, {180, 180, 180}};
    for (Vec3 e : cases) {
        const Vec3 back = QuatToEuler(EulerToQuat(e));
        EXPECT_TRUE(SameRotation(EulerToQuat(back), EulerToQuat(e))) << e.x << " " << e.y << " " << e.z;
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            // The range is half open, so a full turn has to read 0 and not 360.
            EXPECT_LT(back[i], 360.0f);
        }
    }
}

TEST(EulerAngles, DirectionsFollowZThenXThenY) {
    struct Case {
        Vec3 euler, forward, right, up;
    };
    // In the last row the pitch first dips forward to (0, -0.5, 0.866), and the yaw then carries
    // +Z to +X, giving (0.866, -0.5, 0). Yawing first would leave forward at (1, 0, 0), since a
    // pitch about X does not move it.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
        {{0, 90, 0}, {1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{90, 0, 0}, {0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 90}, {0, 0, 1}, {0, 1, 0}, {-1, 0, 0}},
        // Pitch then yaw: the order shows here.
        {{30, 90, 0}, {0.8660254f, -0.5f, 0}, {0, 0, -1}, {0.5f, 0.8660254f, 0}},
    };
    World world;
    Transform* t = world.CreateObject("t")->transform();
    for (const Case& c : cases) {
        t->SetEulerAngles(c.euler);
        EXPECT_TRUE(Near(t->forward(), c.forward)) << c.euler.x << " " << c.euler.y << " " << c.euler.z;
        EXPECT_TRUE(Near(t->right(), c.right)) << c.euler.x << " " << c.euler.y << " " << c.euler.z;
        EXPECT_TRUE(Near(t->up(), c.up)) << c.euler.x << " " << c.euler.y << " " << c.euler.z;
    }
}

// Both transforms start as roots. The parent has an offset, a quarter turn and a uniform scale of
// 2, so a mistake in any one of the three shows up in the child's placement.
class Reparenting : public CoreTest {
protected:
    Reparenting() {
        parent = world.CreateObject("parent")->transform();
        parent->localPosition = {1, 2, 3};
        parent->SetLocalEulerAngles({0, 90, 0});
        parent->localScale = Vec3(2.0f);
        child = world.CreateObject("child")->transform();
        child->localPosition = {5, 0, 0};
        child->SetLocalEulerAngles({0, 0, 30});
    }
    Transform* parent = nullptr;
    Transform* child = nullptr;
};

TEST_F(Reparenting, KeepsTheWorldPlacementByDefault) {
    const Quat rotation = child->rotation();
    // The local values have to change for the world ones to stay. From (5, 0, 0), taking off the
    // offset leaves (4, -2, -3), undoing the yaw gives (3, -2, 4), and halving gives a local
    // position of (1.5, -1, 2).
    child->SetParent(parent);
    EXPECT_EQ(child->parent(), parent);
    EXPECT_EQ(parent->childCount(), 1);
    EXPECT_TRUE(Near(child->position(), {5, 0, 0}));
    EXPECT_TRUE(SameRotation(child->rotation(), rotation));
    EXPECT_TRUE(Near(child->lossyScale(), Vec3(1.0f)));

    parent->localPosition += Vec3(0, 10, 0);  // now it moves with the parent
    EXPECT_TRUE(Near(child->position(), {5, 10, 0}));

    // Detaching keeps the world placement as well, so the child stays at the height its parent had
    // carried it to.
    child->SetParent(nullptr);
    EXPECT_TRUE(Near(child->position(), {5, 10, 0}));
    EXPECT_EQ(parent->childCount(), 0);
}

TEST_F(Reparenting, WorldPlacementUnderATurnedUnevenlyScaledChainLandsWhereAsked) {
    // An uneven scale above a rolled child shears the space the leaf lives in, which is the hard
    // case for turning a world target into local values.
    parent->localScale = {2, 0.5f, 3};
    child->SetParent(parent);
    child->localScale = {1.5f, 1, 0.25f};
    Transform* leaf = world.CreateObject("leaf")->transform();
    leaf->SetParent(child);
    const Mat4 composed = glm::translate(Mat4(1.0f), child->localPosition) *
                          glm::mat4_cast(child->localRotation) * glm::scale(Mat4(1.0f), child->localScale);
    // The comparison is exact, not within a tolerance, so a change to the order of the arithmetic
    // in localToWorldMatrix can fail here even when the result is as good.
    EXPECT_EQ(child->localToWorldMatrix(), parent->localToWorldMatrix() * composed)
        << "the matrix written out is the product of translation, rotation and scale";

    const Quat turn = EulerToQuat({10, -40, 75});
    for (const Vec3 target : {Vec3(0.0f), Vec3(7, -3, 12), Vec3(-100, 50, 0.5f)}) {
        leaf->SetPosition(target);
        EXPECT_TRUE(Near(leaf->position(), target, 1e-3f)) << target.x;
        // The target is met within a tolerance, but the returned pose must equal a later read
        // exactly. A caller can then use it in place of reading the transform again.
        const Transform::Pose held = leaf->SetPositionAndRotation(target + Vec3(1, 0, 0), turn);
        EXPECT_TRUE(Near(held.position, target + Vec3(1, 0, 0), 1e-3f)) << target.x;
        EXPECT_TRUE(SameRotation(held.rotation, turn)) << target.x;
        EXPECT_EQ(held.position, leaf->position()) << "the pose returned is the one the transform reads";
        EXPECT_EQ(held.rotation, leaf->rotation());
    }
}

// The roots of copies mostly neither turn nor scale: under such a chain the placement takes a shorter
// way, and a chain turned or scaled by a hair must not be taken for one.
TEST_F(Reparenting, WorldPlacementUnderAChainThatOnlyTranslatesIsExact) {
    struct Case {
        const char* name;
        Quat turn;
        Vec3 scale;
        bool translationOnly;
    };
    const Quat turn = EulerToQuat({10, -40, 75});
    for (const Case& c : {Case{"translated", kIdentityRotation, Vec3(1.0f), true},
                          Case{"turned by a hair", EulerToQuat({0, 0.01f, 0}), Vec3(1.0f), false},
                          Case{"scaled by a hair", kIdentityRotation, Vec3(1, 1.0001f, 1), false}}) {
        parent->localPosition = {3, -2, 7.5f};
        parent->localRotation = c.turn;
        parent->localScale = c.scale;
        // On later passes the child already hangs under the parent. Its local values are set anew
        // after this call, so each pass starts from the same chain.
        child->SetParent(parent, false);
        child->localPosition = {0.25f, 1, -4};
        child->localRotation = kIdentityRotation;
        Transform* leaf = world.CreateObject("leaf")->transform();
        leaf->SetParent(child, false);
        // This is the frame of the leaf's parent, not of the leaf. It is taken once the chain is
        // in place and serves all three targets, while only the leaf moves.
        const Transform::Frame frame = child->WorldFrame();
        // The two hair cases differ from a pure translation by 0.01 degrees and by 0.0001 in
        // scale, so the flag must not be decided with a loose tolerance.
        EXPECT_EQ(frame.translationOnly, c.translationOnly) << c.name;
        for (const Vec3 target : {Vec3(0.0f), Vec3(7, -3, 12), Vec3(-100, 50, 0.5f)}) {
            const Transform::Pose held = leaf->SetPositionAndRotation(target, turn, frame);
            EXPECT_TRUE(Near(held.position, target, 1e-3f)) << c.name;
            EXPECT_TRUE(SameRotation(held.rotation, turn)) << c.name;
            EXPECT_EQ(held.position, leaf->position()) << c.name << ": the pose returned is the one read";
            EXPECT_EQ(held.rotation, leaf->rotation()) << c.name;
            const Transform::Pose read = leaf->WorldPoseUnder(frame);
            EXPECT_EQ(read.position, held.position) << c.name;
            EXPECT_EQ(read.rotation, held.rotation) << c.name;
        }
        if (c.translationOnly) {
            // The chain adds up to (3, -2, 7.5) + (0.25, 1, -4) = (3.25, -1, 3.5). Floats hold
            // these numbers exactly, so the local position must be the plain difference, (-103.25,
            // 51, -3).
            EXPECT_EQ(leaf->localPosition, Vec3(-100, 50, 0.5f) - Vec3(3.25f, -1, 3.5f));
        }
    }
}

TEST_F(Reparenting, CanKeepTheLocalPlacementInstead) {
    child->SetParent(parent, false);
    // Passing false leaves the local numbers alone, so the child jumps in the world, here to (1,
    // 2, -7).
    EXPECT_TRUE(Near(child->localPosition, {5, 0, 0}));
    // 90 degrees about Y takes +X to -Z, then scale 2, then the parent's offset.
    EXPECT_TRUE(Near(child->position(), Vec3(1, 2, 3) + Vec3(0, 0, -10)));
}

TEST_F(Reparenting, RefusesCycles) {
    child->SetParent(parent);
    parent->SetParent(child);
    // Putting the parent under its own child would close a loop, so the call changes nothing and
    // the parent stays a root. A transform as its own parent is refused likewise.
    EXPECT_EQ(parent->parent(), nullptr);
    child->SetParent(child);
    EXPECT_EQ(child->parent(), parent);
}

TEST_F(Reparenting, UnderAnInactiveParentTheChildGoesInactive) {
    Probe* p = child->gameObject()->AddComponent<Probe>("c");
    parent->gameObject()->SetActive(false);
    TakeJournal();
    child->SetParent(parent);
    EXPECT_FALSE(child->gameObject()->activeInHierarchy());
    // Moving under an inactive parent has to send OnDisable once, although nobody called SetActive
    // on the child.
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"c.OnDisable"}));
    child->SetParent(nullptr);
    // The child's own active flag was never touched, so leaving the inactive parent is enough to
    // bring it back.
    EXPECT_TRUE(p->isActiveAndEnabled());
}

}  // namespace
}  // namespace ft::test
