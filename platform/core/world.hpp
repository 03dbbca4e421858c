#pragma once
// The World owns every game object, runs the frame loop in the documented order, and loads scenes.
// Changes made during a frame (destroying, loading a scene) are queued and applied at its end. Set-up
// walks a tree parent first, in order; teardown walks it children first, in reverse. While a walk runs,
// activation changes wait for its end and moving an object out of a parent being walked is refused, as is
// moving one into or out of a tree being destroyed.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/coroutine_scheduler.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/math.hpp"

namespace ft {

// An engine service stepped by the World: physics, input routing.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    // After every behaviour's FixedUpdate of one fixed step.
    virtual void FixedStep(float /*dt*/) {}
    // After the fixed steps and before Update: pointer presses reach their objects here.
    virtual void BeforeUpdate() {}
    // A scene load is about to destroy every object that does not survive loads.
    virtual void BeforeSceneUnload() {}
};

using SceneBuilder = std::function<void()>;
// A template of an object tree: builds a fresh copy each time it is called.
using Prefab = std::function<GameObject*()>;

class World {
public:
    static constexpr int kMaxFixedStepsPerFrame = 8;

    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The World the game runs in; exactly one exists at a time.
    static World& Current();

    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    // Destroys a game object (with its children) or a component at the end of this frame, or after delay
    // seconds.
    void Destroy(Object* target, float delay = 0.0f);
    void DontDestroyOnLoad(GameObject* object);
    GameObject* Instantiate(const Prefab& prefab, Vec3 position, Quat rotation, Transform* parent = nullptr);

    // Objects created between BeginBuild and EndBuild get Awake and OnEnable only at EndBuild,
    // after the builder has set their fields, as a scene file would be loaded.
    void BeginBuild();
    void EndBuild();

    // Runs one frame of realDeltaSeconds of real time.
    void Frame(float realDeltaSeconds);

    void RegisterScene(std::string name, SceneBuilder builder);
    bool HasScene(std::string_view name) const;
    // Loads at the end of the frame; an unknown name is logged and changes nothing.
    void LoadScene(std::string_view name);
    // Applies a pending load now (start-up, tests).
    void ApplyPendingLoad();
    const std::string& sceneName() const { return sceneName_; }
    // The last name LoadScene was asked for and did not know, empty when every load was known.
    const std::string& unknownScene() const { return unknownScene_; }

    void AddSystem(std::unique_ptr<WorldSystem> system);
    template <class T>
    T* GetSystem() const {
        for (const auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    CoroutineScheduler& coroutines() { return coroutines_; }
    GameObject* Find(std::string_view name) const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    size_t liveBehaviourCount() const;

private:
    friend class GameObject;
    friend class Component;
    friend class Behaviour;
    friend class Transform;

    struct Timed {
        ObjectId target;
        double at;
    };
    struct Invocation {
        ObjectId owner;
        double at;
        std::function<void()> fn;
    };

    void Activate(GameObject* object);
    static void Prefetch(const GameObject& object);
    void Deactivate(GameObject* object);
    // Brackets a walk over the tree; the outermost one applies the activation changes its hooks made.
    void BeginWalk();
    void EndWalk();
    void ApplyActiveChange(GameObject* object);
    // True (and logged) when child cannot move under to now: its parent's children are being walked, or
    // its parent or to is being destroyed.
    bool RefusesMove(const Transform& child, const Transform* to) const;
    void Enable(Component* component);
    void Disable(Component* component);
    void StopCoroutinesOf(const Component& component);
    void OnAttached(GameObject* object, Component* component);
    void OnActiveChanged(GameObject* object);
    bool IsPending(const GameObject* object) const;
    void AddInvoke(ObjectId owner, double at, std::function<void()> fn);

    void RunStarts();
    // Calls one per-frame hook of every live, started behaviour that may use it.
    template <class Call>
    void RunHook(uint8_t hook, const Call& call);
    void RunFixedSteps();
    void RunInvokes();
    void ProcessDestroys();
    void DestroyNow(Object* target);
    void DestroyObjectNow(GameObject* object);
    // Lists root's tree in teardown order into doomed_, each object flagged as going.
    void CollectTree(GameObject* root);
    void DeactivateDoomed();
    void CallOnDestroy();
    void FreeDoomed();
    void FreeObject(GameObject* object);
    void CompactLive();
    // Destroys the root objects, the latest created first; keepSurvivors spares DontDestroyOnLoad ones.
    void DestroyRoots(bool keepSurvivors);
    // Brings the trees under warm_ into the cache, level by level.
    void WarmTrees();

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<std::unique_ptr<WorldSystem>> systems_;
    std::vector<Behaviour*> live_;
    // Beside live_: the hooks each entry has shown it does not use (all of them for an empty entry),
    // so that a frame skips those entries without touching the behaviour.
    std::vector<uint8_t> liveUnused_;
    bool liveHasGaps_ = false;
    std::vector<ObjectId> startQueue_, startBatch_;
    std::vector<ObjectId> destroyQueue_;
    std::vector<Timed> delayedDestroys_;
    std::vector<Invocation> invocations_;
    std::vector<GameObject*> pending_;
    // The tree being destroyed, in teardown order, each object with whether it was active.
    struct Doomed {
        GameObject* object;
        bool wasActive;
    };
    std::vector<Doomed> doomed_;
    std::vector<GameObject*> collectStack_;
    uint64_t treeChanges_ = 0;  // grows whenever an object gains or changes its parent
    // Roots warmed together: a few characters' worth, which the cache holds until they are torn down.
    static constexpr size_t kWarmBatch = 8;
    std::vector<const GameObject*> warm_;
    std::vector<const Transform*> warmNext_;
    int buildDepth_ = 0;
    int walkDepth_ = 0;
    bool applyingDeferred_ = false;
    std::vector<ObjectId> deferredActive_;    // objects whose activation changed during a walk
    std::vector<const GameObject*> walking_;  // objects whose children are being walked now
    uint64_t nextSerial_ = 0;
    double fixedAccumulator_ = 0;
    std::map<std::string, SceneBuilder, std::less<>> scenes_;
    std::string sceneName_;
    std::string pendingScene_;
    std::string unknownScene_;
    CoroutineScheduler coroutines_;
};

// Shorthands for the World::Current() calls game code makes.
GameObject* NewObject(std::string name, Transform* parent = nullptr);
void Destroy(Object* target, float delay = 0.0f);
void DontDestroyOnLoad(GameObject* object);
GameObject* Instantiate(const Prefab& prefab, Vec3 position, Quat rotation, Transform* parent = nullptr);

struct SceneManager {
    static void LoadScene(std::string_view name) { World::Current().LoadScene(name); }
    static const std::string& ActiveSceneName() { return World::Current().sceneName(); }
};

}  // namespace ft
