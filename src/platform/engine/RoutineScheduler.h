#pragma once
// Owns the started routines of a scene and resumes them at their waits.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Routine.h"

namespace Tovaro::Engine {

class SceneObject;
class Component;
class GameTime;

struct RoutineState {
    RoutineScheduler* scheduler = nullptr;
    std::uint64_t id = 0;
    Routine root;
    std::coroutine_handle<Routine::promise_type> leaf;
    SceneObject* owner = nullptr;
    Component* ownerComponent = nullptr;
    detail::WaitKind wait = detail::WaitKind::None;
    double until = 0;
    std::int64_t frame = 0;        // frame in which the wait was registered
    std::uint64_t eofTicket = 0;   // end-of-frame pass in which it was registered
    std::function<bool()> predicate;
    bool running = false;
    bool stopped = false;
    bool done = false;
};

class RoutineScheduler {
public:
    explicit RoutineScheduler(const GameTime& time) : m_Time(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine up to its first wait. Returns none when it already finished.
    RoutineHandle Start(Routine routine, SceneObject* owner, Component* ownerComponent);
    void Stop(RoutineHandle handle);
    bool IsRunning(RoutineHandle handle) const;
    void StopOwnedBy(const SceneObject* owner);
    void StopOwnedBy(const Component* owner);
    void StopAll();
    std::size_t Count() const;

    void ResumeFrameWaits();  // step 5
    void ResumeEndOfFrame();  // step 6

    // Called by the awaitables.
    void SetWait(RoutineState& state, std::coroutine_handle<Routine::promise_type> leaf,
                 detail::WaitKind kind, double amount, std::function<bool()> predicate);

    // Where a routine's uncaught exception is reported (default: stderr).
    static void SetErrorReporter(std::function<void(const std::string&)> reporter);

private:
    void Resume(RoutineState& s);
    void Finish(RoutineState& s);
    void Sweep();
    const GameTime& m_Time;
    std::vector<std::unique_ptr<RoutineState>> m_States;
    std::uint64_t m_NextId = 1;
    std::uint64_t m_EofTicket = 1;
    int m_Depth = 0;
};

} // namespace Tovaro::Engine
