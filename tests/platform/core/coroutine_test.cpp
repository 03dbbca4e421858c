// Timed sequences: when each kind of wait ends, and how sequences stop, nest and die with their object.
#include <gtest/gtest.h>

#include <optional>

#include "platform/core/coroutine.hpp"
#include "tests/platform/core/probe.hpp"

namespace ft::test {
namespace {

using Journal = std::vector<std::string>;

class Coroutines : public CoreTest {
protected:
    Coroutines() {
        host = Spawn("host");
        Frames(1);  // started, so frame counts below begin at a quiet frame
        TakeJournal();
    }
    // Steps frames until done() or the limit; returns how many frames it took, or nullopt.
    std::optional<int> FramesUntil(const std::function<bool()>& done, float dt, int limit = 1000) {
        for (int n = 1; n <= limit; ++n) {
            world.Frame(dt);
            if (done()) return n;
        }
        return std::nullopt;
    }
    Probe* host = nullptr;
};

Co WaitGame(float seconds, bool* done) {
    co_await WaitForSeconds{seconds};
    *done = true;
}

Co WaitReal(float seconds, bool* done) {
    co_await WaitForSecondsRealtime{seconds};
    *done = true;
}

TEST_F(Coroutines, GameTimeWaitEndsAtTheFirstFrameItsTimeHasPassed) {
    struct Case {
        const char* name;
        float dt, timeScale, seconds;
        std::optional<int> frames;  // nullopt: never ends
    };
    const Case cases[] = {
        {"0.01 s at 60 fps", k60Fps, 1, 0.01f, 1},
        {"zero still waits a frame", k60Fps, 1, 0.0f, 1},
        {"1 s at 10 fps", 0.1f, 1, 1.0f, 10},
        {"time scale 2 halves it", 0.1f, 2, 1.0f, 5},
        {"time scale 0.5 doubles it", 0.1f, 0.5f, 1.0f, 20},
        {"time scale 0 never ends", 0.1f, 0, 1.0f, std::nullopt},
    };
    for (const Case& c : cases) {
        Time::timeScale = c.timeScale;
        bool done = false;
        host->StartCoroutine(WaitGame(c.seconds, &done));
        EXPECT_FALSE(done) << c.name;  // never ends inside StartCoroutine
        EXPECT_EQ(FramesUntil([&] { return done; }, c.dt, 500), c.frames) << c.name;
        host->StopAllCoroutines();
    }
}

TEST_F(Coroutines, TimeScaleChangedDuringAWaitCountsFromThen) {
    bool done = false;
    host->StartCoroutine(WaitGame(1.0f, &done));
    Time::timeScale = 0;
    EXPECT_EQ(FramesUntil([&] { return done; }, 0.1f, 50), std::nullopt);
    Time::timeScale = 1;
    EXPECT_EQ(FramesUntil([&] { return done; }, 0.1f), 10);
}

TEST_F(Coroutines, RealtimeWaitIgnoresTheTimeScale) {
    for (float scale : {0.0f, 1.0f, 2.0f}) {
        Time::timeScale = scale;
        bool done = false;
        host->StartCoroutine(WaitReal(1.0f, &done));
        EXPECT_EQ(FramesUntil([&] { return done; }, 0.1f), 10) << "time scale " << scale;
    }
}

// The loading screen's bar: one 0.01 s step per sequence, each starting the next, 98 in all.
struct Bar {
    Behaviour* owner = nullptr;
    int fill = 0;
    long lastFrame = 0;
};

Co BarStep(Bar* bar) {
    co_await WaitForSeconds{0.01f};
    ++bar->fill;
    if (bar->fill < 98)
        bar->owner->StartCoroutine(BarStep(bar));
    else
        bar->lastFrame = Time::frameCount;
}

TEST_F(Coroutines, LoadingBarStepsTakeOneFrameEachAtUsualFrameRates) {
    struct Case {
        float fps;
        int frames;
    };
    for (const Case c : {Case{60, 98}, Case{30, 98}, Case{100, 98}, Case{200, 196}}) {
        Bar bar{host};
        const long first = Time::frameCount;
        host->StartCoroutine(BarStep(&bar));
        FramesUntil([&] { return bar.fill == 98; }, 1.0f / c.fps);
        EXPECT_EQ(bar.lastFrame - first, c.frames) << c.fps << " fps";
        EXPECT_EQ(world.coroutines().Count(), 0u);
    }
}

Co CountFrames(int* frames, long* at) {
    for (int i = 0; i < 3; ++i) {
        co_await NextFrame{};
        ++*frames;
        at[i] = Time::frameCount;
    }
}

TEST_F(Coroutines, NextFrameResumesOncePerFrameEvenAtTimeScaleZero) {
    Time::timeScale = 0;
    int frames = 0;
    long at[3] = {};
    const long start = Time::frameCount;
    const CoroutineHandle h = host->StartCoroutine(CountFrames(&frames, at));
    Frames(5);
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(at[0], start + 1);
    EXPECT_EQ(at[2], start + 3);
    EXPECT_FALSE(host->IsCoroutineRunning(h));
}

Co Steps(std::string label, int n) {
    for (int i = 0; i < n; ++i) {
        co_await NextFrame{};
        Note(label + std::to_string(i));
    }
}

TEST_F(Coroutines, StopCoroutineEndsOnlyThatOneAndAStaleHandleStopsNothing) {
    const CoroutineHandle a = host->StartCoroutine(Steps("a", 100));
    const CoroutineHandle b = host->StartCoroutine(Steps("b", 100));
    Frames(1);
    host->StopCoroutine(a);
    EXPECT_FALSE(host->IsCoroutineRunning(a));
    EXPECT_TRUE(host->IsCoroutineRunning(b));
    TakeJournal();
    Frames(1);
    EXPECT_EQ(TakeJournal(), (Journal{"host.Update", "b1", "host.LateUpdate"}));

    // A finished sequence's slot is reused; its old handle must not reach the new sequence.
    host->StopCoroutine(b);
    const CoroutineHandle c = host->StartCoroutine(Steps("c", 100));
    host->StopCoroutine(a);
    host->StopCoroutine(b);
    EXPECT_TRUE(host->IsCoroutineRunning(c));
    host->StopCoroutine(CoroutineHandle{});  // the empty handle is harmless
    EXPECT_TRUE(host->IsCoroutineRunning(c));
}

struct SelfStop {
    Behaviour* owner = nullptr;
    CoroutineHandle handle;
    bool all = false;
};

Co StopsItself(SelfStop* s) {
    co_await NextFrame{};
    Note("before");
    if (s->all)
        s->owner->StopAllCoroutines();
    else
        s->owner->StopCoroutine(s->handle);
    Note("rest of this step");
    co_await NextFrame{};
    Note("never");
}

TEST_F(Coroutines, ASequenceCanStopItselfAndEndsAtItsNextWait) {
    for (bool all : {false, true}) {
        SelfStop s{host, {}, all};
        s.handle = host->StartCoroutine(StopsItself(&s));
        Frames(3);
        Journal j = TakeJournal();
        std::erase_if(j, [](const std::string& e) { return e.starts_with("host."); });
        EXPECT_EQ(j, (Journal{"before", "rest of this step"}))
            << (all ? "StopAllCoroutines" : "StopCoroutine");
        EXPECT_FALSE(host->IsCoroutineRunning(s.handle));
        EXPECT_EQ(world.coroutines().Count(), 0u);
    }
}

TEST_F(Coroutines, DeactivatingTheObjectKillsItsSequencesForGood) {
    bool done = false;
    const CoroutineHandle h = host->StartCoroutine(WaitGame(0.05f, &done));
    host->gameObject()->SetActive(false);
    EXPECT_FALSE(host->IsCoroutineRunning(h));
    host->gameObject()->SetActive(true);  // reactivation does not bring them back
    Frames(10);
    EXPECT_FALSE(done);
}

TEST_F(Coroutines, DestroyingTheObjectKillsItsSequencesAtTheEndOfTheFrame) {
    Probe* doomed = Spawn("doomed");
    Frames(1);
    host->StartCoroutine(Steps("host", 100));
    doomed->StartCoroutine(Steps("d", 100));
    Destroy(doomed->gameObject());
    TakeJournal();
    Frames(1);  // still there this frame
    Frames(2);
    Journal j = TakeJournal();
    EXPECT_EQ(std::count(j.begin(), j.end(), "d0"), 1);
    EXPECT_EQ(std::count(j.begin(), j.end(), "d1"), 0);
    EXPECT_EQ(std::count(j.begin(), j.end(), "host2"), 1);  // others go on
    EXPECT_EQ(world.coroutines().Count(), 1u);
}

Co Child(int frames) {
    for (int i = 0; i < frames; ++i) co_await NextFrame{};
    Note("child done @" + std::to_string(Time::frameCount));
}

Co Parent(int childFrames) {
    Note("parent begins");
    co_await Child(childFrames);
    Note("parent resumes @" + std::to_string(Time::frameCount));
    co_await Child(0);  // a child that ends at once still costs the parent one wait
    Note("parent ends @" + std::to_string(Time::frameCount));
}

TEST_F(Coroutines, AwaitingAChildResumesInTheFrameTheChildEndsWhateverItsSlot) {
    // Freed slots are reused last-in first-out, so two stopped sequences give the child a lower slot
    // than its parent; a fresh scheduler gives it a higher one. The timing must not depend on that.
    for (bool childInLowerSlot : {false, true}) {
        if (childInLowerSlot) {
            const CoroutineHandle x = host->StartCoroutine(Steps("x", 100));
            const CoroutineHandle y = host->StartCoroutine(Steps("y", 100));
            host->StopCoroutine(x);
            host->StopCoroutine(y);
        }
        const long f = Time::frameCount;
        auto at = [f](long frame) { return std::to_string(f + frame); };
        host->StartCoroutine(Parent(3));
        Frames(6);
        Journal j = TakeJournal();
        std::erase_if(j, [](const std::string& e) { return e.starts_with("host."); });
        EXPECT_EQ(j, (Journal{"parent begins", "child done @" + at(3), "parent resumes @" + at(3),
                              "child done @" + at(3), "parent ends @" + at(4)}))
            << (childInLowerSlot ? "child in a lower slot" : "child in a higher slot");
        EXPECT_EQ(world.coroutines().Count(), 0u);
    }
}

TEST_F(Coroutines, AChildDiesWithItsParentsObjectAndWithItsParent) {
    Probe* other = Spawn("other");
    Frames(1);
    other->StartCoroutine(Parent(100));
    other->gameObject()->SetActive(false);
    EXPECT_EQ(world.coroutines().Count(), 0u) << "deactivation left the child running";

    const CoroutineHandle parent = host->StartCoroutine(Parent(100));
    host->StopCoroutine(parent);
    Frames(2);
    EXPECT_EQ(world.coroutines().Count(), 0u) << "stopping the parent left the child running";
}

TEST_F(Coroutines, InvokeRunsAfterItsDelayUnlessItsComponentIsGone) {
    int calls = 0;
    host->Invoke([&] { ++calls; }, 0.5f);
    EXPECT_EQ(FramesUntil([&] { return calls > 0; }, 0.1f), 5);
    Frames(10, 0.1f);
    EXPECT_EQ(calls, 1);

    Probe* doomed = Spawn("doomed");
    doomed->Invoke([&] { ++calls; }, 0.2f);
    Destroy(doomed);  // only the component
    Frames(10, 0.1f);
    EXPECT_EQ(calls, 1);
}

TEST_F(Coroutines, DelayedDestroyWaitsItsGameTime) {
    Probe* p = Spawn("later");
    Ref<GameObject> ref = p->gameObject();
    Destroy(p->gameObject(), 0.5f);
    Frames(4, 0.1f);
    EXPECT_TRUE(ref);
    Frames(1, 0.1f);
    EXPECT_FALSE(ref);
}

// Each object's sequences are kept apart from the others', however their starts interleave.
TEST_F(Coroutines, StoppingAllOfOneObjectLeavesEveryOtherObjectsSequences) {
    Probe* other = Spawn("other");
    Frames(1);
    CoroutineScheduler& scheduler = world.coroutines();
    host->StartCoroutine(Steps("h1", 100));
    const CoroutineHandle o1 = other->StartCoroutine(Steps("o1", 100));
    host->StartCoroutine(Parent(50));  // and its child, owned by host too
    other->StartCoroutine(Steps("o2", 100));
    host->StartCoroutine(Steps("h2", 100));
    ASSERT_EQ(scheduler.Count(), 6u);

    host->StopAllCoroutines();
    EXPECT_EQ(scheduler.Count(), 2u);
    other->StopCoroutine(o1);  // out of the middle of its chain
    EXPECT_EQ(scheduler.Count(), 1u);
    // An id that once had the same slot, or will, is someone else.
    const ObjectId stale{other->id().index, other->id().generation + 1};
    scheduler.StopAllOf(stale);
    EXPECT_EQ(scheduler.Count(), 1u);
    other->StopAllCoroutines();
    EXPECT_EQ(scheduler.Count(), 0u);
    TakeJournal();
    Frames(2);
    const Journal j = TakeJournal();  // the probes' own hooks are "label.Hook"; the sequences' have no dot
    EXPECT_TRUE(std::all_of(j.begin(), j.end(), [](const std::string& e) { return e.find('.') != e.npos; }))
        << testing::PrintToString(j);
}

}  // namespace
}  // namespace ft::test
