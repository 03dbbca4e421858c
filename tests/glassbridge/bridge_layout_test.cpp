// The bridge's level: which panel of each row is fragile, the time budget, time standing still until
// the start button, the countdown, and the hint blink of the sturdy panels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "glassbridge/break_glass.hpp"
#include "glassbridge/glass_bridge_layout.hpp"
#include "glassbridge/glass_random_set.hpp"
#include "platform/core/log.hpp"
#include "platform/core/time.hpp"
#include "platform/ui/text.hpp"
#include "tests/glassbridge/glass_fixture.hpp"

namespace ft::testing {
namespace {

using Side = Player::Direction;

class BridgeLayoutTest : public GlassBridgeFixture {};

// One level against a two-row table. The fragile entry is the expectation per row, not the input:
// the inputs are the level and the table set in the test.
struct RowCase {
    const char* name;
    int level;
    int fragile[2];  // per row: the fragile panel (0 left, 1 right), -1 either by the draw, 2 neither
};

class RowSetUpTest : public GlassBridgeFixture, public ::testing::WithParamInterface<RowCase> {};

TEST_P(RowSetUpTest, TheTableEntryOfTheLevelPicksTheFragilePanel) {
    const RowCase& c = GetParam();
    // The table is indexed by row first, then by level: level 0 reads 0 for the first row and 1
    // for the second, so the left panel is fragile in row 0 and the right one in row 1. Entry 2
    // holds a 2 in both rows, and level 3 lies past both lists.
    tuning.rows = 2;
    tuning.bots = 0;
    tuning.fragileByLevel = {{0, 1, 2}, {1, 0, 2}};
    LogCapture log;
    LoadBridge(c.level);
    // LoadBridge has already stepped one frame, so the rows have written their kinds by the time
    // the panels are read.
    for (int row = 0; row < 2; ++row) {
        const bool left = Sturdy(Panel(row, Side::left)), right = Sturdy(Panel(row, Side::right));
        const int expected = c.fragile[row];
        if (expected == 2) {
            // The scene builds both panels as something other than sturdy, so an untouched row
            // shows up as two panels that are not sturdy.
            EXPECT_FALSE(left || right) << c.name << ": both keep the scene's kind";
        } else if (expected < 0) {
            EXPECT_NE(left, right) << c.name << ": one of each, by the draw";
        } else {
            // A fragile index of 1 means the right panel breaks and the left one holds; 0 means
            // the reverse. Both sides are checked, so a row with two sturdy or two fragile panels
            // fails.
            EXPECT_EQ(left, expected == 1) << c.name << ", row " << row;
            EXPECT_EQ(right, expected == 0) << c.name << ", row " << row;
        }
        // The momentum rule follows the kind: it is what breaks a fragile panel.
        const bool breaksByImpulse = Panel(row, Side::left)->GetComponent<BreakGlass>()->BreakByImpulse;
        // Rows left alone are skipped here because their momentum flag was never written by the
        // set-up either.
        if (expected != 2) {
            EXPECT_EQ(breaksByImpulse, !left) << c.name;
        }
    }
    // One log line per row, so two rows on a value of 2 give two lines.
    if (c.fragile[0] == 2) {
        EXPECT_EQ(log.Count("RANDOM : 2"), 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, RowSetUpTest,
                         ::testing::Values(RowCase{"entry 0", 0, {0, 1}}, RowCase{"entry 1", 1, {1, 0}},
                                           RowCase{"entry 2 leaves the scene's kinds", 2, {2, 2}},
                                           RowCase{"beyond the table", 3, {-1, -1}},
                                           RowCase{"a negative level reads as 0", -4, {0, 1}}));

TEST_F(BridgeLayoutTest, BeyondTheTablesEachLoadDrawsTheRowsAfresh) {
    tuning.bots = 0;
    tuning.fragileByLevel.clear();
    // Only the lengths matter: index 0 counts rows whose left panel is fragile, index 1 those
    // whose left panel is sturdy.
    std::vector<bool> seen[2];
    for (int load = 0; load < 12; ++load) {
        LoadBridge(0);
        for (int row = 0; row < tuning.rows; ++row) seen[Sturdy(Panel(row, Side::left))].push_back(true);
    }
    // Both tallies past 20 need at least 42 draws, so over 12 loads the tuning must have four rows
    // or more. The fixture seeds the generator once, before the first load, so the count is the
    // same on each run.
    EXPECT_GT(seen[0].size(), 20u);
    EXPECT_GT(seen[1].size(), 20u);
}

TEST_F(BridgeLayoutTest, ARowWithoutTwoUsablePanelsIsLeftAsItIs) {
    tuning.bots = 0;
    tuning.rows = 1;
    LogCapture log;
    Store::SetInt(keys::GLASS_LEVEL_NUMBER, 0);
    // A plain Load and not LoadBridge, which would run the first frame and let the row set itself
    // up before its panel is taken out.
    Load(kGlassBridgeSceneName);
    // Its second panel taken out before the first frame, as a scene might lack it.
    world.Find("Row_1")->GetComponent<Glass_Random_Set>()->Glass_Obj[1] = {};
    // Two frames, so that a complaint repeated every frame would be counted twice below.
    Step(2);
    EXPECT_FALSE(Sturdy(world.Find("Glass_L")));
    EXPECT_EQ(log.Count("needs two panels"), 1);
}

// The time expected at a level, as a number of seconds and as the minutes and seconds on the
// clock.
struct TimeCase {
    int level;
    float seconds;
    const char* shown;
};

class LevelTimeTest : public GlassBridgeFixture, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(LevelTimeTest, TheLevelsTimeShowsAndStandsStillUntilTheStartButton) {
    const TimeCase& c = GetParam();
    // Two entries, for levels 0 and 1. Level 2 is past the table and gets 60 seconds, while a
    // negative level reads entry 0, hence 75 for -3.
    tuning.levelTime = {75, 30};
    LoadBridge(c.level);
    // Enough frames for the clock to drop by whole seconds if time were running.
    Step(300);
    EXPECT_FLOAT_EQ(manager->timeValue, c.seconds);
    EXPECT_EQ(manager->Timer_TXT->text, c.shown);
    EXPECT_EQ(manager->Envi_Timer_TXT->text, c.shown);
    EXPECT_FALSE(manager->IS_GAME_RUNNING);
    EXPECT_EQ(Time::timeScale, 0.0f);
    EXPECT_EQ(player->transform()->position(), glass_bridge_layout::kPlayerStart) << "physics stands still";
    // The label stays at 1 for each case, so it does not follow the glass level that chose the
    // time.
    EXPECT_EQ(manager->LVL_NO_TXT->text, "Level - 1");
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelTimeTest,
                         ::testing::Values(TimeCase{0, 75, "01:15"}, TimeCase{1, 30, "00:30"},
                                           TimeCase{2, 60, "01:00"}, TimeCase{-3, 75, "01:15"}));

TEST_F(BridgeLayoutTest, TheCountdownReadsThreeTwoOneZeroThenGo) {
    tuning.bots = 0;
    LoadBridge();
    GameObject* display = world.Find("CountdownObject");
    // Taken through the UI component, because the digits are still read after their display object
    // has gone from view.
    Text* digits = manager->GetComponent<UI>()->Countdown.get();
    EXPECT_TRUE(display == nullptr || !display->activeInHierarchy()) << "not shown before the start";
    ASSERT_TRUE(Press("BT_TAP_TO_Start"));
    EXPECT_FALSE(Press("BT_TAP_TO_Start")) << "the start panel is gone";
    // What must hold once the given number of game seconds has passed since the press.
    struct Seen {
        float at;
        const char* text;
        bool shown, running;
    };
    // The display goes and the level starts together, between 3.5 and 3.85 s. The text still reads
    // 0 at that point and turns to GO! only after 4 s, when the display is already hidden.
    const Seen expected[] = {{0.5f, "3", true, false}, {1.5f, "2", true, false},  {2.5f, "1", true, false},
                             {3.5f, "0", true, false}, {3.85f, "0", false, true}, {4.1f, "GO!", false, true}};
    double started = Time::time;
    for (const Seen& e : expected) {
        while (Time::time - started < e.at) Step();
        EXPECT_EQ(digits->text, e.text) << "at " << e.at;
        EXPECT_EQ(world.Find("CountdownObject") != nullptr, e.shown) << "at " << e.at;
        EXPECT_EQ(manager->IS_GAME_RUNNING, e.running) << "at " << e.at;
        EXPECT_EQ(player->ISGAME_Running, e.running) << "at " << e.at;
    }
    // The second press never came through: one countdown, one clock.
    EXPECT_NEAR(manager->GetComponent<UI>()->TimeLeft, 4.0f - static_cast<float>(Time::time - started),
                1e-4f);
}

TEST_F(BridgeLayoutTest, OnlySturdyPanelsBlinkOnThenOffThenOnForThreeSeconds) {
    tuning.bots = 0;
    LoadBridge();
    // Index 1 holds the hints of the sturdy panels and index 0 those of the fragile ones, as
    // Sturdy converts to 0 or 1.
    std::vector<GameObject*> hints[2];  // by sturdy
    for (int row = 0; row < tuning.rows; ++row)
        for (Side side : {Side::left, Side::right}) {
            GameObject* panel = Panel(row, side);
            hints[Sturdy(panel)].push_back(panel->GetComponent<BreakGlass>()->BlinkGlass.get());
        }
    // One sturdy panel per row at this level. Without this check, the count of blinking hints
    // below could not be compared with the number of rows.
    ASSERT_EQ(hints[1].size(), static_cast<size_t>(tuning.rows));
    const auto shown = [](const std::vector<GameObject*>& list) {
        int n = 0;
        for (const GameObject* h : list) n += h->activeSelf();
        return n;
    };
    Step(120);
    EXPECT_EQ(shown(hints[1]), 0) << "time stands still before the start";
    ASSERT_TRUE(Press("BT_TAP_TO_Start"));
    const double started = Time::time;
    // The samples sit on either side of each switch: on between 0.45 and 0.6 s, off by 0.95, on
    // again by 1.2, and off for good between 4.0 and 4.2. That last lit stretch is the three
    // seconds.
    const struct {
        float at;
        bool on;
    } expected[] = {{0.45f, false}, {0.6f, true}, {0.95f, false}, {1.2f, true}, {4.0f, true}, {4.2f, false}};
    for (const auto& e : expected) {
        while (Time::time - started < e.at) Step();
        // All of the hints or none: a single panel out of step with the others fails the count.
        EXPECT_EQ(shown(hints[1]), e.on ? tuning.rows : 0) << "at " << e.at;
        EXPECT_EQ(shown(hints[0]), 0) << "fragile panels never blink, at " << e.at;
    }
}

}  // namespace
}  // namespace ft::testing
