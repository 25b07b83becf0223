/*
 * Checks an event's listener list: call order, removal by handle, changes made while an invoke is
 * running, and reuse of reserved room.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/event/Event.h"

namespace engine {
namespace {

TEST(EventTest, ListenersRunInOrderAndRemoveByHandle) {
    Event<int> event;
    std::vector<int> seen;
    ListenerId first = event.Add([&](int v) { seen.push_back(v); });
    event.Add([&](int v) { seen.push_back(v * 10); });
    event.Invoke(2);
    EXPECT_TRUE(event.Remove(first));
    // A handle works once; removing it again reports false and leaves the other listener alone.
    EXPECT_FALSE(event.Remove(first));
    event.Invoke(3);
    EXPECT_EQ(seen, (std::vector<int>{2, 20, 30}));
    EXPECT_EQ(event.ListenerCount(), 1u);
}

TEST(EventTest, ChangesDuringInvokeAreSafe) {
    Event<> event;
    std::vector<int> seen;
    ListenerId self{};
    ListenerId later{};
    self = event.Add([&] {
        seen.push_back(1);
        // The lambda goes on reading its captures after this, so the event must keep it alive
        // until it returns. The handles are captured by reference because they are known only once
        // Add has returned.
        event.Remove(self);  // removes itself while running
        event.Add([&] { seen.push_back(3); });
        event.Remove(later);  // not called in this invoke any more
    });
    later = event.Add([&] { seen.push_back(2); });
    event.Invoke();
    event.Invoke();
    EXPECT_EQ(seen, (std::vector<int>{1, 3}));
}

TEST(EventTest, ReservedRoomIsUsedAndListenersStillWork) {
    Event<int> event;
    event.Reserve(2);
    int sum = 0;
    ListenerId a = event.Add([&](int v) { sum += v; });
    event.Add([&](int v) { sum += 10 * v; });
    event.Invoke(1);
    event.Remove(a);
    event.Add([&](int v) { sum += 100 * v; });  // reuses the removed listener's box
    event.Invoke(1);
    EXPECT_EQ(sum, 11 + 110);
    EXPECT_EQ(event.ListenerCount(), 2u);
}

}  // namespace
}  // namespace engine
