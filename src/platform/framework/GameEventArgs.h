#pragma once
// Base of every event delivered by the event pool. Each concrete type has a static
// EventId (distinct per type, stable for the run) and returns it from Id().
#include <atomic>

#include "platform/framework/ReferencePool.h"

namespace Tovaro::Framework {

class GameEventArgs : public IReference {
public:
    virtual int Id() const = 0;
};

namespace detail {
inline int NextEventTypeId() {
    static std::atomic<int> next{1000};
    return ++next;
}
} // namespace detail

// One id per type, handed out on first use.
template <typename T>
int EventIdOf() {
    static const int id = detail::NextEventTypeId();
    return id;
}

// Convenience base: struct MyEvent : GameEventArgsOf<MyEvent> { ... };
template <typename Derived>
class GameEventArgsOf : public GameEventArgs {
public:
    static int EventId() { return EventIdOf<Derived>(); }
    int Id() const override { return EventId(); }
    void Clear() override {}
};

} // namespace Tovaro::Framework
