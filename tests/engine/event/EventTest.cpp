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
        event.Remove(self);  // removes itself while running
        event.Add([&] { seen.push_back(3); });
        event.Remove(later);  // not called in this invoke any more
    });
    later = event.Add([&] { seen.push_back(2); });
    event.Invoke();
    event.Invoke();
    EXPECT_EQ(seen, (std::vector<int>{1, 3}));
}

}  // namespace
}  // namespace engine
