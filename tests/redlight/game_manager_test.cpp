/*
 * Watches the manager from outside: how the light cycle picks its timings, how a level is set up,
 * and how shots, completion and time-out change it. LightCycleTest steps frame by frame, times the
 * stretches between changes of GameManager::headTime and matches them with the tables to learn
 * which entry was in use. LevelSetUpTest loads one level after another and compares the state each
 * starts with. Throughout, the tables are filled before LoadLevel and the cycle begins with
 * Tap_ToStart.
 */
#include "redlight/game_manager.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "red_light_fixture.hpp"

namespace ft {
namespace {

using testing::RedLightFixture;

// Three timing entries whose green lengths give distinct song pitches (3 s -> 2, 12 s -> 0.5).
const std::vector<float> kWalk{3.0f, 12.0f, 1.5f};
// Entry i pairs kWalk[i] with kStop[i]. Both lengths differ between entries by far more than a
// frame, so a measured turn can match one entry at most.
const std::vector<float> kStop{0.5f, 1.0f, 2.0f};
// Pitch times green length is 6 for each entry: 3 x 2, 12 x 0.5 and 1.5 x 4.
const float kPitch[] = {2.0f, 0.5f, 4.0f};
// Changes are seen only at frame ends, so a measured length can be off by a frame; the extra
// millisecond absorbs rounding.
constexpr float kOneFrame = 1.0f / 60.0f + 1e-3f;

// One turn of the light as it was seen: which entry it used, judged by its measured lengths.
struct Cycle {
    int entry = -1;
    float green = 0, red = 0, pitch = 0;
    bool headOffSounded = false;
};

// WatchCycles taps the manager of the loaded scene, so LoadLevel has to come first, once for every
// series of turns.
class LightCycleTest : public RedLightFixture {
protected:
    // Taps to start and watches the given number of complete green-and-red turns.
    std::vector<Cycle> WatchCycles(int count) {
        manager->Tap_ToStart();
        std::vector<Cycle> cycles;
        // Pitch and sound are read at the very start of green, since the sound of the head turning
        // away is heard only around that moment.
        Cycle current = GreenBegins();
        // The start is kept as a double and only the difference is narrowed to float, so short
        // phases stay exact even late in a run.
        double phaseStart = Time::time;
        bool red = false;
        // If the light stops changing, the limit on game time ends the loop and returns fewer
        // turns than asked, which the callers catch by checking the size.
        while (static_cast<int>(cycles.size()) < count && Time::time < 600) {
            Step();
            // While the flag agrees with the phase being timed, nothing has changed and the frame
            // is skipped.
            if (GameManager::headTime == red) continue;
            const auto length = static_cast<float>(Time::time - phaseStart);
            phaseStart = Time::time;
            red = !red;
            // The end of green only fills in half of the turn. It is stored when red ends, and the
            // same frame opens the next one.
            if (red) {
                current.green = length;
                continue;
            }
            current.red = length;
            cycles.push_back(current);
            current = GreenBegins();
        }
        for (Cycle& c : cycles) c.entry = EntryOf(c);
        return cycles;
    }

    Cycle GreenBegins() const {
        Cycle c;
        c.pitch = manager->dollSing->pitch;
        c.headOffSounded = manager->dollHeadOff->isPlaying();
        return c;
    }

    // The entry whose green and red lengths match, -1 when none does.
    int EntryOf(const Cycle& c) const {
        // Both lengths have to fit the same entry: green 3.01 with red 0.5 gives entry 0, but
        // green 3 with red 1 gives none. The stop table must be at least as long as the walk
        // table.
        for (size_t i = 0; i < tables.walk.size(); ++i)
            if (std::abs(c.green - tables.walk[i]) <= kOneFrame &&
                std::abs(c.red - tables.stop[i]) <= kOneFrame)
                return static_cast<int>(i);
        return -1;
    }
};

TEST_F(LightCycleTest, FirstTwoLevelsAndOneEntryTablesAlwaysUseTheFirstEntry) {
    struct Case {
        int level;
        std::vector<float> walk, stop;
    } cases[] = {{0, kWalk, kStop}, {1, kWalk, kStop}, {0, {3.0f}, {0.5f}}, {4, {3.0f}, {0.5f}}};
    for (const Case& c : cases) {
        // Several seeds, so that a random start could not pass for entry 0 by luck.
        for (uint64_t seed = 1; seed <= 4; ++seed) {
            SCOPED_TRACE("level " + std::to_string(c.level) + ", entries " + std::to_string(c.walk.size()) +
                         ", seed " + std::to_string(seed));
            // The seed is set before the level loads, so random draws made during loading repeat
            // as well.
            Random::InitState(seed);
            tables.walk = c.walk;
            tables.stop = c.stop;
            LoadLevel(c.level);
            const std::vector<Cycle> cycles = WatchCycles(3);
            ASSERT_EQ(cycles.size(), 3u);
            for (const Cycle& cycle : cycles) {
                EXPECT_EQ(cycle.entry, 0);
                EXPECT_FLOAT_EQ(cycle.pitch, 2.0f);
            }
        }
    }
}

TEST_F(LightCycleTest, LaterLevelsStartAtARandomEntryAndGoRound) {
    tables.walk = kWalk;
    tables.stop = kStop;
    std::set<int> starts;
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Random::InitState(seed);
        LoadLevel(seed % 2 ? 2 : 5);
        // Four turns over three entries force a wrap: a start at entry 1 must give 1, 2, 0, 1.
        const std::vector<Cycle> cycles = WatchCycles(4);
        ASSERT_EQ(cycles.size(), 4u);
        // An unmatched first turn would be -1 and yield a negative index into kPitch, so the test
        // has to stop here.
        ASSERT_GE(cycles[0].entry, 0);
        starts.insert(cycles[0].entry);
        for (size_t i = 0; i < cycles.size(); ++i) {
            const int expected = (cycles[0].entry + static_cast<int>(i)) % 3;
            EXPECT_EQ(cycles[i].entry, expected) << "cycle " << i;
            EXPECT_FLOAT_EQ(cycles[i].pitch, kPitch[expected]) << "cycle " << i;
        }
    }
    EXPECT_GT(starts.size(), 1u) << "the first entry never varied";
}

TEST_F(LightCycleTest, TurningAwaySoundsOnEveryGreenPhaseButTheFirst) {
    tables.walk = {1.0f};
    tables.stop = {1.0f};
    LoadLevel(0);
    const std::vector<Cycle> cycles = WatchCycles(3);
    ASSERT_EQ(cycles.size(), 3u);
    EXPECT_FALSE(cycles[0].headOffSounded) << "the tap already started the song";
    EXPECT_TRUE(cycles[1].headOffSounded);
    EXPECT_TRUE(cycles[2].headOffSounded);
}

class LevelSetUpTest : public RedLightFixture {
protected:
    LevelSetUpTest() {
        // The table covers levels 0 to 2 only. Later levels take their budget from minutes, where
        // 2.5 gives 150 s.
        tables.levelTime = {30, 40, 50};
        tables.minutes = 2.5f;
        // Start every optional object in the state opposite to its off state, so a skipped step shows.
        build = [this] {
            manager->Rain_Obj = NewObject("Rain_Obj");
            manager->Snow_Obj = NewObject("Snow_Obj");
            manager->Cutter_Blade_Obj = NewObject("Cutter_Blade_Obj");
            manager->Total_Player = 3;
        };
    }
};

TEST_F(LevelSetUpTest, WeatherBladesAndTimeBudgetFollowTheLevel) {
    // Rain falls at levels 1 and 4, snow at 2 and 5, and neither at 0, 3 and 6. The blades appear
    // from level 3 on, the same level at which the time table has run out.
    struct Case {
        int level;
        bool rain, snow, blades;
        float budget;
        const char* shown;
    } cases[] = {
        {0, false, false, false, 30, "00:30"}, {1, true, false, false, 40, "00:40"},
        {2, false, true, false, 50, "00:50"},  {3, false, false, true, 150, "02:30"},
        {4, true, false, true, 150, "02:30"},  {5, false, true, true, 150, "02:30"},
        {6, false, false, true, 150, "02:30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        LoadLevel(c.level);
        EXPECT_EQ(manager->Rain_Obj->activeSelf(), c.rain);
        EXPECT_EQ(manager->Snow_Obj->activeSelf(), c.snow);
        EXPECT_EQ(manager->Cutter_Blade_Obj->activeSelf(), c.blades);
        EXPECT_FLOAT_EQ(manager->timeValue, c.budget);
        EXPECT_EQ(manager->timeText->text, c.shown);
        EXPECT_EQ(manager->Total_Player, 456);
        EXPECT_TRUE(manager->GreenLight_Obj->activeSelf());
        EXPECT_FALSE(manager->RedLight_Obj->activeSelf());
        EXPECT_FALSE(manager->IS_GAME_RUNNING);
    }
}

TEST_F(RedLightFixture, ShotsLowerTheRemainingPlayersToNoLessThan128) {
    std::set<int> steps;
    for (int level = 0; level < 12; ++level) {
        LoadLevel();
        manager->Tap_ToStart();
        // From 456 to 128 is 328, and a shot takes at least 20, so 17 shots always reach the floor
        // and 20 leave some to test it. With at most 29 a shot, each level gives at least 11 full
        // steps, 132 in all, for ten possible values.
        for (int shot = 0; shot < 20; ++shot) {
            const int before = manager->Total_Player;
            manager->Shoot_Enemy();
            const int after = manager->Total_Player;
            ASSERT_GE(after, 128);
            ASSERT_TRUE(before > 128 || after == 128) << "at 128 a shot changes nothing";
            if (after > 128) steps.insert(before - after);  // the last step may be cut short at 128
        }
        EXPECT_EQ(manager->Total_Player, 128);
    }
    // A std::set is sorted, so its first and last elements are the smallest and largest step seen.
    EXPECT_EQ(*steps.begin(), 20);
    EXPECT_EQ(*steps.rbegin(), 29);
    EXPECT_EQ(steps.size(), 10u) << "every decrement from 20 to 29 occurs";
    EXPECT_TRUE(manager->Muzzel_Effect_Obj[0]->GetComponent<ParticleSystem>()->isPlaying());
    // The text shows the new count only after a frame has run.
    Step();
    EXPECT_EQ(manager->Remain_Kill_TXT->text, "128");
}

TEST_F(RedLightFixture, LevelCompleteShows128AndLeavesTheCycleRunning) {
    LoadLevel();
    manager->Tap_ToStart();
    Step();
    EXPECT_EQ(manager->Remain_Kill_TXT->text, "456");
    manager->LVL_Complete();
    Step();
    EXPECT_EQ(manager->Remain_Kill_TXT->text, "128");
    EXPECT_FALSE(manager->dollSing->isPlaying());
    // The phase under way runs out and the red phase still comes.
    EXPECT_TRUE(StepToRed());
    EXPECT_FALSE(manager->RedLight_Obj->activeSelf()) << "the head no longer turns once the level ended";
}

TEST_F(RedLightFixture, TimeRunningOutEndsTheLevelAsGameOverInThatFrame) {
    tables.levelTime = {1.0f};
    // Green lasts longer than the level time, so the time runs out while the head is still turned
    // away.
    tables.walk = {5.0f};
    LoadLevel();
    manager->Tap_ToStart();
    const Quat headBefore = manager->Head->rotation();
    int frames = 0;
    // The assertions come before each step, so they prove that the level ran in every frame with
    // time left. The cap of 120 frames stops the loop if the clock stands still.
    while (manager->timeValue > 0 && frames++ < 120) {
        ASSERT_TRUE(manager->IS_GAME_RUNNING);
        ASSERT_FALSE(GameManager::headTimeFinish);
        Step();
    }
    ASSERT_LE(manager->timeValue, 0.0f);
    EXPECT_FALSE(manager->IS_GAME_RUNNING);
    EXPECT_TRUE(GameManager::headTimeFinish);
    EXPECT_TRUE(manager->RedLight_Obj->activeSelf());
    EXPECT_TRUE(manager->RedLight_Obj_UI->activeSelf());
    EXPECT_FALSE(manager->GreenLight_Obj->activeSelf());
    EXPECT_FALSE(manager->GreenLight_Obj_UI->activeSelf());
    EXPECT_EQ(manager->timeText->text, "00:00");
    const Quat headAfter = manager->Head->rotation();
    EXPECT_NE(headAfter, headBefore) << "one step toward the field";
    EXPECT_FALSE(manager->dollSing->isPlaying());

    // Game over stopped the light cycle: no red phase comes, the head turns no further.
    RunFor(7.0f);
    // Seven seconds exceed the green phase of 5 s, so a cycle still running would have turned red
    // by now.
    EXPECT_FALSE(GameManager::headTime);
    EXPECT_EQ(manager->Head->rotation(), headAfter);
    EXPECT_TRUE(manager->Lvl_Fail_Dialog->activeSelf());
    EXPECT_FALSE(manager->LVL_Compl_Dialog->activeSelf());
    // A lost level must not advance the stored level number.
    EXPECT_EQ(Store::GetInt(keys::LEVEL_NUMBER), 0);
}

}  // namespace
}  // namespace ft
