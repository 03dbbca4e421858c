/*
 * Tests how an AudioSource plays, stops, loops, pauses and mixes its volume, using the silent
 * device so that no sound hardware is needed. The fixture supplies a source with a 1 s clip, and
 * Advance moves time in frames of 1/8 s, which lets the tests name the very frame on which a sound
 * must end. Where a test has to know how many voices sound, it installs a counting device first,
 * because replacing a device drops the voices already playing. Changes to pitch or volume on a
 * playing source are pushed to its voice by AudioSystem::Update.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/log.hpp"
#include "tests/platform/audio/audio_test_support.hpp"

namespace ft::testing {
namespace {

// One row of the timing table: the settings given to the source and how long the 1 s clip must
// then last.
struct TimingCase {
    float pitch;
    float timeScale;
    double expectedSeconds;  // real seconds the 1 s clip sounds for
};

class SilentTiming : public AudioFixture, public ::testing::WithParamInterface<TimingCase> {};

// The clip sounds for exactly length / pitch of real time, whatever the game's time scale.
TEST_P(SilentTiming, PlaysForLengthOverPitchInRealTime) {
    const TimingCase c = GetParam();
    Time::timeScale = c.timeScale;
    source->pitch = c.pitch;
    source->Play();
    // The duration in whole frames of 0.125 s: 0.5 s gives 4 and 2 s gives 16. For the 0.125 s row
    // it is 1, so the loop is skipped and only the ending is checked.
    const int frames = static_cast<int>(std::lround(c.expectedSeconds / kFrame));
    for (int i = 1; i < frames; ++i) {
        world.Frame(static_cast<float>(kFrame));
        ASSERT_TRUE(source->isPlaying()) << "stopped early, at frame " << i;
        // time() counts seconds of the clip, not of the clock: at pitch 2, three frames give 0.75.
        // The pitch goes through SanitizeVoice so that the NaN row is compared with the speed
        // really used.
        const float played = static_cast<float>(i * kFrame) * SanitizeVoice(1, c.pitch, false).pitch;
        ASSERT_NEAR(source->time(), played, 1e-4);
    }
    // The last frame brings the voice exactly to its end, where the source stops and its time goes
    // back to 0.
    world.Frame(static_cast<float>(kFrame));
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
}

// The rows with time scale 0 must last as long as their twins with 1. The final two show the
// limits: pitch 1000 lasts 0.125 s, a speed of 8, and NaN plays at normal speed.
INSTANTIATE_TEST_SUITE_P(Pitches, SilentTiming,
                         ::testing::Values(TimingCase{1.0f, 1.0f, 1.0}, TimingCase{2.0f, 1.0f, 0.5},
                                           TimingCase{0.5f, 1.0f, 2.0}, TimingCase{1.0f, 0.0f, 1.0},
                                           TimingCase{2.0f, 0.0f, 0.5},
                                           // out of range and broken pitches are clamped, never a hang
                                           TimingCase{1000.0f, 1.0f, 0.125},
                                           TimingCase{std::numeric_limits<float>::quiet_NaN(), 1.0f, 1.0}));

TEST_F(AudioFixture, ZeroPitchIsClampedToTheSlowestSpeed) {
    source->clip = ClipOf(0.005);  // 0.5 s at the slowest pitch
    source->pitch = 0.0f;
    source->Play();
    // Three frames, still short of the half second. The next two bring the total to 0.625 s,
    // safely past it.
    Advance(0.375);
    EXPECT_TRUE(source->isPlaying());
    Advance(0.25);  // the slowest pitch is not exact in binary: allow a frame
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioFixture, PlayRestartsFromTheBeginning) {
    source->Play();
    Advance(0.75);
    ASSERT_NEAR(source->time(), 0.75f, 1e-4);
    source->Play();
    EXPECT_EQ(source->time(), 0.0f);
    // Without a restart the clip would have ended 0.25 s after the second Play, so still sounding
    // at 0.875 s proves it began again.
    Advance(0.875);
    EXPECT_TRUE(source->isPlaying()) << "the restart must sound its full length again";
    Advance(0.125);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioFixture, StopEndsTheClipAndItsOneShots) {
    // Installed before Play, since voices started on the previous device would be gone.
    CountingDevice& device = UseCountingDevice();
    source->Play();
    // Longer than the main clip, so it cannot have ended by itself when the count drops to 0.
    source->PlayOneShot(ClipOf(2.0));
    Advance(0.25);
    EXPECT_EQ(device.sounding(), 2);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
    EXPECT_EQ(device.sounding(), 0);
    source->Stop();  // stopping what is stopped is harmless
}

TEST_F(AudioFixture, OneShotsOverlapAndLeaveTheMainClipAlone) {
    CountingDevice& device = UseCountingDevice();
    source->Play();
    Advance(0.5);
    source->PlayOneShot(ClipOf(0.25));
    source->PlayOneShot(ClipOf(0.25));
    EXPECT_EQ(device.sounding(), 3);
    EXPECT_NEAR(source->time(), 0.5f, 1e-4) << "a one-shot must not restart the clip";
    // The old main voice ends as the new one begins, so the count stays at 3: one main voice and
    // two one-shots.
    source->Play();  // and restarting the clip leaves the one-shots going
    EXPECT_EQ(device.sounding(), 3);
    Advance(0.25);
    EXPECT_EQ(device.sounding(), 1);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioFixture, LoopingSoundsUntilStoppedAndWrapsItsTime) {
    source->loop = true;
    source->Play();
    // Ten full rounds of the 1 s clip and a quarter of the next.
    Advance(10.25);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.25f, 1e-3);
    // Turned off mid-loop, it ends at the end of the clip and not at once.
    source->loop = false;
    EXPECT_TRUE(source->isPlaying());
    // Takes the clip from 0.25 s to 0.875 s; the following frame reaches 1 s, where it now ends
    // instead of wrapping.
    Advance(0.625);
    EXPECT_TRUE(source->isPlaying());
    Advance(0.125);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioFixture, PitchChangedWhilePlayingCountsFromThatMoment) {
    source->Play();
    Advance(0.5);
    source->pitch = 2.0f;
    // Pushes the new pitch to the voice before any more time passes, so the doubled speed counts
    // from 0.5 s. One frame then adds 0.25 s of clip and gives 0.75.
    AudioSystem::Update();
    Advance(0.125);
    EXPECT_NEAR(source->time(), 0.75f, 1e-4);
    Advance(0.125);
    EXPECT_FALSE(source->isPlaying()) << "the second half at double speed lasts 0.25 s";
}

TEST_F(AudioFixture, MasterVolumeAppliesAtOnceToEverySource) {
    GameObject* other = world.CreateObject("kept");
    // The master volume must also reach a source on an object that outlives scene loads.
    world.DontDestroyOnLoad(other);
    auto* quiet = other->AddComponent<AudioSource>();
    quiet->clip = ClipOf(5.0);
    quiet->volume = 0.5f;
    source->loop = true;
    source->Play();
    quiet->Play();
    AudioListener::SetVolume(0.6f);
    EXPECT_FLOAT_EQ(source->effectiveGain(), 0.6f);
    // Gain is the source's volume times the master: 0.5 * 0.6. No Update is called in this test,
    // so the change has to show at once.
    EXPECT_FLOAT_EQ(quiet->effectiveGain(), 0.3f);
    AudioListener::SetVolume(0.0f);
    EXPECT_EQ(source->effectiveGain(), 0.0f);
    EXPECT_TRUE(source->isPlaying()) << "muting silences, it does not stop";
    // Above the range, so it is held at 1 and the quiet source is back at its own 0.5.
    AudioListener::SetVolume(3.0f);
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    EXPECT_FLOAT_EQ(quiet->effectiveGain(), 0.5f);
}

TEST_F(AudioFixture, MasterVolumeCarriesOverToANewDevice) {
    // Set before the device exists, so the new device has to be given the master volume when it is
    // installed: 0.5 * 0.6 = 0.3.
    AudioListener::SetVolume(0.6f);
    UseCountingDevice();
    source->volume = 0.5f;
    source->Play();
    EXPECT_FLOAT_EQ(source->effectiveGain(), 0.3f);
}

TEST_F(AudioFixture, VolumeChangedWhilePlayingIsHeard) {
    source->loop = true;
    source->Play();
    source->volume = 0.25f;
    AudioSystem::Update();
    EXPECT_FLOAT_EQ(source->effectiveGain(), 0.25f);
    // A negative volume counts as silence, and here without an Update in between.
    source->volume = -1.0f;
    EXPECT_EQ(source->effectiveGain(), 0.0f);
}

TEST_F(AudioFixture, DeactivatingDisablingOrDestroyingStopsTheSound) {
    CountingDevice& device = UseCountingDevice();
    source->loop = true;
    source->Play();
    object->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    object->SetActive(true);
    EXPECT_FALSE(source->isPlaying()) << "coming back does not resume without playOnAwake";

    source->Play();
    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    // Enabled again so that the Play calls below have something sounding to destroy.
    source->SetEnabled(true);

    source->Play();
    source->PlayOneShot(ClipOf(3.0));
    world.Destroy(object);
    // The frame lets the destruction take effect. The count comes from the device because the
    // source can no longer be asked.
    world.Frame(static_cast<float>(kFrame));
    EXPECT_EQ(device.sounding(), 0);
}

TEST_F(AudioFixture, ParentDeactivationStopsChildSources) {
    GameObject* parent = world.CreateObject("parent");
    GameObject* child = world.CreateObject("child", parent->transform());
    auto* childSource = child->AddComponent<AudioSource>();
    childSource->clip = ClipOf(1.0);
    childSource->Play();
    // Only the parent is switched off; the child must fall silent because it is no longer active
    // in the tree.
    parent->SetActive(false);
    EXPECT_FALSE(childSource->isPlaying());
}

TEST_F(AudioFixture, PlayOnAwakePlaysEachTimeItBecomesActive) {
    // While the world is being built, waking is held back. That leaves time to set the clip and
    // playOnAwake after the component is added.
    world.BeginBuild();
    GameObject* built = world.CreateObject("ambience");
    auto* ambience = built->AddComponent<AudioSource>();
    ambience->clip = ClipOf(1.0);
    ambience->playOnAwake = true;
    EXPECT_FALSE(ambience->isPlaying()) << "not before the scene is built";
    world.EndBuild();
    EXPECT_TRUE(ambience->isPlaying());
    built->SetActive(false);
    built->SetActive(true);
    EXPECT_TRUE(ambience->isPlaying());
    EXPECT_FALSE(source->isPlaying()) << "the default is not to play on awake";
}

TEST_F(AudioFixture, NothingPlaysWithoutAClipOrWhileInactive) {
    // Must exist before the Play call whose warning it counts; "speaker" is the name of the
    // fixture's object.
    LogCapture log;
    source->clip = nullptr;
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(log.Count("speaker has no clip"), 1);

    source->clip = ClipOf(1.0);
    object->SetActive(false);
    source->Play();
    source->PlayOneShot(ClipOf(1.0));
    // Requests made while inactive are dropped and not saved up, so waking the object starts
    // nothing.
    object->SetActive(true);
    EXPECT_FALSE(source->isPlaying());

    source->clip = std::make_shared<AudioClip>();  // empty
    source->Play();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioFixture, PauseHoldsEveryVoiceWhereItIs) {
    source->Play();
    Advance(0.5);
    AudioSystem::Pause(true);
    // Far longer than the half second left in the clip, so a voice that kept running would have
    // ended.
    Advance(5.0);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.5f, 1e-4);
    AudioSystem::Pause(false);
    Advance(0.375);
    EXPECT_TRUE(source->isPlaying());
    Advance(0.25);  // the slowest pitch is not exact in binary: allow a frame
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioFixture, VoicesOfAReplacedDeviceAreGone) {
    source->loop = true;
    source->Play();
    UseCountingDevice();
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    // Shutting down ends the voices just as replacing the device does.
    AudioSystem::Shutdown();
    EXPECT_FALSE(source->isPlaying());
}

}  // namespace
}  // namespace ft::testing
