// Collision layers: colliders of layers the table keeps apart neither touch nor hear each other.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "physics_fixture.hpp"
#include "platform/physics/character_controller.hpp"
#include "platform/physics/layer_table.hpp"

namespace ft::test {
namespace {

// Neither is 0, the layer of boxes that are given none, such as the crate below.
constexpr int kShards = 3;
constexpr int kJumpers = 4;

TEST_F(PhysicsTest, LayersKeptApartPassThroughWhileOthersStillCollide) {
    physics->IgnoreLayerCollision(kShards, kJumpers);
    BoxCollider* jumper = Box("Jumper", Vec3(0, 0, 0), Vec3(2, 1, 2));
    jumper->layer = kJumpers;
    Body(jumper, true);
    // Shard and crate span x from -0.75 to -0.25 and from 0.25 to 0.75, so both fall onto the
    // jumper without touching each other. The layer is what decides their different fates.
    BoxCollider* shard = Box("Shard", Vec3(-0.5f, 2, 0), Vec3(0.5f));
    shard->layer = kShards;
    Rigidbody* shardBody = Body(shard, false);
    BoxCollider* crate = Box("Crate", Vec3(0.5f, 2, 0), Vec3(0.5f));
    Body(crate, false);
    BoxCollider* zone = Box("Zone", Vec3(0, 0, 0), Vec3(4, 1, 4), true);
    zone->layer = kJumpers;
    Steps(100);
    // 100 steps are two seconds, and no other floor lies below, so a shard that passed through is
    // far beneath -5 by then.
    EXPECT_LT(shardBody->transform()->position().y, -5.0f) << "the shard fell through the jumper";
    EXPECT_EQ(Rec(shard).Count("hit:Jumper"), 0);
    EXPECT_EQ(Rec(jumper).Count("hit:Shard"), 0);
    EXPECT_EQ(Rec(zone).Count("enter:Shard"), 0) << "a trigger of a kept-apart layer stays silent";
    // The jumper's top at 0.5 plus half the crate's side, 0.25.
    EXPECT_NEAR(crate->transform()->position().y, 0.75f, 0.01f) << "a default-layer crate rests on it";
    EXPECT_EQ(Rec(crate).Count("hit:Jumper"), 1);
    EXPECT_EQ(Rec(zone).Count("enter:Crate"), 1);
}

// The two boxes overlap throughout and nobody moves them, so each enter or exit comes from a
// change of table or layer.
TEST_F(PhysicsTest, ChangingTheTableOrALayerWhileTouchingEndsOrStartsThePair) {
    BoxCollider* a = Box("A", Vec3(0, 0, 0), Vec3(2), true);
    a->layer = 1;
    BoxCollider* b = Box("B", Vec3(0.5f, 0, 0));
    Body(b, true);
    Steps(2);
    ASSERT_EQ(Rec(a).Edges(), (std::vector<std::string>{"enter:B"}));

    physics->IgnoreLayerCollision(0, 1);
    EXPECT_TRUE(physics->GetIgnoreLayerCollision(1, 0)) << "the table is symmetric";
    Steps(2);
    EXPECT_EQ(Rec(a).Edges(), (std::vector<std::string>{"enter:B", "exit:B"}));

    // B now meets A as layers 2 and 1, which the table never kept apart; this gives the second
    // enter.
    b->layer = 2;  // out of the kept-apart pair: they meet again
    Steps(2);
    // The table is opened before B returns to layer 0, so the pair is allowed both before and
    // after the move and no edge is expected.
    physics->IgnoreLayerCollision(0, 1, false);
    b->layer = 0;
    Steps(2);
    // Kept apart and reset with no step in between: the net result is an allowed pair, so neither
    // an exit nor an enter may appear.
    physics->IgnoreLayerCollision(0, 1);
    physics->ResetLayerCollisions();
    EXPECT_FALSE(physics->GetIgnoreLayerCollision(0, 1));
    Steps(2);
    EXPECT_EQ(Rec(a).Edges(), (std::vector<std::string>{"enter:B", "exit:B", "enter:B"}))
        << "a pair that stays allowed across both changes does not flicker";
    EXPECT_EQ(physics->touchingPairCount(), 1u);
}

TEST_F(PhysicsTest, ACharacterControllerWalksThroughAWallOfAKeptApartLayer) {
    physics->IgnoreLayerCollision(kShards, kJumpers);
    Box("Floor", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
    BoxCollider* wall = Box("Wall", Vec3(2, 1, 0), Vec3(0.5f, 2, 4));
    wall->layer = kShards;
    GameObject* walker = world.CreateObject("Walker");
    walker->transform()->localPosition = Vec3(0, 1.05f, 0);
    auto* cc = walker->AddComponent<CharacterController>();
    cc->layer = kJumpers;
    Steps(1);
    // 100 moves of 0.05 ask for 5 units, well past the wall's far face at 2.25. The small downward
    // part keeps the controller pressed to the floor for the grounded check.
    for (int i = 0; i < 100; ++i) cc->Move(Vec3(0.05f, -0.01f, 0));
    EXPECT_GT(walker->transform()->position().x, 4.0f);
    EXPECT_TRUE(cc->isGrounded()) << "the floor, in layer 0, still holds it";
}

TEST(LayerTableTest, OutOfRangeLayersChangeNothing) {
    LayerTable table;
    // Ignore() returns whether the table changed, so a bad layer and a pair already apart both
    // give false. Valid layers run from 0 to 31.
    EXPECT_FALSE(table.Ignore(-1, 3));
    EXPECT_FALSE(table.Ignore(3, 32));
    EXPECT_TRUE(table.Meet(LayerTable::MaskOf(3), LayerTable::MaskOf(31)));
    // A layer out of range counts as layer 0; it does not wrap round to 40 - 32 = 8.
    EXPECT_EQ(LayerTable::MaskOf(40), LayerTable::MaskOf(0));
    EXPECT_TRUE(table.Ignore(3, 31));
    EXPECT_FALSE(table.Ignore(31, 3)) << "already apart";
    EXPECT_FALSE(table.Meet(LayerTable::MaskOf(3), LayerTable::MaskOf(31)));
    // One meeting pair is enough: 3 and 31 are apart, but 5 and 31 are not.
    EXPECT_TRUE(table.Meet(LayerTable::MaskOf(3) | LayerTable::MaskOf(5), LayerTable::MaskOf(31)))
        << "a body with a collider in another layer still meets";
}

// A layer is secluded when it keeps from itself and meets no other such layer.
TEST(LayerTableTest, SecludedLayersMeetNeitherThemselvesNorEachOther) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> apart;
        uint32_t secluded;
    };
    const uint32_t a = LayerTable::MaskOf(12), b = LayerTable::MaskOf(13);
    // Layer 14 in the second case is kept from 12 but still meets itself, so it is not in the
    // mask. In the third, 12 and 13 each avoid themselves yet meet one another, which disqualifies
    // both.
    for (const Case& c : {Case{"every layer meets every layer", {}, 0},
                          Case{"a crowd kept from itself and from its field", {{12, 12}, {12, 14}}, a},
                          Case{"two crowds that meet each other", {{12, 12}, {13, 13}}, 0},
                          Case{"two crowds kept apart too", {{12, 12}, {13, 13}, {12, 13}}, a | b},
                          Case{"a layer kept from itself alone", {{13, 13}}, b}}) {
        LayerTable table;
        for (const auto& [x, y] : c.apart) table.Ignore(x, y);
        EXPECT_EQ(table.Secluded(), c.secluded) << c.name;
        // Reset() must clear the secluded mask along with the pairs, so that it does not outlive
        // them.
        table.Reset();
        EXPECT_EQ(table.Secluded(), 0u) << c.name;
    }
}

}  // namespace
}  // namespace ft::test
