/*
 * Drives atlas and template loads through the host's resource component and checks that the
 * engine's decoders produce usable assets or readable errors. The tests put JSON into the
 * in-memory file system, request a load, step one frame and then look at what the callbacks stored
 * in local variables. Nothing is recorded before that frame runs, so the checks have to come after
 * it.
 */
#include "platform/framework/EngineAssets.h"

#include <gtest/gtest.h>

#include "FrameworkTestSupport.h"

namespace Tovaro::Framework {
namespace {

TEST(EngineAssets, AtlasesLoadOnceAndBecomeKnownToTheEngine) {
    Testing::HostFixture f;
    f.files->Add("Assets/Game/SpriteAtlas/Test.spriteatlas",
                 R"({"name":"TestAtlas","sprites":{"coin":{"file":"Test/coin.svg","width":64,"height":32,"pivot":[0.5,0.5]}}})");
    f.files->Add("Assets/Game/SpriteAtlas/Broken.spriteatlas", R"({"name":)");
    std::vector<std::string> results;
    LoadAssetCallbacks cb;
    cb.success = [&](const std::string&, const Asset& asset, float, const UserData&) {
        auto atlas = AtlasOf(asset);
        results.push_back(atlas ? atlas->name() : "not an atlas");
    };
    cb.failure = [&](const std::string&, LoadResourceStatus, const std::string& error, const UserData&) {
        results.push_back("error: " + error);
    };
    f.host->Resource().LoadAsset("Assets/Game/SpriteAtlas/Test.spriteatlas", AssetKind::Atlas, 0, cb);
    // Both requests have priority 0, so a single frame finishes both in the order they were made.
    // The checks on results[0] and results[1] depend on that order.
    f.host->Resource().LoadAsset("Assets/Game/SpriteAtlas/Broken.spriteatlas", AssetKind::Atlas, 0, cb);
    f.Frames();
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0], "TestAtlas");
    EXPECT_NE(results[1].find("Broken.spriteatlas"), std::string::npos) << results[1];
    auto sprite = Engine::SpriteAtlasManager::Find("TestAtlas", "coin");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->width, 64);
    EXPECT_TRUE(f.host->Resource().IsCached("Assets/Game/SpriteAtlas/Test.spriteatlas"));
    // The sprite manager is used through static calls, so its atlases are not tied to this
    // fixture. Without this removal TestAtlas could still be found by later tests in the same
    // process.
    Engine::SpriteAtlasManager::Remove("TestAtlas");
}

TEST(EngineAssets, ABadTemplateFailsWithTheEngineMessage) {
    Testing::HostFixture f;
    f.files->Add("Assets/Game/Entities/Bad.tresol", R"({"name":"Bad","components":[{"type":"NoSuchComponent"}]})");
    std::string error;
    LoadAssetCallbacks cb;
    cb.failure = [&](const std::string&, LoadResourceStatus, const std::string& e, const UserData&) { error = e; };
    f.host->Resource().LoadAsset("Assets/Game/Entities/Bad.tresol", AssetKind::Template, 0, cb);
    f.Frames();
    EXPECT_NE(error.find("Assets/Game/Entities/Bad.tresol"), std::string::npos) << error;
    EXPECT_NE(error.find("NoSuchComponent"), std::string::npos) << error;
}

} // namespace
} // namespace Tovaro::Framework
