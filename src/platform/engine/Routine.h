#pragma once
// Timed routines as C++20 coroutines:
//
//   Routine MakeBurger() { burgerMaking = true; co_await WaitFrames(5); AddPlate(); }
//   m_Cor = StartRoutine(MakeBurger());
//
// A routine runs at once up to its first wait. It belongs to a scene object (or one of its
// components) and ends - its coroutine frame destroyed - when the owner is deactivated or
// destroyed, or when StopRoutine is called. Waits resume in step 5 of the frame
// (WaitForEndOfFrame in step 6). Every wait lasts at least until the next frame, except
// WaitForEndOfFrame (the end of the current frame) and WaitFrames(0) (no wait).
// A routine may co_await another Routine; it runs as part of the caller.
// Write routines as member functions (or free functions taking what they need): a lambda's
// captures live in the lambda object, which is gone once StartRoutine(lambda()) returns.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace Tovaro::Engine {

class RoutineScheduler;
struct RoutineState;

class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<promise_type> continuation;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : m_Handle(h) {}
    Routine(Routine&& o) noexcept : m_Handle(std::exchange(o.m_Handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) { Reset(); m_Handle = std::exchange(o.m_Handle, {}); }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(m_Handle); }
    Handle Release() { return std::exchange(m_Handle, {}); }
    Handle handle() const { return m_Handle; }

    // Awaiting a routine runs it inside the caller; its exception (if any) propagates.
    bool await_ready() const noexcept { return !m_Handle || m_Handle.done(); }
    std::coroutine_handle<> await_suspend(Handle parent);
    void await_resume();

private:
    void Reset() { if (m_Handle) { m_Handle.destroy(); m_Handle = {}; } }
    Handle m_Handle;
};

// Identifies a started routine. Default-constructed = none. Becomes stale (IsRunning false)
// once the routine ends.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

namespace detail {
enum class WaitKind : std::uint8_t { None, Seconds, RealSeconds, Frames, EndOfFrame, Until };
// Registers the wait of the routine whose innermost frame is `h`.
void SetWait(std::coroutine_handle<Routine::promise_type> h, WaitKind kind, double amount,
             std::function<bool()> predicate = {});
} // namespace detail

struct WaitForSeconds {
    double seconds;
    explicit WaitForSeconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) { detail::SetWait(h, detail::WaitKind::Seconds, seconds); }
    void await_resume() const noexcept {}
};

// Real seconds, unaffected by the time scale (for screens shown while paused).
struct WaitForSecondsRealtime {
    double seconds;
    explicit WaitForSecondsRealtime(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) { detail::SetWait(h, detail::WaitKind::RealSeconds, seconds); }
    void await_resume() const noexcept {}
};

struct WaitFrames {
    int frames;
    explicit WaitFrames(int n) : frames(n) {}
    bool await_ready() const noexcept { return frames <= 0; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) { detail::SetWait(h, detail::WaitKind::Frames, frames); }
    void await_resume() const noexcept {}
};

inline WaitFrames NextFrame() { return WaitFrames(1); }

struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) { detail::SetWait(h, detail::WaitKind::EndOfFrame, 0); }
    void await_resume() const noexcept {}
};

// Checked once per frame (step 5), starting with the next frame.
struct WaitUntil {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) { detail::SetWait(h, detail::WaitKind::Until, 0, predicate); }
    void await_resume() const noexcept {}
};

struct WaitWhile : WaitUntil {
    explicit WaitWhile(std::function<bool()> p) : WaitUntil([q = std::move(p)] { return !q(); }) {}
};

} // namespace Tovaro::Engine
