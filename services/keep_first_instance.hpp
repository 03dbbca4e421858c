#pragma once
// The services live for the whole run on an object that every scene builds again: the first copy made
// becomes the instance and survives scene loads, a later copy removes its object and does nothing more.
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"

namespace ft {

// True when component became (or already is) the instance; false for a later copy, whose object is
// then on its way out. Call it on creation; the copy's other hooks test IsInstance before acting.
template <class T>
bool KeepFirstInstance(T* component, Ref<T>& instance) {
    DontDestroyOnLoad(component->gameObject());
    if (!instance) instance = component;
    if (instance == component) return true;
    Destroy(component->gameObject());
    return false;
}

}  // namespace ft
