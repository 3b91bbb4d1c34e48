/*
 * Checks how a scene becomes a flat list of draw items: their order, screen geometry, material
 * values, and which objects are left out. The fixture registers a one-sprite atlas in the global
 * manager and sets up a camera at the design size, so world units turn into pixels at 100 to 1.
 * Tests add renderers or a canvas, then build the list directly or let the loop hand it to a
 * recording renderer. Items are read by index, so the draw order is part of what the tests rely
 * on.
 */
#include <gtest/gtest.h>

#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Template.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/GameLoop.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteRenderer.h"

using namespace Tovaro::Engine;

namespace {

class RecordingRenderer : public IRenderer {
public:
    // Copies the list, so the test can inspect it after the frame has finished.
    void Render(const DrawList& list) override { last = list; ++frames; }
    DrawList last;
    int frames = 0;
};

class DrawListTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The manager is global, so it is cleared both before and after each test to keep atlases
        // from crossing between tests.
        SpriteAtlasManager::Clear();
        // The sprite is 200 x 100 px with its pivot at the bottom centre; the sizes expected below
        // derive from these numbers.
        SpriteAtlasManager::Add(SpriteAtlas::Parse(
            R"({"name": "Burger", "sprites": {"plate_1": {"file": "Burger/plate_1.svg", "width": 200, "height": 100, "pivot": [0.5, 0]}}})",
            "Assets/Game/SpriteAtlas/Burger.spriteatlas"));
        SceneObject* cam = scene.CreateObject("Main Camera");
        cam->transform().SetPosition({0, 0, -10});
        cam->AddComponent<Camera>();
        scene.SetSortingLayers({"Background", "Default", "Foreground"});
    }
    void TearDown() override { SpriteAtlasManager::Clear(); }
    // Places the object on the z axis, so z changes depth alone and leaves the screen position as
    // it is.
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

// Layer counts first, then order, then distance from the camera with the farthest first, and
// finally creation. So bg comes first despite its order of 10, and fg last despite -5. Within
// Default at order 1, d1far at z = 5 is drawn before the two at z = 0, which keep the order they
// were added in.
TEST_F(DrawListTest, WorldSpritesSortByLayerOrderDepthThenCreation) {
    // The green channel carries the expected draw position.
    Add("fg", "Foreground", -5, 0)->color.g = 6;
    Add("d2", "Default", 2, 0)->color.g = 4;
    Add("d1near", "Default", 1, 0)->color.g = 2;
    Add("d1far", "Default", 1, 5)->color.g = 1;
    Add("d1near2", "Default", 1, 0)->color.g = 3;
    Add("bg", "Background", 10, 0)->color.g = 0;
    // A layer missing from the scene's list sorts as Default: order 3 puts it after d2 (order 2)
    // and before the Foreground sprite.
    Add("unknownLayer", "Nope", 3, 0)->color.g = 5;
    RecordingRenderer r;
    loop.SetRenderer(&r);
    loop.StepFrames(1);
    ASSERT_EQ(r.frames, 1);
    ASSERT_EQ(r.last.items.size(), 7u);
    // Green values up to 6 come through unchanged, which works because the colour is not clamped
    // to 1 on its way into the list.
    for (std::size_t i = 0; i < r.last.items.size(); ++i) EXPECT_FLOAT_EQ(r.last.items[i].color.g, static_cast<float>(i));
    EXPECT_EQ(r.last.items[0].rect.width, 200) << "100 px per unit at the design size";
    EXPECT_EQ(r.last.screenWidth, 1080);
}

TEST_F(DrawListTest, SpriteGeometryMaterialAndFlip) {
    auto* sr = Add("plate", "Default", 0, 0);
    sr->gameObject()->transform().SetPosition({1, 2, 0});
    // A negative x mirrors the sprite, and y = 2 doubles its height: 100 px become 200, while the
    // width stays 200.
    sr->gameObject()->transform().SetLocalScale({-1, 2, 1});
    sr->gameObject()->transform().SetLocalEulerAngles({0, 0, 30});
    sr->material->mainTextureOffset = {0.25f, 0};
    sr->material->SetFloat("_GlowStrength", 0.8f);
    EXPECT_NEAR(sr->size().x, 2, 1e-6) << "200 px = 2 units";
    DrawList list;
    scene.BuildDrawList(list);
    ASSERT_EQ(list.items.size(), 1u);
    const DrawItem& it = list.items[0];
    // The atlas gives the file relative to the folder its own manifest is in, and the draw item
    // carries the joined path.
    EXPECT_EQ(it.file, "Assets/Game/SpriteAtlas/Burger/plate_1.svg");
    EXPECT_NEAR(it.rect.width, 200, 1e-3);
    EXPECT_NEAR(it.rect.height, 200, 1e-3);
    EXPECT_FLOAT_EQ(it.textureOffset.x, 0.25f);
    EXPECT_FLOAT_EQ(it.glowStrength, 0.8f);
    // Exactly one axis must be flipped. Which one is left open, since a flip in x equals a flip in
    // y plus a half turn.
    EXPECT_TRUE(it.flipX != it.flipY) << "mirrored by the negative scale";
    // The pivot (bottom centre) sits at the object's position.
    Vector2 expected{540 + 100, 960 + 200};
    // The item's pivot is the centre of the 200 px high rect. Turning the offset (0, -100) by 30
    // degrees gives (50, -86.6), which leads from that centre to the bottom edge. With the object
    // at (640, 1160), the centre is therefore near (590, 1246.6).
    Vector2 bottomCentre = it.pivot + Vector2{std::sin(30 * Mathf::Deg2Rad) * 100, -std::cos(30 * Mathf::Deg2Rad) * 100};
    EXPECT_NEAR(bottomCentre.x, expected.x, 0.5);
    EXPECT_NEAR(bottomCentre.y, expected.y, 0.5);
    // Converts to a y axis that grows downwards: the top edge, yMax, becomes its distance from the
    // top of the screen.
    auto tl = it.ToTopLeft(1920);
    EXPECT_NEAR(tl.y, 1920 - it.rect.yMax(), 1e-3);
}

TEST_F(DrawListTest, SharedMaterialGlowsOnEveryRenderer) {
    auto glow = Material::Parse(R"({"name": "BurgerBorder", "floats": {"_GlowStrength": 0}})", "Assets/Game/Materials/BurgerBorder.mat");
    auto* a = Add("plate", "Default", 0, 0);
    auto* b = Add("top", "Default", 1, 0);
    auto* c = Add("other", "Default", 2, 0);
    // After sharing, both renderers refer to one material, so the later change to glow reaches a
    // and b. The third keeps its own material and stays at 0.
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
    // A value of the wrong type is an error at parse time and is not read as 0.
    EXPECT_THROW(Material::Parse(R"({"floats": {"_GlowStrength": "x"}})", "Bad.mat"), std::runtime_error);
}

// Three separate reasons to be skipped: an inactive object, a sprite name the atlas does not have,
// and a disabled component.
TEST_F(DrawListTest, InactiveAndSpriteLessObjectsAreNotDrawn) {
    Add("a", "Default", 0, 0)->gameObject()->SetActive(false);
    Add("b", "Default", 0, 0)->SetSprite("Burger/missing");
    Add("c", "Default", 0, 0)->SetEnabled(false);
    DrawList list;
    scene.BuildDrawList(list);
    EXPECT_TRUE(list.items.empty());
}

} // namespace

namespace {

// A board hanging in the world: its UI must read the right way up, top child above the
// bottom one and text upright, wherever and however small the canvas is placed.
TEST_F(DrawListTest, WorldSpaceCanvasKeepsItsLayoutUpright) {
    // Top and Bottom are pinned to opposite edges of the canvas, so an upside-down layout would
    // swap them. Label stretches over the whole canvas and aligns its text to the top.
    auto board = ObjectTemplate::LoadText(R"({"name": "Bubble", "position": [2, 3, 0], "scale": [0.55, 0.55, 1],
      "children": [{"name": "Canvas", "position": [0, 0.7, 0], "scale": [0.01, 0.01, 1],
        "components": [{"type": "Canvas", "renderMode": "WorldSpace", "sortingOrder": 5},
                       {"type": "RectTransform", "sizeDelta": [200, 100]}],
        "children": [
          {"name": "Top", "components": [{"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1], "sizeDelta": [40, 20]},
                                         {"type": "Image", "sprite": "Burger/plate_1", "color": [1, 0, 0, 1]}]},
          {"name": "Bottom", "components": [{"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0], "sizeDelta": [40, 20]},
                                            {"type": "Image", "color": [0, 1, 0, 1]}]},
          {"name": "Label", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                                           {"type": "Text", "text": "LV1", "fontSize": 40, "alignment": "UpperCenter"}]}]}]})",
                                              "Bubble.tresol");
    board->Instantiate(scene);
    DrawList list;
    scene.BuildDrawList(list);
    ASSERT_EQ(list.items.size(), 3u);
    // Children are listed in sibling order, which is what makes these indices valid.
    const DrawItem& top = list.items[0];
    const DrawItem& bottom = list.items[1];
    const DrawItem& label = list.items[2];
    // Canvas 200 x 100 ref px at 0.0055 units each, 100 screen px per unit: 110 x 55 px,
    // centred at world (2, 3 + 0.7 * 0.55).
    const Vector2 centre = scene.mainCamera()->WorldToScreenPoint({2, 3 + 0.7f * 0.55f, 0}).xy();
    // Half of the 55 px high canvas is 27.5. Each 20 px high child shrinks to 11 px, so Top covers
    // 16.5 to 27.5 above the centre and Bottom the same span below it.
    EXPECT_NEAR(top.rect.yMax(), centre.y + 27.5f, 0.01f);
    EXPECT_NEAR(bottom.rect.y, centre.y - 27.5f, 0.01f);
    EXPECT_GT(top.rect.y, bottom.rect.yMax());
    EXPECT_NEAR(top.rect.width, 22, 0.01f);
    EXPECT_FALSE(top.flipX || top.flipY);
    EXPECT_FALSE(bottom.flipX || bottom.flipY);
    EXPECT_EQ(label.kind, DrawKind::Text);
    EXPECT_FLOAT_EQ(label.angle, 0);
    // Font size goes through the same scaling as the rects: 40 x 0.55 = 22 px.
    EXPECT_NEAR(label.fontSize, 40 * 0.0055f * 100, 0.01f);
    EXPECT_NEAR(label.rect.yMax(), centre.y + 27.5f, 0.01f);

    // An image naming a sprite that is not loaded shows nothing, not a white box; one with
    // no sprite at all is a solid quad of its colour.
    auto* image = scene.roots().back()->Find("Canvas/Top")->GetComponent<Image>();
    image->sprite = SpriteRef(std::string("Burger/not_there"));
    list.items.clear();
    scene.BuildDrawList(list);
    // With Top gone, the green quad moves up to index 0 and the label follows it.
    ASSERT_EQ(list.items.size(), 2u);
    EXPECT_TRUE(list.items[0].file.empty());
    EXPECT_FLOAT_EQ(list.items[0].color.g, 1) << "the sprite-less green quad";
}

} // namespace
