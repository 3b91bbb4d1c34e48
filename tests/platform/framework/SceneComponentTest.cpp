/*
 * Drives a host through loading two scenes side by side, unloading one and provoking two failures.
 * Requests are answered over frames, so f.Frames runs between a request and the check of its
 * outcome. Success events are kept only when they carry the address of owner, while failure texts
 * collect in a list that is read at the end.
 */
#include "platform/framework/SceneComponent.h"

#include <gtest/gtest.h>

#include "FrameworkTestSupport.h"
#include "platform/framework/FrameworkEvents.h"

namespace Tovaro::Framework {
namespace {

TEST(SceneComponent, LoadsScenesSideBySideAndUnloadsTheirRoots) {
    Testing::HostFixture f;
    f.files->Add("Assets/Game/Scenes/Splash.vanta", R"({"name":"Splash","children":[{"name":"Logo"}]})");
    f.files->Add("Assets/Game/Scenes/Main.vanta", R"({"name":"Main","children":[{"name":"Camera"},{"name":"Backdrop"}]})");
    SceneComponent& scenes = f.host->Scene();
    std::vector<std::string> loaded;
    int owner = 0;
    f.host->Event().Subscribe(LoadSceneSuccessEventArgs::EventId(), [&](void*, const GameEventArgs& e) {
        auto& s = static_cast<const LoadSceneSuccessEventArgs&>(e);
        if (s.UserData.Is(&owner)) loaded.push_back(s.SceneAssetName);
    });
    auto failures = f.Failures<LoadSceneFailureEventArgs>();

    scenes.LoadScene("Assets/Game/Scenes/Splash.vanta", 0, &owner);
    EXPECT_TRUE(scenes.SceneIsLoading("Assets/Game/Scenes/Splash.vanta"));
    f.Frames(2);
    scenes.LoadScene("Assets/Game/Scenes/Main.vanta", 0, &owner);
    // The first request for Main is still in flight, so this one fails with "being loaded" and
    // leaves the first to finish; loaded therefore lists Main once.
    scenes.LoadScene("Assets/Game/Scenes/Main.vanta", 0, &owner); // already loading
    f.Frames(2);
    EXPECT_EQ(loaded, (std::vector<std::string>{"Assets/Game/Scenes/Splash.vanta", "Assets/Game/Scenes/Main.vanta"}));
    EXPECT_EQ(scenes.GetLoadedSceneAssetNames(), loaded);
    EXPECT_NE(f.scene.Find("Logo"), nullptr);
    EXPECT_NE(f.scene.Find("Backdrop"), nullptr);

    scenes.UnloadScene("Assets/Game/Scenes/Splash.vanta");
    f.Frames();
    EXPECT_FALSE(scenes.SceneIsLoaded("Assets/Game/Scenes/Splash.vanta"));
    // Logo was a child of Splash's root and goes with it, while Main's children stay.
    EXPECT_EQ(f.scene.Find("Logo"), nullptr);
    EXPECT_NE(f.scene.Find("Camera"), nullptr);

    scenes.LoadScene("Assets/Game/Scenes/Nowhere.vanta", 0, &owner);
    f.Frames(2);
    // The repeated Main request failed frames earlier, so its message precedes the missing
    // asset's.
    ASSERT_EQ(failures->size(), 2u);
    EXPECT_NE((*failures)[0].find("being loaded"), std::string::npos);
    EXPECT_NE((*failures)[1].find("Assets/Game/Scenes/Nowhere.vanta"), std::string::npos);
}

} // namespace
} // namespace Tovaro::Framework
