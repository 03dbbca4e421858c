// Panels and the jumpers that land on them, on a small World: the two break rules, the slowdown of
// every landing, and a panel that breaks once whatever lands on it or presses it in the same step.
#include <gtest/gtest.h>

#include <string_view>

#include "glassbridge/ai_walking_jump.hpp"
#include "glassbridge/break_glass.hpp"
#include "glassbridge/glass_breaker.hpp"
#include "glassbridge/platform.hpp"
#include "glassbridge/shatter_templates.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/collision.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"
#include "tests/shell/game_fixture.hpp"

namespace ft::testing {
namespace {

// Reads the jumper's velocity right after its GlassBreaker has acted on the landing.
class AfterLanding : public Behaviour {
public:
    Vec3 velocity{0.0f};
    int landings = 0;
    void OnCollisionEnter(const Collision&) override {
        velocity = GetComponent<Rigidbody>()->velocity();
        ++landings;
    }
};

// Presses the panel, and asks it to break again, in the frame it broke.
class PressInTheSameFrame : public Behaviour {
public:
    // Empties when the panel is destroyed at the end of its frame, so Update has just that one
    // frame in which the panel is both broken and still there to press.
    Ref<BreakGlass> glass;
    bool pressed = false;
    void Update() override {
        if (!glass || !glass->broken() || pressed) return;
        pressed = true;
        glass->OnPointerDown();
        glass->BreakIt();
    }
};

class BreakingGlassTest : public GameFixture {
protected:
    BreakingGlassTest() {
        // Landings reach the components as collision events, so the world needs a physics system
        // before any panel or jumper is made.
        world.AddSystem(std::make_unique<PhysicsWorld>());
        world.RegisterScene("Level", [] {});
        Load("Level");
    }

    BreakGlass* MakePanel(Vec3 position = Vec3(0.0f)) {
        GameObject* panel = NewObject("Panel");
        panel->tag = "Platform";
        panel->transform()->localPosition = position;
        // The top face lies 0.05 above the panel's position. The shatter templates below are cut
        // for the same size, so the two must change together.
        panel->AddComponent<BoxCollider>()->size = {2, 0.1f, 2};
        panel->AddComponent<Platform>();
        auto* glass = panel->AddComponent<BreakGlass>();
        glass->BrokenGlassGO = ShatterTemplates({2, 0.1f, 2});
        glass->SoundEmitter = [] { return NewObject("BreakSound"); };
        return glass;
    }
    // A jumper of the mass coming down on the panel at the speed, gravity off.
    Rigidbody* MakeJumper(const char* tag, float mass, float speed, Vec3 position = Vec3(0, 0.6f, 0)) {
        GameObject* jumper = NewObject("Jumper");
        jumper->tag = tag;
        jumper->transform()->localPosition = position;
        jumper->AddComponent<BoxCollider>()->size = Vec3(0.5f);
        auto* body = jumper->AddComponent<Rigidbody>();
        body->mass = mass;
        body->useGravity = false;
        // With gravity off the speed stays as given until contact, so a case's speed is also its
        // approach speed. The small sideways part lets a test see that a landing slows the whole
        // velocity, not just the fall.
        body->SetVelocity({0.3f, -speed, 0});
        jumper->AddComponent<GlassBreaker>();
        // Added after GlassBreaker because it must read the velocity that one has already reduced;
        // this counts on collision events arriving in the order the components were added.
        jumper->AddComponent<AfterLanding>();
        return body;
    }
    int Count(std::string_view name) const {
        int n = 0;
        for (const auto& o : world.objects()) n += o->name == name;
        return n;
    }
};

struct RuleCase {
    const char* name;
    bool byVelocity;
    bool byImpulse;
    float mass;
    float speed;
    bool breaks;
};

class BreakRuleTest : public BreakingGlassTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(BreakRuleTest, ALandingBreaksThePanelPastItsThresholdAndAlwaysSlowsTheJumper) {
    const RuleCase& c = GetParam();
    // Held by Ref, not by plain pointer: the test asks afterwards whether the panel still exists,
    // and a Ref turns false once it is destroyed.
    const Ref<BreakGlass> glass = MakePanel();
    glass->BreakByVelocity = c.byVelocity;
    glass->BreakByImpulse = c.byImpulse;
    Rigidbody* jumper = MakeJumper("Bot", c.mass, c.speed);
    auto* after = jumper->GetComponent<AfterLanding>();
    // The jumper's underside starts at 0.35, which is 0.3 above the panel. The slowest case, 0.6 a
    // second, needs about 30 frames to cover that, so 60 leave room.
    for (int i = 0; i < 60 && after->landings == 0; ++i) Step();
    ASSERT_EQ(after->landings, 1) << c.name;
    EXPECT_EQ(!glass, c.breaks) << c.name << ": a broken panel is gone at the end of its frame";
    // The jumper keeps moving down whether or not the panel held: an approach at 2.2 leaves -1.32,
    // one at 1.5 leaves -0.9.
    EXPECT_NEAR(after->velocity.y, -0.6f * c.speed, 1e-3f) << c.name << ": 0.6 of the approach";
    EXPECT_NEAR(after->velocity.x, 0.6f * 0.3f, 1e-3f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Thresholds, BreakRuleTest,
    ::testing::Values(RuleCase{"speed rule at 2: 2.2 breaks", true, false, 1, 2.2f, true},
                      RuleCase{"speed rule at 2: 1.5 holds", true, false, 1, 1.5f, false},
                      RuleCase{"speed rule breaks a heavy one whatever the impulse flag", true, false, 4,
                               2.1f, true},
                      RuleCase{"momentum rule, mass 1 at 2.2 breaks", false, true, 1, 2.2f, true},
                      RuleCase{"momentum rule, mass 1 at 1.5 holds", false, true, 1, 1.5f, false},
                      RuleCase{"momentum rule, mass 4 at 0.6 breaks", false, true, 4, 0.6f, true},
                      RuleCase{"both rules off hold", false, false, 4, 6, false}));

TEST_F(BreakingGlassTest, APanelBreaksOnceUnderTwoJumpersAndAPressInTheSameStep) {
    BreakGlass* glass = MakePanel();
    glass->BreakByClick = true;
    // Both start at the same height and speed, so they land in the same step. Their boxes span
    // -0.75 to -0.25 and 0.25 to 0.75, which keeps them on the panel and clear of each other.
    Rigidbody* first = MakeJumper("Player", 1, 4, {-0.5f, 0.35f, 0});
    Rigidbody* second = MakeJumper("Bot", 1, 4, {0.5f, 0.35f, 0});
    second->gameObject()->AddComponent<AI_Walking_Jump>()->IS_Run = true;
    // As a child of the panel the obstacle would be destroyed with it, so the break has to detach
    // it as well as switch it on.
    GameObject* obstacle = NewObject("Obstacle", glass->transform());
    obstacle->SetActive(false);
    glass->GetComponent<Platform>()->Obstacle = obstacle;
    auto* presser = NewObject("Presser")->AddComponent<PressInTheSameFrame>();
    presser->glass = glass;
    // Taken while the panel is whole, since afterwards there is no panel to ask for it.
    const Ref<BoxCollider> collider = glass->GetComponent<BoxCollider>();
    for (int i = 0; i < 30 && !presser->pressed; ++i) Step();
    ASSERT_TRUE(presser->pressed) << "broke, and was pressed in that frame";
    Step(2);
    EXPECT_EQ(Count("BrokenGlass"), 1);
    EXPECT_EQ(Count("BreakSound"), 1);
    EXPECT_EQ(Count("Panel"), 0);
    EXPECT_FALSE(collider) << "gone with the panel";
    EXPECT_TRUE(obstacle->activeSelf()) << "released";
    EXPECT_EQ(obstacle->transform()->parent(), nullptr);
    // Gravity was off for a steady approach. It is turned on now so that a collider left behind in
    // the gap would hold the jumpers up and fail the test.
    first->useGravity = second->useGravity = true;
    Step(60);
    EXPECT_LT(first->transform()->position().y, -0.5f) << "both go down the gap";
    EXPECT_LT(second->transform()->position().y, -0.5f);
}

TEST_F(BreakingGlassTest, WithoutShatterTemplatesThePanelStillGoesAndSounds) {
    BreakGlass* glass = MakePanel();
    glass->BrokenGlassGO.clear();
    glass->BreakIt();
    // Checked before any step: the panel object lasts until the end of the frame, but its collider
    // must stop holding things as soon as BreakIt returns.
    EXPECT_FALSE(glass->GetComponent<BoxCollider>()->isRegistered()) << "out of the world at once";
    Step();
    EXPECT_EQ(Count("BrokenGlass"), 0);
    EXPECT_EQ(Count("BreakSound"), 1);
    EXPECT_EQ(Count("Panel"), 0);
}

TEST_F(BreakingGlassTest, ShardsLastTheirLifetimeOrForGoodAtZero) {
    BreakGlass* kept = MakePanel({-3, 0, 0});
    kept->ShardsLifetime = 0;
    MakePanel({3, 0, 0})->BreakIt();
    kept->BreakIt();
    Step();
    ASSERT_EQ(Count("BrokenGlass"), 2);
    // Long enough for the other panel's shards, left at the default lifetime, to go, so the one
    // remaining set belongs to the panel whose lifetime is 0.
    RunFor(3.1f);
    EXPECT_EQ(Count("BrokenGlass"), 1);
    EXPECT_EQ(Count("BreakSound"), 0) << "the sound object lives 2 s";
}

TEST(ShatterTemplatesTest, CellsTileThePanelAsConvexPieces) {
    for (int rows : {4, 5, 6}) {
        const auto cells = CutPanel({1.9f, 2.6f}, 4, rows, 3);
        EXPECT_EQ(cells.size(), static_cast<size_t>(4 * rows));
        float area = 0;
        for (const auto& cell : cells) {
            for (size_t i = 0; i < cell.size(); ++i) {
                const Vec2 a = cell[i], b = cell[(i + 1) % cell.size()], c = cell[(i + 2) % cell.size()];
                const Vec2 ab = b - a, bc = c - b;
                // The cross product of two edges in a row is positive at a left turn. The small
                // negative margin lets corners on a straight line pass despite rounding.
                EXPECT_GE(ab.x * bc.y - ab.y * bc.x, -1e-5f) << "convex, counter-clockwise";
                // The shoelace sum gives twice the area, so the total is halved below: 9.88 for a
                // panel of 1.9 by 2.6, whose area is 4.94.
                area += a.x * b.y - b.x * a.y;
            }
        }
        EXPECT_NEAR(area / 2, 1.9f * 2.6f, 1e-3f) << "no gap, no overlap";
    }
}

}  // namespace
}  // namespace ft::testing
