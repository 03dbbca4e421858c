#include "platform/core/world.hpp"

#include <algorithm>
#include <cassert>

#include "platform/core/application.hpp"
#include "platform/core/log.hpp"
#include "platform/core/time.hpp"

namespace ft {
namespace {

World* gCurrent = nullptr;

}  // namespace

World::World() {
    assert(!gCurrent && "one World at a time");
    gCurrent = this;
    CoroutineScheduler::current = &coroutines_;
    walking_.reserve(64);
    Time::Reset();
    Application::quitRequested = false;
}

World::~World() {
    // Everything goes, survivors of scene loads included, before the systems they use.
    while (!objects_.empty()) DestroyRoots(false);
    systems_.clear();
    if (CoroutineScheduler::current == &coroutines_) CoroutineScheduler::current = nullptr;
    gCurrent = nullptr;
}

World& World::Current() {
    assert(gCurrent && "no World");
    return *gCurrent;
}

// ---- objects and their lifecycle -------------------------------------------------------------

GameObject* World::CreateObject(std::string name, Transform* parent) {
    objects_.push_back(std::unique_ptr<GameObject>(new GameObject(*this, std::move(name))));
    GameObject* object = objects_.back().get();
    object->worldIndex_ = objects_.size() - 1;
    object->serial_ = nextSerial_++;
    if (buildDepth_ > 0) pending_.push_back(object);
    if (parent) {
        ++treeChanges_;
        object->transform_->parent_ = parent;
        object->root_ = false;
        parent->children_.push_back(object->transform_);
        object->activeInHierarchy_ = parent->gameObject()->activeInHierarchy();
    }
    return object;
}

bool World::IsPending(const GameObject* object) const {
    return buildDepth_ > 0 && std::find(pending_.begin(), pending_.end(), object) != pending_.end();
}

void World::OnAttached(GameObject* object, Component* component) {
    if (IsPending(object) || !object->activeInHierarchy_) return;
    BeginWalk();
    component->awoken_ = true;
    component->Awake();
    if (component->enabled_ && !component->live_) Enable(component);
    EndWalk();
}

void World::OnActiveChanged(GameObject* object) {
    if (IsPending(object)) {
        // Only flags while building: the hooks run at EndBuild.
        std::vector<GameObject*> stack{object};
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            const Transform* p = o->transform_->parent_;
            o->activeInHierarchy_ = o->activeSelf_ && (!p || p->gameObject()->activeInHierarchy_);
            for (Transform* child : o->transform_->children_) stack.push_back(child->gameObject());
        }
        return;
    }
    if (walkDepth_ > 0) {
        // A hook of a running walk asked for it: the walk must finish over the tree as it found it.
        deferredActive_.push_back(object->id());
        return;
    }
    ApplyActiveChange(object);
}

void World::ApplyActiveChange(GameObject* object) {
    // A tree on its way out stays down, whatever its hooks asked for.
    if (object->tearingDown_) return;
    const Transform* parent = object->transform_->parent_;
    const bool shouldBeActive = object->activeSelf_ && (!parent || parent->gameObject()->activeInHierarchy_);
    if (shouldBeActive == object->activeInHierarchy_) return;
    BeginWalk();
    if (shouldBeActive)
        Activate(object);
    else
        Deactivate(object);
    EndWalk();
}

void World::BeginWalk() {
    ++walkDepth_;
}

void World::EndWalk() {
    if (--walkDepth_ > 0 || applyingDeferred_) return;
    // The walks these changes start may defer more; they join the end of the list.
    applyingDeferred_ = true;
    for (size_t i = 0; i < deferredActive_.size(); ++i)
        if (auto* o = static_cast<GameObject*>(Object::Resolve(deferredActive_[i]))) ApplyActiveChange(o);
    deferredActive_.clear();
    applyingDeferred_ = false;
}

bool World::RefusesMove(const Transform& child, const Transform* to) const {
    if (to && to->gameObject()->tearingDown_) {
        Log::Error("\"" + child.gameObject()->name + "\" stays out of \"" + to->gameObject()->name +
                   "\": an object cannot join a tree that is being destroyed");
        return true;
    }
    const Transform* parent = child.parent_;
    if (!parent) return false;
    if (!parent->gameObject()->tearingDown_ &&
        std::find(walking_.begin(), walking_.end(), parent->gameObject()) == walking_.end())
        return false;
    Log::Error("\"" + child.gameObject()->name + "\" stays under \"" + parent->gameObject()->name +
               "\": an object cannot leave a parent while that parent is being activated, deactivated or "
               "destroyed");
    return true;
}

void World::Activate(GameObject* object) {
    object->activeInHierarchy_ = true;
    auto& components = object->components_;
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (!c->awoken_) {
            c->awoken_ = true;
            c->Awake();
        }
        if (c->enabled_ && !c->live_) Enable(c);
    }
    // Children built with their parent already carry the active flag but were never awoken: Activate is
    // idempotent per component, so walk every child that is active by itself.
    walking_.push_back(object);
    for (size_t i = 0; i < object->transform_->children_.size(); ++i) {
        GameObject* child = object->transform_->children_[i]->gameObject();
        if (child->activeSelf_) Activate(child);
    }
    walking_.pop_back();
}

void World::Prefetch(const GameObject& object) {
    // A teardown walk goes from pointer to pointer through objects spread over memory; asking for the
    // children and components up front lets their loads overlap instead of each waiting for the last.
    for (const Transform* child : object.transform_->children_) __builtin_prefetch(child);
    for (const auto& c : object.components_) __builtin_prefetch(c.get());
}

void World::Deactivate(GameObject* object) {
    object->activeInHierarchy_ = false;
    Prefetch(*object);
    walking_.push_back(object);
    const auto& children = object->transform_->children_;
    for (size_t i = children.size(); i-- > 0;) {
        GameObject* child = children[i]->gameObject();
        if (child->activeInHierarchy_) Deactivate(child);
    }
    walking_.pop_back();
    for (size_t i = object->components_.size(); i-- > 0;) {
        Component* c = object->components_[i].get();
        Disable(c);
        StopCoroutinesOf(*c);
    }
}

void World::Enable(Component* component) {
    component->live_ = true;
    if (Behaviour* b = component->behaviour_) {
        b->liveIndex_ = static_cast<int>(live_.size());
        live_.push_back(b);
        liveUnused_.push_back(b->unusedHooks_);
        if (!b->started_) startQueue_.push_back(b->id());
    }
    component->OnEnable();
}

void World::Disable(Component* component) {
    if (!component->live_) return;
    component->live_ = false;
    if (Behaviour* b = component->behaviour_; b && b->liveIndex_ >= 0) {
        live_[b->liveIndex_] = nullptr;
        liveUnused_[b->liveIndex_] = Behaviour::kAllHooks;
        b->liveIndex_ = -1;
        liveHasGaps_ = true;
    }
    component->OnDisable();
}

void World::StopCoroutinesOf(const Component& component) {
    if (component.ownsCoroutines_) coroutines_.StopAllOf(component.id());
}

size_t World::liveBehaviourCount() const {
    return static_cast<size_t>(std::count_if(live_.begin(), live_.end(), [](Behaviour* b) { return b; }));
}

void World::BeginBuild() {
    ++buildDepth_;
}

void World::EndBuild() {
    assert(buildDepth_ > 0);
    if (--buildDepth_ > 0) return;
    std::vector<GameObject*> built;
    built.swap(pending_);
    std::vector<ObjectId> ids;
    ids.reserve(built.size());
    for (GameObject* o : built) ids.push_back(o->id());
    // Tops of the built trees, in creation order; Activate walks their children.
    BeginWalk();
    for (const ObjectId& id : ids) {
        auto* o = static_cast<GameObject*>(Object::Resolve(id));
        if (!o) continue;
        const Transform* parent = o->transform_->parent_;
        const bool topOfBuild =
            !parent || std::find(built.begin(), built.end(), parent->gameObject()) == built.end();
        if (topOfBuild && o->activeInHierarchy_) Activate(o);
    }
    EndWalk();
}

GameObject* World::Instantiate(const Prefab& prefab, Vec3 position, Quat rotation, Transform* parent) {
    BeginBuild();
    GameObject* root = prefab();
    if (parent) root->transform()->SetParent(parent, false);
    root->transform()->SetPosition(position);
    root->transform()->SetRotation(rotation);
    EndBuild();
    return root;
}

GameObject* World::Find(std::string_view name) const {
    for (const auto& o : objects_)
        if (o->activeInHierarchy_ && o->name == name) return o.get();
    return nullptr;
}

// ---- destruction -------------------------------------------------------------------------------

void World::Destroy(Object* target, float delay) {
    if (!target) return;
    if (delay > 0.0f) {
        delayedDestroys_.push_back({target->id(), Time::time + delay});
        return;
    }
    if (auto* o = dynamic_cast<GameObject*>(target)) {
        if (o->destroyQueued_) return;
        o->destroyQueued_ = true;
    }
    destroyQueue_.push_back(target->id());
}

void World::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    Transform* t = object->transform();
    if (t->parent()) t->SetParent(nullptr);
    object->dontDestroyOnLoad_ = true;
}

void World::ProcessDestroys() {
    for (size_t i = 0; i < delayedDestroys_.size();) {
        if (Time::time >= delayedDestroys_[i].at) {
            if (Object* o = Object::Resolve(delayedDestroys_[i].target)) Destroy(o);
            delayedDestroys_[i] = delayedDestroys_.back();
            delayedDestroys_.pop_back();
        } else {
            ++i;
        }
    }
    // OnDestroy may destroy more; those go in the same pass.
    for (size_t i = 0; i < destroyQueue_.size(); ++i)
        if (Object* o = Object::Resolve(destroyQueue_[i])) DestroyNow(o);
    destroyQueue_.clear();
}

void World::DestroyNow(Object* target) {
    if (auto* object = dynamic_cast<GameObject*>(target)) {
        DestroyObjectNow(object);
        return;
    }
    auto* component = static_cast<Component*>(target);
    if (component == component->gameObject()->transform()) {
        DestroyObjectNow(component->gameObject());
        return;
    }
    Disable(component);
    StopCoroutinesOf(*component);
    if (component->awoken_) component->OnDestroy();
    auto& list = component->gameObject()->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == component; });
    if (it != list.end()) list.erase(it);
}

void World::DestroyObjectNow(GameObject* object) {
    const uint64_t shape = treeChanges_;
    CollectTree(object);
    BeginWalk();
    if (object->activeInHierarchy_) DeactivateDoomed();
    CallOnDestroy();
    EndWalk();
    Transform* t = object->transform_;
    if (t->parent_) {
        auto& siblings = t->parent_->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), t));
        t->parent_ = nullptr;
        object->root_ = true;
    }
    // A hook may have built a new child into the tree: then the tree is read afresh, so that it goes too.
    if (treeChanges_ != shape) CollectTree(object);
    FreeDoomed();
}

void World::CollectTree(GameObject* root) {
    // The teardown order, children before their parent and in reverse, is the set-up order (parent first,
    // children in order) read backwards: one flat list that every step of the teardown reads in turn,
    // instead of three walks from pointer to pointer down the tree.
    doomed_.clear();
    collectStack_.push_back(root);
    while (!collectStack_.empty()) {
        GameObject* o = collectStack_.back();
        collectStack_.pop_back();
        o->tearingDown_ = true;
        doomed_.push_back({o, o->activeInHierarchy_});
        const auto& children = o->transform_->children_;
        for (size_t i = children.size(); i-- > 0;) collectStack_.push_back(children[i]->gameObject());
    }
    std::reverse(doomed_.begin(), doomed_.end());
}

void World::DeactivateDoomed() {
    // The whole tree reads as inactive before the first OnDisable, as when a walk flags each object
    // before it visits its children.
    for (const Doomed& d : doomed_) d.object->activeInHierarchy_ = false;
    for (const Doomed& d : doomed_) {
        if (!d.wasActive) continue;
        auto& components = d.object->components_;
        for (size_t i = components.size(); i-- > 0;) {
            Component* c = components[i].get();
            Disable(c);
            StopCoroutinesOf(*c);
        }
    }
}

void World::CallOnDestroy() {
    for (const Doomed& d : doomed_) {
        auto& components = d.object->components_;
        for (size_t i = components.size(); i-- > 0;) {
            Component* c = components[i].get();
            StopCoroutinesOf(*c);
            if (c->awoken_) {
                c->awoken_ = false;
                c->OnDestroy();
            }
        }
    }
}

void World::FreeDoomed() {
    // The whole tree goes at once: a child need not be unlinked from a parent that goes with it.
    // Children are freed before their parents.
    if (!pending_.empty())
        for (const Doomed& d : doomed_) std::erase(pending_, d.object);
    for (const Doomed& d : doomed_) FreeObject(d.object);
    doomed_.clear();
}

void World::FreeObject(GameObject* object) {
    const size_t index = object->worldIndex_;
    std::unique_ptr<GameObject> owned = std::move(objects_[index]);
    if (index + 1 != objects_.size()) {
        objects_[index] = std::move(objects_.back());
        objects_[index]->worldIndex_ = index;
    }
    objects_.pop_back();
}

void World::DestroyRoots(bool keepSurvivors) {
    std::vector<std::pair<uint64_t, ObjectId>> roots;
    for (const auto& o : objects_) {
        assert(o->root_ == !o->transform_->parent_);
        if (o->root_ && !(keepSurvivors && o->dontDestroyOnLoad_)) roots.emplace_back(o->serial_, o->id());
    }
    std::sort(roots.begin(), roots.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    // A root's OnDestroy may have destroyed or re-parented a later one: each is looked up again.
    for (size_t first = 0; first < roots.size(); first += kWarmBatch) {
        const size_t end = std::min(roots.size(), first + kWarmBatch);
        warm_.clear();
        for (size_t i = first; i < end; ++i)
            if (auto* o = static_cast<GameObject*>(Object::Resolve(roots[i].second))) warm_.push_back(o);
        WarmTrees();
        for (size_t i = first; i < end; ++i) {
            auto* o = static_cast<GameObject*>(Object::Resolve(roots[i].second));
            if (o && o->root_) DestroyObjectNow(o);
        }
    }
}

namespace {

constexpr size_t kCacheLine = 64;
// Most components keep their fields within this much; a bigger one still finds its head in the cache.
constexpr size_t kComponentHead = 2 * kCacheLine;

void PrefetchLines(const void* block, size_t bytes) {
    for (size_t offset = 0; offset < bytes; offset += kCacheLine)
        __builtin_prefetch(static_cast<const char*>(block) + offset);
}

}  // namespace

void World::WarmTrees() {
    // Teardown goes from pointer to pointer, and each object waits for the one before it to arrive from
    // memory. Asking for a whole level of several trees at once, one kind of block at a time, lets those
    // loads overlap; the teardown then finds the trees in the cache.
    while (!warm_.empty()) {
        for (const GameObject* o : warm_) {
            PrefetchLines(o->transform_, sizeof(Transform));
            __builtin_prefetch(o->components_.data());
        }
        for (const GameObject* o : warm_) {
            __builtin_prefetch(o->transform_->children_.data());
            for (const auto& c : o->components_) PrefetchLines(c.get(), kComponentHead);
        }
        warmNext_.clear();
        for (const GameObject* o : warm_)
            for (const Transform* child : o->transform_->children_) {
                PrefetchLines(child, sizeof(Transform));
                warmNext_.push_back(child);
            }
        warm_.clear();
        for (const Transform* t : warmNext_) {
            PrefetchLines(t->gameObject(), sizeof(GameObject));
            warm_.push_back(t->gameObject());
        }
    }
}

// ---- frame loop --------------------------------------------------------------------------------

void World::Frame(float realDeltaSeconds) {
    Time::unscaledDeltaTime = std::clamp(realDeltaSeconds, 0.0f, Time::maximumDeltaTime);
    Time::deltaTime = Time::unscaledDeltaTime * Time::timeScale;
    Time::unscaledTime += Time::unscaledDeltaTime;
    Time::time += Time::deltaTime;
    ++Time::frameCount;

    RunStarts();
    RunFixedSteps();
    for (auto& system : systems_) system->BeforeUpdate();
    RunHook(Behaviour::kUpdateHook, [](Behaviour& b) { b.Update(); });
    coroutines_.ResumeDue();
    RunInvokes();
    RunHook(Behaviour::kLateUpdateHook, [](Behaviour& b) { b.LateUpdate(); });
    ProcessDestroys();
    CompactLive();
    ApplyPendingLoad();
}

template <class Call>
void World::RunHook(uint8_t hook, const Call& call) {
    // Behaviours enabled by a hook wait for the next pass, as they always have.
    const size_t count = live_.size();
    for (size_t i = 0; i < count; ++i) {
        if (liveUnused_[i] & hook) continue;
        Behaviour* b = live_[i];
        if (!b || !b->started_) continue;
        call(*b);
        // Unless the hook took the behaviour out of the list (its entry then reads as empty).
        if (live_[i] == b) liveUnused_[i] = b->unusedHooks_;
    }
}

void World::RunStarts() {
    // Start may enable more components; they start in the same pass, before any Update.
    while (!startQueue_.empty()) {
        startBatch_.swap(startQueue_);
        for (const ObjectId& id : startBatch_) {
            auto* b = static_cast<Behaviour*>(Object::Resolve(id));
            if (b && b->live_ && !b->started_) {
                b->started_ = true;
                b->Start();
            }
        }
        startBatch_.clear();
    }
}

void World::RunFixedSteps() {
    fixedAccumulator_ += Time::deltaTime;
    const float frameDelta = Time::deltaTime;
    int steps = 0;
    while (fixedAccumulator_ >= Time::fixedDeltaTime && steps < kMaxFixedStepsPerFrame) {
        fixedAccumulator_ -= Time::fixedDeltaTime;
        ++steps;
        Time::inFixedTimeStep = true;
        Time::deltaTime = Time::fixedDeltaTime;
        RunHook(Behaviour::kFixedUpdateHook, [](Behaviour& b) { b.FixedUpdate(); });
        for (auto& system : systems_) system->FixedStep(Time::fixedDeltaTime);
        Time::inFixedTimeStep = false;
        Time::deltaTime = frameDelta;
    }
    // A long stall drops the steps it could not run instead of spiralling.
    if (steps == kMaxFixedStepsPerFrame)
        fixedAccumulator_ = std::min<double>(fixedAccumulator_, Time::fixedDeltaTime);
}

void World::AddInvoke(ObjectId owner, double at, std::function<void()> fn) {
    invocations_.push_back({owner, at, std::move(fn)});
}

void World::RunInvokes() {
    for (size_t i = 0; i < invocations_.size();) {
        if (Time::time < invocations_[i].at) {
            ++i;
            continue;
        }
        Invocation due = std::move(invocations_[i]);
        invocations_.erase(invocations_.begin() + static_cast<long>(i));
        if (Object::Resolve(due.owner)) due.fn();
    }
}

void World::CompactLive() {
    if (!liveHasGaps_) return;
    size_t out = 0;
    for (size_t i = 0; i < live_.size(); ++i) {
        Behaviour* b = live_[i];
        if (!b) continue;
        b->liveIndex_ = static_cast<int>(out);
        liveUnused_[out] = liveUnused_[i];
        live_[out++] = b;
    }
    live_.resize(out);
    liveUnused_.resize(out);
    liveHasGaps_ = false;
}

void World::AddSystem(std::unique_ptr<WorldSystem> system) {
    systems_.push_back(std::move(system));
}

// ---- scenes ------------------------------------------------------------------------------------

void World::RegisterScene(std::string name, SceneBuilder builder) {
    scenes_[std::move(name)] = std::move(builder);
}

bool World::HasScene(std::string_view name) const {
    return scenes_.find(name) != scenes_.end();
}

void World::LoadScene(std::string_view name) {
    if (!HasScene(name)) {
        Log::Error("unknown scene \"" + std::string(name) +
                   "\": it is not registered; the current scene stays");
        unknownScene_ = name;
        return;
    }
    unknownScene_.clear();
    pendingScene_ = name;
}

void World::ApplyPendingLoad() {
    if (pendingScene_.empty()) return;
    std::string name = std::move(pendingScene_);
    pendingScene_.clear();
    for (auto& system : systems_) system->BeforeSceneUnload();
    DestroyRoots(true);
    CompactLive();
    delayedDestroys_.clear();
    sceneName_ = name;
    BeginBuild();
    scenes_.find(sceneName_)->second();
    EndBuild();
}

// ---- shorthands --------------------------------------------------------------------------------

GameObject* NewObject(std::string name, Transform* parent) {
    return World::Current().CreateObject(std::move(name), parent);
}
void Destroy(Object* target, float delay) {
    World::Current().Destroy(target, delay);
}
void DontDestroyOnLoad(GameObject* object) {
    World::Current().DontDestroyOnLoad(object);
}
GameObject* Instantiate(const Prefab& prefab, Vec3 position, Quat rotation, Transform* parent) {
    return World::Current().Instantiate(prefab, position, rotation, parent);
}

}  // namespace ft
