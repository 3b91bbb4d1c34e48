/*
 * Checks small scene behaviours: fitting the camera, placing entities, a coin particle flight, a
 * toggle's two panels and a press that becomes an achievement event. Tests that need only objects
 * and components build a bare Engine::Scene, while those that need entities, events or the error
 * log go through PeopleWorld. Entities and events arrive some frames after they are asked for, so
 * such tests step frames before they look at the result.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/Camera.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Widgets.h"
#include "shell/events/ProgressionEvents.h"
#include "simulation/ClickDetector.h"
#include "simulation/ParMove.h"
#include "simulation/PeopleWorld.h"
#include "simulation/SwitchPanels.h"
#include "simulation/TovaroCamera.h"

namespace Tovaro {
namespace {

using Testing::PeopleWorld;

struct FitCase {
    float width, height, expected;
};

class CameraFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(CameraFit, NarrowScreensKeepTheDesignWidth) {
    const FitCase c = GetParam();
    Engine::Scene scene;
    // The screen size is set before TovaroCamera is added, because no frame is stepped before the
    // check: the fit has to happen as the component is added.
    scene.SetScreenSize({c.width, c.height});
    auto* object = scene.CreateObject("Main Camera");
    auto* camera = object->AddComponent<Engine::Camera>();
    object->AddComponent<TovaroCamera>();
    EXPECT_NEAR(camera->orthographicSize, c.expected, 1e-4f);
    // The visible width never drops below the design's 10.8 units.
    if (c.height > 0) EXPECT_GE(2 * camera->orthographicSize * c.width / c.height, 10.8f - 1e-3f);
}

// A screen taller than 16:9 scales 9.6 by its extra height: 2340/1080 over 1920/1080 is 1.21875,
// giving 11.7, and 2 * 11.7 * 1080 / 2340 is the design width of 10.8. At 1440x1920 the size stays
// 9.6 and the view is simply wider, 14.4 units. The 0x0 window must give the plain 9.6 and not
// divide by its height.
INSTANTIATE_TEST_SUITE_P(Windows, CameraFit,
                         ::testing::Values(FitCase{1080, 2340, 9.6f * 1.21875f}, FitCase{1440, 1920, 9.6f},
                                           FitCase{1080, 1920, 9.6f}, FitCase{540, 960, 9.6f},
                                           FitCase{720, 1600, 12.0f}, FitCase{0, 0, 9.6f}));

struct PlaceCase {
    bool native;
    Engine::Vector3 expected;
};

class EntityPlacement : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(EntityPlacement, ShowPlacesRotatesAndResetsScale) {
    PeopleWorld w;
    auto data = std::make_shared<EntityData>(-5, 1);
    data->SetPosition({1, 2, 0});
    data->SetRotation(Engine::Quaternion::Euler(0, 0, 90));
    // Set to 3 so that the final check for a scale of one proves this value is not applied.
    data->SetScale({3, 3, 3});
    // With the flag set, the entity keeps its authored position and ignores (1, 2, 0); the
    // rotation applies in both cases.
    data->UseNativePosition = GetParam().native;
    // The order bubble is authored at (0, 2.1) with scale 0.
    w.host->Entity().ShowEntity<Entity>(-5, "Assets/Game/Entities/Effect/Burger_Demand.tresol", "Customer", 0,
                                        Framework::UserData(data));
    ASSERT_TRUE(w.FramesUntil([&] { return w.host->Entity().GetEntityLogic<Entity>(-5) != nullptr; }));
    auto* e = w.host->Entity().GetEntityLogic<Entity>(-5);
    auto& t = e->transform();
    EXPECT_EQ(e->gameObject()->name(), "[Entity -5]");
    EXPECT_NEAR(t.localPosition().x, GetParam().expected.x, 1e-5f);
    EXPECT_NEAR(t.localPosition().y, GetParam().expected.y, 1e-5f);
    EXPECT_NEAR(t.localEulerAngles().z, 90, 1e-3f);
    EXPECT_EQ(t.localScale(), Engine::Vector3::one());
    EXPECT_EQ(e->Data(), data);
}

INSTANTIATE_TEST_SUITE_P(Position, EntityPlacement,
                         ::testing::Values(PlaceCase{false, {1, 2, 0}}, PlaceCase{true, {0, 2.1f, 0}}));

TEST(EntityPlacement, ShowWithoutEntityDataIsReportedAndLeavesTheObjectUnplaced) {
    PeopleWorld w;
    // The user data holds an int where the entity expects its EntityData pointer, so Data() stays
    // null and the authored height of 2.1 remains.
    w.host->Entity().ShowEntity<Entity>(-6, "Assets/Game/Entities/Effect/Burger_Demand.tresol", "Customer", 0,
                                        Framework::UserData(42));
    ASSERT_TRUE(w.FramesUntil([&] { return w.host->Entity().GetEntityLogic<Entity>(-6) != nullptr; }));
    auto* e = w.host->Entity().GetEntityLogic<Entity>(-6);
    EXPECT_EQ(e->Data(), nullptr);
    EXPECT_NEAR(e->transform().localPosition().y, 2.1f, 1e-5f);
    // back() on an empty vector is undefined, so the test stops here when nothing was logged.
    ASSERT_FALSE(w.errors.empty());
    EXPECT_EQ(w.errors.back(), "Entity data is invalid.");
}

TEST(ParMoveFlight, ReleasesOneParticleEveryOtherFrameAndStopsAtTheTarget) {
    Engine::Scene scene;
    Engine::GameLoop loop{scene};
    auto* fx = scene.CreateObject("Coins");
    auto* par = fx->AddComponent<Engine::ParticleSystem>();
    par->looping = false;
    par->playOnAwake = false;
    // With no steady rate and no looping, the burst of ten is the only source of particles. Their
    // 5 s life is 150 frames, longer than the whole flight, so none expires on the way.
    par->rateOverTime = 0;
    par->bursts = {{0, 10}};
    par->maxParticles = 10;
    par->startLifetime = 5;
    par->startSpeed = 0.5f;
    auto* move = fx->AddComponent<ParMove>();
    auto* target = scene.CreateObject("Counter");
    target->transform().SetPosition({3, 8, 0});
    move->Play(target->transform());
    ASSERT_EQ(move->arrPar.size(), 10u);

    int framesToFirstRelease = 0;
    // The limit of 40 frames makes a release that does not come fail the test instead of hanging
    // it.
    while (move->movingCnt == 0 && framesToFirstRelease < 40) {
        loop.StepFrames(1);
        ++framesToFirstRelease;
    }
    EXPECT_EQ(move->cnt, ParMove::SpreadFrames);
    const int released = move->movingCnt;
    // One release every other frame means two frames add exactly one, whichever of the two it
    // falls on.
    loop.StepFrames(2);
    EXPECT_EQ(move->movingCnt, released + 1);
    // Ten released by frame 16 + 20, each needing at most one second (30 frames).
    loop.StepFrames(20 + 30);
    EXPECT_FALSE(par->isPlaying());
    // movingCnt counts the particles released, not those still flying, so it stays at ten after
    // the system has stopped.
    EXPECT_EQ(move->movingCnt, 10);
}

TEST(SwitchPanelsToggle, ShowsMenuWhileOnAndPanelWhileOff) {
    Engine::Scene scene;
    auto* root = scene.CreateObject("Switch");
    auto* menu = scene.CreateObject("Menu", root);
    auto* panel = scene.CreateObject("Panel", root);
    auto* toggle = root->AddComponent<Engine::Toggle>();
    root->AddComponent<SwitchPanels>();
    // Switching off first makes the next call a real change, whatever state the toggle started in.
    toggle->SetIsOn(false);
    toggle->SetIsOn(true);
    EXPECT_TRUE(menu->activeSelf());
    EXPECT_FALSE(panel->activeSelf());
    toggle->SetIsOn(false);
    EXPECT_FALSE(menu->activeSelf());
    EXPECT_TRUE(panel->activeSelf());
}

TEST(ClickDetectorPress, ReportsTheClickableFlagToTheAchievements) {
    PeopleWorld w;
    std::vector<std::pair<AchievementEventType, void*>> seen;
    w.host->Event().Subscribe(AchievementSystemEvent::EventId(), [&](void* sender, const Framework::GameEventArgs& e) {
        seen.emplace_back(static_cast<const AchievementSystemEvent&>(e).Type, sender);
    });
    auto* flag = w.scene.CreateObject("Flag");
    auto* detector = flag->AddComponent<ClickDetector>();
    detector->OnMouseDown();
    w.Frames(1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].first, AchievementEventType::ClickFlag);
    // The sender must be the detector component itself, not its game object.
    EXPECT_EQ(seen[0].second, static_cast<void*>(detector));
}

} // namespace
} // namespace Tovaro
