// The power slider: the rope step of each power band, the sink and the taps per tick, the marker.
#include "tests/tugofwar/tug_war_fixture.hpp"

namespace ft::testing {
namespace {

struct BandCase {
    bool tapCall;
    float power;
    float step;  // in units of moveVal, plus a constant
    float extra;
};

class PowerBands : public ::testing::TestWithParam<BandCase> {};

TEST_P(PowerBands, SelectTheRopeStep) {
    const BandCase c = GetParam();
    Tap_Slider_Logic logic;
    logic.moveVal = -0.6f;
    logic.tapCall = c.tapCall;
    EXPECT_FLOAT_EQ(logic.StepFrom(10, c.power), 10 + c.step * logic.moveVal + c.extra) << c.power;
}

INSTANTIATE_TEST_SUITE_P(Table, PowerBands,
                         ::testing::Values(BandCase{false, 100, 1, 0}, BandCase{false, 75, 1, 0},
                                           BandCase{true, 120, 1, 1}, BandCase{true, 95, 1, 1},
                                           BandCase{true, 94.5f, 1, 0}, BandCase{true, 85, 1, 0},
                                           BandCase{true, 84.5f, -1, 0}, BandCase{true, 80, -1, 0},
                                           BandCase{true, 79.5f, 1, 2}, BandCase{true, 70.5f, 1, 2},
                                           BandCase{true, 70, -1, 0}, BandCase{true, 0, -1, 0}));

class TapSliderTest : public TugWarFixture {
protected:
    TapSliderTest() { withStage = false; }

    void StartMatch(float power) {
        manager->BT_TAP_TO_Start();
        slider->Tap_To_Move->SetValue(power);
    }
    // Steps to the frame after the next tick (the marker moves at every tick of a running match).
    void StepToTick() {
        const float marker = slider->Green_Target->value();
        ASSERT_TRUE(StepUntil([&] { return slider->Green_Target->value() != marker; }, 1.0f));
    }
};

TEST_F(TapSliderTest, AnUntouchedPowerSinksTwoATickInTheFirstLevels) {
    for (int level : {0, 2}) {
        LoadMatch(level);
        StartMatch(100);
        StepToTick();
        const float marker = slider->Green_Target->value();
        for (int tick = 0; tick < 5; ++tick) StepToTick();
        EXPECT_FLOAT_EQ(Power(), 100 - 2 * 6) << level;
        EXPECT_FLOAT_EQ(std::fabs(slider->Green_Target->value() - marker), 5) << level;
    }
}

TEST_F(TapSliderTest, LaterLevelsSinkByTheDrawnSpeedPlusOne) {
    LoadMatch(3);
    StartMatch(100);
    StepToTick();
    const float before = Power();
    const int speed = slider->Temp_MoveSpeed;
    StepToTick();
    EXPECT_GE(speed, 1);
    EXPECT_LE(speed, 3);
    // The marker may have turned and drawn a new speed at this tick; the sink uses the speed of the tick.
    EXPECT_FLOAT_EQ(before - Power(), static_cast<float>(slider->Temp_MoveSpeed + 1));
}

TEST_F(TapSliderTest, SeveralTapsInOneTickAddFiveEachAndSkipOneSink) {
    LoadMatch();
    StartMatch(50);
    StepToTick();
    const float before = Power();
    for (int i = 0; i < 3; ++i) slider->BT_TAP_TAP_Slider();
    EXPECT_FLOAT_EQ(Power(), before + 15);
    StepToTick();
    EXPECT_FLOAT_EQ(Power(), before + 15);  // this tick's sink skipped
    StepToTick();
    EXPECT_FLOAT_EQ(Power(), before + 13);  // the next one sinks again
}

TEST_F(TapSliderTest, TapsBeforeTheStartChangeNothing) {
    LoadMatch();
    slider->Tap_To_Move->SetValue(40);
    slider->BT_TAP_TAP_Slider();
    RunFor(0.5f);
    EXPECT_FLOAT_EQ(Power(), 40);
    EXPECT_FALSE(slider->IS_TAP);
    EXPECT_FALSE(slider->tapCall);
}

TEST_F(TapSliderTest, MarkerTurnsDownAtItsUpperBound) {
    LoadMatch();
    StartMatch(50);
    StepToTick();
    slider->target_UP = true;
    slider->Green_Target->SetValue(static_cast<float>(slider->Max_UP - 1));
    StepToTick();
    EXPECT_FALSE(slider->target_UP);
    EXPECT_GE(slider->Max_UP, 50);
    EXPECT_LE(slider->Max_UP, 98);
    EXPECT_GE(slider->Max_Down, 3);
    EXPECT_LE(slider->Max_Down, 49);
}

class RopeStepTest : public TugWarFixture {};

TEST_F(RopeStepTest, TheTickThatFindsTheTapWindowOverStillUsesTheTableThenDrifts) {
    LoadMatch();
    manager->BT_TAP_TO_Start();
    slider->Tap_To_Move->SetValue(70);
    slider->BT_TAP_TAP_Slider();  // power 75: the strongest band, + (moveVal + 2)
    const float start = RopeZ();
    ASSERT_TRUE(StepUntil([&] { return !slider->tapCall; }, 2.0f));
    const float tableSteps = (RopeZ() - start);
    EXPECT_GT(tableSteps, 0);  // every tick in the window pulled toward the opponents
    const float atClear = RopeZ();
    const float marker = slider->Green_Target->value();
    ASSERT_TRUE(StepUntil([&] { return slider->Green_Target->value() != marker; }, 1.0f));
    EXPECT_FLOAT_EQ(RopeZ() - atClear, tuning.moveVal);
    EXPECT_EQ(slider->Rope_Object->transform()->localPosition.x, 0);
}

}  // namespace
}  // namespace ft::testing
