/*
 * Checks the orthographic camera's conversions between screen pixels, viewport fractions and world
 * units, in both directions. The first test relies on the default screen and camera size, while
 * the second changes both along with the camera's position. Screen y grows upwards, from 0 at the
 * bottom edge.
 */
#include <gtest/gtest.h>

#include "platform/engine/Camera.h"
#include "platform/engine/GameLoop.h"
#include "platform/engine/Scene.h"

using namespace Tovaro::Engine;

namespace {

TEST(CameraTest, DesignScreenMapsToTenPointEightByNineteenPointTwo) {
    Scene scene;
    SceneObject* o = scene.CreateObject("Main Camera");
    o->transform().SetPosition({0, 0, -10});
    auto* cam = o->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), cam);
    struct Case { Vector2 screen; Vector3 world; };
    // Half of 1080 x 1920 at 100 px per unit is 5.4 x 9.6 units, which gives the corners around
    // the camera at the origin. Input z is a distance from the camera, so 0 lands on its own plane
    // at z = -10.
    const Case cases[] = {
        {{0, 0}, {-5.4f, -9.6f, -10}},
        {{1080, 1920}, {5.4f, 9.6f, -10}},
        {{540, 960}, {0, 0, -10}},
        {{640, 960}, {1, 0, -10}}, // 100 px per unit
    };
    for (const auto& c : cases) {
        Vector3 w = cam->ScreenToWorldPoint({c.screen.x, c.screen.y, 0});
        EXPECT_NEAR(w.x, c.world.x, 1e-4);
        EXPECT_NEAR(w.y, c.world.y, 1e-4);
        EXPECT_NEAR(w.z, c.world.z, 1e-4);
        Vector3 back = cam->WorldToScreenPoint(c.world);
        EXPECT_NEAR(back.x, c.screen.x, 1e-2);
        EXPECT_NEAR(back.y, c.screen.y, 1e-2);
    }
    Vector3 vp = cam->WorldToViewportPoint({5.4f, 0, 0});
    EXPECT_NEAR(vp.x, 1, 1e-5);
    EXPECT_NEAR(vp.y, 0.5f, 1e-5);
    EXPECT_NEAR(vp.z, 10, 1e-5) << "distance from the camera";
    // Offsets from the centre scale by the view size: (0.25 - 0.5) x 10.8 = -2.7 and (0.75 - 0.5)
    // x 19.2 = 4.8. Depth 10 from z = -10 gives world z 0.
    Vector3 w = cam->ViewportToWorldPoint({0.25f, 0.75f, 10});
    EXPECT_NEAR(w.x, -2.7f, 1e-4);
    EXPECT_NEAR(w.y, 4.8f, 1e-4);
    EXPECT_NEAR(w.z, 0, 1e-4);
}

TEST(CameraTest, FollowsScreenAspectPositionAndSize) {
    Scene scene;
    SceneObject* o = scene.CreateObject("Main Camera");
    o->transform().SetPosition({1, 2, -10});
    auto* cam = o->AddComponent<Camera>();
    scene.SetScreenSize({1080, 2340});
    // 1.21875 is 2340 / 1920. The half height becomes 11.7, and 11.7 x 1080 / 2340 gives back a
    // half width of 5.4.
    cam->orthographicSize = 9.6f * 1.21875f; // a taller phone keeps the 10.8-unit width
    EXPECT_NEAR(cam->aspect(), 1080.0f / 2340, 1e-6);
    Vector3 right = cam->ScreenToWorldPoint({1080, 1170, 0});
    EXPECT_NEAR(right.x, 1 + 5.4f, 1e-3);
    EXPECT_NEAR(right.y, 2, 1e-3);
}

} // namespace
