/*
 * Checks that a press on the screen reaches the collider nearest the camera and no other. Taps go
 * from a scripted input source through the game loop, which finds the box under the pointer and
 * calls OnMouseDown on that object's components.
 */
#include <gtest/gtest.h>

#include "platform/engine/Camera.h"
#include "platform/engine/Collider.h"
#include "platform/engine/GameLoop.h"
#include "platform/engine/Scene.h"

using namespace Tovaro::Engine;

namespace {

struct ClickCounter : Component {
    int clicks = 0;
    void OnMouseDown() override { ++clicks; }
};

TEST(ColliderTest, PressOnTheNearestBoxCallsOnMouseDown) {
    Scene scene;
    GameLoop loop(scene);
    ScriptedInputSource input;
    loop.SetInputSource(&input);
    SceneObject* cam = scene.CreateObject("Main Camera");
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<Camera>();

    // Builds a 1 x 1 box centred on pos, with a counter on the same object to receive the click.
    auto make = [&](const char* name, Vector3 pos) {
        SceneObject* o = scene.CreateObject(name);
        o->transform().SetPosition(pos);
        auto* box = o->AddComponent<BoxCollider2D>();
        box->size = {1, 1};
        return o->AddComponent<ClickCounter>();
    };
    ClickCounter* back = make("Back", {0, 0, 1});
    // At z = -1 this box is 9 units from the camera against 11 for the other, so it wins where
    // they overlap. It spans x from -0.2 to 0.8.
    ClickCounter* front = make("Flag", {0.3f, 0, -1});
    // World (0.4, 0) is inside both; (-0.4, 0) only in the back one. Screen = world x 100 + centre.
    input.Tap({540 + 40, 960});
    loop.StepFrames(2);
    EXPECT_EQ(front->clicks, 1);
    EXPECT_EQ(back->clicks, 0);
    input.Tap({540 - 40, 960});
    loop.StepFrames(2);
    EXPECT_EQ(back->clicks, 1);
    // An inactive object no longer blocks the pointer, so the same tap now falls through to the
    // box behind.
    front->gameObject()->SetActive(false);
    input.Tap({540 + 40, 960});
    loop.StepFrames(2);
    EXPECT_EQ(back->clicks, 2);
    // World x = 3 lies outside both boxes, so neither counter may move.
    input.Tap({540 + 300, 960});
    loop.StepFrames(2);
    EXPECT_EQ(back->clicks, 2);
}

} // namespace
