/*
 * Checks that an asset helper merges requests made while a load is running, caches what was
 * loaded, and lets a failed load be tried again. The fixture serves JSON text from an in-memory
 * file system, and a request stays pending until Frame() runs BeginFrame() and then Update().
 * Callbacks write into locals of the test, so results are read after a frame has been pumped.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/ItemResourceHelper.h"
#include "platform/engine/Sprite.h"
#include "platform/framework/EngineAssets.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/ResourceComponent.h"

namespace Tovaro {
namespace {

struct HelperFixture : ::testing::Test {
    std::shared_ptr<Framework::MemoryAssetFileSystem> files = std::make_shared<Framework::MemoryAssetFileSystem>();
    Framework::EventComponent events;
    // Members are built in declaration order, so files and events must stay above resource, and
    // resource above helper, which keeps a pointer to it.
    Framework::ResourceComponent resource{files, &events};
    ItemResourceHelper helper{&resource};

    void SetUp() override {
        Framework::RegisterEngineDecoders(resource);
        files->Add("Assets/Game/SpriteAtlas/UI.spriteatlas",
                   R"({"name":"UI","sprites":{"btn":{"file":"UI/btn.svg","width":240,"height":96}}})");
        files->Add("Assets/Game/Entities/Item/Plate.tresol", R"({"name":"Plate"})");
    }
    // The atlas registry is static and outlives the fixture; without this, an atlas registered by
    // one test could still resolve in the next.
    void TearDown() override { Engine::SpriteAtlasManager::Clear(); }
    void Frame() {
        resource.BeginFrame();
        resource.Update();
    }
};

TEST_F(HelperFixture, TwoAtlasRequestsWhileLoadingMakeOneLoadAndBothAreAnswered) {
    std::vector<std::string> answers;
    helper.LoadSpriteAtlas("UI", [&](ItemResourceHelper::Atlas a) { answers.push_back(a ? "atlas " + a->name() : "none"); });
    helper.LoadSpriteFromUI("btn", [&](ItemResourceHelper::Sprite s) { answers.push_back(s ? "sprite " + s->name : "none"); });
    helper.LoadSpriteFromUI("nope", [&](ItemResourceHelper::Sprite s) { answers.push_back(s ? "sprite " + s->name : "no sprite"); });
    EXPECT_EQ(resource.LoadingCount(), 1u);
    Frame();
    EXPECT_EQ(answers, (std::vector<std::string>{"atlas UI", "sprite btn", "no sprite"}));
    EXPECT_NE(helper.CachedSpriteAtlas("UI"), nullptr);
    EXPECT_NE(Engine::SpriteAtlasManager::Get("UI"), nullptr); // sprite references resolve too
}

TEST_F(HelperFixture, TemplateRequestsAreMergedAndCached) {
    std::vector<ItemResourceHelper::Prefab> got;
    for (int i = 0; i < 3; ++i) helper.LoadPrefab("Assets/Game/Entities/Item/Plate.tresol", [&](ItemResourceHelper::Prefab p) { got.push_back(p); });
    EXPECT_EQ(resource.LoadingCount(), 1u);
    Frame();
    ASSERT_EQ(got.size(), 3u);
    ASSERT_NE(got[0], nullptr);
    EXPECT_EQ(got[0], got[1]);
    EXPECT_EQ(got[1], got[2]);
    EXPECT_EQ(helper.CachedPrefabs().count("Assets/Game/Entities/Item/Plate.tresol"), 1u);
}

TEST_F(HelperFixture, FailedAtlasAnswersNobodyButALaterRequestLoadsAgain) {
    int answers = 0;
    helper.LoadSpriteAtlas("Scene", [&](ItemResourceHelper::Atlas) { ++answers; });
    Frame();
    EXPECT_EQ(answers, 0);
    files->Add("Assets/Game/SpriteAtlas/Scene.spriteatlas", R"({"name":"Scene","sprites":{}})");
    // The weights tell the outcomes apart: 10 means one answer with an atlas, 100 one without, and
    // 11 would mean that the first request's callback was kept and answered too.
    helper.LoadSpriteAtlas("Scene", [&](ItemResourceHelper::Atlas a) { answers += a ? 10 : 100; });
    EXPECT_EQ(resource.LoadingCount(), 1u);
    Frame();
    EXPECT_EQ(answers, 10);
}

} // namespace
} // namespace Tovaro
