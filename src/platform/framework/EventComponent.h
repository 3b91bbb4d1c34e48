#pragma once
// The event pool. Fire() only queues; queued events are delivered on the main thread in
// Update(), in firing order, to every handler subscribed to the event's id. An event
// fired by a handler joins the back of the queue and is delivered later in the same
// Update() pass, after everything that was already queued. After its handlers have run
// each event object goes back to the ReferencePool.
//
// Subscribe() returns a token; Unsubscribe(id, token) removes exactly that handler, also
// from inside a handler (it is then not called for the rest of the pass).
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/framework/GameEventArgs.h"

namespace Tovaro::Framework {

using EventHandler = std::function<void(void* sender, const GameEventArgs& e)>;
using EventToken = std::uint64_t;

class EventComponent {
public:
    EventComponent() = default;
    ~EventComponent();
    EventComponent(const EventComponent&) = delete;
    EventComponent& operator=(const EventComponent&) = delete;

    EventToken Subscribe(int id, EventHandler handler);
    // Returns false when the token is not subscribed to `id`.
    bool Unsubscribe(int id, EventToken token);
    bool Check(int id, EventToken token) const;
    int Count(int id) const;

    // Queues the event; the pool owns it from here on. Safe from any thread.
    void Fire(void* sender, GameEventArgs* e);
    // Delivers at once, then releases the event object.
    void FireNow(void* sender, GameEventArgs* e);

    // Delivers every queued event (main thread, once per frame).
    void Update();
    // Queued events not yet delivered.
    std::size_t QueuedCount() const;
    // Drops queued events (releasing them) and all handlers.
    void Shutdown();

    // Upper bound of deliveries in one Update(); the rest waits for the next frame so a
    // handler that re-fires its own event cannot hang the game.
    static constexpr std::size_t kMaxDeliveriesPerUpdate = 1'000'000;

private:
    struct Handler {
        EventToken token;
        std::shared_ptr<EventHandler> fn; // shared so a handler may unsubscribe itself mid-call
    };
    struct Queued {
        void* sender;
        GameEventArgs* args;
    };
    void Deliver(void* sender, const GameEventArgs& e);
    void Compact();

    std::unordered_map<int, std::vector<Handler>> m_Handlers;
    EventToken m_NextToken = 0;
    int m_Delivering = 0;
    bool m_NeedsCompact = false;

    mutable std::mutex m_QueueMutex;
    std::deque<Queued> m_Queue;
};

} // namespace Tovaro::Framework
