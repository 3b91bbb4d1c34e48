/*
 * Passes events to the handlers subscribed under their id, either at once through FireNow or from
 * a queue that Update drains. A non-null event given to either belongs to this component, which
 * returns it to the reference pool after delivery or at shutdown. The mutex guards only the queue;
 * handler lists are used without it.
 */
#include "platform/framework/EventComponent.h"

#include <algorithm>

#include "platform/framework/Log.h"

namespace Tovaro::Framework {

namespace {
// Releases the event on every way out of the scope, also when an exception leaves the delivery.
struct ReleaseOnExit {
    GameEventArgs* args;
    ~ReleaseOnExit() { ReferencePool::Release(args); }
};
} // namespace

EventComponent::~EventComponent() { Shutdown(); }

EventToken EventComponent::Subscribe(int id, EventHandler handler) {
    if (!handler) {
        Log::Warning("Event handler is invalid.");
        return 0;
    }
    // Tokens start at 1 and are shared by all ids, which leaves 0 to mean a refused subscription.
    EventToken token = ++m_NextToken;
    m_Handlers[id].push_back(Handler{token, std::make_shared<EventHandler>(std::move(handler))});
    return token;
}

bool EventComponent::Unsubscribe(int id, EventToken token) {
    auto it = m_Handlers.find(id);
    if (it == m_Handlers.end()) return false;
    auto& list = it->second;
    // An entry emptied during a delivery no longer matches, so removing the same token twice
    // returns false.
    auto h = std::find_if(list.begin(), list.end(), [&](const Handler& x) { return x.token == token && x.fn; });
    if (h == list.end()) return false;
    if (m_Delivering > 0) {
        // Keep indices stable for the running delivery; removed after it.
        h->fn = nullptr;
        m_NeedsCompact = true;
    } else {
        list.erase(h);
    }
    return true;
}

bool EventComponent::Check(int id, EventToken token) const {
    auto it = m_Handlers.find(id);
    if (it == m_Handlers.end()) return false;
    return std::any_of(it->second.begin(), it->second.end(),
                       [&](const Handler& x) { return x.token == token && x.fn; });
}

int EventComponent::Count(int id) const {
    auto it = m_Handlers.find(id);
    if (it == m_Handlers.end()) return 0;
    return static_cast<int>(std::count_if(it->second.begin(), it->second.end(), [](const Handler& x) { return bool(x.fn); }));
}

void EventComponent::Fire(void* sender, GameEventArgs* e) {
    if (e == nullptr) {
        Log::Warning("Event is invalid.");
        return;
    }
    std::lock_guard lock(m_QueueMutex);
    m_Queue.push_back(Queued{sender, e});
}

void EventComponent::FireNow(void* sender, GameEventArgs* e) {
    if (e == nullptr) {
        Log::Warning("Event is invalid.");
        return;
    }
    ReleaseOnExit release{e};
    Deliver(sender, *e);
}

void EventComponent::Update() {
    // The lock covers only taking an event, so handlers can call Fire, and what they queue is
    // delivered in this same loop. The limit stops endless chains: if it were 3 with 5 queued,
    // three would be delivered and the warning would report 3 and 2.
    for (std::size_t delivered = 0;; ++delivered) {
        Queued q;
        {
            std::lock_guard lock(m_QueueMutex);
            if (m_Queue.empty()) return;
            if (delivered == kMaxDeliveriesPerUpdate) {
                Log::Warning("Event pool delivered '{0}' events in one frame; '{1}' wait for the next frame.",
                             delivered, m_Queue.size());
                return;
            }
            q = m_Queue.front();
            m_Queue.pop_front();
        }
        ReleaseOnExit release{q.args};
        Deliver(q.sender, *q.args);
    }
}

std::size_t EventComponent::QueuedCount() const {
    std::lock_guard lock(m_QueueMutex);
    return m_Queue.size();
}

void EventComponent::Shutdown() {
    std::deque<Queued> pending;
    {
        std::lock_guard lock(m_QueueMutex);
        pending.swap(m_Queue);
    }
    // Events not yet delivered are released without reaching a handler.
    for (auto& q : pending) ReferencePool::Release(q.args);
    m_Handlers.clear();
}

void EventComponent::Deliver(void* sender, const GameEventArgs& e) {
    auto it = m_Handlers.find(e.Id());
    if (it == m_Handlers.end()) return;
    ++m_Delivering;
    // Deliveries nest when a handler calls FireNow, so emptied entries are removed only when the
    // outermost one ends.
    struct Leave {
        EventComponent* self;
        ~Leave() {
            if (--self->m_Delivering == 0 && self->m_NeedsCompact) self->Compact();
        }
    } leave{this};
    // Handlers added during this delivery are not called for this event.
    const std::size_t count = it->second.size();
    for (std::size_t i = 0; i < count; ++i) {
        auto& list = m_Handlers[e.Id()]; // a handler may subscribe and grow the vector
        // The list can be shorter than at the start if a handler called Shutdown.
        if (i >= list.size()) break;
        if (!list[i].fn) continue;
        // This copy keeps the callable alive while it runs, even if it unsubscribes itself or the
        // vector moves.
        std::shared_ptr<EventHandler> fn = list[i].fn;
        // A failing handler (bad data, usually) is reported; the others still get the event.
        try {
            (*fn)(sender, e);
        } catch (const std::exception& ex) {
            Log::Error("Event '{0}' handler failed: {1}", e.Id(), ex.what());
        }
    }
}

void EventComponent::Compact() {
    m_NeedsCompact = false;
    for (auto& [id, list] : m_Handlers) {
        list.erase(std::remove_if(list.begin(), list.end(), [](const Handler& h) { return !h.fn; }), list.end());
    }
}

} // namespace Tovaro::Framework
