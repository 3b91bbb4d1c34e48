/*
 * Runs the game loop with no window or device and checks that it is repeatable, keeps its own
 * time, takes scripted input and stops on request. Each test builds a small world, hands its loop
 * to a headless backend and steps frames. Systems added to the loop's update stage move the
 * sprite, watch the input or ask to quit, and the tests then read the results from the scene, the
 * renderer and the backend's clock.
 */
#include "platform/backend/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

#include "platform/engine/Camera.h"
#include "platform/engine/GameLoop.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteRenderer.h"

namespace Tovaro::Backend {
namespace {
using namespace Tovaro::Engine;

// A camera and a sprite that wanders by random steps every frame.
struct World {
    // Must stay ahead of the loop, which is constructed from it.
    Scene scene;
    GameLoop loop{scene};
    SceneObject* wanderer = nullptr;

    explicit World(std::uint64_t seed) {
        scene.MakeCurrent();
        // The seed is the only thing that varies between worlds, so it alone decides the sprite's
        // path.
        scene.random().Seed(seed);
        SceneObject* cam = scene.CreateObject("Main Camera");
        cam->transform().SetPosition({0, 0, -10});
        cam->AddComponent<Camera>();
        wanderer = scene.CreateObject("Wanderer");
        auto sprite = std::make_shared<Sprite>();
        sprite->name = "coin";
        sprite->atlas = "UI";
        sprite->file = "Assets/Game/SpriteAtlas/UI/coin.svg";
        sprite->width = 72;
        sprite->height = 72;
        wanderer->AddComponent<SpriteRenderer>()->SetSprite(sprite);
        // Each axis moves by at most one unit per second, scaled by the frame time. The lambda
        // captures this world, so the world must not be copied or moved once built.
        loop.AddSystem(FrameStage::Update, "wander", [this](float dt, float) {
            Vector3 p = wanderer->transform().position();
            p.x += scene.random().Range(-1.0f, 1.0f) * dt;
            p.y += scene.random().Range(-1.0f, 1.0f) * dt;
            wanderer->transform().SetPosition(p);
        });
    }
};

std::vector<std::uint64_t> PlayFrames(std::uint64_t seed, int frames) {
    World w(seed);
    HeadlessBackend backend(w.loop);
    // Has to be switched on before stepping, since fingerprints are taken as frames are drawn.
    backend.Renderer().SetRecordFingerprints(true);
    backend.StepFrames(frames);
    return backend.Renderer().FrameFingerprints();
}

TEST(HeadlessBackend, SameSeedPlaysTheSameFrames) {
    const auto a = PlayFrames(7, 90), b = PlayFrames(7, 90), c = PlayFrames(8, 90);
    ASSERT_EQ(a.size(), 90u);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_NE(a.front(), a.back()); // the sprite did move
}

TEST(HeadlessBackend, VirtualClockDrivesGameTime) {
    World w(1);
    HeadlessBackend backend(w.loop);
    // Two seconds at 30 frames a second make 60 frames.
    EXPECT_EQ(backend.RunSeconds(2.0), 60);
    EXPECT_EQ(backend.Clock().Frames(), 60);
    EXPECT_FLOAT_EQ(w.scene.time().DeltaTime(), 1.0f / 30.0f);
    EXPECT_NEAR(w.scene.time().TimeSinceStart(), 2.0, 1e-9);
    EXPECT_EQ(w.scene.time().FrameCount(), 60);

    // Paused: frames still run, game time stands still.
    w.scene.time().SetTimeScale(0);
    // Thirty frames add one second to unscaled time, from 2.0 to 3.0, while scaled time stays at
    // 2.0.
    backend.StepFrames(30);
    EXPECT_NEAR(w.scene.time().TimeSinceStart(), 2.0, 1e-9);
    EXPECT_NEAR(w.scene.time().UnscaledTimeSinceStart(), 3.0, 1e-9);
}

TEST(HeadlessBackend, ScriptedTapsReachTheEngineInput) {
    World w(1);
    HeadlessBackend backend(w.loop);
    std::vector<std::string> seen;
    w.loop.AddSystem(FrameStage::Update, "watch", [&](float, float) {
        const Input& in = w.scene.input();
        if (in.PointerWentDown()) seen.push_back("down " + std::to_string(int(in.PointerPosition().x)) + "," + std::to_string(int(in.PointerPosition().y)));
        if (in.PointerWentUp()) seen.push_back("up");
    });
    backend.TapScreen({100, 200});
    // Three frames are more than the tap needs, so a repeated press or release would show up as an
    // extra entry.
    backend.StepFrames(3);
    EXPECT_EQ(seen, (std::vector<std::string>{"down 100,200", "up"}));

    // A world point through the camera: 100 screen pixels per unit from the screen centre.
    seen.clear();
    ASSERT_TRUE(backend.TapWorld({1.0f, 2.0f, 0}));
    backend.StepFrames(2);
    // The screen centre is at 540,960, so the point 1,2 lands at 540 + 100 and 960 + 200.
    EXPECT_EQ(seen, (std::vector<std::string>{"down 640,1160", "up"}));
    // The z of 10 is the distance from the camera at -10 to the plane of the sprite at 0.
    const Vector3 back = w.scene.mainCamera()->ScreenToWorldPoint({640, 1160, 10});
    EXPECT_NEAR(back.x, 1.0f, 1e-3f);
    EXPECT_NEAR(back.y, 2.0f, 1e-3f);
}

TEST(HeadlessBackend, StopsWhenTheGameQuits) {
    World w(1);
    HeadlessBackend backend(w.loop);
    int frames = 0;
    w.loop.AddSystem(FrameStage::Update, "quit", [&](float, float) {
        if (++frames == 5) w.loop.RequestQuit();
    });
    // The frame that asks to quit is still finished and counted, so the result is 5 and not 100.
    EXPECT_EQ(backend.StepFrames(100), 5);
    EXPECT_FALSE(backend.RunUntil([] { return false; }, 10));
}

} // namespace
} // namespace Tovaro::Backend
