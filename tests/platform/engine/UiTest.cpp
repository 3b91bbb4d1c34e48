/*
 * Exercises UI layout, hit testing, input and draw order on a small hierarchy built from JSON
 * text. Each test starts with a 540 x 960 screen and two forms on it, and sizes given for the
 * screen canvases come out halved. Layout, hit lists and draw lists are read straight after a
 * change, whereas clicks, drags and particles need the loop to step: scripted events are pushed to
 * the input source and handled in the frames that follow. Screen y grows upwards from the bottom
 * left corner.
 */
#include <gtest/gtest.h>

#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/GameLoop.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"
#include "platform/engine/Widgets.h"

using namespace Tovaro::Engine;

namespace {

// Two forms on one screen canvas root: "Hud" (order 100) and "Popup" (order 200, added first
// so that hierarchy order alone would put it below).
const char* kUi = R"({"name": "UI", "components": [{"type": "Canvas"}], "children": [
  {"name": "Popup", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                                   {"type": "Canvas", "overrideSorting": true, "sortingOrder": 200}, {"type": "CanvasGroup"}],
   "children": [
     {"name": "Panel", "components": [{"type": "RectTransform", "sizeDelta": [400, 400]}, {"type": "Image"}],
      "children": [{"name": "Close", "components": [{"type": "RectTransform", "sizeDelta": [100, 100]}, {"type": "Image"}, {"type": "Button"}],
                    "children": [{"name": "Label", "components": [{"type": "RectTransform", "sizeDelta": [100, 100]}, {"type": "Text", "text": "X"}]}]}]}]},
  {"name": "Hud", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                                 {"type": "Canvas", "overrideSorting": true, "sortingOrder": 100}],
   "children": [
     {"name": "Back", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "Image"}]},
     {"name": "Deco", "components": [{"type": "RectTransform", "sizeDelta": [800, 800]}, {"type": "Image", "raycastTarget": false}]},
     {"name": "TopRight", "components": [{"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
                                          "sizeDelta": [200, 100], "anchoredPosition": [-10, -10]}, {"type": "Image"}, {"type": "Toggle"}]}]}
]})";

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene.SetScreenSize({540, 960}); // half the reference size
        ui = ObjectTemplate::LoadText(kUi, "UI.tresol")->Instantiate(scene);
        // The loop is handed the address of the fixture's input, so events that a test pushes
        // later reach it without another call.
        loop.SetInputSource(&input);
    }
    // Turns the hit list at a screen point into object names, front to back, so that a test can
    // compare the whole order at once.
    std::vector<std::string> Names(Vector2 p) {
        std::vector<std::string> out;
        for (SceneObject* o : EventSystem::RaycastAll(scene, p)) out.push_back(o->name());
        return out;
    }
    Scene scene;
    GameLoop loop{scene};
    ScriptedInputSource input;
    SceneObject* ui = nullptr;
};

TEST_F(UiTest, HitListIsTopmostFirst) {
    const Vector2 center{270, 480};
    // Deco covers this point too, 400 px wide on screen, but is missing because its raycastTarget
    // is false. Label precedes Close and Panel because children lie over their parents.
    EXPECT_EQ(Names(center), (std::vector<std::string>{"Label", "Close", "Panel", "Back"}))
        << "higher canvas order first, later siblings first, raycast targets only";
    // x = 345 lies inside the panel (170..370) but outside the 50 px wide Close button (245..295),
    // so Close and its label drop out.
    EXPECT_EQ(Names({270 + 75, 480}), (std::vector<std::string>{"Panel", "Back"})) << "the 400 px panel is 200 px on screen";
    EXPECT_EQ(Names({10, 10}), std::vector<std::string>{"Back"});
    EXPECT_TRUE(EventSystem::IsPointerOverUIObject(scene, {10, 10}));
    // Back is stretched over the whole screen, so a point has to be off the screen to miss the UI
    // altogether.
    EXPECT_FALSE(EventSystem::IsPointerOverUIObject(scene, {-5, 10}));

    // The top-right toggle: 200 x 100 reference px, 10 px in from the corner -> screen (435..535, 905..955).
    EXPECT_EQ(Names({500, 940}).front(), "TopRight");
    // 420 is left of the toggle's edge: the corner margin puts its right side at 540 - 5 = 535,
    // and 535 - 100 = 435.
    EXPECT_EQ(Names({420, 940}).front(), "Back");

    // A canvas group that does not block raycasts takes its subtree out of the hit test.
    ui->Find("Popup")->GetComponent<CanvasGroup>()->blocksRaycasts = false;
    EXPECT_EQ(Names(center), std::vector<std::string>{"Back"});
    // Restored first, so that the next check depends on the inactive panel alone. Deactivating
    // Panel also removes Close and Label below it.
    ui->Find("Popup")->GetComponent<CanvasGroup>()->blocksRaycasts = true;
    ui->Find("Popup/Panel")->SetActive(false);
    EXPECT_EQ(Names(center), std::vector<std::string>{"Back"});
}

TEST_F(UiTest, ButtonClicksOnPressAndReleaseOverIt) {
    auto* button = ui->Find("Popup/Panel/Close")->GetComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    // The topmost object here is Label, which has no Button; the click gets to the Button on its
    // parent Close.
    input.Tap({270, 480});
    loop.StepFrames(2);
    EXPECT_EQ(clicks, 1);

    // Released elsewhere: no click.
    input.Push({InputEventType::PointerDown, {270, 480}, 0});
    // A frame between press and release makes the loop handle them separately, with the pointer
    // already elsewhere at the release.
    loop.StepFrames(1);
    input.Push({InputEventType::PointerUp, {10, 10}, 0});
    loop.StepFrames(1);
    EXPECT_EQ(clicks, 1);

    // A non-interactable canvas group blocks the click but still catches the pointer.
    ui->Find("Popup")->GetComponent<CanvasGroup>()->interactable = false;
    input.Tap({270, 480});
    loop.StepFrames(2);
    EXPECT_EQ(clicks, 1);
    // Unlike blocksRaycasts, interactable leaves the hit list alone, so the tap does not fall
    // through to the Hud behind.
    EXPECT_EQ(EventSystem::Raycast(scene, {270, 480})->name(), "Label");

    auto* toggle = ui->Find("Hud/TopRight")->GetComponent<Toggle>();
    std::vector<bool> values;
    toggle->onValueChanged.AddListener([&](bool v) { values.push_back(v); });
    // This point is on the Hud's toggle and outside the Popup's panel, so the group switched off
    // above has no part in it. One tap gives one change, from off to on.
    input.Tap({500, 940});
    loop.StepFrames(2);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(values, std::vector<bool>{true});
}

TEST_F(UiTest, DrawListOrdersCanvasesAndMultipliesAlpha) {
    ui->Find("Popup")->GetComponent<CanvasGroup>()->alpha = 0.5f;
    ui->Find("Popup/Panel")->GetComponent<Image>()->color = {1, 1, 1, 0.5f};
    DrawList list;
    scene.BuildDrawList(list);
    // One item per Image or Text: Back, Deco, TopRight, then Panel, Close, Label. Deco is drawn
    // even though it takes no raycasts, and canvases, groups and buttons add nothing.
    ASSERT_EQ(list.items.size(), 6u);
    // Hud (100) first in hierarchy order, then Popup (200).
    EXPECT_EQ(list.items[0].rect, (Rect{0, 0, 540, 960}));
    EXPECT_EQ(list.items[2].rect, (Rect{435, 905, 100, 50}));
    // Panel's own alpha times that of its group: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(list.items[3].color.a, 0.25f);
    EXPECT_EQ(list.items[5].kind, DrawKind::Text);
    EXPECT_EQ(list.items[5].text, "X");
    EXPECT_FLOAT_EQ(list.items[5].fontSize, 18) << "36 reference px at half scale";
    // Label gets the group's 0.5 but not the panel's own alpha, which would have made it 0.25.
    // Group alpha passes down the tree, image colour does not.
    EXPECT_FLOAT_EQ(list.items[5].color.a, 0.5f);
}

TEST_F(UiTest, EffectPlacedInAFormDrawsWithTheForm) {
    SceneObject* fx = scene.CreateObject("P_Touch");
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->looping = false;
    ps->rateOverTime = 0;
    // Three particles at time 0 and, with a rate of 0, none after that. This fixes the item count,
    // and a start speed of 0 keeps them at the emitter's position.
    ps->bursts = {{0, 3}};
    ps->startSize = 40;
    ps->startSpeed = 0;
    ps->simulationSpaceLocal = true;
    fx->SetParent(ui->Find("Hud"), false);
    // Set after parenting, because under the form a world position is read in screen pixels.
    fx->transform().SetPosition({100, 100, 0}); // a screen point
    ps->Play();
    loop.StepFrames(1);
    DrawList list;
    scene.BuildDrawList(list);
    // Items 0..2 belong to the Hud, 3..5 are the particles and 6..8 belong to the Popup.
    ASSERT_EQ(list.items.size(), 9u) << "6 UI items and 3 particles";
    // Drawn after the Hud's items (in hierarchy order, last child) and before the Popup.
    for (int i = 3; i < 6; ++i) {
        EXPECT_NEAR(list.items[i].pivot.x, 100, 1e-3);
        EXPECT_NEAR(list.items[i].rect.width, 20, 1e-3) << "40 canvas units at half scale";
    }
}

TEST_F(UiTest, SlicedImageCarriesItsBorders) {
    // The atlas registry is static and not part of the fixture, so the atlas is removed again by
    // its name at the end.
    SpriteAtlasManager::Add(SpriteAtlas::Parse(
        R"({"name": "UI", "sprites": {"btn": {"file": "UI/btn.svg", "width": 120, "height": 60, "border": [20, 10, 20, 10]}}})",
        "Assets/Game/SpriteAtlas/UI.spriteatlas"));
    auto* img = ui->Find("Popup/Panel")->GetComponent<Image>();
    img->SetSprite("UI/btn");
    img->type = ImageType::Sliced;
    DrawList list;
    scene.BuildDrawList(list);
    const DrawItem* panel = nullptr;
    // The sprite is requested as "UI/btn", atlas name first, but the draw item carries the bare
    // name "btn".
    for (const auto& it : list.items)
        if (it.sprite == "btn") panel = &it;
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->sliced);
    // border stays in the sprite's own pixels, while borderOnScreen is scaled with the canvas: 20
    // * 0.5 = 10.
    EXPECT_FLOAT_EQ(panel->border[0], 20);
    EXPECT_FLOAT_EQ(panel->borderOnScreen[0], 10) << "half scale";
    SpriteAtlasManager::Remove("UI");
}

TEST_F(UiTest, ImageFillCutsTheQuad) {
    auto* img = ui->Find("Popup/Panel")->GetComponent<Image>();
    img->type = ImageType::Filled;
    img->fillMethod = FillMethod::Horizontal;
    img->SetFillAmount(0.25f);
    DrawList list;
    scene.BuildDrawList(list);
    const DrawItem* panel = nullptr;
    // Height identifies the panel because a horizontal fill changes just the width: 400 * 0.5 =
    // 200, and no other sprite in the two forms is that high.
    for (const auto& it : list.items)
        if (it.rect.height == 200 && it.kind == DrawKind::Sprite) panel = &it;
    ASSERT_NE(panel, nullptr);
    // A quarter of 200 px is 50, and the left edge stays at 170. The texture range shrinks by the
    // same factor, so the picture is cut off, not squeezed.
    EXPECT_FLOAT_EQ(panel->rect.width, 50);
    EXPECT_FLOAT_EQ(panel->rect.x, 170);
    EXPECT_FLOAT_EQ(panel->uv.width, 0.25f);
}

TEST_F(UiTest, AnchorsFollowScreenSize) {
    auto* rt = ui->Find("Hud/TopRight")->transform().rectTransform();
    // Corner 0 is the bottom left and corner 2 the top right.
    Vector3 corners[4];
    rt->GetWorldCorners(corners);
    EXPECT_NEAR(corners[2].x, 535, 1e-3);
    EXPECT_NEAR(corners[2].y, 955, 1e-3);
    // With the width unchanged the scale stays one half, so the 10 px margin is still 5 on screen:
    // 1170 - 5 = 1165.
    scene.SetScreenSize({540, 1170}); // taller screen, same width
    rt->GetWorldCorners(corners);
    EXPECT_NEAR(corners[2].x, 535, 1e-3);
    EXPECT_NEAR(corners[2].y, 1165, 1e-3) << "stays in the top-right corner";
    // Setting a UI object's world position moves its anchored position.
    ui->Find("Hud/TopRight")->transform().SetPosition({300, 600, 0});
    // The pivot is (1, 1), so the position just set is that of the top-right corner.
    rt->GetWorldCorners(corners);
    EXPECT_NEAR(corners[2].x, 300, 1e-3);
    EXPECT_NEAR(corners[2].y, 600, 1e-3);
}

TEST_F(UiTest, ScreenCanvasUnderPlainObjectsCoversTheScreen) {
    SceneObject* holder = scene.CreateObject("UI Form Instances");
    // The offset and the scale of 3 are there to be ignored: a screen canvas takes its area from
    // the screen, not from its parent's transform.
    holder->transform().SetPosition({-50, 30, 0});
    holder->transform().SetLocalScale({3, 3, 1});
    SceneObject* root = ObjectTemplate::LoadText(
        R"({"name": "Root", "components": [{"type": "Canvas", "sortingOrder": 500}], "children": [
             {"name": "Full", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "Image"}]}]})",
        "Root.tresol")->Instantiate(scene, holder);
    Vector3 corners[4];
    root->Find("Full")->transform().rectTransform()->GetWorldCorners(corners);
    EXPECT_NEAR(corners[0].x, 0, 1e-3);
    EXPECT_NEAR(corners[0].y, 0, 1e-3);
    EXPECT_NEAR(corners[2].x, 540, 1e-3);
    EXPECT_NEAR(corners[2].y, 960, 1e-3);
    // The Hud's Back is hit at this point as well; sorting order 500 puts Full in front of it.
    EXPECT_EQ(Names({5, 5}).front(), "Full");
}

TEST_F(UiTest, WorldSpaceCanvasIsHitThroughTheCamera) {
    // Otherwise the full-screen Back image would be hit at each point tested below.
    ui->SetActive(false); // nothing on the screen canvases in front
    SceneObject* cam = scene.CreateObject("Main Camera");
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<Camera>();
    auto board = ObjectTemplate::LoadText(R"({"name": "Board", "position": [2, 3, 0], "scale": [0.01, 0.01, 1],
      "components": [{"type": "RectTransform", "sizeDelta": [200, 100]}, {"type": "Canvas", "renderMode": "WorldSpace"}],
      "children": [{"name": "Button_OpenData", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                                                              {"type": "Image"}, {"type": "Button"}]}]})", "Board.tresol");
    board->Instantiate(scene);
    // Hit tests take screen points, so the board's world position is projected through the camera
    // first. Board has no graphic of its own, which leaves its button as the single hit.
    Vector3 s = scene.mainCamera()->WorldToScreenPoint({2, 3, 0});
    EXPECT_EQ(Names(s.xy()), std::vector<std::string>{"Button_OpenData"});
    // The board is 2 x 1 world units around (2, 3).
    EXPECT_EQ(Names(scene.mainCamera()->WorldToScreenPoint({2.9f, 3.4f, 0}).xy()).size(), 1u);
    // 200 x 100 at scale 0.01 spans x from 1 to 3, so 3.2 misses while 2.9 above is still inside.
    EXPECT_TRUE(Names(scene.mainCamera()->WorldToScreenPoint({3.2f, 3, 0}).xy()).empty());
}

TEST_F(UiTest, ScrollViewDragsContentWithoutClicking) {
    auto sv = ObjectTemplate::LoadText(R"({"name": "List", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      {"type": "Canvas", "overrideSorting": true, "sortingOrder": 300}, {"type": "ScrollRect"}],
      "children": [{"name": "Viewport", "components": [{"type": "RectTransform", "sizeDelta": [600, 600]}, {"type": "Image"}, {"type": "RectMask2D"}],
        "children": [{"name": "Content", "components": [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 1800]}],
          "children": [{"name": "Item", "components": [{"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1], "sizeDelta": [600, 300]}, {"type": "Image"}, {"type": "Button"}]}]}]}]})",
                                          "List.tresol");
    // Sorting order 300 puts the list over the Popup's 200, so the list gets the pointer.
    SceneObject* list = sv->Instantiate(scene, ui);
    auto* scroll = list->GetComponent<ScrollRect>();
    int clicks = 0;
    list->Find("Viewport/Content/Item")->GetComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    // Normalized position 1 is the top and 0 the bottom. Content is anchored and pivoted at its
    // top, so its anchored y is 0 here and grows as it scrolls.
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
    // The viewport spans y 330..630 and the item its top half, 480..630, so the press lands on the
    // item's button.
    input.Push({InputEventType::PointerDown, {270, 600}, 0});
    loop.StepFrames(1);
    input.Push({InputEventType::PointerMove, {270, 650}});
    loop.StepFrames(1);
    input.Push({InputEventType::PointerUp, {270, 650}, 0});
    loop.StepFrames(1);
    EXPECT_EQ(clicks, 0) << "a drag is not a click";
    // The pointer moved 50 screen pixels, which is 100 canvas units at half scale, and the content
    // stays there after the release.
    EXPECT_NEAR(list->Find("Viewport/Content")->transform().rectTransform()->anchoredPosition().y, 100, 1e-3);
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
    // Scrolled 400 reference px up, the item sits above the viewport (screen 680..830 against
    // a viewport top of 630): it is clipped from the hit test.
    scroll->SetVerticalNormalizedPosition(1 - 400.0f / 1200);
    // This point is on the item's rectangle but above the mask's top edge.
    auto hits = Names({270, 700});
    EXPECT_EQ(std::find(hits.begin(), hits.end(), "Item"), hits.end());
    hits = Names({270, 600});
    // The item has moved away and Content has no graphic, so the viewport's own image is what
    // remains in front.
    EXPECT_EQ(hits.front(), "Viewport");
}

} // namespace
