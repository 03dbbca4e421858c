/*
 * Tests which output device AudioSystem chooses, and then the OpenAL device itself. The first
 * group passes Init an opener function that counts its calls or returns a chosen device, so
 * falling back to silence can be provoked without real hardware. The OpenAL group drives a device
 * directly through voice ids, and since that device plays on its own clock, those tests wait in
 * real time instead of advancing frames. The last test joins the two by playing an AudioSource
 * through OpenAL.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/audio/openal_device.hpp"
#include "platform/core/log.hpp"
#include "tests/platform/audio/audio_test_support.hpp"

namespace ft::testing {
namespace {

using AudioSystemTest = AudioFixture;

TEST_F(AudioSystemTest, FallsBackToTheSilentDeviceWhenNoneCanBeOpened) {
    LogCapture log;
    int attempts = 0;
    AudioSystem::Init(true, [&] {
        ++attempts;
        return std::unique_ptr<AudioDevice>();
    });
    // A failed opening is tried once and not repeated.
    EXPECT_EQ(attempts, 1);
    EXPECT_FALSE(AudioSystem::usingHardware());
    EXPECT_EQ(AudioSystem::device().name(), "silent");
    EXPECT_EQ(log.Count("no output device could be opened"), 1);
    // and the game still keeps its sound timing
    source->Play();
    Advance(0.875);
    EXPECT_TRUE(source->isPlaying());
    Advance(0.125);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSystemTest, HeadlessNeverTriesTheHardware) {
    LogCapture log;
    int attempts = 0;
    // The opener would succeed if it were called, so zero attempts can only come from the false
    // argument.
    AudioSystem::Init(false, [&] {
        ++attempts;
        return std::unique_ptr<AudioDevice>(new SilentAudioDevice());
    });
    EXPECT_EQ(attempts, 0);
    EXPECT_FALSE(AudioSystem::usingHardware());
    EXPECT_EQ(log.Count("no output device"), 0) << "silence was asked for: nothing to warn about";
}

TEST_F(AudioSystemTest, UsesTheDeviceTheOpenerGives) {
    CountingDevice& device = UseCountingDevice();
    EXPECT_TRUE(AudioSystem::usingHardware());
    source->Play();
    // The voice was recorded by the very device the opener returned, so Play really went through
    // it.
    EXPECT_EQ(device.started.size(), 1u);
    AudioSystem::Shutdown();
    EXPECT_FALSE(AudioSystem::usingHardware());
}

// OpenAL Soft's null backend (ALSOFT_DRIVERS=null) mixes in real time on its own thread.
class OpenALTest : public AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        // The test runner sets this too; set here so the binary also runs on its own. OpenAL reads it
        // once, at its first call.
        setenv("ALSOFT_DRIVERS", "null", 0);
        // Has to come after setenv, whose last argument of 0 keeps a value already present in the
        // environment.
        device = OpenOpenALDevice();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use
        // device without checking it.
        ASSERT_NE(device, nullptr) << "the null OpenAL driver should open here";
    }
    void TearDown() override {
        // Closed before the shared teardown runs, so the device does not linger until the fixture
        // is destroyed.
        device.reset();
        AudioFixture::TearDown();
    }
    // Waits (bounded) for a voice to end by itself; false if it never does.
    bool EndsWithin(VoiceId voice, std::chrono::milliseconds limit) {
        // Polls every 5 ms because the voice ends on another thread. A steady clock keeps the
        // limit right if the system time is changed, and a voice that has already ended returns
        // true at once.
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (device->IsPlaying(voice)) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }
    std::unique_ptr<AudioDevice> device;
};

TEST_F(OpenALTest, GainIsVolumeTimesMasterAndFollowsTheMaster) {
    device->SetMasterGain(0.6f);
    // The settings are volume, pitch and loop. Looping keeps the voice alive however slowly the
    // test runs, and the gain is 0.5 * 0.6 = 0.3.
    VoiceId voice = device->Play(ClipOf(1.0), {0.5f, 1.0f, true});
    ASSERT_TRUE(device->IsPlaying(voice));
    EXPECT_FLOAT_EQ(device->EffectiveGain(voice), 0.3f);
    device->SetMasterGain(0.0f);
    EXPECT_EQ(device->EffectiveGain(voice), 0.0f);
    // Changed while the master is 0: the new volume must be kept and show as soon as the master
    // returns to 1.
    device->Change(voice, {1.0f, 2.0f, true});
    device->SetMasterGain(1.0f);
    EXPECT_FLOAT_EQ(device->EffectiveGain(voice), 1.0f);
}

TEST_F(OpenALTest, VoicesEndStopAndLoop) {
    VoiceId once = device->Play(ClipOf(0.05), {1.0f, 1.0f, false});
    VoiceId looping = device->Play(ClipOf(0.05), {1.0f, 1.0f, true});
    ASSERT_TRUE(device->IsPlaying(once));
    // The clip lasts only 50 ms; the wide limit is for slow machines and costs nothing when the
    // voice ends in time.
    EXPECT_TRUE(EndsWithin(once, std::chrono::milliseconds(3000)));
    EXPECT_TRUE(device->IsPlaying(looping)) << "a loop outlives its clip";
    device->Stop(looping);
    EXPECT_FALSE(device->IsPlaying(looping));
    EXPECT_EQ(device->EffectiveGain(looping), 0.0f);
    // A stopped id never reaches the voice that takes its place.
    VoiceId next = device->Play(ClipOf(1.0), {1.0f, 1.0f, true});
    EXPECT_TRUE(device->IsPlaying(next));
    // The new voice may take over what the ended ones used, yet both old ids must still read as
    // not playing.
    EXPECT_FALSE(device->IsPlaying(looping));
    EXPECT_FALSE(device->IsPlaying(once));
}

TEST_F(OpenALTest, PausedVoicesHoldTheirPlace) {
    VoiceId voice = device->Play(ClipOf(0.05), {1.0f, 1.0f, false});
    device->SetPaused(true);
    const double held = device->Position(voice);
    // Three times the clip's length, so a voice that was not held would have finished by now.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_TRUE(device->IsPlaying(voice)) << "a paused voice still counts as playing";
    EXPECT_EQ(device->Position(voice), held);
    device->SetPaused(false);
    EXPECT_TRUE(EndsWithin(voice, std::chrono::milliseconds(3000)));
}

TEST_F(OpenALTest, EmptyClipsAreRefused) {
    // A clip without samples and a null clip both yield an id that tests false, and no voice is
    // started.
    EXPECT_FALSE(device->Play(std::make_shared<AudioClip>(), {}));
    EXPECT_FALSE(device->Play(nullptr, {}));
}

TEST_F(OpenALTest, AnAudioSourceCanPlayThroughIt) {
    device.reset();  // one context at a time
    // No opener is passed, so the system's own default is used, and it must arrive at OpenAL.
    AudioSystem::Init(true);
    ASSERT_TRUE(AudioSystem::usingHardware());
    EXPECT_EQ(AudioSystem::device().name(), "OpenAL");
    AudioListener::SetVolume(0.6f);
    source->volume = 0.5f;
    source->loop = true;
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->effectiveGain(), 0.3f);
    object->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
}

}  // namespace
}  // namespace ft::testing
