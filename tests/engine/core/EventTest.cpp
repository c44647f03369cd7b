#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace {

// The first handler subscribes enough listeners to move the list, then keeps using its
// own captures: they must still be there. Listeners added during a raise wait for the next.
TEST(Event, HandlersMayJoinAndLeaveDuringARaise) {
    engine::Event<int> event;
    struct Late {
        std::vector<std::string> calls;
        int keys[12] = {};
    } late;
    std::vector<std::string>& calls = late.calls;
    int keys[3] = {};
    // Two references only: the handler sits inside the list's storage, not on the heap.
    event.Subscribe(&keys[0], [&event, &late](int v) {
        for (int& key : late.keys) event.Subscribe(&key, [&late](int w) { late.calls.push_back("late" + std::to_string(w)); });
        late.calls.push_back("first" + std::to_string(v));
    });
    event.Subscribe(&keys[1], [&event, &calls, &keys](int v) {
        event.Unsubscribe(&keys[2]);
        calls.push_back("second" + std::to_string(v));
    });
    event.Subscribe(&keys[2], [&calls](int v) { calls.push_back("third" + std::to_string(v)); });

    event.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first1", "second1"}));
    EXPECT_EQ(event.ListenerCount(), 14u);

    event.Unsubscribe(&keys[0]);
    calls.clear();
    event.Raise(2);
    EXPECT_EQ(calls.size(), 13u);
    EXPECT_EQ(calls.front(), "second2");
    EXPECT_EQ(calls.back(), "late2");
}

TEST(Event, AHandlerThatThrowsLeavesTheEventUsable) {
    engine::Event<> event;
    int calls = 0;
    int key = 0;
    event.Subscribe(&key, [&event, &key] {
        event.Unsubscribe(&key);
        throw std::runtime_error("handler failed");
    });
    EXPECT_THROW(event.Raise(), std::runtime_error);
    event.Subscribe(&calls, [&calls] { ++calls; });
    event.Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(event.ListenerCount(), 1u);
}

}  // namespace
