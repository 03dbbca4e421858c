// The on-screen joystick: drags clamped to its base, keys, script override, ending steering, handlers.
#include "platform/ui/joystick.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/ui_builder.hpp"

namespace ft {
namespace {

constexpr Vec2 kScreen{1080, 1920};  // one screen pixel per reference pixel
constexpr Vec2 kCentre{540, 1536};   // the base: 300 x 300 reference pixels around (0.5, 0.8)
constexpr float kRadius = 150;
// One over the square root of two: each component of a unit vector at 45 degrees.
constexpr float kDiagonal = 0.70710678f;

void ExpectAxes(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

// The joystick's share of the program's press routing: a press on its base starts a drag, and steering
// is settled before any Update.
class JoystickPresses : public WorldSystem {
public:
    void BeforeUpdate() override {
        const Vec2 point = Input::pointerPosition();
        // Only the frame in which the press begins can start a drag, which is why a finger that
        // slides onto the base later does not steer.
        if (Input::GetPointerDown())
            if (Joystick* joystick = Joystick::At(point, kScreen)) joystick->TryBeginDrag(point, kScreen);
        // Comes after TryBeginDrag, so a drag begun in this frame is already counted when steering
        // is settled.
        Joystick::SteerAll();
    }
};

class JoystickTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Input is static and outlives a test, so keys or a pointer left down would leak into the
        // next one. TearDown clears it for the same reason.
        Input::Reset();
        // The system has to be in place before the first frame, or presses would never reach the
        // joystick.
        world_.AddSystem(std::make_unique<JoystickPresses>());
        GameObject* canvas = MakeCanvas("Canvas");
        GameObject* object = MakePanel("Joystick", canvas, UILayout::Stretch());
        GameObject* base = MakePanel("Base", object, UILayout::Box({0.5f, 0.8f}, {300, 300}), Color::White());
        GameObject* knob = MakePanel("Knob", base, UILayout::Box({0.5f, 0.5f}, {100, 100}), Color::Black());
        joystick_ = object->AddComponent<Joystick>();
        joystick_->base = base->GetComponent<RectTransform>();
        joystick_->knob = knob->GetComponent<RectTransform>();
        joystick_->onTouchDown.push_back([this] { ++downs_; });
        joystick_->onPress.push_back([this] { ++presses_; });
        joystick_->onTouchUp.push_back([this] { ++ups_; });
        // Runs one frame of 1/60 s, shorter than a 0.02 s physics step. The remainder carries
        // over, so a following Frame(0.02f) makes one step.
        Frame();
    }
    void TearDown() override { Input::Reset(); }

    void Frame(float seconds = 1.0f / 60.0f) {
        // Injected input is bracketed by BeginFrame and EndFrame around the world's frame, so a
        // press counts as new in one frame only.
        Input::BeginFrame();
        world_.Frame(seconds);
        Input::EndFrame();
    }
    // A screen point (0..1) at a pixel offset from the base's centre, y down as on the screen.
    static Vec2 At(float dx, float dy) { return (kCentre + Vec2(dx, dy)) / kScreen; }
    // The first call is a press. Further calls without a Lift are moves of the same finger, since
    // the pointer is still down.
    void Touch(Vec2 point) {
        Input::InjectPointer(point, true);
        Frame();
    }
    void Lift() {
        // Releases at the last position, so that letting go is not also a move.
        Input::InjectPointer(Input::pointerPosition(), false);
        Frame();
    }
    void Keys(std::initializer_list<Key> keys, bool down) {
        for (Key k : keys) Input::InjectKey(k, down);
        Frame();
    }
    // The knob is placed by its anchor, a fraction of the base: 0.5 is the centre, 0 and 1 are the
    // edges.
    Vec2 KnobAnchor() const { return joystick_->knob->anchorMin; }

    World world_;
    Joystick* joystick_ = nullptr;
    int downs_ = 0, presses_ = 0, ups_ = 0;
};

TEST_F(JoystickTest, DragFollowsThePointerClampedToTheBase) {
    struct Case {
        Vec2 offset;  // pixels from the centre, screen y down
        Vec2 axes;
    };
    const Case cases[] = {
        {{0, 0}, {0, 0}},
        {{75, 0}, {0.5f, 0}},
        {{0, -75}, {0, 0.5f}},  // up the screen is up the axis
        {{-150, 0}, {-1, 0}},
        {{600, 0}, {1, 0}},  // far outside: clamped to the rim
        {{300, 300}, {kDiagonal, -kDiagonal}},
    };
    // A drag has to start on the base. Beginning at the centre lets the later cases go beyond the
    // rim and still steer.
    Touch(At(0, 0));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "offset " << c.offset.x << ", " << c.offset.y);
        Touch(At(c.offset.x, c.offset.y));
        // The offset is divided by the radius, y is flipped, and a result longer than 1 is cut to
        // length 1. For {300, 300} that gives (2, -2), then (0.707, -0.707).
        ExpectAxes(joystick_->axes(), c.axes);
        EXPECT_NEAR(Joystick::GetAxis("Joystick", 0), c.axes.x, 1e-4f);
        EXPECT_NEAR(Joystick::GetAxis("Joystick", 1), c.axes.y, 1e-4f);
        // The axes span -1 to 1 and the anchors 0 to 1, hence the half. The y sign turns back
        // because anchors run down the screen: {0, -75} gives axes (0, 0.5) and a knob at (0.5,
        // 0.25).
        ExpectAxes(KnobAnchor(), {0.5f + c.axes.x * 0.5f, 0.5f - c.axes.y * 0.5f});
    }
}

TEST_F(JoystickTest, TouchEventsFollowTheDragAndReleaseRecentres) {
    // The offset is about 14 pixels long, 0.09 of the radius, which is too little to count as
    // steering although the drag has begun.
    Touch(At(10, 10));  // a finger resting near the centre steers nothing yet
    EXPECT_EQ(downs_, 0);
    EXPECT_FALSE(joystick_->steering());
    Touch(At(100, 0));
    EXPECT_EQ(downs_, 1);
    EXPECT_TRUE(joystick_->steering());
    Touch(At(120, 0));
    // The frames at 100 and 120 count; the one near the centre does not. onPress repeats while
    // onTouchDown fires once, at the first deflection.
    EXPECT_EQ(presses_, 2) << "once per frame deflected";
    EXPECT_EQ(ups_, 0);
    Lift();
    EXPECT_EQ(ups_, 1);
    EXPECT_EQ(downs_, 1);
    EXPECT_FALSE(joystick_->steering());
    // Letting go returns both the axes and the knob to the centre within the same frame, with no
    // glide back.
    ExpectAxes(joystick_->axes(), {0, 0});
    ExpectAxes(KnobAnchor(), {0.5f, 0.5f});
}

TEST_F(JoystickTest, PressOffTheBaseNeverSteers) {
    Touch(At(0, -600));  // well above the base
    // The finger is now at the very centre, so only the place where the press began can keep it
    // from steering.
    Touch(At(0, 0));     // dragged onto it: the press did not start there
    EXPECT_FALSE(joystick_->steering());
    ExpectAxes(joystick_->axes(), {0, 0});
    EXPECT_EQ(downs_, 0);
    // Without lifting, the next Touch would be one more move of the rejected press and not a new
    // one.
    Lift();
    // In units of the radius the distance is the root of 0.81 + 0.09, about 0.95, so the press is
    // inside the circle.
    Touch(At(kRadius * 0.9f, kRadius * 0.3f));  // inside the circle, not in the corner of the square
    EXPECT_TRUE(joystick_->steering());
    Lift();
    // Here it is the root of 1.62, about 1.27. Either coordinate alone is within the radius, so a
    // test against the square would wrongly accept this press.
    Touch(At(kRadius * 0.9f, kRadius * 0.9f));  // the base's corner is outside its circle
    EXPECT_FALSE(joystick_->steering());
}

TEST_F(JoystickTest, KeysGiveFullDeflection) {
    struct Case {
        std::initializer_list<Key> keys;
        Vec2 axes;
    };
    // Letter and arrow keys are mixed to show that both sets feed the same axes. Two keys at right
    // angles are scaled to length 1, so a diagonal is no faster than a straight line.
    const Case cases[] = {
        {{Key::W}, {0, 1}},
        {{Key::Down}, {0, -1}},
        {{Key::Right}, {1, 0}},
        {{Key::A}, {-1, 0}},
        {{Key::D, Key::Up}, {kDiagonal, kDiagonal}},
        {{Key::Left, Key::S}, {-kDiagonal, -kDiagonal}},
        {{Key::A, Key::Right}, {0, 0}},
    };
    for (const Case& c : cases) {
        Keys(c.keys, true);
        ExpectAxes(joystick_->axes(), c.axes);
        Keys(c.keys, false);
        // Releasing the keys returns the axes to zero before the next case, so one case cannot
        // colour another.
        ExpectAxes(joystick_->axes(), {0, 0});
    }
    // Seven cases, but A with Right adds up to zero: that never becomes steering and so fires
    // neither onTouchDown nor onTouchUp.
    EXPECT_EQ(downs_, 6) << "every steering key press but the cancelling pair";
    EXPECT_EQ(ups_, 6);
}

// Script axes win over a held key, are limited to length 1 like a drag, and give way again when
// set to zero. {0.3, -0.2} is about 0.36 long and passes unchanged; {3, 3} is cut to the diagonal.
TEST_F(JoystickTest, ScriptAxesOverrideUntilReleased) {
    Keys({Key::W}, true);
    joystick_->ScriptAxes({0.3f, -0.2f});
    Frame();
    ExpectAxes(joystick_->axes(), {0.3f, -0.2f});
    joystick_->ScriptAxes({3, 3});
    Frame();
    ExpectAxes(joystick_->axes(), {kDiagonal, kDiagonal});
    joystick_->ScriptAxes({0, 0});
    Frame();
    ExpectAxes(joystick_->axes(), {0, 1});  // back to the held key
    Keys({Key::W}, false);
    // Steering went from key to script and back without a pause, so the handlers see one touch,
    // not three.
    EXPECT_EQ(downs_, 1);
    EXPECT_EQ(ups_, 1);
}

TEST_F(JoystickTest, DisablingOrHidingEndsSteering) {
    for (bool hideObject : {false, true}) {
        SCOPED_TRACE(hideObject ? "object deactivated" : "component disabled");
        // Both passes share one joystick, so the counters start again for the second.
        downs_ = ups_ = 0;
        Touch(At(0, 0));
        Touch(At(100, 0));
        // Two sources are active at once, the finger and the script, and switching the joystick
        // off has to end both.
        joystick_->ScriptAxes({0, 1});
        Frame();
        ASSERT_TRUE(joystick_->steering());
        if (hideObject)
            joystick_->gameObject()->SetActive(false);
        else
            joystick_->SetEnabled(false);
        // No frame has run since the switch, so onTouchUp must fire from the disabling itself.
        // Otherwise a listener would believe steering went on for as long as the joystick was off.
        EXPECT_EQ(ups_, 1);
        EXPECT_FALSE(joystick_->steering());
        EXPECT_EQ(Joystick::GetAxis("Joystick", 0), 0.0f);
        EXPECT_EQ(Joystick::GetAxis("Joystick", 1), 0.0f);
        Frame();
        if (hideObject)
            joystick_->gameObject()->SetActive(true);
        else
            joystick_->SetEnabled(true);
        Touch(At(120, 0));  // the finger never left the screen: the old drag is over all the same
        EXPECT_FALSE(joystick_->steering());
        // Zero axes also show that the script override did not survive the pause.
        ExpectAxes(joystick_->axes(), {0, 0});
        EXPECT_EQ(downs_, 1);
        EXPECT_EQ(ups_, 1);
        // Ends the stale press, so that the second pass can begin with a new one.
        Lift();
    }
}

TEST_F(JoystickTest, HandlerGetsTheAxesEveryPhysicsStep) {
    struct Call {
        Vec2 axes;
        TouchPhase phase;
    };
    std::vector<Call> calls;
    const AxesHandlerId id =
        Joystick::RegisterAxesHandler("Joystick", [&](float x, float y, TouchPhase phase) {
            calls.push_back({{x, y}, phase});
        });
    const float step = 0.02f;  // one physics step per frame
    // A call comes even with the joystick at rest, carrying phase None and zero axes.
    Frame(step);
    Input::InjectKey(Key::W, true);
    for (int i = 0; i < 4; ++i) Frame(step);
    Input::InjectKey(Key::W, false);
    Frame(step);
    Frame(step);
    // Steps, not frames, are counted: this frame adds three calls. The total is 1 + 4 + 2 + 3 =
    // 10.
    Frame(step * 3);  // three steps in one frame
    // The handler writes to a local vector, so it must be gone before the test returns. The frame
    // after it shows that no further call arrives.
    Joystick::UnregisterAxesHandler(id);
    Frame(step);

    using P = TouchPhase;
    // Began and Ended last one step each. A held key never changes the axes, so the steps between
    // are Stationary.
    const P expected[] = {P::None,  P::Began, P::Stationary, P::Stationary, P::Stationary,
                          P::Ended, P::None,  P::None,       P::None,       P::None};
    ASSERT_EQ(calls.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(calls[i].phase, expected[i]);
        // Calls 1 to 4 are the four frames with W down. The Ended call already carries zero axes,
        // so a handler cannot read the last direction from it.
        const bool held = i >= 1 && i <= 4;
        ExpectAxes(calls[i].axes, held ? Vec2(0, 1) : Vec2(0, 0));
    }
}

TEST_F(JoystickTest, HandlerPhasesBeganAndMoved) {
    std::vector<TouchPhase> phases;
    // The last argument makes the joystick the handler's owner, which ends the registration with
    // it; the returned id is not needed.
    Joystick::RegisterAxesHandler(
        "Joystick", [&](float, float, TouchPhase p) { phases.push_back(p); }, joystick_);
    Touch(At(0, 0));  // the drag starts after this frame's steps
    Frame(0.02f);
    // The move from the centre to 50 pixels changes the axes from 0 to 0.33, and the next one to
    // 0.4, so both steps report Moved. The last frame leaves the finger still.
    Input::InjectPointer(At(50, 0), true);
    Frame(0.02f);
    Input::InjectPointer(At(60, 0), true);
    Frame(0.02f);
    Frame(0.02f);
    // Stops the test before end() - 4 could point in front of the first element.
    ASSERT_GE(phases.size(), 4u);
    const std::vector<TouchPhase> last(phases.end() - 4, phases.end());
    EXPECT_EQ(last, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Moved,
                                             TouchPhase::Stationary}));
    // The first move away from the centre must not begin the touch a second time.
    EXPECT_EQ(std::count(phases.begin(), phases.end(), TouchPhase::Began), 1);
}

TEST_F(JoystickTest, HandlerOfADestroyedOwnerIsDropped) {
    GameObject* runner = world_.CreateObject("Runner");
    int calls = 0;
    Joystick::RegisterAxesHandler(
        "Joystick", [&](float, float, TouchPhase) { ++calls; }, runner);
    Frame(0.02f);
    EXPECT_EQ(calls, 1);
    world_.Destroy(runner);
    // Destroy only marks the object, so its handler still hears this frame's step; that is the
    // second call. The two frames after it must add none.
    Frame(0.02f);  // destroyed at the end of this frame, after the step
    Frame(0.02f);
    Frame(0.02f);
    EXPECT_EQ(calls, 2);
}

TEST_F(JoystickTest, HandlerMayUnregisterItselfAndOthersMidStep) {
    int first = 0, second = 0;
    AxesHandlerId secondId = 0;
    AxesHandlerId firstId = 0;
    // The ids are captured by reference because neither registration has returned when the lambda
    // is made. They are filled in before the first step runs it.
    firstId = Joystick::RegisterAxesHandler("Joystick", [&](float, float, TouchPhase) {
        ++first;
        Joystick::UnregisterAxesHandler(firstId);
        Joystick::UnregisterAxesHandler(secondId);
    });
    secondId = Joystick::RegisterAxesHandler("Joystick", [&](float, float, TouchPhase) { ++second; });
    Frame(0.02f);
    Frame(0.02f);
    EXPECT_EQ(first, 1);
    // Removal takes effect within the running step: the second handler was due after the first and
    // is already skipped. Both removals happen while the handlers are being called, so that loop
    // must cope with a list that changes under it.
    EXPECT_EQ(second, 0);
}

TEST_F(JoystickTest, TwoJoysticksOfOneNameStepAHandlerOnce) {
    world_.CreateObject("Joystick (copy)")->AddComponent<Joystick>();
    int calls = 0;
    Joystick::RegisterAxesHandler(
        "Joystick", [&](float, float, TouchPhase) { ++calls; }, joystick_);
    Frame(0.02f);
    Frame(0.02f);
    // Two frames of one step each. A handler called once for each joystick component would reach
    // 4.
    EXPECT_EQ(calls, 2);
}

TEST_F(JoystickTest, LookupByName) {
    EXPECT_EQ(Joystick::Find("Joystick"), joystick_);
    EXPECT_EQ(Joystick::Find("Other"), nullptr);
    Keys({Key::D}, true);
    EXPECT_EQ(Joystick::GetAxis("Joystick", 0), 1.0f);
    // Unknown names and axis numbers other than 0 and 1 read as zero, so callers need no check of
    // their own before asking.
    EXPECT_EQ(Joystick::GetAxis("Other", 0), 0.0f);
    EXPECT_EQ(Joystick::GetAxis("Joystick", 2), 0.0f);
    EXPECT_EQ(Joystick::GetAxis("Joystick", -1), 0.0f);
    int calls = 0;
    // Registering for a name that no joystick has is accepted; the handler simply stays silent.
    Joystick::RegisterAxesHandler(
        "Other", [&](float, float, TouchPhase) { ++calls; }, joystick_);
    Frame(0.02f);
    EXPECT_EQ(calls, 0) << "a handler hears only the joystick it named";
}

}  // namespace
}  // namespace ft
