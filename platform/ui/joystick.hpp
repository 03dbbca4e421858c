#pragma once
// The touch-controls layer's on-screen joystick: two axes from -1 to 1, steered by dragging its knob
// with the pointer, by the arrow keys or WASD, or by a script; read by name or delivered to handlers.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/ui/rect_transform.hpp"

namespace ft {

// None: nobody steers. Began and Ended come once, on the first and the first idle step.
enum class TouchPhase : uint8_t { None, Began, Moved, Stationary, Ended };

using AxesHandler = std::function<void(float x, float y, TouchPhase phase)>;
using AxesHandlerId = int;

class Joystick : public Behaviour {
public:
    // A drag closer to the centre than this fraction of the radius reads as no deflection.
    static constexpr float kDeadZone = 0.12f;

    // The controller's name, by which the game finds it.
    std::string name = "Joystick";
    // The base's rect is where a drag may start; the circle inscribed in it bounds the knob.
    // Without a base the joystick is steered by keys and scripts only.
    Ref<RectTransform> base;
    // Optional, a child of the base: its anchor point is moved to follow the axes.
    Ref<RectTransform> knob;
    // Wired by the scene: steering began, each frame while steering, steering ended.
    std::vector<std::function<void()>> onTouchDown;
    std::vector<std::function<void()>> onPress;
    std::vector<std::function<void()>> onTouchUp;

    // x right, y up, each -1..1 and together inside the unit circle; 0 while disabled.
    Vec2 axes() const;
    bool steering() const { return steering_; }
    // Holds the axes (clamped to the circle) until the next call; (0, 0) lets go.
    void ScriptAxes(Vec2 axes);
    // Whether point (0..1 from the top left) lies on the base's circle, the joystick being enabled.
    bool Contains(Vec2 point, Vec2 screenSize) const;
    // Starts a drag when Contains(point); true if the joystick took the press.
    bool TryBeginDrag(Vec2 point, Vec2 screenSize);

    // The active joystick with this name, else any with it, else nullptr.
    static Joystick* Find(std::string_view name);
    // Axis 0 (horizontal) or 1 (vertical) of the named joystick; 0 when it is missing or disabled.
    static float GetAxis(std::string_view name, int axis);
    // Called each physics step with the named joystick's axes while it is enabled; an owner that is
    // destroyed drops its handler, so a handler never outlives the object it captured.
    static AxesHandlerId RegisterAxesHandler(std::string_view name, AxesHandler handler,
                                             const Object* owner = nullptr);
    static void UnregisterAxesHandler(AxesHandlerId id);
    // The first enabled joystick whose base holds point, or nullptr (the press router asks).
    static Joystick* At(Vec2 point, Vec2 screenSize);
    // Starts and ends steering and fires the touch events of every live joystick. The press router
    // calls it before any behaviour's Update, so a runner sees this frame's steering whatever its order.
    static void SteerAll();

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void FixedUpdate() override;

private:
    void Steer();
    Vec2 DragAxes() const;
    Vec2 KeyboardAxes() const;
    void SetSteering(bool steering);
    void PlaceKnob();
    TouchPhase NextPhase(Vec2 axes);
    void CallHandlers(Vec2 axes, TouchPhase phase) const;

    Vec2 scripted_{0.0f};
    bool dragging_ = false;
    Vec2 dragScreen_{1.0f};  // in pixels, taken when the drag starts
    Vec2 dragCentre_{0.0f};
    float dragRadius_ = 1.0f;
    bool steering_ = false;
    bool fixedSteering_ = false;
    Vec2 lastFixedAxes_{0.0f};
};

}  // namespace ft
