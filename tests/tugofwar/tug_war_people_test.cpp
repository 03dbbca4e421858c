// The rope teams' members: restored from their saved grades, dressed from the models there are,
// straining with the power, and falling with the extra gravity once per physics step.
#include "platform/physics/rigidbody.hpp"
#include "tests/tugofwar/tug_war_fixture.hpp"
#include "tugofwar/tug_war_team.hpp"

namespace ft::testing {
namespace {

// Returns the index of the one active object, -1 if none is active and -2 if several are.
// Comparing it with an expected index therefore also proves that nothing else is shown.
int ActiveIndex(const std::vector<Ref<GameObject>>& objects) {
    int found = -1;
    for (size_t i = 0; i < objects.size(); ++i)
        if (objects[i]->activeSelf()) {
            if (found >= 0) return -2;  // more than one shown
            found = static_cast<int>(i);
        }
    return found;
}

// One saved grade and what the load makes of it. A grade never saved and a saved 0 are separate
// cases, because the key's presence is checked as well as its value.
struct RestoreCase {
    const char* member;  // Player_1 stays without a grade, the others leave
    int saved;           // -1: never saved
    bool shown;
    int grade;   // playerID, and the model and accessory shown (grade - 1)
    int stored;  // -1: still absent
};

// The fixture already derives from the test base class, so the parameter comes through the
// interface class alone; TestWithParam would bring in a second base.
class RestoreFromSavedGrade : public TugWarFixture, public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(RestoreFromSavedGrade, ShowsTheSavedGradeOrEmptiesTheSlot) {
    const RestoreCase c = GetParam();
    // Written before the load, which is when the member reads its grade; -1 leaves the key absent.
    if (c.saved >= 0) Store::SetInt(c.member, c.saved);
    LoadMatch();
    GameObject* member = nullptr;
    // The team's list also holds the members whose slot is hidden.
    for (const Ref<GameObject>& slot : teams->playerParentList)
        if (slot->name == c.member) member = slot.get();
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(member->activeSelf(), c.shown);
    const auto* people = member->GetComponent<TugWarPeople>();
    EXPECT_EQ(people->playerID, c.grade);
    if (c.shown) {
        // Grades count from 1 and the lists from 0, so grade 3 shows entry 2.
        EXPECT_EQ(ActiveIndex(people->childPlayers), c.grade - 1);
        EXPECT_EQ(ActiveIndex(people->gogglesForPlayers), c.grade - 1);
        EXPECT_EQ(people->playerMat, people->_allPlayerMats[static_cast<size_t>(c.grade - 1)]);
        EXPECT_EQ(people->playerMat->mainTextureOffset, TugWarPeople::kRestOffset);
    }
    EXPECT_EQ(Store::HasKey(c.member), c.stored >= 0);
    // An absent key reads as 0, the same as a stored 0, so the check above is needed to tell them
    // apart.
    EXPECT_EQ(Store::GetInt(c.member), std::max(c.stored, 0));
}

// An unsaved Player_2 is hidden yet keeps grade 1. A saved 99 is brought down to the highest
// grade, and the lowered value is written back to the store.
INSTANTIATE_TEST_SUITE_P(
    Grades, RestoreFromSavedGrade,
    ::testing::Values(RestoreCase{"Player_2", -1, false, 1, -1}, RestoreCase{"Player_1", -1, true, 1, -1},
                      RestoreCase{"Player_1", 0, true, 1, 0},  // merged away, shown again as the scene has it
                      RestoreCase{"Player_3", 3, true, 3, 3},
                      RestoreCase{"Player_4", 99, true, kMemberGrades, kMemberGrades}));

class TugWarPeopleTest : public TugWarFixture {};

TEST_F(TugWarPeopleTest, AMemberMergedAwayEmptiesItsSlot) {
    Store::SetInt("Player_2", 2);
    LoadMatch();
    GameObject* member = teams->playerParentList[1].get();
    ASSERT_TRUE(member->activeSelf());
    member->GetComponent<TugWarPeople>()->AfterMergeResetTempPlayer();
    EXPECT_FALSE(member->activeSelf());
    // The merge stores a 0 and keeps the key, and the second load below reads that as an empty
    // slot.
    EXPECT_EQ(Store::GetInt("Player_2"), 0);
    EXPECT_TRUE(Store::HasKey("Player_2"));
    LoadMatch();
    EXPECT_FALSE(teams->playerParentList[1]->activeSelf());  // stays empty at the next load
}

TEST_F(TugWarPeopleTest, OpponentsWearOneOfTheModelsThereAre) {
    // Cuts the first opponent down to three models and one accessory, so a drawn model 1 or 2 has
    // no accessory of the same index. The models dropped from the list are hidden first, since
    // nothing that walks the list could hide them later.
    build = [this] {
        auto* people = teams->opponentParentList.front()->GetComponent<TugWarPeople>();
        for (size_t i = 3; i < people->childPlayers.size(); ++i) people->childPlayers[i]->SetActive(false);
        people->childPlayers.resize(3);
        people->gogglesForPlayers.resize(1);
    };
    // The model is drawn at random, so one load could pass by luck. The builder trims the lists
    // again at each of the twelve.
    for (int load = 0; load < 12; ++load) {
        LoadMatch();
        const auto* people = teams->opponentParentList.front()->GetComponent<TugWarPeople>();
        const int shown = ActiveIndex(people->childPlayers);
        EXPECT_GE(shown, 0);
        EXPECT_LT(shown, 3);
    }
}

struct StrainCase {
    float power;
    Vec2 offset;
    bool water, fire, halo;
};

TEST_F(TugWarPeopleTest, StrainFollowsThePowerWhileTheMatchRuns) {
    LoadMatch();
    manager->BT_TAP_TO_Start();
    auto* people = Member("Player_1")->GetComponent<TugWarPeople>();
    // The powers go downward on the same member, so each step also checks that an effect lit
    // before goes out: fire ends between 90 and 80 and water between 80 and 70. The halo shows at
    // 57 but not at 70 or 55.
    const StrainCase cases[] = {{90, {0, 0.1f}, true, true, false},
                                {80, {0, 0.3f}, true, false, false},
                                {70, TugWarPeople::kRestOffset, false, false, false},
                                {57, TugWarPeople::kRestOffset, false, false, true},
                                {55, TugWarPeople::kRestOffset, false, false, false}};
    for (const StrainCase& c : cases) {
        slider->Tap_To_Move->SetValue(c.power);
        Step();  // the members look before the tick of the frame lowers the power
        // Only the vertical offset is compared.
        EXPECT_NEAR(people->playerMat->mainTextureOffset.y, c.offset.y, 1e-4f) << c.power;
        EXPECT_EQ(people->waterDrop->activeSelf(), c.water) << c.power;
        EXPECT_EQ(people->fireEffect->activeSelf(), c.fire) << c.power;
        EXPECT_EQ(people->angleEffect->activeSelf(), c.halo) << c.power;
    }
}

TEST_F(TugWarPeopleTest, AReleasedMemberFallsAtEightGravitiesWhateverTheFrameRate) {
    // At 144 frames a second there are 4.8 times as many frames as at 30. Extra gravity added once
    // per frame would make the two falls differ, while once per physics step they agree.
    for (float frame : {1.0f / 30, 1.0f / 144}) {
        LoadMatch();
        GameObject* member = Member("Opponent_2");
        member->transform()->SetPosition({3000, 5000, 0});  // far from everything
        RunFor(0.05f);  // a physics step takes the move in while the body is still kinematic
        member->GetComponent<TugWarPeople>()->resetRigidBody();
        // One frame passes after the release before the start time and speed are taken, so the
        // measurement begins with a body that is already free.
        world.Frame(frame);
        const double start = Time::time;
        const float v0 = member->GetComponent<Rigidbody>()->velocity().y;
        while (Time::time - start < 0.4) world.Frame(frame);
        const float dv = member->GetComponent<Rigidbody>()->velocity().y - v0;
        // The eight gravities make 7848 units per second squared, so 0.4 seconds adds about 3139
        // downward.
        const float expected = -981.0f * 8 * static_cast<float>(Time::time - start);
        // Frames and physics steps need not end together, so the speed may be a step ahead or
        // behind; a tenth of the expected value allows for that.
        EXPECT_NEAR(dv, expected, std::fabs(expected) * 0.1f) << frame;
    }
}

}  // namespace
}  // namespace ft::testing
