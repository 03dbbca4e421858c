#pragma once
// Components live on game objects. Component carries enable/disable and its way in and out;
// Behaviour adds the per-frame hooks, timed sequences and the physics and pointer callbacks.
#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/core/coroutine.hpp"
#include "platform/core/object.hpp"

namespace ft {

class GameObject;
class Transform;
class Collider;
class Behaviour;
struct Collision;

class Component : public Object {
public:
    GameObject* gameObject() const { return owner_; }
    Transform* transform() const;
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;
    bool CompareTag(std::string_view tag) const;
    template <class T>
    T* GetComponent() const;

protected:
    // Hooks: empty by default, called only by the World's drivers, in the documented order.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class World;
    friend class Behaviour;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;  // between OnEnable and OnDisable
    // Has started a sequence: only then has teardown any to stop, and most components never do (asking
    // the scheduler about each would cost a look into its tables per component).
    bool ownsCoroutines_ = false;
    // Set by Behaviour: the World asks this on every enable and disable, where a cast would cost.
    Behaviour* behaviour_ = nullptr;
};

class Behaviour : public Component {
public:
    Behaviour() { behaviour_ = this; }
    // Runs the sequence at once up to its first wait; it dies with this object's deactivation.
    CoroutineHandle StartCoroutine(Co co);
    void StopCoroutine(CoroutineHandle handle);
    void StopAllCoroutines();
    bool IsCoroutineRunning(CoroutineHandle handle) const;
    // Calls fn after the given seconds of game time, unless this component is destroyed first.
    void Invoke(std::function<void()> fn, float seconds);

    // Physics and pointer callbacks, called by the physics layer after its step.
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnPointerDown() {}

protected:
    virtual void Start() {}

private:
    friend class World;
    // The per-frame hooks a behaviour does not override are never called again after their first
    // call: most components of a crowd have one hook or none, and visiting them all each frame
    // costs a cache miss each. Private, so that no override can reach them and be taken for unused.
    enum Hook : uint8_t { kFixedUpdateHook = 1, kUpdateHook = 2, kLateUpdateHook = 4, kAllHooks = 7 };
    virtual void FixedUpdate() { unusedHooks_ |= kFixedUpdateHook; }
    virtual void Update() { unusedHooks_ |= kUpdateHook; }
    virtual void LateUpdate() { unusedHooks_ |= kLateUpdateHook; }

    bool started_ = false;
    uint8_t unusedHooks_ = 0;
    int liveIndex_ = -1;  // position in the World's list of live behaviours
};

}  // namespace ft
