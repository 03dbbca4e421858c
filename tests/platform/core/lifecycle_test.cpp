// The order in which the World calls a behaviour's hooks, and how objects come and go during a frame.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/coroutine.hpp"
#include "platform/core/log.hpp"
#include "tests/platform/core/probe.hpp"

namespace ft::test {
namespace {

using Journal = std::vector<std::string>;

// Adds only a suite name to CoreTest, which gives each test its own World and an empty journal.
class Lifecycle : public CoreTest {};

// The label is taken by value because the coroutine runs on after this call returns, and its frame
// must hold its own copy. It waits before it notes, so the first entry comes when a frame resumes
// it, after that frame's Update. The loop has no exit: the notes stop only when the coroutine is
// dropped along with its behaviour.
Co NoteEachFrame(std::string label) {
    for (;;) {
        co_await NextFrame{};
        Note(label + ".co");
    }
}

TEST_F(Lifecycle, HooksRunInTheDocumentedOrder) {
    Probe* p = Spawn("a");
    p->noteFixed = true;
    EXPECT_EQ(TakeJournal(), (Journal{"a.Awake", "a.OnEnable"}));  // at creation of an active object

    p->StartCoroutine(NoteEachFrame("a"));
    world.Frame(0.02f);  // exactly one fixed step
    EXPECT_EQ(TakeJournal(), (Journal{"a.Start", "a.FixedUpdate", "a.Update", "a.co", "a.LateUpdate"}));
    world.Frame(0.02f);
    EXPECT_EQ(TakeJournal(), (Journal{"a.FixedUpdate", "a.Update", "a.co", "a.LateUpdate"}));  // Start once

    Destroy(p->gameObject());
    EXPECT_TRUE(TakeJournal().empty());  // nothing happens until the end of the frame
    world.Frame(0.02f);
    // The doomed object still gets a whole frame, coroutine included. OnDisable and OnDestroy
    // follow its LateUpdate.
    EXPECT_EQ(TakeJournal(),
              (Journal{"a.FixedUpdate", "a.Update", "a.co", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
    world.Frame(0.02f);
    EXPECT_TRUE(TakeJournal().empty());
}

// Each case needs a fresh World, so this one is not a fixture test.
TEST(FixedSteps, FollowTheAccumulatorAndAreBounded) {
    struct Case {
        const char* name;
        float timeScale;
        std::vector<float> frames;
        std::vector<int> steps;  // FixedUpdate calls in each frame
    };
    constexpr float k60 = 1.0f / 60.0f;
    constexpr int kMax = World::kMaxFixedStepsPerFrame;
    // The counts follow from a fixed step of 0.02 s. Two frames of 0.05: the first runs two steps
    // and keeps 0.01, the second then has 0.06 and runs three. The scale applies before the time
    // is accumulated, so at scale 2 frames of 0.02 and 0.03 count as 0.04 and 0.06, which gives
    // two and three steps.
    const Case cases[] = {
        {"short frames carry over", 1, {0.01f, 0.01f, 0.01f, 0.01f}, {0, 1, 0, 1}},
        {"remainder carries", 1, {0.05f, 0.05f}, {2, 3}},
        {"60 fps", 1, {k60, k60, k60, k60, k60, k60}, {0, 1, 1, 1, 1, 1}},
        {"stall is bounded and its backlog dropped", 1, {0.3f, 0.01f}, {kMax, 1}},
        {"huge delta", 1, {5.0f}, {kMax}},
        {"time scale 2", 2, {0.02f, 0.03f}, {2, 3}},
        {"time scale 0", 0, {0.1f, 0.1f}, {0, 0}},
    };
    for (const Case& c : cases) {
        World world;
        Time::timeScale = c.timeScale;
        int calls = 0;
        float deltaInStep = 0;
        Probe* p = world.CreateObject("o")->AddComponent<Probe>();
        p->onFixedUpdate = [&](Probe&) {
            ++calls;
            deltaInStep = Time::deltaTime;
        };
        // A frame of no length gets Start out of the way without adding time, so the counted
        // frames begin with nothing accumulated.
        world.Frame(0.0f);  // Start
        std::vector<int> steps;
        for (float dt : c.frames) {
            calls = 0;
            world.Frame(dt);
            steps.push_back(calls);
        }
        EXPECT_EQ(steps, c.steps) << c.name;
        // Here calls is the count of the last frame only. It is zero in the time scale 0 case,
        // where no step ever ran and deltaInStep was never set. In the other cases deltaTime, read
        // inside FixedUpdate, must be the fixed step and not the frame's delta.
        if (calls > 0) {
            EXPECT_FLOAT_EQ(deltaInStep, Time::fixedDeltaTime) << c.name;
        }
    }
    // The probes wrote to the shared journal, and without the CoreTest fixture nothing else in
    // this test empties it.
    gJournal.clear();
}

// The clamp comes before the scale: a frame of 5 s leaves the maximum in unscaledDeltaTime and
// half of that in deltaTime. The frame with a negative delta still adds to frameCount, which is
// why the count ends at two.
TEST_F(Lifecycle, FrameDeltaIsClampedAndScaled) {
    Time::timeScale = 0.5f;
    world.Frame(5.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime, Time::maximumDeltaTime);
    EXPECT_FLOAT_EQ(Time::deltaTime, Time::maximumDeltaTime * 0.5f);
    EXPECT_DOUBLE_EQ(Time::time, static_cast<double>(Time::maximumDeltaTime * 0.5f));
    world.Frame(-1.0f);  // a clock that went backwards moves nothing
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime, 0.0f);
    EXPECT_EQ(Time::frameCount, 2);
}

// Between BeginBuild and EndBuild new components get no hooks, which lets a builder set fields
// after AddComponent. EndBuild then goes object by object, parent first, and calls Awake and
// OnEnable together for each one.
TEST_F(Lifecycle, BuiltObjectsAwakeAtEndBuildAfterTheirFieldsWereSet) {
    world.BeginBuild();
    GameObject* parent = world.CreateObject("parent");
    auto* a = parent->AddComponent<Probe>();
    GameObject* child = world.CreateObject("child", parent->transform());
    auto* b = child->AddComponent<Probe>();
    a->label = "a";  // set after AddComponent, as a builder does
    b->label = "b";
    parent->transform()->localPosition = {1, 2, 3};
    EXPECT_TRUE(gJournal.empty());
    world.EndBuild();
    EXPECT_EQ(TakeJournal(), (Journal{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    EXPECT_EQ(a->labelSeenInAwake, "a");
    // The child was left at its local origin, so its world position is that of its parent. The
    // probe's initial value is -1 on each axis, so a position that Awake never read would not
    // match.
    EXPECT_EQ(b->positionSeenInAwake, Vec3(1, 2, 3));
    world.Frame(k60Fps);
    EXPECT_EQ(TakeJournal(),
              (Journal{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

// An object made in the middle of a frame wakes at once, inside the call that creates it, but sits
// out the rest of that frame, LateUpdate included. Its Start comes at the head of the next frame,
// ahead of the Update of objects older than it.
TEST_F(Lifecycle, ObjectCreatedDuringUpdateStartsNextFrameBeforeItsFirstUpdate) {
    Probe* spawner = Spawn("s");
    Ref<Probe> made;
    spawner->onUpdate = [&](Probe& self) {
        // The count has already moved on when Update runs, so it reads 2 during the second frame.
        // The first frame only gets the spawner's own Start out of the journal.
        if (Time::frameCount == 2) made = Spawn("n");
        (void)self;
    };
    Frames(1);
    TakeJournal();
    Frames(1);
    EXPECT_EQ(TakeJournal(), (Journal{"s.Update", "n.Awake", "n.OnEnable", "s.LateUpdate"}));
    Frames(1);
    EXPECT_EQ(TakeJournal(), (Journal{"n.Start", "s.Update", "n.Update", "s.LateUpdate", "n.LateUpdate"}));
    EXPECT_TRUE(made);
}

TEST_F(Lifecycle, ObjectDestroyedDuringUpdateLastsUntilTheEndOfTheFrame) {
    Probe* killer = Spawn("k");
    Probe* victim = Spawn("v");
    // A Ref reads as false once its object is destroyed, while the raw pointer beside it gives no
    // sign of that. The test watches the Ref to tell when the victim really goes.
    Ref<Probe> ref = victim;
    Frames(1);
    TakeJournal();
    bool aliveInLateUpdate = false;
    killer->onUpdate = [&](Probe&) { Destroy(victim->gameObject()); };
    killer->onLateUpdate = [&](Probe&) { aliveInLateUpdate = static_cast<bool>(ref); };
    Frames(1);
    EXPECT_TRUE(aliveInLateUpdate);
    EXPECT_EQ(TakeJournal(), (Journal{"k.Update", "v.Update", "k.LateUpdate", "v.LateUpdate", "v.OnDisable",
                                      "v.OnDestroy"}));
    EXPECT_FALSE(ref);
    // The victim no longer exists and the hook goes through a raw pointer to it, so the hook must
    // be dropped before another frame runs.
    killer->onUpdate = nullptr;
    Frames(1);
    EXPECT_EQ(TakeJournal(), (Journal{"k.Update", "k.LateUpdate"}));
}

TEST_F(Lifecycle, DestroyingAParentTakesItsChildrenAndAComponentGoesAlone) {
    Probe* parent = Spawn("parent");
    Probe* child = Spawn("child", parent->transform());
    Probe* extra = parent->gameObject()->AddComponent<Probe>("extra");
    Ref<Probe> childRef = child, extraRef = extra;
    Ref<GameObject> parentObject = parent->gameObject();
    TakeJournal();

    // Destroying a component leaves its object and the other components in place. It too is
    // carried out at the end of the frame, so a frame has to pass before the checks.
    Destroy(extra);
    Frames(1);
    EXPECT_FALSE(extraRef);
    EXPECT_TRUE(parentObject);
    EXPECT_EQ(parent->gameObject()->GetComponent<Probe>(), parent);
    EXPECT_EQ(parent->gameObject()->components().size(), 2u);  // transform and the first probe

    TakeJournal();
    Destroy(parent->gameObject());
    Frames(1);
    EXPECT_FALSE(parentObject);
    EXPECT_FALSE(childRef);
    // The end of the frame makes two passes over the tree, each with children before their parent:
    // first OnDisable for all of it, then OnDestroy. No object is destroyed while another in the
    // tree is still enabled.
    EXPECT_EQ(TakeJournal(),
              (Journal{"parent.Update", "child.Update", "parent.LateUpdate", "child.LateUpdate",
                       "child.OnDisable", "parent.OnDisable", "child.OnDestroy", "parent.OnDestroy"}));
}

TEST_F(Lifecycle, ObjectThatWasNeverActiveGetsNoHooksOnDestroy) {
    world.BeginBuild();
    GameObject* o = world.CreateObject("sleeper");
    o->AddComponent<Probe>("z");
    // Switched off before EndBuild, so the probe never gets Awake. OnDisable and OnDestroy are
    // then left out as well: a behaviour that never woke is not told of its end.
    o->SetActive(false);
    world.EndBuild();
    Destroy(o);
    Frames(1);
    EXPECT_TRUE(gJournal.empty());
    EXPECT_TRUE(world.objects().empty());
}

TEST_F(Lifecycle, ActivationPropagatesDownTheTree) {
    world.BeginBuild();
    GameObject* root = world.CreateObject("root");
    root->AddComponent<Probe>("root");
    GameObject* a = world.CreateObject("a", root->transform());
    a->AddComponent<Probe>("a");
    GameObject* grandchild = world.CreateObject("g", a->transform());
    grandchild->AddComponent<Probe>("g");
    GameObject* off = world.CreateObject("off", root->transform());
    off->AddComponent<Probe>("off");
    off->SetActive(false);  // inactive by itself
    world.EndBuild();
    EXPECT_EQ(TakeJournal(),
              (Journal{"root.Awake", "root.OnEnable", "a.Awake", "a.OnEnable", "g.Awake", "g.OnEnable"}));

    root->SetActive(false);
    // The probe under "off" is missing because it was never enabled, so there is nothing to
    // disable.
    EXPECT_EQ(TakeJournal(), (Journal{"g.OnDisable", "a.OnDisable", "root.OnDisable"}));
    EXPECT_FALSE(grandchild->activeInHierarchy());
    // Switching off an ancestor leaves the object's own flag alone. That flag is what lets the
    // whole branch come back when the root is switched on again, this time without a second Awake.
    EXPECT_TRUE(grandchild->activeSelf());

    root->SetActive(true);
    EXPECT_EQ(TakeJournal(), (Journal{"root.OnEnable", "a.OnEnable", "g.OnEnable"}));
    EXPECT_FALSE(off->activeInHierarchy());

    off->SetActive(true);  // its first activation: Awake only now
    EXPECT_EQ(TakeJournal(), (Journal{"off.Awake", "off.OnEnable"}));

    a->SetActive(false);
    root->SetActive(false);
    root->SetActive(true);  // a stays off, and so does its child
    // The journal also holds the hooks of the switches just made. Only the absence of an OnEnable
    // for the grandchild matters here, so the test counts that entry and does not compare the
    // whole list.
    const Journal j = TakeJournal();
    EXPECT_EQ(std::count(j.begin(), j.end(), "g.OnEnable"), 0) << testing::PrintToString(j);
    EXPECT_FALSE(grandchild->activeInHierarchy());
}

// root (two probes r1, r2) with children a (children a1, a2) and b.
struct ProbeTree {
    // Built as one batch, so all hooks run inside EndBuild. The journal is therefore not empty
    // after construction, and a test that looks only at later hooks has to take it first.
    explicit ProbeTree(World& world) {
        world.BeginBuild();
        root = world.CreateObject("root");
        root->AddComponent<Probe>("r1");
        root->AddComponent<Probe>("r2");
        a = world.CreateObject("a", root->transform());
        a->AddComponent<Probe>("a");
        for (const char* name : {"a1", "a2"})
            world.CreateObject(name, a->transform())->AddComponent<Probe>(name);
        b = world.CreateObject("b", root->transform());
        b->AddComponent<Probe>("b");
        world.EndBuild();
    }
    // These are plain pointers to objects the World owns. Copying a ProbeTree copies only the
    // pointers, so hooks can capture one by value.
    GameObject* root = nullptr;
    GameObject* a = nullptr;
    GameObject* b = nullptr;
};

// Gives the entries expected when one hook visits the labels in the given order: "OnEnable" with
// r1 and r2 becomes "r1.OnEnable", "r2.OnEnable".
Journal Hooks(const char* hook, const std::vector<const char*>& labels) {
    Journal out;
    for (const char* label : labels) out.push_back(std::string(label) + "." + hook);
    return out;
}

Journal Concat(Journal first, const Journal& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// An object with several probes gives its first one, so for the root of a ProbeTree this is r1.
Probe* ProbeOf(GameObject* o) {
    return o->GetComponent<Probe>();
}

// Parents come before their children, and components and siblings go in the order they were added.
// Teardown is the exact reverse, down to r2 before r1 on the same object. Both lists must change
// together with ProbeTree.
const std::vector<const char*> kSetUp{"r1", "r2", "a", "a1", "a2", "b"};
const std::vector<const char*> kTeardown{"b", "a2", "a1", "a", "r2", "r1"};

class Teardown : public Lifecycle {
protected:
    // The World belongs to the base class and so exists before the tree is built in it. The tree
    // must stay declared ahead of the three pointers, which are read from it.
    ProbeTree tree{world};
    GameObject* root = tree.root;
    GameObject* a = tree.a;
    GameObject* b = tree.b;
};

TEST_F(Teardown, WalksChildrenBeforeTheirParentInReverseOfSetUp) {
    const auto& setUp = kSetUp;
    const auto& reverse = kTeardown;
    Journal expected;
    for (const char* label : setUp) {
        expected.push_back(std::string(label) + ".Awake");
        expected.push_back(std::string(label) + ".OnEnable");
    }
    EXPECT_EQ(TakeJournal(), expected);

    root->SetActive(false);
    EXPECT_EQ(TakeJournal(), Hooks("OnDisable", reverse));
    root->SetActive(true);
    EXPECT_EQ(TakeJournal(), Hooks("OnEnable", setUp));

    Destroy(root);
    Frames(1);
    Journal j = TakeJournal();
    const Journal teardown = Concat(Hooks("OnDisable", reverse), Hooks("OnDestroy", reverse));
    ASSERT_GE(j.size(), teardown.size());
    // Keeps only the last twelve entries, six OnDisable and six OnDestroy. The size check above is
    // needed first: with a shorter journal the end of the erased range would lie before its
    // beginning.
    j.erase(j.begin(), j.end() - static_cast<long>(teardown.size()));  // the frame's own hooks come first
    EXPECT_EQ(j, teardown);
}

// Each root is torn down completely before the next one begins, so "later" gets its OnDestroy
// before the older tree gets its first OnDisable. The scene builder is empty and no frame is run,
// so the journal holds nothing but the unload.
TEST_F(Teardown, SceneUnloadDestroysTheLatestRootFirst) {
    world.RegisterScene("next", [] {});
    Spawn("later");
    TakeJournal();
    world.LoadScene("next");
    world.ApplyPendingLoad();
    EXPECT_EQ(TakeJournal(), Concat(Journal{"later.OnDisable", "later.OnDestroy"},
                                    Concat(Hooks("OnDisable", kTeardown), Hooks("OnDestroy", kTeardown))));
}

// A hook that changes the tree while the World walks it: the change waits for the walk to end, so the
// walk neither skips an object nor calls a hook twice.
TEST_F(Teardown, ActivationChangedFromInsideAWalkWaitsForItsEnd) {
    struct Case {
        const char* name;
        std::function<void(ProbeTree)> arm;  // sets a hook that changes the tree
        bool activate;                       // the walk: root on (from off) or off (from on)
        Journal expected;
    };
    // In the first and third cases the walk reaches all six probes, and the opposite switch then
    // makes a full walk of its own. In the second, b is off by the time its turn comes, so it gets
    // neither OnEnable nor a matching OnDisable. In the last, b was disabled at the start of the
    // walk and r1 comes at its end, so switching b off adds no hook.
    const Case cases[] = {
        {"a child switches its parent off while it is switched on",
         [](ProbeTree t) { ProbeOf(t.a)->onEnable = [t](Probe&) { t.root->SetActive(false); }; }, true,
         Concat(Hooks("OnEnable", kSetUp), Hooks("OnDisable", kTeardown))},
        {"a child switches a later sibling off before the walk reaches it",
         [](ProbeTree t) { ProbeOf(t.a)->onEnable = [t](Probe&) { t.b->SetActive(false); }; }, true,
         Hooks("OnEnable", {"r1", "r2", "a", "a1", "a2"})},
        {"a child switches its parent back on while it is switched off",
         [](ProbeTree t) { ProbeOf(t.a)->onDisable = [t](Probe&) { t.root->SetActive(true); }; }, false,
         Concat(Hooks("OnDisable", kTeardown), Hooks("OnEnable", kSetUp))},
        {"a parent switches off a child that was already walked",
         [](ProbeTree t) { ProbeOf(t.root)->onDisable = [t](Probe&) { t.b->SetActive(false); }; }, false,
         Hooks("OnDisable", kTeardown)},
    };
    for (const Case& c : cases) {
        // A new tree for each case. The fixture's own tree carries the same labels, but it is
        // never switched here and adds nothing to the journal.
        const ProbeTree t(world);
        // Must come before the hook is armed, or this switch would set it off ahead of the walk
        // under test.
        if (c.activate) t.root->SetActive(false);
        c.arm(t);
        TakeJournal();
        t.root->SetActive(c.activate);
        EXPECT_EQ(TakeJournal(), c.expected) << c.name;
        // The tree stays in the World after its case, so the hooks are cleared to keep a later
        // walk from changing it again.
        ProbeOf(t.a)->onEnable = ProbeOf(t.a)->onDisable = ProbeOf(t.root)->onDisable = nullptr;
    }
}

// A destroyed object that is not a root: its hooks cannot wake it again, whoever asks.
TEST_F(Teardown, ADestroyedChildStaysDownWhenItsHooksSwitchItBackOn) {
    // Off and then on again leaves a request to be active as the last word. The exact list of
    // teardown entries below shows that no OnEnable comes of it.
    ProbeOf(a)->onDisable = [&](Probe&) {
        a->SetActive(false);
        a->SetActive(true);
    };
    Ref<GameObject> gone = a;
    TakeJournal();
    Destroy(a);
    Frames(1);
    Journal j = TakeJournal();
    const Journal teardown =
        Concat(Hooks("OnDisable", {"a2", "a1", "a"}), Hooks("OnDestroy", {"a2", "a1", "a"}));
    ASSERT_GE(j.size(), teardown.size());
    j.erase(j.begin(), j.end() - static_cast<long>(teardown.size()));
    EXPECT_EQ(j, teardown);
    EXPECT_FALSE(gone);
    EXPECT_EQ(world.liveBehaviourCount(), 3u);  // r1, r2 and b
    Frames(1);                                  // nothing of a is left in the frame's lists
    EXPECT_EQ(TakeJournal(),
              Concat(Hooks("Update", {"r1", "r2", "b"}), Hooks("LateUpdate", {"r1", "r2", "b"})));
}

// While a tree is destroyed its shape holds: nothing leaves it, and what a hook builds into it goes with it.
TEST_F(Teardown, ATreeBeingDestroyedKeepsWhatItHasAndTakesWhatItGains) {
    LogCapture log;
    GameObject* elsewhere = world.CreateObject("elsewhere");
    Ref<GameObject> late;
    // In teardown order b is the first to get OnDestroy, so a1 is still there to be found. The
    // hook tries a move out of the doomed tree and one into it, and each is refused with its own
    // log line.
    ProbeOf(b)->onDestroy = [&](Probe&) {
        tree.a->transform()->Find("a1")->SetParent(elsewhere->transform());
        elsewhere->transform()->SetParent(b->transform());
    };
    // By now a1 and a2 have had their OnDestroy and a is inactive. The new object therefore never
    // wakes and writes no entries, yet it is destroyed with the tree, as the empty Ref shows.
    ProbeOf(a)->onDestroy = [&](Probe&) {
        late = world.CreateObject("late", a->transform());
        late->AddComponent<Probe>("late");
    };
    TakeJournal();
    Destroy(root);
    Frames(1);
    Journal j = TakeJournal();
    const Journal teardown = Concat(Hooks("OnDisable", kTeardown), Hooks("OnDestroy", kTeardown));
    ASSERT_GE(j.size(), teardown.size());
    j.erase(j.begin(), j.end() - static_cast<long>(teardown.size()));
    EXPECT_EQ(j, teardown);  // the late one, built into an inactive tree, never woke
    EXPECT_EQ(log.Count("\"a1\" stays under \"a\""), 1);
    EXPECT_EQ(
        log.Count("\"elsewhere\" stays out of \"b\": an object cannot join a tree that is being destroyed"),
        1);
    EXPECT_FALSE(late);
    // Only the outside object is left, and it has no children: neither refused move took effect,
    // not even in part.
    ASSERT_EQ(world.objects().size(), 1u);
    EXPECT_EQ(world.objects()[0].get(), elsewhere);
    EXPECT_EQ(elsewhere->transform()->childCount(), 0);
}

// The hooks are chosen so that each targets a sibling the walk has yet to reach. Switching on
// visits a before b, so a tries to move b; switching off visits b before a, so b tries to move a.
// If either move went through, the walk could miss that sibling.
TEST_F(Teardown, MovingAChildOutOfAParentBeingWalkedIsRefusedAndLogged) {
    LogCapture log;
    GameObject* elsewhere = world.CreateObject("elsewhere");
    root->SetActive(false);
    ProbeOf(a)->onEnable = [&](Probe&) { b->transform()->SetParent(elsewhere->transform()); };
    ProbeOf(b)->onDisable = [&](Probe&) { a->transform()->SetParent(elsewhere->transform()); };
    TakeJournal();
    root->SetActive(true);
    EXPECT_EQ(TakeJournal(), Hooks("OnEnable", kSetUp));
    root->SetActive(false);
    EXPECT_EQ(TakeJournal(), Hooks("OnDisable", kTeardown));
    EXPECT_EQ(b->transform()->parent(), root->transform());
    EXPECT_EQ(a->transform()->parent(), root->transform());
    // One refusal for each of the two walks.
    EXPECT_EQ(log.Count("stays under \"root\": an object cannot leave a parent while that parent is being"),
              2);

    // Without this the hooks would run again on later switches, and moving b could set off its own
    // OnDisable action.
    ProbeOf(a)->onEnable = ProbeOf(b)->onDisable = nullptr;
    b->transform()->SetParent(elsewhere->transform());  // outside a walk it moves
    EXPECT_EQ(b->transform()->parent(), elsewhere->transform());
}

// A behaviour can be out of the frame in two ways, and the test tries both: first its object is
// inactive, then the object is active but the behaviour itself is disabled. Either way it does not
// count as live.
TEST_F(Lifecycle, InactiveBehavioursGetNoFrameHooks) {
    Probe* p = Spawn("p");
    Frames(1);
    p->gameObject()->SetActive(false);
    TakeJournal();
    Frames(3);
    EXPECT_TRUE(gJournal.empty());
    p->SetEnabled(true);
    p->gameObject()->SetActive(true);
    p->SetEnabled(false);
    TakeJournal();
    Frames(1);
    EXPECT_TRUE(gJournal.empty());
    EXPECT_EQ(world.liveBehaviourCount(), 0u);
}

// Behaviours that leave a frame hook alone are skipped by it from their first frame on; the ones that
// use a hook must keep getting it while the list around them loses and gains entries.
struct Counter : Behaviour {
    // Plain counters take the place of the journal here, since only the number of calls matters.
    // The base overrides no hook itself, so each derived type uses exactly the ones it declares.
    int updates = 0, lateUpdates = 0;
    std::function<void()> onUpdate;
};
struct Updater : Counter {
    void Update() override {
        ++updates;
        if (onUpdate) onUpdate();
    }
};
struct LateUpdater : Counter {
    void LateUpdate() override { ++lateUpdates; }
};
// Uses no frame hook at all. It only takes up places between the behaviours that do.
struct Quiet : Counter {};

TEST_F(Lifecycle, EachHookReachesExactlyTheBehavioursThatUseItAsTheLiveListChanges) {
    // Quiet entries stand in front of and between the users, so disabling them shifts the position
    // of each user behind them. A list that lost track would then skip a user or call one twice.
    const std::vector<Counter*> all{world.CreateObject("q0")->AddComponent<Quiet>(),
                                    world.CreateObject("u1")->AddComponent<Updater>(),
                                    world.CreateObject("q2")->AddComponent<Quiet>(),
                                    world.CreateObject("l3")->AddComponent<LateUpdater>(),
                                    world.CreateObject("u4")->AddComponent<Updater>()};
    auto expectCounts = [&](int updater, int late, const char* when) {
        EXPECT_EQ(all[1]->updates, updater) << when;
        EXPECT_EQ(all[4]->updates, updater) << when;
        EXPECT_EQ(all[3]->lateUpdates, late) << when;
    };
    Frames(2);
    expectCounts(2, 2, "steady");
    all[0]->SetEnabled(false);  // gaps in front of the users, closed at the end of the frame
    all[2]->SetEnabled(false);
    Frames(2);
    expectCounts(4, 4, "after the list closed its gaps");
    Updater* late = nullptr;
    // The hook runs in each of the remaining frames, so the check on late keeps it to a single new
    // object.
    all[1]->onUpdate = [&] {
        if (!late) late = world.CreateObject("late")->AddComponent<Updater>();
    };
    Frames(1);
    all[0]->SetEnabled(true);
    Frames(2);
    expectCounts(7, 7, "after entries were added");
    // Created during the fifth frame, it sits that one out and gets Update in the sixth and
    // seventh. The older updaters have had all seven.
    EXPECT_EQ(late->updates, 2);
}

}  // namespace
}  // namespace ft::test
