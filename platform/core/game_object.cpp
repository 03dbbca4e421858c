/*
 * Ties objects and their components to the World: a game object owns its components, while changes
 * of attachment, activity and enabling are passed on to the World. Coroutines and delayed calls
 * are handed over too, under the behaviour's id rather than its pointer. Component calls go
 * through the owner, so it must be set before they are used.
 */
#include "platform/core/game_object.hpp"

#include "platform/core/time.hpp"
#include "platform/core/world.hpp"

namespace ft {

GameObject::GameObject(World& world, std::string objectName) : name(std::move(objectName)), world_(&world) {
    // The transform goes in without Attach, so the World gets no OnAttached for it, and it is
    // first in the list.
    auto transform = std::make_unique<Transform>();
    transform_ = transform.get();
    transform->owner_ = this;
    components_.push_back(std::move(transform));
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->owner_ = this;
    components_.push_back(std::move(component));
    world_->OnAttached(this, raw);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    world_->OnActiveChanged(this);
}

GameObject* GameObject::Find(std::string_view name) {
    return World::Current().Find(name);
}

Transform* Component::transform() const {
    return owner_->transform();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_->activeInHierarchy();
}

bool Component::CompareTag(std::string_view tag) const {
    return owner_->CompareTag(tag);
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    World& world = gameObject()->world();
    // While the object is pending, only the flag changes.
    if (world.IsPending(owner_)) return;
    // Enabling also needs an active object and an awoken component; disabling is passed on without
    // either condition.
    if (enabled && owner_->activeInHierarchy() && awoken_)
        world.Enable(this);
    else if (!enabled)
        world.Disable(this);
}

CoroutineHandle Behaviour::StartCoroutine(Co co) {
    ownsCoroutines_ = true;
    return gameObject()->world().coroutines().Start(std::move(co), id());
}

void Behaviour::StopCoroutine(CoroutineHandle handle) {
    gameObject()->world().coroutines().Stop(handle);
}

void Behaviour::StopAllCoroutines() {
    gameObject()->world().coroutines().StopAllOf(id());
}

bool Behaviour::IsCoroutineRunning(CoroutineHandle handle) const {
    return gameObject()->world().coroutines().IsRunning(handle);
}

void Behaviour::Invoke(std::function<void()> fn, float seconds) {
    // The due time is in scaled game time: at a timeScale of 0.5, a delay of 2 seconds lasts about
    // 4 real ones.
    gameObject()->world().AddInvoke(id(), Time::time + seconds, std::move(fn));
}

}  // namespace ft
