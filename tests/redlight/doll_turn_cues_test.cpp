// What the doll's song says, shown without the sound: a caption as the song starts and stops, and a
// flash as she turns to look, which reduced motion leaves out.
#include "redlight/doll_turn_cues.hpp"

#include <gtest/gtest.h>

#include "shell/access_settings.hpp"
#include "shell/captions.hpp"
#include "shell/screen_flash.hpp"
#include "tests/redlight/red_light_fixture.hpp"

namespace ft::testing {
namespace {

// Adds the cues to the manager's own object and builds the caption and flash objects they act on.
// These exist only after LoadLevel, so Caption and Flashing must not be called earlier.
class DollTurnCuesTest : public RedLightFixture {
protected:
    DollTurnCuesTest() {
        build = [this] {
            manager->gameObject()->AddComponent<DollTurnCues>()->manager = manager;
            GameObject* line = NewObject("Caption_Obj");
            captions = line->AddComponent<Captions>();
            captions->Caption_Obj = line;
            captions->Caption_TXT = line->AddComponent<Text>();
            GameObject* flash = NewObject("Flash_Img", NewObject("DialogCanvas")->transform());
            // The image starts hidden because Flashing judges by its active state. ScreenFlash
            // sits on the parent, whose object stays active while the image is off.
            flash->SetActive(false);
            flash->transform()->parent()->gameObject()->AddComponent<ScreenFlash>()->Flash_Img =
                flash->AddComponent<Image>();
        };
        // In this mode captions depend on the sound: volume 0 shows them and volume 1 hides them.
        // Tests that need other settings store them before the level loads.
        Store::SetFloat(keys::CAPTIONS, Access_Settings_Manager::kCaptionsWithSoundOff);
        Store::SetFloat(keys::Sound_Volume, 0.0f);
    }

    // A hidden caption counts as empty, whatever text its component still holds.
    std::string Caption() const {
        return captions->Caption_Obj->activeSelf() ? captions->Caption_TXT->text : std::string();
    }
    // Starts the level and steps to the frame after the doll has turned to look.
    bool StartAndTurn() {
        LoadLevel();
        manager->Tap_ToStart();
        if (!StepToRed()) return false;
        // The cues get one more frame to answer the change to red before a test looks.
        Step();
        return true;
    }
    bool Flashing() const { return ScreenFlash::instance->Flash_Img->gameObject()->activeSelf(); }

    Captions* captions = nullptr;
};

TEST_F(DollTurnCuesTest, TheSongStartingAndStoppingIsCaptionedAndTheTurnFlashes) {
    LoadLevel();
    EXPECT_EQ(Caption(), "") << "nothing sings before the tap";
    manager->Tap_ToStart();
    Step();
    EXPECT_EQ(Caption(), "\xE2\x99\xAA The doll sings: run!");
    EXPECT_FALSE(Flashing());

    ASSERT_TRUE(StepToRed());
    Step();
    EXPECT_EQ(Caption(), "The song stops: freeze!");
    EXPECT_TRUE(Flashing());

    // Going back to green checks that the caption follows each change of the light and not just
    // the tap.
    ASSERT_TRUE(StepToGreen());
    Step();
    EXPECT_EQ(Caption(), "\xE2\x99\xAA The doll sings: run!") << "every green phase, not only the first";
}

TEST_F(DollTurnCuesTest, WithReducedMotionTheTurnIsCaptionedWithoutAFlash) {
    Store::SetFloat(keys::REDUCED_MOTION, 1.0f);
    ASSERT_TRUE(StartAndTurn());
    EXPECT_EQ(Caption(), "The song stops: freeze!");
    EXPECT_FALSE(Flashing());
}

TEST_F(DollTurnCuesTest, WithTheSoundOnTheDefaultCaptionsStayHidden) {
    Store::SetFloat(keys::Sound_Volume, 1.0f);
    ASSERT_TRUE(StartAndTurn());
    EXPECT_EQ(Caption(), "");
    EXPECT_TRUE(Flashing()) << "the flash does not wait for the sound switch";
}

}  // namespace
}  // namespace ft::testing
