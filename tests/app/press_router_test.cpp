// A press goes to the joystick or the interface first and to the 3D world only when they leave it.
#include "app/press_router.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/joystick.hpp"
#include "platform/ui/ui_builder.hpp"

namespace ft {
namespace {

// Pointer positions are fractions of the screen, so a step of 0.1 across is 108 of these 1080
// units.
constexpr Vec2 kScreen{1080, 1920};
constexpr Vec2 kMiddle{0.5f, 0.5f};

class PressCounter : public Behaviour {
public:
    int presses = 0;
    void OnPointerDown() override { ++presses; }
};

// A camera looking down +Z at a box, and a button in the middle of the screen over the box.
class PressRouterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The input state is static and outlives the world, so it is cleared both before and after
        // each test.
        Input::Reset();
        world_.AddSystem(std::make_unique<PhysicsWorld>());
        world_.AddSystem(std::make_unique<PressRouter>(world_, [] { return kScreen; }));
        GameObject* camera = world_.CreateObject("Main Camera");
        camera->tag = "MainCamera";
        camera->AddComponent<Camera>();
        GameObject* box = world_.CreateObject("Box");
        // The box is 4 wide and centred on the view axis, so a press at the middle meets its near
        // face at z = 8.
        box->transform()->localPosition = Vec3(0, 0, 10);
        box->AddComponent<BoxCollider>()->size = Vec3(4.0f);
        target_ = box->AddComponent<PressCounter>();
        canvas_ = MakeCanvas("Canvas");
        button_ = MakeButton("Button", canvas_, UILayout::Box(kMiddle, {300, 150}), "Go");
        button_->onClick.AddListener([this] { ++clicks_; });
        Frame();  // one physics step takes the box in
    }
    void TearDown() override { Input::Reset(); }

    void Frame() {
        Input::BeginFrame();
        world_.Frame(0.02f);
        Input::EndFrame();
    }
    void Tap(Vec2 point) {
        // Both edges are injected before either frame. The second frame gives the release time to
        // arrive, and counts of exactly 1 show that it adds no further press.
        Input::InjectPointer(point, true);
        Input::InjectPointer(point, false);
        Frame();
        Frame();
    }

    World world_;
    GameObject* canvas_ = nullptr;
    Button* button_ = nullptr;
    PressCounter* target_ = nullptr;
    int clicks_ = 0;
};

TEST_F(PressRouterTest, ButtonOverAColliderTakesThePress) {
    Tap(kMiddle);
    EXPECT_EQ(clicks_, 1);
    EXPECT_EQ(target_->presses, 0);
}

TEST_F(PressRouterTest, PressOnEmptyInterfaceReachesTheWorld) {
    button_->gameObject()->SetActive(false);
    Tap(kMiddle);
    EXPECT_EQ(clicks_, 0);
    EXPECT_EQ(target_->presses, 1);
    Tap({0.02f, 0.02f});  // the interface is empty there and the ray misses the box
    EXPECT_EQ(target_->presses, 1);
}

TEST_F(PressRouterTest, LockedButtonStillShieldsTheWorld) {
    button_->interactable = false;
    Tap(kMiddle);
    EXPECT_EQ(clicks_, 0);
    EXPECT_EQ(target_->presses, 0);
}

TEST_F(PressRouterTest, JoystickKeepsItsPressUnlessSomethingIsDrawnOverIt) {
    GameObject* stick = MakePanel("Joystick", canvas_, UILayout::Box(kMiddle, {600, 600}));
    auto* joystick = stick->AddComponent<Joystick>();
    joystick->base = stick->GetComponent<RectTransform>();
    // With the button hidden, only the joystick stands between the press and the box.
    button_->gameObject()->SetActive(false);
    Input::InjectPointer(kMiddle, true);
    Frame();
    EXPECT_EQ(target_->presses, 0) << "a press that starts on the joystick goes no further";
    Input::InjectPointer(kMiddle + Vec2(0.1f, 0), true);  // the drag the press began
    Frame();
    EXPECT_TRUE(joystick->steering());
    // Ends this press, so the one below is a new press and not more of the drag.
    Input::InjectPointer(kMiddle, false);
    Frame();

    // Added to the canvas after the joystick, so it is drawn over it. Adding 10 tells this
    // button's clicks from the single counts of the first one.
    MakeButton("Dialog_BT", canvas_, UILayout::Box(kMiddle, {200, 200}), "OK")->onClick.AddListener([this] {
        clicks_ += 10;
    });
    Input::InjectPointer(kMiddle, true);
    Frame();
    EXPECT_FALSE(joystick->steering());
    // No release has been injected by now: the click comes with the press itself.
    EXPECT_EQ(clicks_, 10);
}

TEST_F(PressRouterTest, NoCameraNoWorldPress) {
    button_->gameObject()->SetActive(false);
    // The button is hidden as well, so the missing camera is the only reason left for the world to
    // get nothing.
    world_.Find("Main Camera")->SetActive(false);
    Tap(kMiddle);
    EXPECT_EQ(target_->presses, 0);
}

}  // namespace
}  // namespace ft
