#include <gtest/gtest.h>

#include "platform/engine/Camera.h"
#include "platform/engine/GameLoop.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteRenderer.h"

using namespace Tovaro::Engine;

namespace {

class RecordingRenderer : public IRenderer {
public:
    void Render(const DrawList& list) override { last = list; ++frames; }
    DrawList last;
    int frames = 0;
};

class DrawListTest : public ::testing::Test {
protected:
    void SetUp() override {
        SpriteAtlasManager::Clear();
        SpriteAtlasManager::Add(SpriteAtlas::Parse(
            R"({"name": "Burger", "sprites": {"plate_1": {"file": "Burger/plate_1.svg", "width": 200, "height": 100, "pivot": [0.5, 0]}}})",
            "Assets/Game/SpriteAtlas/Burger.spriteatlas"));
        SceneObject* cam = scene.CreateObject("Main Camera");
        cam->transform().SetPosition({0, 0, -10});
        cam->AddComponent<Camera>();
        scene.SetSortingLayers({"Background", "Default", "Foreground"});
    }
    void TearDown() override { SpriteAtlasManager::Clear(); }
    SpriteRenderer* Add(const char* name, const char* layer, int order, float z) {
        SceneObject* o = scene.CreateObject(name);
        o->transform().SetPosition({0, 0, z});
        auto* sr = o->AddComponent<SpriteRenderer>();
        sr->SetSprite("Burger/plate_1");
        sr->sortingLayerName = layer;
        sr->sortingOrder = order;
        return sr;
    }
    Scene scene;
    GameLoop loop{scene};
};

TEST_F(DrawListTest, WorldSpritesSortByLayerOrderDepthThenCreation) {
    // The green channel carries the expected draw position.
    Add("fg", "Foreground", -5, 0)->color.g = 6;
    Add("d2", "Default", 2, 0)->color.g = 4;
    Add("d1near", "Default", 1, 0)->color.g = 2;
    Add("d1far", "Default", 1, 5)->color.g = 1;
    Add("d1near2", "Default", 1, 0)->color.g = 3;
    Add("bg", "Background", 10, 0)->color.g = 0;
    Add("unknownLayer", "Nope", 3, 0)->color.g = 5;
    RecordingRenderer r;
    loop.SetRenderer(&r);
    loop.StepFrames(1);
    ASSERT_EQ(r.frames, 1);
    ASSERT_EQ(r.last.items.size(), 7u);
    for (std::size_t i = 0; i < r.last.items.size(); ++i) EXPECT_FLOAT_EQ(r.last.items[i].color.g, static_cast<float>(i));
    EXPECT_EQ(r.last.items[0].rect.width, 200) << "100 px per unit at the design size";
    EXPECT_EQ(r.last.screenWidth, 1080);
}

TEST_F(DrawListTest, SpriteGeometryMaterialAndFlip) {
    auto* sr = Add("plate", "Default", 0, 0);
    sr->gameObject()->transform().SetPosition({1, 2, 0});
    sr->gameObject()->transform().SetLocalScale({-1, 2, 1});
    sr->gameObject()->transform().SetLocalEulerAngles({0, 0, 30});
    sr->material->mainTextureOffset = {0.25f, 0};
    sr->material->SetFloat("_GlowStrength", 0.8f);
    EXPECT_NEAR(sr->size().x, 2, 1e-6) << "200 px = 2 units";
    DrawList list;
    scene.BuildDrawList(list);
    ASSERT_EQ(list.items.size(), 1u);
    const DrawItem& it = list.items[0];
    EXPECT_EQ(it.file, "Assets/Game/SpriteAtlas/Burger/plate_1.svg");
    EXPECT_NEAR(it.rect.width, 200, 1e-3);
    EXPECT_NEAR(it.rect.height, 200, 1e-3);
    EXPECT_FLOAT_EQ(it.textureOffset.x, 0.25f);
    EXPECT_FLOAT_EQ(it.glowStrength, 0.8f);
    EXPECT_TRUE(it.flipX != it.flipY) << "mirrored by the negative scale";
    // The pivot (bottom centre) sits at the object's position.
    Vector2 expected{540 + 100, 960 + 200};
    Vector2 bottomCentre = it.pivot + Vector2{std::sin(30 * Mathf::Deg2Rad) * 100, -std::cos(30 * Mathf::Deg2Rad) * 100};
    EXPECT_NEAR(bottomCentre.x, expected.x, 0.5);
    EXPECT_NEAR(bottomCentre.y, expected.y, 0.5);
    auto tl = it.ToTopLeft(1920);
    EXPECT_NEAR(tl.y, 1920 - it.rect.yMax(), 1e-3);
}

TEST_F(DrawListTest, SharedMaterialGlowsOnEveryRenderer) {
    auto glow = Material::Parse(R"({"name": "BurgerBorder", "floats": {"_GlowStrength": 0}})", "Assets/Game/Materials/BurgerBorder.mat");
    auto* a = Add("plate", "Default", 0, 0);
    auto* b = Add("top", "Default", 1, 0);
    auto* c = Add("other", "Default", 2, 0);
    a->material.Share(glow);
    b->material.Share(glow);
    glow->SetFloat("_GlowStrength", 0.05f);
    DrawList list;
    scene.BuildDrawList(list);
    ASSERT_EQ(list.items.size(), 3u);
    EXPECT_FLOAT_EQ(list.items[0].glowStrength, 0.05f);
    EXPECT_FLOAT_EQ(list.items[1].glowStrength, 0.05f);
    EXPECT_FLOAT_EQ(list.items[2].glowStrength, 0);
    SceneObject* copy = Instantiate(*c->gameObject());
    copy->GetComponent<SpriteRenderer>()->material->mainTextureOffset = {0.5f, 0};
    EXPECT_FLOAT_EQ(c->material->mainTextureOffset.x, 0) << "a copy owns its material";
    EXPECT_THROW(Material::Parse(R"({"floats": {"_GlowStrength": "x"}})", "Bad.mat"), std::runtime_error);
}

TEST_F(DrawListTest, InactiveAndSpriteLessObjectsAreNotDrawn) {
    Add("a", "Default", 0, 0)->gameObject()->SetActive(false);
    Add("b", "Default", 0, 0)->SetSprite("Burger/missing");
    Add("c", "Default", 0, 0)->SetEnabled(false);
    DrawList list;
    scene.BuildDrawList(list);
    EXPECT_TRUE(list.items.empty());
}

} // namespace
