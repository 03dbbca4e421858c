#include "shell/level_frame.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "game_fixture.hpp"
#include "platform/input/input.hpp"
#include "shell/saved_keys.hpp"

namespace ft {
namespace {

constexpr std::string_view kLevelKey = "TEST_LEVEL_NUMBER";

// A manager with only the shared frame: a clock, game over at zero, a restart through "Loading".
class FrameOnlyManager : public LevelFrame {
public:
    static inline const LevelFrameRules kRules{.levelKey = kLevelKey,
                                               .atZero = AtZeroTime::GameOver,
                                               .clockSounds = true,
                                               .overWait = 1.0f,
                                               .completeWait = 1.0f};
    FrameOnlyManager() : LevelFrame(kRules) {}

    void BeginLevel() {
        IS_GAME_RUNNING = true;
        StartCoroutine(Wait_Clock_Sound());
    }
    std::string shownTime;
    int timesTurnedRed = 0;

protected:
    void Start() override { SetUpLevel(); }
    void Update() override { LevelFrameStep(); }
    void WriteTimeText(const std::string& text) override { shownTime = text; }
    void TurnTimerRed() override { ++timesTurnedRed; }
};

class LevelFrameTest : public testing::GameFixture {
protected:
    LevelFrameTest() {
        world.RegisterScene("Level", [this] { BuildLevel(); });
    }

    void BuildLevel() {
        manager = NewObject("Manager")->AddComponent<FrameOnlyManager>();
        manager->LevelTime = levelTimes;
        auto dialog = [](const char* name, bool active) {
            GameObject* o = NewObject(name);
            o->SetActive(active);
            return Ref<GameObject>(o);
        };
        manager->HomeScreen_Pannel = dialog("HomeScreen_Pannel", true);
        manager->Exit_Dialog = dialog("Exit_Dialog", false);
        manager->Lvl_Fail_Dialog = dialog("Lvl_Fail_Dialog", false);
        manager->LVL_Compl_Dialog = dialog("LVL_Compl_Dialog", false);
        manager->RateUs_Dialog = dialog("RateUs_Dialog", false);
    }

    void StartLevel() {
        Load("Level");
        Step();
    }

    void CompleteOneLevel() {
        StartLevel();
        manager->BeginLevel();
        manager->LVL_Complete();
        RunFor(2.2f);
    }

    std::vector<float> levelTimes{30, 40, 50};
    FrameOnlyManager* manager = nullptr;
};

TEST(LevelFrameText, TimerFormatsWholeMinutesAndSeconds) {
    struct Case {
        float seconds;
        const char* text;
    } cases[] = {{0, "00:00"},        {65, "01:05"},         {5999, "99:59"},
                 {59.99f, "00:59"},   {-4, "00:00"},         {600.5f, "10:00"},
                 {6000, "99:59"},     {3.4e38f, "99:59"},    {-3.4e38f, "00:00"},
                 {INFINITY, "99:59"}, {NAN, "00:00"}};
    for (const Case& c : cases) EXPECT_EQ(LevelFrame::FormatTime(c.seconds), c.text) << c.seconds;
}

TEST_F(LevelFrameTest, SetUpShowsTheLevelsBudgetAndTheFallbackPastTheTable) {
    Store::SetInt(kLevelKey, 1);
    StartLevel();
    EXPECT_EQ(manager->timeValue, 40);
    EXPECT_EQ(manager->shownTime, "00:40");
    EXPECT_FALSE(manager->IS_GAME_RUNNING);

    Store::SetInt(kLevelKey, 7);
    StartLevel();
    EXPECT_EQ(manager->timeValue, 60);
}

TEST_F(LevelFrameTest, KeysAfterWonSkippedAndLostLevels) {
    enum class End { Won, Skipped, Lost };
    struct Case {
        std::vector<float> table;
        int level;
        End end;
        int expectedLevel;
        int expectedRaise;  // of the display count and the scene index
    } cases[] = {
        {{30, 40, 50}, 0, End::Won, 1, 1},     {{30, 40, 50}, 2, End::Won, 0, 1},
        {{30, 40, 50}, 1, End::Skipped, 2, 1}, {{30, 40, 50}, 2, End::Skipped, 0, 1},
        {{30, 40, 50}, 1, End::Lost, 1, 0},    {{}, 0, End::Won, 0, 1},
        {{30, 40, 50}, 9, End::Won, 0, 1},
    };
    for (const Case& c : cases) {
        levelTimes = c.table;
        Store::SetInt(kLevelKey, c.level);
        Store::SetInt(keys::DISPLAY_LEVEL_NUMBER, 5);
        Store::SetInt(keys::LOAD_SCENE_NUMBER, 2);
        StartLevel();
        manager->BeginLevel();
        if (c.end == End::Won) manager->LVL_Complete();
        if (c.end == End::Lost) manager->GameOver();
        if (c.end == End::Skipped) manager->SKIP_LEVEL_BTN();
        if (c.end != End::Skipped) RunFor(2.5f);
        SCOPED_TRACE(::testing::Message() << "level " << c.level << " end " << static_cast<int>(c.end));
        EXPECT_EQ(Store::GetInt(kLevelKey), c.expectedLevel);
        EXPECT_EQ(Store::GetInt(keys::DISPLAY_LEVEL_NUMBER), 5 + c.expectedRaise);
        EXPECT_EQ(Store::GetInt(keys::LOAD_SCENE_NUMBER), 2 + c.expectedRaise);
    }
}

TEST_F(LevelFrameTest, FirstEndWins) {
    StartLevel();
    manager->BeginLevel();
    manager->LVL_Complete();
    manager->GameOver();
    RunFor(2.5f);
    EXPECT_TRUE(manager->LVL_Compl_Dialog->activeSelf());
    EXPECT_FALSE(manager->Lvl_Fail_Dialog->activeSelf());
    EXPECT_EQ(Store::GetInt(keys::DISPLAY_LEVEL_NUMBER), 1);

    StartLevel();
    manager->BeginLevel();
    manager->GameOver();
    manager->LVL_Complete();
    RunFor(2.5f);
    EXPECT_TRUE(manager->Lvl_Fail_Dialog->activeSelf());
    EXPECT_FALSE(manager->LVL_Compl_Dialog->activeSelf());
    EXPECT_EQ(Store::GetInt(keys::DISPLAY_LEVEL_NUMBER), 1);
}

TEST_F(LevelFrameTest, TimeRunningOutEndsTheLevelOnTheNextFrame) {
    levelTimes = {0.04f};
    StartLevel();
    manager->BeginLevel();
    Step(3);  // the time drops below 0 in the third frame
    EXPECT_TRUE(manager->IS_GAME_RUNNING);
    EXPECT_EQ(manager->shownTime, "00:00");
    Step();
    EXPECT_FALSE(manager->IS_GAME_RUNNING);
    RunFor(1.1f);
    EXPECT_TRUE(manager->Lvl_Fail_Dialog->activeSelf());
}

TEST_F(LevelFrameTest, RateDialogOpensOnEverySecondCompletionUntilAnswered) {
    std::vector<bool> shown;
    for (int i = 0; i < 5; ++i) {
        CompleteOneLevel();
        shown.push_back(manager->RateUs_Dialog->activeSelf());
    }
    EXPECT_EQ(shown, (std::vector<bool>{false, true, false, true, false}));

    Store::SetInt(keys::RATE_CLICK, 1);
    const int before = Store::GetInt(keys::RATE_Dialog_Open);
    for (int i = 0; i < 3; ++i) {
        CompleteOneLevel();
        EXPECT_FALSE(manager->RateUs_Dialog->activeSelf());
    }
    EXPECT_EQ(Store::GetInt(keys::RATE_Dialog_Open), before + 3);
}

TEST_F(LevelFrameTest, BackKeyOpensTheExitDialogOnlyOnTheStartPanel) {
    StartLevel();
    manager->HomeScreen_Pannel->SetActive(false);
    Input::InjectKey(Key::Escape, true);
    Step();
    EXPECT_FALSE(manager->Exit_Dialog->activeSelf());

    manager->HomeScreen_Pannel->SetActive(true);
    manager->RateUs_Dialog->SetActive(true);
    Input::InjectKey(Key::Escape, false);
    Input::InjectKey(Key::Escape, true);
    Step(2);
    EXPECT_FALSE(manager->Exit_Dialog->activeSelf());

    manager->RateUs_Dialog->SetActive(false);
    Input::InjectKey(Key::Escape, false);
    Input::InjectKey(Key::Escape, true);
    Step(2);
    EXPECT_TRUE(manager->Exit_Dialog->activeSelf());
}

TEST_F(LevelFrameTest, ClockTurnsRedOnceAtTheFirstTickWithElevenSecondsOrLess) {
    levelTimes = {12.5f};
    StartLevel();
    manager->BeginLevel();
    RunFor(1.5f);  // first tick at 11.5 s left
    EXPECT_EQ(manager->timesTurnedRed, 0);
    EXPECT_FALSE(manager->IS_FastClock);
    RunFor(0.6f);  // second tick at 10.5 s left
    EXPECT_EQ(manager->timesTurnedRed, 1);
    EXPECT_TRUE(manager->IS_FastClock);
    RunFor(5);
    EXPECT_EQ(manager->timesTurnedRed, 1);
}

TEST_F(LevelFrameTest, RestartAndSkipLeaveThroughTheRestartScene) {
    world.RegisterScene("Loading", [] { NewObject("LoadingMarker"); });
    StartLevel();
    manager->Restart_BT();
    Step();
    EXPECT_EQ(world.sceneName(), "Loading");
    EXPECT_EQ(Store::GetInt(keys::LOAD_SCENE_NUMBER), 0);

    StartLevel();
    manager->SKIP_LEVEL_BTN();
    Step();
    EXPECT_EQ(world.sceneName(), "Loading");
    EXPECT_EQ(Store::GetInt(keys::LOAD_SCENE_NUMBER), 1);
}

TEST_F(LevelFrameTest, NegativeStoredCountersAreMendedBeforeTheyAreRaised) {
    for (std::string_view key : {keys::DISPLAY_LEVEL_NUMBER, keys::LOAD_SCENE_NUMBER, keys::RATE_Dialog_Open})
        Store::SetInt(key, -5);
    CompleteOneLevel();
    EXPECT_EQ(Store::GetInt(keys::DISPLAY_LEVEL_NUMBER), 1);
    EXPECT_EQ(Store::GetInt(keys::LOAD_SCENE_NUMBER), 1);
    EXPECT_EQ(Store::GetInt(keys::RATE_Dialog_Open), 1) << "counted on from 0, the dialog not yet due";
    EXPECT_EQ(LevelFrame::LevelCaption(), "Level - 2");
}

TEST_F(LevelFrameTest, StoredCountersSaturateInsteadOfOverflowing) {
    Store::SetInt(keys::DISPLAY_LEVEL_NUMBER, std::numeric_limits<int32_t>::max());
    Store::SetInt(keys::LOAD_SCENE_NUMBER, std::numeric_limits<int32_t>::max());
    StartLevel();
    manager->SKIP_LEVEL_BTN();
    EXPECT_EQ(Store::GetInt(keys::DISPLAY_LEVEL_NUMBER), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(Store::GetInt(keys::LOAD_SCENE_NUMBER), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(LevelFrame::LevelCaption(), "Level - 2147483648");
}

}  // namespace
}  // namespace ft
