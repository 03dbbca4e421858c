// The answers every scene gives an action: the camera's shake, the tap's ripple and the hit's flash,
// each stepped through game frames as the program runs them.
#include <gtest/gtest.h>

#include <cmath>

#include "game_fixture.hpp"
#include "platform/core/time.hpp"
#include "platform/render/camera.hpp"
#include "platform/sdk/counting_haptics.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_builder.hpp"
#include "shell/access_settings.hpp"
#include "shell/feedback.hpp"
#include "shell/feedback_builder.hpp"
#include "shell/saved_keys.hpp"
#include "shell/screen_flash.hpp"
#include "shell/sound_manager.hpp"
#include "shell/sound_manager_builder.hpp"
#include "shell/tap_ripple.hpp"

namespace ft {
namespace {

// Drops the alpha, so that a flash is compared by its colour alone, whatever its opacity.
Vec3 Hue(Color c) {
    return {c.r, c.g, c.b};
}

// Eases its object toward a goal from wherever it stands, as a follow camera does after the play.
class EaseToGoal : public Behaviour {
public:
    Vec3 goal{4, 2, -6};

protected:
    // Covers a fifth of the remaining distance each frame: towards x = 4 from 0 it goes to 0.8 and
    // then to 1.44. Each step starts from the position it finds, so any shake left in that
    // position would bend the rest of the path.
    void LateUpdate() override { transform()->localPosition += (goal - transform()->localPosition) * 0.2f; }
};

class CameraShakeTest : public testing::GameFixture {
protected:
    // The time scale is static. It is set before and after each test because some tests stop time,
    // and a shake does not advance then.
    CameraShakeTest() { Time::timeScale = 1; }
    ~CameraShakeTest() override { Time::timeScale = 1; }

    GameObject* NewCamera(const char* name, Vec3 at, bool follows) {
        GameObject* o = NewObject(name);
        o->transform()->localPosition = at;
        o->transform()->SetLocalEulerAngles({20, 30, 0});
        o->AddComponent<Camera>();
        if (follows) o->AddComponent<EaseToGoal>();
        return o;
    }
    CameraShake* AddShake(GameObject* camera) {
        auto* shake = camera->AddComponent<CameraShake>();
        // A fixed length keeps the frame counts known: 0.4 seconds at 60 frames a second are 24
        // frames.
        shake->seconds = 0.4f;
        return shake;
    }
    // Rounds up, so that running this many frames covers the whole duration.
    int FramesOf(float seconds) const { return static_cast<int>(std::ceil(seconds * 60.0f)); }
};

TEST_F(CameraShakeTest, EndsExactlyOnTheRestPoseAndStaysThere) {
    const Vec3 rest{1.5f, 3.25f, -7.0f};
    GameObject* camera = NewCamera("Camera", rest, false);
    CameraShake* shake = AddShake(camera);
    Step();
    CameraShake::Shake(Blow::Hit);
    float largest = 0;
    for (int frame = 0; frame < FramesOf(shake->seconds) + 1; ++frame) {
        Step();
        largest = std::max(largest, glm::length(camera->transform()->localPosition - rest));
    }
    EXPECT_GT(largest, 0.5f * shake->amplitudes[2]) << "it shook";
    EXPECT_FALSE(shake->shaking());
    // The comparison is exact on purpose: a pose that had picked up rounding from adding and
    // removing offsets would fail here.
    EXPECT_EQ(camera->transform()->localPosition, rest);
    Step(30);
    EXPECT_EQ(camera->transform()->localPosition, rest);
}

// The camera a scene poses every frame takes the very path it takes unshaken: the shake is off
// whenever the scene looks, and what the shake adds is gone at the end.
TEST_F(CameraShakeTest, APosingComponentSeesItsOwnPoseThroughoutTheShake) {
    GameObject* shaken = NewCamera("Shaken", {0, 0, 0}, true);
    GameObject* plain = NewCamera("Plain", {0, 0, 0}, true);
    CameraShake* shake = AddShake(shaken);
    Step();
    shake->Begin(0.3f);
    // Runs ten frames past the end of the shake. The comparison after the loop can then leave out
    // the offset, which shows that nothing of it remains.
    for (int frame = 0; frame < FramesOf(shake->seconds) + 10; ++frame) {
        Step();
        ASSERT_EQ(shaken->transform()->localPosition - shake->offset(), plain->transform()->localPosition)
            << "frame " << frame;
    }
    EXPECT_EQ(shaken->transform()->localPosition, plain->transform()->localPosition);
}

TEST_F(CameraShakeTest, ReplaysTheSameWayAndStandsStillWhileTimeDoes) {
    GameObject* camera = NewCamera("Camera", {0, 1, 0}, false);
    CameraShake* shake = AddShake(camera);
    Step();
    std::vector<Vec3> first, second;
    for (std::vector<Vec3>* run : {&first, &second}) {
        shake->Begin(0.2f);
        for (int frame = 0; frame < 10; ++frame) {
            Step();
            run->push_back(shake->offset());
        }
        // Lets the first run end completely before the second begins. Equal offsets then mean that
        // a shake depends on its own progress and not on when it starts.
        Step(FramesOf(shake->seconds));
    }
    EXPECT_EQ(first, second);

    shake->Begin(0.2f);
    Step(3);
    // Stops time in the middle of a shake. The camera must hold the pose it has, neither moving on
    // nor jumping back to rest, and must finish once time runs again.
    Time::timeScale = 0;
    const Vec3 held = camera->transform()->localPosition;
    Step(5);
    EXPECT_EQ(camera->transform()->localPosition, held) << "game time counts, not real time";
    Time::timeScale = 1;
    Step(FramesOf(shake->seconds));
    EXPECT_EQ(camera->transform()->localPosition, Vec3(0, 1, 0));
}

TEST_F(CameraShakeTest, AWeakBlowNeverCutsAStrongShakeShort) {
    GameObject* camera = NewCamera("Camera", {0, 0, 0}, false);
    CameraShake* shake = AddShake(camera);
    Step();
    CameraShake::Shake(Blow::Hit);
    Step(2);
    // The weaker blow arrives two frames into the stronger one. An offset beyond the Shot
    // amplitude in the next six frames is the sign that the Hit shake is still running.
    CameraShake::Shake(Blow::Shot);
    float largest = 0;
    for (int frame = 0; frame < 6; ++frame) {
        Step();
        largest = std::max(largest, glm::length(shake->offset()));
    }
    EXPECT_GT(largest, shake->amplitudes[static_cast<size_t>(Blow::Shot)]);
}

TEST_F(CameraShakeTest, ACameraDestroyedMidShakeOrReducedMotionLeaveNothingToShake) {
    GameObject* camera = NewCamera("Camera", {0, 0, 0}, false);
    AddShake(camera);
    Step();
    CameraShake::Shake(Blow::Shatter);
    Step(3);
    Destroy(camera);
    Step();
    EXPECT_FALSE(CameraShake::instance);
    // Shake is static and can be called in a scene without a shaking camera. It must then do
    // nothing.
    CameraShake::Shake(Blow::Hit);
    Step(3);

    GameObject* still = NewCamera("Still", {0, 0, 0}, false);
    CameraShake* shake = AddShake(still);
    Step();
    // Written after the camera has already run a frame, so the switch has to take effect at the
    // next blow and not only when a scene is built.
    Store::SetFloat(keys::REDUCED_MOTION, 1.0f);
    CameraShake::Shake(Blow::Hit);
    Step(3);
    EXPECT_FALSE(shake->shaking());
    EXPECT_EQ(still->transform()->localPosition, Vec3(0));
}

// The shared interface's rings, over a scene whose time stands still (the bridge before its start).
class TapRippleTest : public testing::GameFixture {
protected:
    TapRippleTest() {
        Time::timeScale = 0;
        BuildSoundManager();
        FeedbackTuning tuning;
        // With only two rings, a third tap already has to reuse one.
        tuning.ripple.rings = 2;
        GameObject* flashCanvas = MakeCanvas("FlashCanvas");
        flash = flashCanvas->AddComponent<ScreenFlash>();
        flash->Flash_Img = MakeImage("Flash_Img", flashCanvas, UILayout::Stretch(), nullptr, palette::kCue);
        flash->Flash_Img->gameObject()->SetActive(false);
        AddInterfaceFeedback(*flash, tuning);
        // The ripple canvas is made by AddInterfaceFeedback, so it can be looked up only after
        // that call.
        ripple = GameObject::Find("Ripple_Canvas")->GetComponent<TapRipple>();
        Step();
    }
    ~TapRippleTest() override { Time::timeScale = 1; }

    // Press and release each get a frame of their own. Without the release, the next Tap would not
    // be a new press.
    void Tap(Vec2 at) {
        Input::InjectPointer(at, true);
        Step();
        Input::InjectPointer(at, false);
        Step();
    }
    int Shown() const {
        int shown = 0;
        for (const Ref<Image>& ring : ripple->Rings) shown += ring && ring->gameObject()->activeSelf();
        return shown;
    }
    float Size(const Image& ring) const {
        const auto* rect = ring.GetComponent<RectTransform>();
        // The difference of the offsets is the width as long as both anchors lie on the same
        // point.
        return rect->offsetMax.x - rect->offsetMin.x;
    }

    ScreenFlash* flash = nullptr;
    TapRipple* ripple = nullptr;
};

TEST_F(TapRippleTest, ARingGrowsAndFadesWhereThePlayerPressedThenGoes) {
    Tap({0.25f, 0.75f});
    ASSERT_EQ(Shown(), 1);
    const Image& ring = *ripple->Rings[0];
    EXPECT_EQ(ring.GetComponent<RectTransform>()->anchorMin, Vec2(0.25f, 0.75f));
    EXPECT_TRUE(Sound_Manager::instance->tap_Sound->isPlaying());
    const float size = Size(ring), alpha = ring.color.a;
    // The time scale is 0 throughout this fixture, so growing, fading and going away must all run
    // on real time.
    Step(5);
    EXPECT_GT(Size(ring), size);
    EXPECT_LT(ring.color.a, alpha);
    RunFor(ripple->seconds);
    EXPECT_EQ(Shown(), 0);
}

TEST_F(TapRippleTest, TapsPastTheRingsReuseTheOldestAndALostRingIsSkipped) {
    for (Vec2 at : {Vec2(0.1f, 0.1f), Vec2(0.5f, 0.5f), Vec2(0.9f, 0.9f)}) Tap(at);
    EXPECT_EQ(Shown(), 2);
    // The taps take ring 0, ring 1 and ring 0 again, so the first ring now stands at the third
    // place.
    EXPECT_EQ(ripple->Rings[0]->GetComponent<RectTransform>()->anchorMin, Vec2(0.9f, 0.9f));

    // Two more taps go round both places, so one of them meets the lost ring. It must neither
    // crash nor leave a ring showing.
    Destroy(ripple->Rings[1]->gameObject());
    Step();
    Tap({0.3f, 0.3f});
    Tap({0.6f, 0.6f});
    RunFor(ripple->seconds);
    EXPECT_EQ(Shown(), 0);
}

TEST_F(TapRippleTest, AHitFlashesRedThumpsAndVibratesOnceWhereTheSwitchesAllowIt) {
    CountingHaptics& haptics = CountingHaptics::InstallNew();
    for (float vibration : {1.0f, 0.0f}) {
        Store::SetFloat(keys::VIBRATION, vibration);
        // The counter runs on through both passes, so each compares with its own start. Switching
        // vibration off must silence only the vibration: the sound and the flash are expected in
        // both passes.
        const int before = haptics.count;
        Feedback::Hit();
        EXPECT_EQ(haptics.count - before, vibration == 1.0f ? 1 : 0);
        EXPECT_TRUE(Sound_Manager::instance->hit_Sound->isPlaying());
        EXPECT_TRUE(flash->Flash_Img->gameObject()->activeSelf());
        EXPECT_EQ(Hue(flash->Flash_Img->color), Hue(palette::kStop));
        RunFor(flash->hit.seconds + 0.05f);
        EXPECT_FALSE(flash->Flash_Img->gameObject()->activeSelf());
    }
    // Both kinds of flash colour the same image, so the cue has to set its own colour again after
    // a red hit.
    ScreenFlash::Flash();
    EXPECT_EQ(Hue(flash->Flash_Img->color), Hue(palette::kCue)) << "the turn's cue is white again";
    Haptics::Install(nullptr);
}

}  // namespace
}  // namespace ft
