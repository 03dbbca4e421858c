/*
 * Runs a level's shared frame through FrameOnlyManager in a stepped World and checks its clock,
 * end sequences, dialogs and the counters it leaves in the store. A test first sets rules,
 * levelTimes and stored keys, then StartLevel loads the scene, whose builder reads those members;
 * a later change to them waits for the next load. BeginLevel then sets the time and the clock
 * coroutine going, and frames are stepped past the waits in the rules before the outcome is read.
 * The store outlives a scene, so counters carry over from one loaded level to the next.
 */
#include "shell/level_frame.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "frame_only_manager.hpp"
#include "game_fixture.hpp"
#include "platform/input/input.hpp"
#include "shell/saved_keys.hpp"
#include "silent_sounds.hpp"

namespace ft {
namespace {

using testing::FrameOnlyManager;
using testing::kLevelKey;

// The scene builder captures the fixture, so one scene name serves many set-ups: a test changes
// the members and loads "Level" again.
class LevelFrameTest : public testing::GameFixture {
protected:
    LevelFrameTest() {
        world.RegisterScene("Level", [this] { BuildLevel(); });
    }

    // Runs inside Load, before the new manager's Start, so the time table is in place when
    // SetUpLevel picks the budget. The panels are bare objects, without the real interface, which
    // leaves the frame's own logic as the thing tested.
    void BuildLevel() {
        manager = NewObject("Manager")->AddComponent<FrameOnlyManager>(rules);
        manager->LevelTime = levelTimes;
        auto dialog = [](const char* name, bool active) {
            GameObject* o = NewObject(name);
            o->SetActive(active);
            return Ref<GameObject>(o);
        };
        manager->HomeScreen_Pannel = dialog("HomeScreen_Pannel", true);
        manager->Gameplay_Pannel = dialog("Gameplay_Pannel", true);
        manager->Exit_Dialog = dialog("Exit_Dialog", false);
        manager->Lvl_Fail_Dialog = dialog("Lvl_Fail_Dialog", false);
        manager->LVL_Compl_Dialog = dialog("LVL_Compl_Dialog", false);
        manager->RateUs_Dialog = dialog("RateUs_Dialog", false);
        GameObject* m = manager->gameObject();
        manager->Gameover_sound = testing::SoundOn(m, "Gameover_sound", 0.5f);
        manager->LvL_Win_sound = testing::SoundOn(m, "LvL_Win_sound", 0.5f);
        manager->Clock_sound = testing::SoundOn(m, "Clock_sound", 0.1f);
        manager->ClockFAST_sound = testing::SoundOn(m, "ClockFAST_sound", 30.0f);
        manager->Over_Dialog_sound = testing::SoundOn(m, "Over_Dialog_sound", 0.5f);
    }

    // The frame after the load lets Start run SetUpLevel. The level is then set up, but its time
    // stands still until BeginLevel.
    void StartLevel() {
        Load("Level");
        Step();
    }

    // The 2.2 s cover both waits of a completion, 1 s until its dialog (completeWait) and another
    // second until the rate dialog's turn, with 0.2 s to spare.
    void CompleteOneLevel() {
        StartLevel();
        manager->BeginLevel();
        manager->LVL_Complete();
        RunFor(2.2f);
    }

    // Steps the frames of the seconds and counts how often the sound started in them.
    int StartsOf(const Ref<AudioSource>& sound, float seconds) {
        // Counts the changes from silent to playing between two frames. A sound already playing at
        // the call is not counted, nor is one that starts anew before it fell silent, so the sound
        // must be shorter than the gap between its starts. Adding 0.5 rounds to the nearest frame:
        // 3.05 s give 183.
        int starts = 0;
        bool was = sound->isPlaying();
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f + 0.5f); ++frame) {
            Step();
            starts += !was && sound->isPlaying();
            was = sound->isPlaying();
        }
        return starts;
    }

    LevelFrameRules rules = FrameOnlyManager::kRules;
    std::vector<float> levelTimes{30, 40, 50};
    // Belongs to the loaded scene and is set again by BuildLevel, so a copy kept across StartLevel
    // would point at the manager of the scene before.
    FrameOnlyManager* manager = nullptr;
};

// Fractions are dropped and the result stays within 00:00 and 99:59. The huge values and infinity
// do not fit an integer, so the limits must be applied before any conversion; NaN fails every
// ordered comparison and still has to end at zero.
TEST(LevelFrameText, TimerFormatsWholeMinutesAndSeconds) {
    struct Case {
        float seconds;
        const char* text;
    } cases[] = {{0, "00:00"},        {65, "01:05"},       {5999, "99:59"}, {59.99f, "00:59"},
                 {-4, "00:00"},       {600.5f, "10:00"},   {6000, "99:59"}, {3.4e38f, "99:59"},
                 {-3.4e38f, "00:00"}, {INFINITY, "99:59"}, {NAN, "00:00"}};
    for (const Case& c : cases) EXPECT_EQ(LevelFrame::FormatTime(c.seconds), c.text) << c.seconds;
}

// Stored levels count from 0, so level 1 takes the second entry, 40. Level 7 lies past the three
// entries and gets 60 s, a value that is not in the table.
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

// Winning and skipping move the keys alike: the level goes up by one and wraps to 0 at the end of
// the table (2 + 1 = 3 entries), while the display count and the scene index just rise. A level
// already past the table, or an empty table, also ends at 0. Losing leaves the three keys as they
// were, so the same level comes again.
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
        // A skip has written its keys by the time the call returns. The other ends are given 2.5
        // s, well past the 1 s waits of the default rules.
        if (c.end != End::Skipped) RunFor(2.5f);
        SCOPED_TRACE(::testing::Message() << "level " << c.level << " end " << static_cast<int>(c.end));
        EXPECT_EQ(Store::GetInt(kLevelKey), c.expectedLevel);
        EXPECT_EQ(Store::GetInt(keys::DISPLAY_LEVEL_NUMBER), 5 + c.expectedRaise);
        EXPECT_EQ(Store::GetInt(keys::LOAD_SCENE_NUMBER), 2 + c.expectedRaise);
    }
}

// Both ends are called within one frame, before either dialog is due, so the second call must find
// the level already over. The display count goes from 0 to 1 with the win and stays there after
// the loss, which shows that the ignored completion did not count either.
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

// At 1/60 s a frame, 0.04 s are used up after three frames (0.05 s). That frame still shows the
// clamped "00:00" with the level running; the following one finds the time below zero and ends it.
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

// The count of completions lies in the store, so it survives the reload in CompleteOneLevel, while
// the dialog is built hidden again each time. That makes an open dialog the work of the latest
// completion.
TEST_F(LevelFrameTest, RateDialogOpensOnEverySecondCompletionUntilAnswered) {
    std::vector<bool> shown;
    for (int i = 0; i < 5; ++i) {
        CompleteOneLevel();
        shown.push_back(manager->RateUs_Dialog->activeSelf());
    }
    EXPECT_EQ(shown, (std::vector<bool>{false, true, false, true, false}));

    // Once the player has answered, the dialog stays closed, yet completions are still counted.
    Store::SetInt(keys::RATE_CLICK, 1);
    const int before = Store::GetInt(keys::RATE_Dialog_Open);
    for (int i = 0; i < 3; ++i) {
        CompleteOneLevel();
        EXPECT_FALSE(manager->RateUs_Dialog->activeSelf());
    }
    EXPECT_EQ(Store::GetInt(keys::RATE_Dialog_Open), before + 3);
}

// Three presses under different conditions: start panel hidden, start panel shown but covered by
// the rate dialog, and start panel shown alone. Only the last may open the exit dialog.
TEST_F(LevelFrameTest, BackKeyOpensTheExitDialogOnlyOnTheStartPanel) {
    StartLevel();
    manager->HomeScreen_Pannel->SetActive(false);
    Input::InjectKey(Key::Escape, true);
    Step();
    EXPECT_FALSE(manager->Exit_Dialog->activeSelf());

    manager->HomeScreen_Pannel->SetActive(true);
    manager->RateUs_Dialog->SetActive(true);
    // The key is still down from the press above, so it is let go first; otherwise this would be a
    // held key and not a new press.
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

// The limit of 11 s is looked at on the ticks, a second apart, and not on every frame. From 12.5 s
// the ticks fall at 11.5 and 10.5, so the timer turns red at 10.5 and not at 11 exactly. The last
// 5 s bring more ticks below the limit, which must not turn it red again.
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

// Both buttons go to the scene named in the rules, and the change shows after one more frame.
// Restarting keeps the scene index; skipping raises it from 0 to 1, which is why the index is set
// back for the second scene name.
TEST_F(LevelFrameTest, RestartAndSkipLeaveThroughTheRestartScene) {
    world.RegisterScene("Loading", [] { NewObject("LoadingMarker"); });
    world.RegisterScene("OwnScene", [] { NewObject("OwnMarker"); });
    for (const char* scene : {"Loading", "OwnScene"}) {
        SCOPED_TRACE(scene);
        rules.restartScene = scene;
        Store::SetInt(keys::LOAD_SCENE_NUMBER, 0);
        StartLevel();
        manager->Restart_BT();
        Step();
        EXPECT_EQ(world.sceneName(), scene);
        EXPECT_EQ(Store::GetInt(keys::LOAD_SCENE_NUMBER), 0);

        StartLevel();
        manager->SKIP_LEVEL_BTN();
        Step();
        EXPECT_EQ(world.sceneName(), scene);
        EXPECT_EQ(Store::GetInt(keys::LOAD_SCENE_NUMBER), 1);
    }
}

// A stored -5 is taken as 0 and then raised to 1; raising it directly would store -4. The caption
// shows the display count plus one, hence "Level - 2".
TEST_F(LevelFrameTest, NegativeStoredCountersAreMendedBeforeTheyAreRaised) {
    for (std::string_view key : {keys::DISPLAY_LEVEL_NUMBER, keys::LOAD_SCENE_NUMBER, keys::RATE_Dialog_Open})
        Store::SetInt(key, -5);
    CompleteOneLevel();
    EXPECT_EQ(Store::GetInt(keys::DISPLAY_LEVEL_NUMBER), 1);
    EXPECT_EQ(Store::GetInt(keys::LOAD_SCENE_NUMBER), 1);
    EXPECT_EQ(Store::GetInt(keys::RATE_Dialog_Open), 1) << "counted on from 0, the dialog not yet due";
    EXPECT_EQ(LevelFrame::LevelCaption(), "Level - 2");
}

// Adding one to the largest int32_t would overflow, which is undefined for signed integers, so the
// counters stay at that value. The caption still adds its one and therefore needs a wider type:
// 2147483647 + 1.
TEST_F(LevelFrameTest, StoredCountersSaturateInsteadOfOverflowing) {
    Store::SetInt(keys::DISPLAY_LEVEL_NUMBER, std::numeric_limits<int32_t>::max());
    Store::SetInt(keys::LOAD_SCENE_NUMBER, std::numeric_limits<int32_t>::max());
    StartLevel();
    manager->SKIP_LEVEL_BTN();
    EXPECT_EQ(Store::GetInt(keys::DISPLAY_LEVEL_NUMBER), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(Store::GetInt(keys::LOAD_SCENE_NUMBER), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(LevelFrame::LevelCaption(), "Level - 2147483648");
}

TEST_F(LevelFrameTest, EachManagersRuleAtZeroTime) {
    struct Case {
        AtZeroTime atZero;
        bool running;  // a second after the time ran out
        bool failDialog;
        bool caught;
        bool keepsShowing;  // the zero is shown again every frame
    } cases[] = {
        {AtZeroTime::ShowZero, true, false, false, true},
        {AtZeroTime::GameOver, false, true, false, false},
        {AtZeroTime::CatchPlayer, true, false, true, false},
        {AtZeroTime::KeepRunning, true, false, false, false},
    };
    levelTimes = {0.04f};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.atZero));
        rules.atZero = c.atZero;
        StartLevel();
        manager->BeginLevel();
        // Long enough for the slowest row: the time is out after about 0.05 s, and the fail dialog
        // follows 1 s after the game over, the caught step after 0.7 s.
        RunFor(1.2f);
        EXPECT_EQ(manager->shownTime, "00:00");
        EXPECT_EQ(manager->IS_GAME_RUNNING, c.running);
        EXPECT_EQ(manager->Lvl_Fail_Dialog->activeSelf(), c.failDialog);
        EXPECT_EQ(manager->IS_Kill_Player, c.caught);
        EXPECT_EQ(manager->timesCaught, c.caught ? 1 : 0) << "the caught step follows 0.7 s later, once";
        // The text reads "00:00" in all four rows, so the count of writes over three more frames
        // is what tells a repeated zero from one left standing.
        const int shown = manager->timesShown;
        Step(3);
        EXPECT_EQ(manager->timesShown > shown, c.keepsShowing);
    }
}

// With the piece rule on, the third of three pieces completes the level ahead of the countdown, so
// the time does not move in that frame. Being caught then stops both the completion and the
// countdown. With the rule off, the pieces are ignored and the time runs on.
TEST_F(LevelFrameTest, CountedPiecesCompleteTheLevelUnlessThePlayerIsCaught) {
    struct Case {
        bool countsPieces;
        bool caught;
        bool completes;
        bool countsDown;
    } cases[] = {
        {true, false, true, false},
        {true, true, false, false},
        {false, false, false, true},
        {false, true, false, true},  // without the row, being caught stops nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "counts " << c.countsPieces << " caught " << c.caught);
        rules.countsBrokenPieces = c.countsPieces;
        rules.atZero = AtZeroTime::CatchPlayer;
        StartLevel();
        manager->Break_Target = 3;
        manager->BeginLevel();
        if (c.caught) manager->Kill_Player_Anim_Call();
        manager->Current_Break = 2;
        Step();
        EXPECT_TRUE(manager->IS_GAME_RUNNING) << "two of three pieces";
        manager->Current_Break = 3;
        const float before = manager->timeValue;
        Step();
        EXPECT_EQ(!manager->IS_GAME_RUNNING, c.completes);
        EXPECT_EQ(manager->timeValue < before, c.countsDown);
        RunFor(1.1f);
        EXPECT_EQ(manager->LVL_Compl_Dialog->activeSelf(), c.completes);
    }
}

// From 12.5 s, the 3.05 s hold the ticks at 11.5, 10.5 and 9.5 s left, so the plain tick goes on
// after the fast clock has joined in at the second one. Either end must silence the fast clock
// within the call itself, and the coroutine's later ticks must stay unheard.
TEST_F(LevelFrameTest, ClockSoundsTickTurnFastAndStopAtEitherEnd) {
    levelTimes = {12.5f};
    for (const bool sounds : {true, false}) {
        for (const bool won : {true, false}) {
            SCOPED_TRACE(::testing::Message() << "sounds " << sounds << " won " << won);
            rules.clockSounds = sounds;
            StartLevel();
            manager->BeginLevel();
            EXPECT_EQ(StartsOf(manager->Clock_sound, 3.05f), sounds ? 3 : 0) << "one tick a second";
            EXPECT_EQ(manager->ClockFAST_sound->isPlaying(), sounds) << "from the tick at 10.5 s left";
            EXPECT_EQ(manager->timesTurnedRed, 1) << "the timer turns red with or without sounds";
            won ? manager->LVL_Complete() : manager->GameOver();
            EXPECT_FALSE(manager->ClockFAST_sound->isPlaying());
            EXPECT_EQ(StartsOf(manager->Clock_sound, 2.05f), 0) << "a tick after the end is silent";
        }
    }
}

TEST_F(LevelFrameTest, EndSequencesFollowTheirRows) {
    struct Case {
        const char* name;
        bool won;
        float wait;
        bool hidesPanel;
        bool ownSounds;  // game over: the game-over and dialog sounds
    } cases[] = {
        {"short plain game over", false, 1.0f, false, false},
        {"long game over with sounds", false, 2.0f, true, true},
        {"short plain completion", true, 1.0f, false, false},
        {"long completion hiding the panel", true, 2.0f, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts from the default rules again, since the case before changed waits and flags that
        // this one may not set.
        rules = FrameOnlyManager::kRules;
        (c.won ? rules.completeWait : rules.overWait) = c.wait;
        (c.won ? rules.completeHidesGameplayPanel : rules.overHidesGameplayPanel) = c.hidesPanel;
        rules.overPlaysGameoverSound = rules.overPlaysDialogSound = c.ownSounds;
        Store::SetInt(keys::DISPLAY_LEVEL_NUMBER, 0);
        StartLevel();
        manager->BeginLevel();
        c.won ? manager->LVL_Complete() : manager->GameOver();
        // Taken after StartLevel, because each load builds a new manager with new dialogs.
        const Ref<GameObject>& dialog = c.won ? manager->LVL_Compl_Dialog : manager->Lvl_Fail_Dialog;
        EXPECT_EQ(manager->LvL_Win_sound->isPlaying(), c.won);
        EXPECT_EQ(manager->Gameover_sound->isPlaying(), !c.won && c.ownSounds);

        // Looks on both sides of the wait, 0.1 s before it and 0.05 s after it. The panel must go
        // with the dialog and not at the end call, whereas the win and game-over sounds are due at
        // once.
        RunFor(c.wait - 0.1f);
        EXPECT_FALSE(dialog->activeSelf());
        EXPECT_TRUE(manager->Gameplay_Pannel->activeSelf());
        RunFor(0.15f);
        EXPECT_TRUE(dialog->activeSelf());
        EXPECT_EQ(manager->Gameplay_Pannel->activeSelf(), !c.hidesPanel);
        EXPECT_EQ(manager->Over_Dialog_sound->isPlaying(), !c.won && c.ownSounds);
        EXPECT_EQ(Store::GetInt(keys::DISPLAY_LEVEL_NUMBER), c.won ? 1 : 0);

        // A completion still paces the rate dialog a second later; a game over is done.
        Step();
        EXPECT_EQ(manager->endSequenceFinished(), !c.won);
        RunFor(1.0f);
        EXPECT_TRUE(manager->endSequenceFinished());
        EXPECT_EQ(Store::GetInt(keys::RATE_Dialog_Open) > 0, c.won);
        // Back to 0, or a completion's count would make the next case's check pass or fail for the
        // wrong reason.
        Store::SetInt(keys::RATE_Dialog_Open, 0);
    }
}

}  // namespace
}  // namespace ft
