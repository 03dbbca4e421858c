// The switches for players who cannot rely on colour or sound, on the shared interface every mini-game
// builds: stored like the sound switches, pressed through the pop-up, and applied to the captions, the
// flash and the clock's pulse.
#include <gtest/gtest.h>

#include <set>

#include "frame_only_manager.hpp"
#include "game_fixture.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_hit_test.hpp"
#include "shell/access_settings.hpp"
#include "shell/captions.hpp"
#include "shell/level_frame_ui.hpp"
#include "shell/saved_keys.hpp"
#include "shell/screen_flash.hpp"
#include "shell/sound_settings.hpp"

namespace ft {
namespace {

// The centre of a target and the press on it must be worked out for the same screen size, or the
// tap would land elsewhere.
constexpr Vec2 kScreen{1080, 1920};

class AccessCuesTest : public testing::GameFixture {
protected:
    AccessCuesTest() {
        // Runs again at every load, so manager and ui belong to the latest scene. Pointers kept
        // from before a second OpenLevel are stale.
        world.RegisterScene("Level", [this] {
            manager = NewObject("Manager")->AddComponent<testing::FrameOnlyManager>();
            manager->LevelTime = {30};
            ui = BuildLevelFrameInterface(*manager, {.title = "BARE GAME"});
        });
    }

    void OpenLevel() {
        Load("Level");
        Step();
    }

    // An object by its name, or by "parent/name" where the name is not unique.
    GameObject* Find(std::string_view path) const {
        // Splits at the first slash and compares the direct parent only, so "a/b/c" would look for
        // an object named "b/c". Hidden objects are found too, which the checks for a hidden
        // caption or flash rely on. The first match wins, and null means there is none.
        const size_t slash = path.find('/');
        const std::string_view parent = slash == std::string_view::npos ? "" : path.substr(0, slash);
        const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
        for (const auto& o : world.objects()) {
            if (o->name != name) continue;
            const Transform* up = o->transform()->parent();
            if (parent.empty() || (up && up->gameObject()->name == parent)) return o.get();
        }
        return nullptr;
    }

    // Opens the pop-up, presses the switch at the path as a tap would, and closes it again.
    void PressSwitch(std::string_view path) {
        // The buttons that open and close the pop-up share one name, so their parents tell them
        // apart. A failed ASSERT leaves only this helper, and the calling test goes on.
        for (std::string_view button : {std::string_view("HomeScreen_Pannel/OpenAndCloseSettings"), path,
                                        std::string_view("SettingsBox/OpenAndCloseSettings")}) {
            GameObject* target = Find(button);
            ASSERT_NE(target, nullptr) << button;
            ASSERT_TRUE(DispatchPress(
                world, target->GetComponent<RectTransform>()->ScreenRect(kScreen).center(), kScreen))
                << button;
            Step();
        }
    }

    // These three need an open level: Find gives null for a name no object has, and its result is
    // used directly.
    std::string Label(std::string_view path) const { return Find(path)->GetComponent<Text>()->text; }
    bool CaptionShown() const { return Find("Caption_Obj")->activeSelf(); }
    bool FlashShown() const { return Find("Flash_Img")->activeSelf(); }

    testing::FrameOnlyManager* manager = nullptr;
    LevelFrameInterface ui;
};

TEST_F(AccessCuesTest, FirstStartWritesTheDefaultsOnceAlsoForPlayersWhoSavedTheSoundSwitches) {
    // The sound switches and these switches each have their own mark for defaults already written.
    // With a shared mark, a player who had saved the sound switches would never get the defaults
    // checked below.
    Store::SetInt(keys::S_M_V_DEFAULT_ValueSET, 100);  // saved before these switches existed
    Store::SetFloat(keys::Sound_Volume, 1.0f);
    OpenLevel();
    EXPECT_EQ(Store::GetFloat(keys::CAPTIONS), Access_Settings_Manager::kCaptionsWithSoundOff);
    EXPECT_EQ(Store::GetFloat(keys::REDUCED_MOTION), 0.0f);
    EXPECT_EQ(Store::GetInt(keys::ACCESS_DEFAULT_ValueSET), 100);
    EXPECT_EQ(Label("Captions_TXT"), "Captions: when muted");
    EXPECT_EQ(Label("Motion_TXT"), "Reduced motion: off");

    // The mark is now set, so the second opening must leave these values alone. Writing the
    // defaults again would turn them back into 2 and 0.
    Store::SetFloat(keys::CAPTIONS, 0.0f);
    Store::SetFloat(keys::REDUCED_MOTION, 1.0f);
    OpenLevel();
    EXPECT_EQ(Store::GetFloat(keys::CAPTIONS), 0.0f) << "a choice once made stands";
    EXPECT_EQ(Label("Captions_TXT"), "Captions: off");
    EXPECT_EQ(Label("Motion_TXT"), "Reduced motion: on");
}

TEST_F(AccessCuesTest, TheCaptionsSwitchStepsThroughItsThreeStatesAndIsStored) {
    OpenLevel();
    // Within this test the struct hides the fixture's Step method, which still runs inside
    // PressSwitch.
    struct Step {
        float stored;
        const char* label;
    };
    // The default is 2, so three presses go 2, 1, 0 and back to 2.
    for (const Step& expected :
         {Step{1.0f, "Captions: on"}, Step{0.0f, "Captions: off"}, Step{2.0f, "Captions: when muted"}}) {
        PressSwitch("Access_ON_Off_CAPTIONS");
        EXPECT_EQ(Store::GetFloat(keys::CAPTIONS), expected.stored);
        EXPECT_EQ(Label("Captions_TXT"), expected.label);
    }
    PressSwitch("Access_ON_Off_MOTION");
    EXPECT_EQ(Store::GetFloat(keys::REDUCED_MOTION), 1.0f);
    EXPECT_EQ(Label("Motion_TXT"), "Reduced motion: on");
    PressSwitch("Access_ON_Off_MOTION");
    EXPECT_EQ(Store::GetFloat(keys::REDUCED_MOTION), 0.0f);
}

TEST_F(AccessCuesTest, CaptionsFollowTheSoundSwitchUnlessChosenOtherwise) {
    OpenLevel();
    struct Case {
        float captions;
        float sound;
        bool shown;
    };
    // With 2 the caption follows the sound switch, with 1 it shows in both cases, and with 0 it
    // stays hidden even when muted. The last case stores 0.5, which is none of the three states,
    // and checks that it is not taken for off.
    const Case cases[] = {{2.0f, 1.0f, false}, {2.0f, 0.0f, true},  {1.0f, 1.0f, true},
                          {1.0f, 0.0f, true},  {0.0f, 0.0f, false}, {0.5f, 0.0f, true}};
    for (const Case& c : cases) {
        Store::SetFloat(keys::CAPTIONS, c.captions);
        Store::SetFloat(keys::Sound_Volume, c.sound);
        // No frame runs between the cases, so a caption would stay up from one to the next. The
        // fifth case expects none right after the fourth has shown one, and would fail without
        // this.
        Find("Caption_Obj")->SetActive(false);
        Captions::Say("The song stops: freeze!");
        EXPECT_EQ(CaptionShown(), c.shown) << "captions " << c.captions << ", sound " << c.sound;
    }
}

TEST_F(AccessCuesTest, TurningTheSoundOffThroughThePopUpTurnsTheDefaultCaptionsOn) {
    OpenLevel();
    Captions::Say("A shot");
    EXPECT_FALSE(CaptionShown()) << "sound on by default: no captions";
    PressSwitch("Sound_Music_ON_Off_SOUND");
    Captions::Say("A shot");
    EXPECT_TRUE(CaptionShown());
    EXPECT_EQ(Label("Caption_TXT"), "A shot");
    // Looks a tenth of a second before the caption's time is up and, after 0.2 seconds more, a
    // tenth of a second past it.
    RunFor(Captions::kShownSeconds - 0.1f);
    EXPECT_TRUE(CaptionShown());
    RunFor(0.2f);
    EXPECT_FALSE(CaptionShown()) << "a caption goes after a while";
}

TEST_F(AccessCuesTest, ReducedMotionTurnsTheFlashOff) {
    OpenLevel();
    // The first half shows that the flash works at all. Without it, the check under reduced motion
    // would also pass with a flash that never appears.
    ScreenFlash::Flash();
    EXPECT_TRUE(FlashShown());
    RunFor(ScreenFlash::kSeconds + 0.05f);
    EXPECT_FALSE(FlashShown()) << "a flash is short";

    PressSwitch("Access_ON_Off_MOTION");
    ScreenFlash::Flash();
    EXPECT_FALSE(FlashShown());
}

// The alphas the pulse frame shows over a second of the last seconds; empty while it is hidden.
class ClockPulseTest : public AccessCuesTest {
protected:
    // A set drops repeated values, so its size tells a moving frame from a still one: one alpha
    // for a steady frame, many for a pulsing one. Frames in which the pulse is hidden add nothing.
    std::set<float> AlphasOverASecond() {
        std::set<float> seen;
        for (int frame = 0; frame < 60; ++frame) {
            Step();
            if (Find("Clock_Pulse")->activeSelf())
                seen.insert(Find("Clock_Pulse")->GetComponent<Image>()->color.a);
        }
        return seen;
    }
};

TEST_F(ClockPulseTest, TheTimerPulsesThroughTheLastSecondsOnlyWhileTheLevelRuns) {
    OpenLevel();
    EXPECT_TRUE(AlphasOverASecond().empty()) << "not before the start";
    manager->BeginLevel();
    // Each call of AlphasOverASecond uses up a second of the level. Starting one second above the
    // limit, the first call sees the clock before the last seconds, and the next call sees it
    // within them.
    manager->timeValue = LevelFrame::kFastClockSeconds + 1;
    EXPECT_TRUE(AlphasOverASecond().empty()) << "not before the last seconds";
    EXPECT_GT(AlphasOverASecond().size(), 10u) << "it pulses once the clock reaches them";
    manager->GameOver();
    EXPECT_TRUE(AlphasOverASecond().empty()) << "it stops with the level";
}

TEST_F(ClockPulseTest, WithReducedMotionTheFrameStandsStill) {
    OpenLevel();
    PressSwitch("Access_ON_Off_MOTION");
    manager->BeginLevel();
    manager->timeValue = LevelFrame::kFastClockSeconds;
    // One alpha of exactly 1 says two things: the frame is still shown, and it does not change
    // while shown. Hiding it would give an empty set.
    EXPECT_EQ(AlphasOverASecond(), std::set<float>{1.0f});
}

}  // namespace
}  // namespace ft
