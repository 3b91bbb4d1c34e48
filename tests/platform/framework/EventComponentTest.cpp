/*
 * Checks the event queue: Fire stores an event for the next Update, while FireNow delivers it
 * inside the call. Event objects come from the reference pool, pass to the component when fired,
 * and return to the pool after delivery, whether or not a handler was subscribed. The tests also
 * cover handlers that throw, unsubscribe or fire further events during delivery, and firing from
 * several threads at once.
 */
#include "platform/framework/EventComponent.h"
#include "platform/framework/Log.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace Tovaro::Framework {
namespace {

// Deriving from GameEventArgsOf with the type itself as argument gives the struct its own EventId,
// which is what makes the static_cast in the handlers valid.
struct PingEvent : GameEventArgsOf<PingEvent> {
    std::string Tag;
};
struct PongEvent : GameEventArgsOf<PongEvent> {
    std::string Tag;
};

// The returned object is owned by the caller until it is passed to Fire or FireNow. After that the
// component gives it back to the pool, so the pointer must not be released again.
PingEvent* Ping(const std::string& tag) {
    auto* e = ReferencePool::Acquire<PingEvent>();
    e->Tag = tag;
    return e;
}

TEST(EventComponent, AFailingHandlerIsReportedAndTheOthersStillGetTheEvent) {
    EventComponent events;
    std::vector<std::string> seen;
    events.Subscribe(PingEvent::EventId(), [](void*, const GameEventArgs&) { throw std::runtime_error("bad row"); });
    events.Subscribe(PingEvent::EventId(), [&](void*, const GameEventArgs& e) {
        seen.push_back(static_cast<const PingEvent&>(e).Tag);
    });
    std::vector<std::string> errors;
    auto previous = Log::SetSink([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Error) errors.emplace_back(text);
    });
    const std::size_t freeBefore = ReferencePool::FreeCount<PingEvent>();
    events.Fire(nullptr, Ping("a"));
    events.Fire(nullptr, Ping("b"));
    events.Update();
    // The sink lambda refers to the local errors vector, so the previous sink is restored before
    // the checks. A failed ASSERT returns from the test early and would otherwise leave a sink
    // with a dangling reference.
    Log::SetSink(std::move(previous));
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b"}));
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("bad row"), std::string::npos);
    EXPECT_EQ(ReferencePool::FreeCount<PingEvent>(), freeBefore + 2);
}

TEST(EventComponent, DeliversQueuedEventsInFiringOrderAndChainedOnesAfterThem) {
    EventComponent events;
    std::vector<std::string> seen;
    events.Subscribe(PingEvent::EventId(), [&](void*, const GameEventArgs& e) {
        auto& ping = static_cast<const PingEvent&>(e);
        seen.push_back(ping.Tag);
        if (ping.Tag == "a") {
            auto* pong = ReferencePool::Acquire<PongEvent>();
            pong->Tag = "from a";
            // Fired while "a" is being delivered, with "b" still waiting, so the new event lines
            // up behind "b". The same Update then delivers it too, which gives a, b, from a and an
            // empty queue after one call.
            events.Fire(nullptr, pong);
        }
    });
    events.Subscribe(PongEvent::EventId(), [&](void*, const GameEventArgs& e) {
        seen.push_back(static_cast<const PongEvent&>(e).Tag);
    });

    events.Fire(nullptr, Ping("a"));
    events.Fire(nullptr, Ping("b"));
    EXPECT_TRUE(seen.empty()) << "firing only queues";
    events.Update();
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "from a"}));
    EXPECT_EQ(events.QueuedCount(), 0u);
}

TEST(EventComponent, ReturnsEveryEventObjectToThePoolAlsoWithoutHandlers) {
    EventComponent events;
    // The pool is shared by the whole process. Emptying it first makes the counts below exact,
    // whatever earlier tests left in it.
    ReferencePool::ClearAll();
    PingEvent* first = Ping("x");
    events.Fire(nullptr, first);
    auto* unhandled = ReferencePool::Acquire<PongEvent>();
    events.Fire(nullptr, unhandled);
    events.Update();
    EXPECT_EQ(ReferencePool::FreeCount<PingEvent>(), 1u);
    EXPECT_EQ(ReferencePool::FreeCount<PongEvent>(), 1u);
    // The recycled object is handed out again.
    EXPECT_EQ(ReferencePool::Acquire<PingEvent>(), first);
    ReferencePool::Release(first);

    // Ping takes the one free object, so the free count drops to 0 and is back at 1 only if
    // FireNow releases the event before it returns.
    events.FireNow(nullptr, Ping("now"));
    EXPECT_EQ(ReferencePool::FreeCount<PingEvent>(), 1u);
}

TEST(EventComponent, FireNowDeliversInsideTheCall) {
    EventComponent events;
    std::string seen;
    events.Subscribe(PingEvent::EventId(), [&](void* sender, const GameEventArgs& e) {
        // The address of seen serves as the sender, so comparing pointers is enough to show that
        // the sender reaches the handler unchanged.
        seen = static_cast<const PingEvent&>(e).Tag + (sender == &seen ? " with sender" : "");
    });
    events.FireNow(&seen, Ping("now"));
    EXPECT_EQ(seen, "now with sender");
}

TEST(EventComponent, UnsubscribeByTokenAlsoFromInsideAHandler) {
    EventComponent events;
    std::vector<std::string> seen;
    // Declared before the first handler because that handler captures it by reference. The real
    // token is assigned only after the second Subscribe, but before anything is fired.
    EventToken second = 0;
    EventToken first = events.Subscribe(PingEvent::EventId(), [&](void*, const GameEventArgs&) {
        seen.push_back("first");
        events.Unsubscribe(PingEvent::EventId(), second); // not called for this event any more
    });
    second = events.Subscribe(PingEvent::EventId(), [&](void*, const GameEventArgs&) { seen.push_back("second"); });
    EXPECT_EQ(events.Count(PingEvent::EventId()), 2);

    events.Fire(nullptr, Ping("1"));
    events.Update();
    EXPECT_EQ(seen, (std::vector<std::string>{"first"}));
    EXPECT_FALSE(events.Check(PingEvent::EventId(), second));
    // The handler has already removed this token, so a repeated Unsubscribe reports false and
    // changes nothing.
    EXPECT_FALSE(events.Unsubscribe(PingEvent::EventId(), second));
    EXPECT_TRUE(events.Unsubscribe(PingEvent::EventId(), first));
    EXPECT_EQ(events.Count(PingEvent::EventId()), 0);
}

TEST(EventComponent, ShutdownReleasesQueuedEvents) {
    ReferencePool::ClearAll();
    {
        EventComponent events;
        events.Fire(nullptr, Ping("pending"));
    }
    EXPECT_EQ(ReferencePool::FreeCount<PingEvent>(), 1u);
}

TEST(EventComponent, FiringFromOtherThreadsQueuesEverything) {
    EventComponent events;
    // A plain int is enough although four threads fire, because handlers run in Update, which this
    // thread calls after the joins. The expected total is 4 threads times 500 events, or 2000.
    int delivered = 0;
    events.Subscribe(PingEvent::EventId(), [&](void*, const GameEventArgs&) { ++delivered; });
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 500; ++i) events.Fire(nullptr, Ping("t"));
        });
    }
    for (auto& t : threads) t.join();
    events.Update();
    EXPECT_EQ(delivered, 2000);
}

} // namespace
} // namespace Tovaro::Framework
