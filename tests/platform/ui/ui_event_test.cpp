/*
 * Checks that a UIEvent listener may add or remove listeners while the event is being invoked.
 */
#include "platform/ui/ui_event.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace ft::test {
namespace {

TEST(UIEventTest, ListenersThatRewireTheEventDuringACallAreSafe) {
    UIEvent<int> event;
    std::vector<int> calls;
    event.AddListener([&](int v) {
        calls.push_back(v);
        // Growth may move stored listeners, so the running one must stay valid throughout.
        for (int i = 0; i < 64; ++i)
            event.AddListener([&](int w) { calls.push_back(100 + w); });  // forces regrowth
    });
    event.Invoke(1);
    EXPECT_EQ(calls, (std::vector<int>{1}));  // the ones added wait for the next call
    EXPECT_EQ(event.listenerCount(), 65);

    UIEvent<> clearing;
    int after = 0;
    // Clearing also stops the second listener, although this call had already begun.
    clearing.AddListener([&] { clearing.RemoveAllListeners(); });
    clearing.AddListener([&] { ++after; });
    clearing.Invoke();
    EXPECT_EQ(after, 0);
    EXPECT_EQ(clearing.listenerCount(), 0);
}

}  // namespace
}  // namespace ft::test
