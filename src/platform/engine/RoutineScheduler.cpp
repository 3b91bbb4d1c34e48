/*
 * Drives coroutines from the frame loop and owns their frames until they end. Start runs a routine
 * to its first wait; each wait records in the RoutineState which innermost frame to resume and
 * when, and the two Resume passes pick up those that are due. Finish destroys the frame, while
 * Sweep later removes the entry from m_States. m_Depth counts the resumes and walks in progress,
 * and entries are erased only when it is zero, so references and indexes held further up the stack
 * stay valid.
 */
#include "platform/engine/RoutineScheduler.h"

#include <cstdio>
#include <mutex>

#include "platform/engine/Diagnostics.h"
#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"

namespace Tovaro::Engine {

// When an awaited routine ends, its caller becomes the leaf again and continues at once. A root
// has no continuation, so control returns to Resume, with the frame still there for done() and the
// error to be read.
std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    auto& p = h.promise();
    if (p.continuation) {
        if (p.state) p.state->leaf = p.continuation;
        return p.continuation;
    }
    return std::noop_coroutine();
}

// The child shares the caller's state and becomes its leaf, so a wait inside it suspends the whole
// chain. Returning its handle starts it immediately.
std::coroutine_handle<> Routine::await_suspend(Handle parent) {
    auto& child = m_Handle.promise();
    child.state = parent.promise().state;
    child.continuation = parent;
    if (child.state) child.state->leaf = m_Handle;
    return m_Handle;
}

// Rethrows inside the caller, which may catch it; otherwise the error moves up one routine at a
// time to the root.
void Routine::await_resume() {
    if (m_Handle && m_Handle.promise().error) std::rethrow_exception(m_Handle.promise().error);
}

namespace detail {
void SetWait(std::coroutine_handle<Routine::promise_type> h, WaitKind kind, double amount, std::function<bool()> predicate) {
    RoutineState* s = h.promise().state;
    if (!s || !s->scheduler) return; // not started through a scheduler: it simply stays suspended
    s->scheduler->SetWait(*s, h, kind, amount, std::move(predicate));
}
} // namespace detail

namespace {
std::function<void(const std::string&)>& Reporter() {
    static std::function<void(const std::string&)> r = [](const std::string& m) { Diagnostics::Error(m); };
    return r;
}
// Absorbs rounding in summed frame times, so a wait until 0.3 is due at 0.2999999 rather than a
// frame later.
constexpr double kTimeEpsilon = 1e-6;
} // namespace

void RoutineScheduler::SetErrorReporter(std::function<void(const std::string&)> reporter) {
    Reporter() = reporter ? std::move(reporter) : [](const std::string& m) { Diagnostics::Error(m); };
}

// Finishing a routine writes to its owner's count, so owners of live routines must still exist
// here.
RoutineScheduler::~RoutineScheduler() { StopAll(); m_States.clear(); }

RoutineHandle RoutineScheduler::Start(Routine routine, SceneObject* owner, Component* ownerComponent) {
    if (!routine.Valid()) return {};
    auto state = std::make_unique<RoutineState>();
    state->scheduler = this;
    state->id = m_NextId++;
    state->root = std::move(routine);
    Routine::Handle h = state->root.handle();
    // Must be set before Resume, because the first wait finds the scheduler through it.
    h.promise().state = state.get();
    state->leaf = h;
    state->owner = owner;
    state->ownerComponent = ownerComponent;
    if (owner) ++owner->m_RoutineCount;
    RoutineState& s = *state;
    m_States.push_back(std::move(state));
    // The id is copied first, since a routine that ends without waiting may have its state removed
    // inside Resume. The handle returned is then already stale.
    RoutineHandle handle{s.id};
    Resume(s);
    return handle;
}

void RoutineScheduler::SetWait(RoutineState& s, std::coroutine_handle<Routine::promise_type> leaf, detail::WaitKind kind,
                               double amount, std::function<bool()> predicate) {
    s.leaf = leaf;
    s.wait = kind;
    // Remembering the frame and the end-of-frame ticket keeps a wait from being met by the pass
    // that registered it.
    s.frame = m_Time.FrameCount();
    s.eofTicket = m_EofTicket;
    s.predicate = std::move(predicate);
    switch (kind) {
    case detail::WaitKind::Seconds: s.until = m_Time.TimeSinceStart() + amount; break;
    case detail::WaitKind::RealSeconds: s.until = m_Time.UnscaledTimeSinceStart() + amount; break;
    // A wait of 5 registered in frame 10 is due in frame 15.
    case detail::WaitKind::Frames: s.until = static_cast<double>(s.frame) + amount; break;
    default: s.until = 0; break;
    }
}

void RoutineScheduler::Resume(RoutineState& s) {
    // Cleared first, so that None after the resume means no new wait was registered.
    s.wait = detail::WaitKind::None;
    s.running = true;
    ++m_Depth;
    s.leaf.resume();
    --m_Depth;
    s.running = false;
    // Either a wait was registered, or the routine ran to its end (or failed).
    if (s.root.handle().done() || s.wait == detail::WaitKind::None) s.done = true;
    // Finish may sweep s away, so nothing may touch s after this call.
    if (s.done || s.stopped) Finish(s);
}

void RoutineScheduler::Finish(RoutineState& s) {
    if (s.root.Valid()) {
        // Release leaves the root empty, so a second Finish skips this block. The error is copied
        // out because its promise is destroyed with the frame, and only a routine that ran to its
        // end has one to report.
        Routine::Handle h = s.root.Release();
        std::exception_ptr error = h.done() ? h.promise().error : nullptr;
        s.done = true;
        if (s.owner) { --s.owner->m_RoutineCount; s.owner = nullptr; }
        s.ownerComponent = nullptr;
        s.predicate = nullptr;
        h.destroy(); // runs the destructors of the routine's locals
        if (error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                Reporter()(std::string("A routine failed: ") + e.what());
            } catch (...) {
                Reporter()("A routine failed with an unknown error.");
            }
        }
    }
    s.done = true;
    if (m_Depth == 0) Sweep();
}

void RoutineScheduler::Sweep() {
    std::erase_if(m_States, [](const std::unique_ptr<RoutineState>& s) { return s->done && !s->running; });
}

// A running routine cannot have its frame destroyed beneath it, so it is only marked, and Resume
// finishes it once control comes back. Stale handles match nothing.
void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!handle) return;
    for (std::size_t i = 0; i < m_States.size(); ++i) {
        RoutineState& s = *m_States[i];
        if (s.id != handle.id || s.done) continue;
        if (s.running) s.stopped = true; // ends when it next suspends
        else Finish(s);
        return;
    }
}

// A routine marked as stopped counts as ended even while its code is still executing.
bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    for (const auto& s : m_States)
        if (s->id == handle.id) return !s->done && !s->stopped;
    return false;
}

void RoutineScheduler::StopOwnedBy(const SceneObject* owner) {
    if (!owner || owner->m_RoutineCount == 0) return;
    ++m_Depth; // no sweeping while walking the list
    // Walks by index and reads the size anew each time, because destructors run by Finish may
    // start routines and make the list grow.
    for (std::size_t i = 0; i < m_States.size(); ++i) {
        RoutineState& s = *m_States[i];
        if (s.done || s.owner != owner) continue;
        if (s.running) s.stopped = true;
        else Finish(s);
    }
    --m_Depth;
    if (m_Depth == 0) Sweep();
}

void RoutineScheduler::StopOwnedBy(const Component* owner) {
    // Component routines count on their object too: nothing to look for when it has none.
    if (!owner || !owner->gameObject() || owner->gameObject()->m_RoutineCount == 0) return;
    ++m_Depth;
    for (std::size_t i = 0; i < m_States.size(); ++i) {
        RoutineState& s = *m_States[i];
        if (s.done || s.ownerComponent != owner) continue;
        if (s.running) s.stopped = true;
        else Finish(s);
    }
    --m_Depth;
    if (m_Depth == 0) Sweep();
}

// Routines started by destructors during the walk are appended to the list and so are stopped too.
void RoutineScheduler::StopAll() {
    ++m_Depth;
    for (std::size_t i = 0; i < m_States.size(); ++i) {
        RoutineState& s = *m_States[i];
        if (s.done) continue;
        if (s.running) s.stopped = true;
        else Finish(s);
    }
    --m_Depth;
    if (m_Depth == 0) Sweep();
}

std::size_t RoutineScheduler::Count() const {
    std::size_t n = 0;
    for (const auto& s : m_States) n += (!s->done && !s->stopped) ? 1 : 0;
    return n;
}

void RoutineScheduler::ResumeFrameWaits() {
    ++m_Depth;
    const std::int64_t frame = m_Time.FrameCount();
    const double now = m_Time.TimeSinceStart();
    const double real = m_Time.UnscaledTimeSinceStart();
    const std::size_t n = m_States.size(); // routines started during this pass wait for the next
    for (std::size_t i = 0; i < n; ++i) {
        RoutineState& s = *m_States[i];
        if (s.done || s.stopped || s.running) continue;
        bool ready = false;
        switch (s.wait) {
        // The frame test makes even a wait of zero seconds last until the next frame.
        case detail::WaitKind::Seconds: ready = frame > s.frame && now + kTimeEpsilon >= s.until; break;
        case detail::WaitKind::RealSeconds: ready = frame > s.frame && real + kTimeEpsilon >= s.until; break;
        case detail::WaitKind::Frames: ready = static_cast<double>(frame) >= s.until; break;
        case detail::WaitKind::Until: ready = frame > s.frame && (!s.predicate || s.predicate()); break;
        default: break;
        }
        // Tested again because the predicate can run code that stops routines, this one included.
        if (ready && !s.done && !s.stopped) Resume(s);
    }
    --m_Depth;
    if (m_Depth == 0) Sweep();
}

void RoutineScheduler::ResumeEndOfFrame() {
    ++m_Depth;
    // If the ticket was 7, this pass is 8 and resumes waits stamped 7. One that waits again during
    // the pass is stamped 8 and stays for the next.
    const std::uint64_t pass = ++m_EofTicket;
    const std::size_t n = m_States.size();
    for (std::size_t i = 0; i < n; ++i) {
        RoutineState& s = *m_States[i];
        if (s.done || s.stopped || s.running) continue;
        if (s.wait == detail::WaitKind::EndOfFrame && s.eofTicket < pass) Resume(s);
    }
    --m_Depth;
    if (m_Depth == 0) Sweep();
}

} // namespace Tovaro::Engine
