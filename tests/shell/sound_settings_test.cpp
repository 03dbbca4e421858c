/*
 * Checks what the stored sound and vibration values do to the master volume, the switch icons and
 * the number of vibrations. Each test first loads a small settings scene, then works on the
 * objects that load left in the fixture's pointers. The Store keeps its values from one load to
 * the next, so a second load acts as a later start of the game. The Sound_Manager outlives the
 * load too, while the panel and its switches are built anew.
 */
#include "shell/sound_settings.hpp"

#include <gtest/gtest.h>

#include "game_fixture.hpp"
#include "platform/audio/audio_listener.hpp"
#include "platform/sdk/counting_haptics.hpp"
#include "platform/ui/sprite_painter.hpp"
#include "shell/saved_keys.hpp"
#include "shell/sound_manager.hpp"
#include "shell/sound_manager_builder.hpp"

namespace ft {
namespace {

class SoundSettingsTest : public testing::GameFixture {
protected:
    SoundSettingsTest() {
        haptics = &CountingHaptics::InstallNew();
        // The listener volume is static, so a level left by an earlier test is overwritten here
        // before the scene sets its own.
        AudioListener::SetVolume(1);
        // The scene function runs on every load, so it builds a further sound manager each time
        // and points switches and settings at the new panel.
        world.RegisterScene("Settings", [this] {
            BuildSoundManager();
            GameObject* panel = NewObject("Settings");
            switches = panel->AddComponent<Sound_Music_Vibrate_Manager>();
            switches->S_ON_Img = MakeSpeakerIcon(true, 8);
            switches->S_Off_Img = MakeSpeakerIcon(false, 8);
            switches->V_ON_Img = MakeVibrationIcon(true, 8);
            switches->V_Off_Img = MakeVibrationIcon(false, 8);
            switches->R_sound_Img = NewObject("R_sound_Img")->AddComponent<Image>();
            switches->R_Vibrate_Img = NewObject("R_Vibrate_Img")->AddComponent<Image>();
            GameObject* popup = NewObject("PopUpObj");
            popup->SetActive(false);
            settings = panel->AddComponent<SettingManager>();
            settings->PopUpObj = popup;
        });
    }
    // Haptics are installed globally, so the counter is taken out again before the next test.
    ~SoundSettingsTest() override { Haptics::Install(nullptr); }

    void OpenSettingsScene() {
        Load("Settings");
        Step();
    }

    CountingHaptics* haptics = nullptr;
    // Null until the first OpenSettingsScene, and replaced by each later one; a copy taken before
    // a reload must not be used after it.
    Sound_Music_Vibrate_Manager* switches = nullptr;
    SettingManager* settings = nullptr;
};

TEST_F(SoundSettingsTest, FirstStartWritesTheDefaultsOnlyOnce) {
    OpenSettingsScene();
    EXPECT_EQ(Store::GetFloat(keys::Sound_Volume), 1.0f);
    EXPECT_EQ(Store::GetFloat(keys::VIBRATION), 1.0f);
    EXPECT_EQ(Store::GetInt(keys::S_M_V_DEFAULT_ValueSET), 100);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.6f);
    EXPECT_EQ(switches->R_sound_Img->sprite, switches->S_ON_Img);
    EXPECT_EQ(switches->R_Vibrate_Img->sprite, switches->V_ON_Img);

    // Zeros differ from the defaults, so if the second load wrote the defaults again, both values
    // would be back at 1.
    Store::SetFloat(keys::Sound_Volume, 0.0f);
    Store::SetFloat(keys::VIBRATION, 0.0f);
    OpenSettingsScene();
    EXPECT_EQ(Store::GetFloat(keys::Sound_Volume), 0.0f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.0f);
    EXPECT_EQ(switches->R_sound_Img->sprite, switches->S_Off_Img);
    EXPECT_EQ(switches->R_Vibrate_Img->sprite, switches->V_Off_Img);
}

TEST_F(SoundSettingsTest, SoundSwitchSetsTheMasterVolumeAtOnce) {
    OpenSettingsScene();
    switches->Sound_Music_ON_Off("SOUND");
    EXPECT_EQ(Store::GetFloat(keys::Sound_Volume), 0.0f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.0f);
    switches->Sound_Music_ON_Off("SOUND");
    EXPECT_EQ(Store::GetFloat(keys::Sound_Volume), 1.0f);
    // A stored 1 gives a master volume of 0.6, not full volume; a stored 0 gives silence.
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.6f);
    // An unknown name must fall through without flipping either setting.
    switches->Sound_Music_ON_Off("SOMETHING ELSE");
    EXPECT_EQ(Store::GetFloat(keys::Sound_Volume), 1.0f);
    EXPECT_EQ(haptics->count, 0);
}

TEST_F(SoundSettingsTest, VibrationSwitchVibratesOnceWhenTurnedOn) {
    OpenSettingsScene();
    switches->Sound_Music_ON_Off("VIBRATE");  // on -> off
    EXPECT_EQ(Store::GetFloat(keys::VIBRATION), 0.0f);
    EXPECT_EQ(haptics->count, 0);
    switches->Sound_Music_ON_Off("VIBRATE");  // off -> on
    EXPECT_EQ(Store::GetFloat(keys::VIBRATION), 1.0f);
    EXPECT_EQ(haptics->count, 1);
    EXPECT_TRUE(Sound_Manager::instance->BTN_click->isPlaying());
}

TEST_F(SoundSettingsTest, VibratesOnlyAtExactlyOne) {
    OpenSettingsScene();
    for (float stored : {1.0f, 0.5f, 0.0f, 2.0f}) {
        Store::SetFloat(keys::VIBRATION, stored);
        // The counter runs on through the loop, so each stored value is judged by the difference:
        // 1 adds one vibration, while 0.5, 0 and 2 add none.
        const int before = haptics->count;
        Sound_Manager::instance->Vibrate_Call();
        EXPECT_EQ(haptics->count - before, stored == 1.0f ? 1 : 0) << stored;
    }
    // The icon follows a looser rule than the vibration: 0.5 still shows the on icon although
    // Vibrate_Call stays still at that value.
    Store::SetFloat(keys::VIBRATION, 0.5f);
    switches->CheckSound_Music();
    EXPECT_EQ(switches->R_Vibrate_Img->sprite, switches->V_ON_Img);
}

TEST_F(SoundSettingsTest, SettingsButtonOpensAndClosesThePopUp) {
    OpenSettingsScene();
    settings->OpenAndCloseSettings();
    EXPECT_TRUE(settings->PopUpObj->activeSelf());
    settings->OpenAndCloseSettings();
    EXPECT_FALSE(settings->PopUpObj->activeSelf());
}

TEST_F(SoundSettingsTest, OneSoundManagerSurvivesScenesThatEachHoldOne) {
    OpenSettingsScene();
    Sound_Manager* first = Sound_Manager::instance.get();
    ASSERT_NE(first, nullptr);
    OpenSettingsScene();
    OpenSettingsScene();
    int managers = 0;
    // The comparison adds 1 for each object that holds a manager. Three loads have built three of
    // them, and just the first may be left.
    for (const auto& object : world.objects()) managers += object->GetComponent<Sound_Manager>() != nullptr;
    EXPECT_EQ(managers, 1);
    EXPECT_EQ(Sound_Manager::instance.get(), first);
}

}  // namespace
}  // namespace ft
