#pragma once
// A named, tagged node of the scene: one Transform plus the components attached to it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/object_pool.hpp"
#include "platform/core/transform.hpp"

namespace ft {

class World;

using ComponentList = std::vector<std::unique_ptr<Component>, PoolAllocator<std::unique_ptr<Component>>>;

class GameObject : public Object {
public:
    std::string name;
    std::string tag = "Untagged";

    Transform* transform() const { return transform_; }
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }
    // Marked by DontDestroyOnLoad (on the root of a surviving tree).
    bool survivesSceneLoads() const { return dontDestroyOnLoad_; }
    World& world() const { return *world_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    // First T on this object or a descendant, depth first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* child : transform_->children())
            if (auto* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (Transform* child : transform_->children())
            child->gameObject()->GetComponentsInChildren(out, includeInactive);
    }
    const ComponentList& components() const { return components_; }

    // The first active object of the loaded scenes with this name, or nullptr.
    static GameObject* Find(std::string_view name);

private:
    friend class World;
    friend class Transform;
    GameObject(World& world, std::string name);
    void Attach(std::unique_ptr<Component> component);

    World* world_;
    Transform* transform_ = nullptr;
    ComponentList components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool dontDestroyOnLoad_ = false;
    bool destroyQueued_ = false;
    bool tearingDown_ = false;  // being destroyed now
    // The transform has no parent. Kept here too, so that finding a scene's roots reads the objects alone
    // and not every transform besides; Transform and World set it wherever they set the parent.
    bool root_ = true;
    size_t worldIndex_ = 0;
    uint64_t serial_ = 0;  // creation order, which teardown reverses
};

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

}  // namespace ft
