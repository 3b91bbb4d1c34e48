/*
 * Drives the game loop by hand and checks what one frame does: the number of fixed steps, the
 * order of the stages, the advance of time, and the delivery of input. A stepped frame lasts 1/30
 * s and fixed updates run every 1/60 s of scaled time. Input is pushed into a scripted source
 * beforehand and taken up when a frame runs. The order test collects its trace through a global
 * pointer shared by the component callbacks.
 */
#include <gtest/gtest.h>

#include "platform/engine/GameLoop.h"
#include "platform/engine/Scene.h"

using namespace Tovaro::Engine;

namespace {

// Null except while the order test runs; the callbacks check it before they write.
std::vector<std::string>* g_Order = nullptr;

struct Stepper : Component {
    int fixed = 0;
    void FixedUpdate() override { ++fixed; if (g_Order) g_Order->push_back("fixed"); }
    void Update() override { if (g_Order) g_Order->push_back("update"); }
    void Animate(float, float) override { if (g_Order) g_Order->push_back("animate"); }
};

TEST(GameLoopTest, FixedStepsFollowScaledTime) {
    struct Case { float scale; int frames; int expectedSteps; };
    // Frames x scale x 2 gives the steps. At scale 0.25 a frame is worth half a step, so the
    // remainder must carry over from frame to frame: four frames make 2 steps.
    const Case cases[] = {{1, 1, 2}, {1, 30, 60}, {0, 30, 0}, {2, 1, 4}, {0.5f, 2, 2}, {0.25f, 4, 2}};
    for (const auto& c : cases) {
        Scene scene;
        GameLoop loop(scene);
        auto* s = scene.CreateObject("S")->AddComponent<Stepper>();
        scene.time().SetTimeScale(c.scale);
        loop.StepFrames(c.frames);
        EXPECT_EQ(s->fixed, c.expectedSteps) << "scale " << c.scale << ", frames " << c.frames;
    }
}

TEST(GameLoopTest, StepsRunInTheDocumentedOrder) {
    std::vector<std::string> order;
    g_Order = &order;
    Scene scene;
    GameLoop loop(scene);
    // Registered before the Events system but expected after it: the stage decides the order, not
    // the order of registration.
    loop.AddSystem(FrameStage::Update, "entities", [&](float, float) { order.push_back("system4"); });
    loop.AddSystem(FrameStage::Events, "events", [&](float, float) { order.push_back("system3"); });
    SceneObject* o = scene.CreateObject("S");
    o->AddComponent<Stepper>();
    // The closure needs a name that outlives the frame. A coroutine lambda reads its captures
    // through the closure object, so a temporary one would be gone when the routine resumes.
    auto r = [&]() -> Routine {
        for (;;) {
            co_await NextFrame();
            order.push_back("routine");
            co_await WaitForEndOfFrame();
            order.push_back("endOfFrame");
        }
    };
    o->StartRoutine(r());
    loop.StepFrames(1);
    // The vector is local, so the global must not keep pointing at it after the test.
    g_Order = nullptr;
    EXPECT_EQ(order, (std::vector<std::string>{"fixed", "fixed", "system3", "system4", "update", "routine", "endOfFrame",
                                               "animate"}));
}

TEST(GameLoopTest, TimeAdvancesByFrameAndScale) {
    Scene scene;
    GameLoop loop(scene);
    loop.StepFrames(30);
    EXPECT_NEAR(scene.time().TimeSinceStart(), 1.0, 1e-9);
    EXPECT_EQ(scene.time().FrameCount(), 30);
    scene.time().SetTimeScale(0);
    // At scale 0 game time stands still, while unscaled time goes on to 2 s.
    loop.StepFrames(30);
    EXPECT_NEAR(scene.time().TimeSinceStart(), 1.0, 1e-9);
    EXPECT_NEAR(scene.time().UnscaledTimeSinceStart(), 2.0, 1e-9);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f / 30);
    // A long stall counts as at most a third of a second.
    scene.time().SetTimeScale(1);
    loop.Frame(5.0);
    EXPECT_NEAR(scene.time().DeltaTime(), GameLoop::kMaxDeltaTime, 1e-6);
    // The capped third of a second still yields 1/3 x 60 = 20 fixed steps in a single frame.
    EXPECT_EQ(loop.FixedStepsLastFrame(), 20);
}

TEST(GameLoopTest, InputSourceFeedsTheFrame) {
    Scene scene;
    GameLoop loop(scene);
    ScriptedInputSource input;
    loop.SetInputSource(&input);
    std::vector<bool> focus;
    loop.AddFocusListener([&](bool f) { focus.push_back(f); });
    // A tap is spread over two frames: the button goes down in the first and up in the second.
    input.Tap({100, 200});
    input.Push({InputEventType::FocusLost});
    loop.StepFrames(1);
    EXPECT_TRUE(scene.input().GetMouseButtonDown(0));
    EXPECT_TRUE(scene.input().PointerWentDown());
    EXPECT_EQ(scene.input().MousePosition(), (Vector2{100, 200}));
    loop.StepFrames(1);
    EXPECT_FALSE(scene.input().GetMouseButtonDown(0));
    EXPECT_TRUE(scene.input().GetMouseButtonUp(0));
    input.Push({InputEventType::TouchDown, {5, 6}, 0, 1});
    input.Push({InputEventType::Resize, {540, 960}});
    input.Push({InputEventType::Quit});
    loop.StepFrames(1);
    ASSERT_EQ(scene.input().TouchCount(), 1);
    EXPECT_EQ(scene.input().GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(scene.screenSize(), (Vector2{540, 960}));
    EXPECT_EQ(focus, std::vector<bool>{false});
    EXPECT_TRUE(loop.QuitRequested());
    loop.StepFrames(5);
    // The frame that receives Quit still counts, as the third; the five requested after it do not
    // run.
    EXPECT_EQ(scene.time().FrameCount(), 3) << "no frames after quit";
}

// Down and up arrive together, but the lift is reported one frame later. Game code thus sees the
// press in frame 1, the release in frame 2, and no touch in frame 3.
TEST(GameLoopTest, TouchLiftedInTheFrameItBeganIsStillATap) {
    Scene scene;
    GameLoop loop(scene);
    ScriptedInputSource input;
    loop.SetInputSource(&input);
    input.Push({InputEventType::TouchDown, {10, 20}, 0, 3});
    input.Push({InputEventType::TouchUp, {10, 20}, 0, 3});
    loop.StepFrames(1);
    EXPECT_TRUE(scene.input().PointerWentDown());
    EXPECT_EQ(scene.input().PointerPosition(), (Vector2{10, 20}));
    loop.StepFrames(1);
    EXPECT_TRUE(scene.input().PointerWentUp());
    loop.StepFrames(1);
    EXPECT_EQ(scene.input().TouchCount(), 0);
}

} // namespace
