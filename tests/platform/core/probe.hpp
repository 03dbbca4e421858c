#pragma once
// A behaviour that writes each hook it receives to a shared journal, with optional actions per hook,
// and a World fixture that steps frames: the small scene every core test builds on.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/time.hpp"
#include "platform/core/world.hpp"

namespace ft::test {

// Every hook of every probe, in call order, as "label.Hook".
inline std::vector<std::string> gJournal;

inline void Note(const std::string& entry) {
    gJournal.push_back(entry);
}

// The journal since the last call, emptied.
inline std::vector<std::string> TakeJournal() {
    std::vector<std::string> out;
    out.swap(gJournal);
    return out;
}

class Probe : public Behaviour {
public:
    explicit Probe(std::string name = "p") : label(std::move(name)) {}
    std::string label;
    bool noteFixed = false;  // FixedUpdate lines are noisy: only where a test wants them
    std::function<void(Probe&)> onAwake, onEnable, onStart, onFixedUpdate, onUpdate, onLateUpdate, onDisable,
        onDestroy;

    // What Awake saw, to show that a builder's fields come first.
    std::string labelSeenInAwake;
    Vec3 positionSeenInAwake{-1.0f};

protected:
    void Awake() override {
        labelSeenInAwake = label;
        positionSeenInAwake = transform()->position();
        Hook("Awake", onAwake);
    }
    void OnEnable() override { Hook("OnEnable", onEnable); }
    void Start() override { Hook("Start", onStart); }
    void FixedUpdate() override {
        if (noteFixed) Note(label + ".FixedUpdate");
        if (onFixedUpdate) onFixedUpdate(*this);
    }
    void Update() override { Hook("Update", onUpdate); }
    void LateUpdate() override { Hook("LateUpdate", onLateUpdate); }
    void OnDisable() override { Hook("OnDisable", onDisable); }
    void OnDestroy() override { Hook("OnDestroy", onDestroy); }

private:
    void Hook(const char* name, const std::function<void(Probe&)>& action) {
        Note(label + "." + name);
        if (action) action(*this);
    }
};

class CoreTest : public testing::Test {
protected:
    CoreTest() { gJournal.clear(); }
    ~CoreTest() override { gJournal.clear(); }

    static constexpr float k60Fps = 1.0f / 60.0f;

    // An active object with one probe, created outside any build.
    Probe* Spawn(const std::string& label, Transform* parent = nullptr) {
        GameObject* o = world.CreateObject(label, parent);
        return o->AddComponent<Probe>(label);
    }
    void Frames(int n, float dt = k60Fps) {
        for (int i = 0; i < n; ++i) world.Frame(dt);
    }

    World world;
};

}  // namespace ft::test
