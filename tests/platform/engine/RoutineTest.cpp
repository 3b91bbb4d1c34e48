/*
 * Drives coroutine routines through a real Scene and GameLoop and checks when they run, wait and
 * end. StartRoutine takes a coroutine and runs it to its first wait; after that StepFrames resumes
 * it, until it returns, throws, is stopped or loses its active owner. The Alive local writes to
 * the fixture's counter, so a test can tell that a coroutine frame was really freed and not merely
 * left unresumed. Tests that expect diagnostics put a sink in place for a short stretch and take
 * it out before checking what it caught.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "platform/engine/Diagnostics.h"
#include "platform/engine/GameLoop.h"
#include "platform/engine/Scene.h"

using namespace Tovaro::Engine;

namespace {

// Counts live coroutine frames through a local whose destructor runs when the frame goes.
struct Alive {
    int* count;
    explicit Alive(int* c) : count(c) { ++*count; }
    ~Alive() { --*count; }
};

class RoutineTest : public ::testing::Test {
protected:
    Scene scene;
    GameLoop loop{scene};
    int alive = 0;
    std::vector<std::string> steps;

    // Has no exit of its own, so it ends when its frame is destroyed, and that is what lowers
    // alive. The increment stands before the wait, so after k resumed frames *n is 1 + k. The
    // frame keeps the pointer n, which must stay valid while the routine runs.
    Routine Counter(int* n) {
        Alive a(&alive);
        for (;;) {
            ++*n;
            co_await NextFrame();
        }
    }
};

TEST_F(RoutineTest, RunsAtOnceThenResumesEachFrame) {
    SceneObject* o = scene.CreateObject("A");
    int n = 0;
    RoutineHandle h = o->StartRoutine(Counter(&n));
    EXPECT_EQ(n, 1) << "runs up to its first wait when started";
    loop.StepFrames(3);
    // One run at the start plus three resumed frames gives 4.
    EXPECT_EQ(n, 4);
    EXPECT_TRUE(scene.routines().IsRunning(h));
    o->StopRoutine(h);
    EXPECT_FALSE(h);
    // The frame is freed within StopRoutine; no further frame has to be stepped first.
    EXPECT_EQ(alive, 0);
    loop.StepFrames(1);
    EXPECT_EQ(n, 4);
}

TEST_F(RoutineTest, EndsWithOwnerDeactivationOrDestruction) {
    SceneObject* parent = scene.CreateObject("P");
    SceneObject* child = scene.CreateObject("C", parent);
    int a = 0, b = 0;
    // One routine belongs to an object and the other to a component, so the single deactivation
    // below has to end both kinds.
    child->StartRoutine(Counter(&a));
    auto* comp = parent->AddComponent<Component>();
    comp->StartRoutine(Counter(&b));
    EXPECT_EQ(alive, 2);
    parent->SetActive(false); // the child goes inactive in the hierarchy too
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(scene.routines().Count(), 0u);
    parent->SetActive(true);
    loop.StepFrames(2);
    // Both counters stay at the 1 they got from starting, although two frames ran after
    // reactivation.
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1) << "reactivation does not revive ended routines";

    child->StartRoutine(Counter(&a));
    EXPECT_EQ(alive, 1);
    child->Destroy();
    EXPECT_EQ(alive, 0) << "destruction ends routines at once";

    auto* c2 = parent->AddComponent<Component>();
    c2->StartRoutine(Counter(&b));
    // Destroying just the component ends its routine too, while its object stays in the scene.
    Destroy(c2);
    EXPECT_EQ(alive, 0);
}

TEST_F(RoutineTest, CannotStartOnInactiveObject) {
    std::vector<std::string> warnings;
    Diagnostics::SetSink([&](DiagnosticLevel, std::string_view t) { warnings.emplace_back(t); });
    SceneObject* o = scene.CreateObject("Hidden");
    o->SetActive(false);
    int n = 0;
    // Counter is called here, but its body does not run: n stays 0 and no Alive is built. The
    // refused start gives an empty handle and one warning naming the object.
    RoutineHandle h = o->StartRoutine(Counter(&n));
    // The sink writes to a local vector, so it is removed before ASSERT_EQ can leave the test
    // early.
    Diagnostics::SetSink(nullptr);
    EXPECT_FALSE(h);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(alive, 0);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Hidden"), std::string::npos);
}

TEST_F(RoutineTest, WaitForSecondsUsesScaledTimeAndStopsWhilePaused) {
    SceneObject* o = scene.CreateObject("A");
    bool done = false;
    // The captures live in the lambda object and not in the coroutine frame, so the lambda needs a
    // name that outlasts its routine; calling a temporary would leave the frame with dangling
    // references.
    auto r = [&]() -> Routine { co_await WaitForSeconds(1.0); done = true; };
    o->StartRoutine(r());
    loop.StepFrames(29);
    EXPECT_FALSE(done);
    loop.StepFrames(1); // 30 frames of 1/30 s
    EXPECT_TRUE(done);

    done = false;
    o->StartRoutine(r());
    scene.time().SetTimeScale(0);
    loop.StepFrames(100);
    EXPECT_FALSE(done) << "paused game time does not advance";
    scene.time().SetTimeScale(2);
    // At scale 2 a frame adds 2/30 s: 14 frames give about 0.93 s, and the 15th reaches 1 s. The
    // 100 paused frames added nothing.
    loop.StepFrames(14);
    EXPECT_FALSE(done);
    loop.StepFrames(1);
    EXPECT_TRUE(done);
}

TEST_F(RoutineTest, WaitFramesAndEndOfFrameOrder) {
    SceneObject* o = scene.CreateObject("A");
    std::vector<std::int64_t> frames;
    auto r = [&]() -> Routine {
        co_await WaitFrames(5);
        frames.push_back(scene.time().FrameCount());
        co_await WaitFrames(0);
        frames.push_back(scene.time().FrameCount());
        co_await WaitForEndOfFrame();
        frames.push_back(scene.time().FrameCount());
        co_await WaitForEndOfFrame();
        frames.push_back(scene.time().FrameCount());
    };
    loop.StepFrames(1);
    o->StartRoutine(r()); // started between frames 1 and 2
    loop.StepFrames(7);
    // Five frames after frame 1 is frame 6. WaitFrames(0) goes on within that frame, and the first
    // end-of-frame wait still finishes in it. The second is asked for at the end of frame 6, so it
    // finishes in frame 7.
    EXPECT_EQ(frames, (std::vector<std::int64_t>{6, 6, 6, 7}));
}

TEST_F(RoutineTest, WaitUntilAndNestedRoutines) {
    SceneObject* o = scene.CreateObject("A");
    bool ready = false;
    std::vector<std::string> order;
    auto inner = [&]() -> Routine {
        Alive a(&alive);
        order.push_back("inner-start");
        co_await NextFrame();
        order.push_back("inner-end");
    };
    auto outer = [&]() -> Routine {
        co_await WaitUntil([&] { return ready; });
        order.push_back("ready");
        co_await inner();
        order.push_back("after-inner");
        co_await inner();
    };
    o->StartRoutine(outer());
    loop.StepFrames(3);
    EXPECT_TRUE(order.empty());
    ready = true;
    loop.StepFrames(2);
    // The first frame gives "ready" and "inner-start". The second ends the inner routine, returns
    // to the outer one and starts the next inner one, without a frame lost between them.
    EXPECT_EQ(order, (std::vector<std::string>{"ready", "inner-start", "inner-end", "after-inner", "inner-start"}));
    // The first inner frame has gone and the second is waiting; outer holds no Alive and is not
    // counted.
    EXPECT_EQ(alive, 1);
    o->SetActive(false); // stops the outer routine while it waits inside the inner one
    EXPECT_EQ(alive, 0);
}

TEST_F(RoutineTest, RoutineStoppingItselfAndThrowing) {
    SceneObject* o = scene.CreateObject("A");
    RoutineHandle self;
    int after = 0;
    auto stopper = [&]() -> Routine {
        Alive a(&alive);
        // This wait lets StartRoutine return and fill in self before the stop below uses it.
        co_await NextFrame();
        o->StopRoutine(self);
        ++after; // runs to the next suspension, then the frame goes
        co_await NextFrame();
        ++after;
    };
    self = o->StartRoutine(stopper());
    loop.StepFrames(3);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(alive, 0);

    std::vector<std::string> errors;
    Diagnostics::SetSink([&](DiagnosticLevel, std::string_view t) { errors.emplace_back(t); });
    auto thrower = [&]() -> Routine {
        Alive a(&alive);
        co_await NextFrame();
        throw std::runtime_error("boom");
    };
    o->StartRoutine(thrower());
    // The exception leaves the coroutine on the first frame and does not escape StepFrames. The
    // second frame shows that it is reported once and the routine is not resumed.
    loop.StepFrames(2);
    Diagnostics::SetSink(nullptr);
    EXPECT_EQ(alive, 0);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("boom"), std::string::npos);
}

} // namespace
