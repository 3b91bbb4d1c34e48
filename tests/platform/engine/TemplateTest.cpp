/*
 * Checks loading object templates from JSON, building and cloning object trees from them, and
 * replacing a scene's contents. LoadText parses and checks without touching a scene; Instantiate
 * then builds the objects, and Awake runs when the tree is complete. Component types are looked up
 * by registered name, so the fixture registers its own Conveyor type before any test loads a
 * template. Errors come out as TemplateError with the file name and the path to the field.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/Animation.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/GameLoop.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Template.h"
#include "platform/engine/Tween.h"

using namespace Tovaro::Engine;

namespace {

// A game-side component type, registered by name.
struct Conveyor : Component {
    float speed = 0;
    std::string direction;
    // The -1 stands for an Awake that has not run, which a count of 0 could not be told from.
    int awakeSawChildren = -1;
    void Awake() override { awakeSawChildren = gameObject()->childCount(); }
    // The fields are read in LoadText already, so a bad value fails there and not when an object
    // is built. A field left out is no error here: the template with just a negative speed gets
    // past direction and fails on the speed check.
    void ReadFields(const FieldReader& f) override {
        f.Read("speed", speed);
        f.Read("direction", direction);
        if (speed < 0) f.Fail("speed", "must not be negative");
    }
};

// The root has two direct children, the number Awake must see. Top is inactive and Text lies two
// levels down, so activity flags and nested UI are covered by the same text.
const char* kPlate = R"({
  "name": "Plate", "position": [1, 2, 3], "rotation": [0, 0, 45], "scale": [2, 2, 1],
  "components": [
    {"type": "SpriteRenderer", "sprite": "Burger/plate_1", "sortingLayer": "Default", "sortingOrder": 5,
     "color": "#FF000080", "material": {"textureOffset": [0.5, 0], "floats": {"_GlowStrength": 0.7}}},
    {"type": "Conveyor", "speed": 0.6, "direction": "LeftToRight"},
    {"type": "TweenAnimation", "id": "Chief_In", "tween": "Scale", "endValue": [1, 1, 1], "duration": 0.5, "ease": "OutBack"}
  ],
  "children": [
    {"name": "Top", "active": false, "position": [0, 0.3, 0]},
    {"name": "Board", "components": [{"type": "Canvas", "renderMode": "WorldSpace", "sortingOrder": 3}],
     "children": [{"name": "Text", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0], "anchoredPosition": [4, 5]},
        {"type": "Text", "text": "LV1", "fontSize": 40, "alignment": "MiddleCenter"}]}]}
  ]
})";

class TemplateTest : public ::testing::Test {
protected:
    // Runs once before the suite's tests. Without it, loading kPlate would fail with an unknown
    // component type.
    static void SetUpTestSuite() { ComponentRegistry::Register<Conveyor>("Conveyor"); }
    Scene scene;
    GameLoop loop{scene};
};

TEST_F(TemplateTest, LoadsAndInstantiatesATree) {
    // The path given here names the template in errors; the text itself comes from the string.
    auto t = ObjectTemplate::LoadText(kPlate, "Assets/Game/Entities/Item/Plate.tresol");
    SceneObject* o = t->Instantiate(scene);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->name(), "Plate");
    EXPECT_EQ(o->transform().localPosition(), (Vector3{1, 2, 3}));
    EXPECT_NEAR(o->transform().localEulerAngles().z, 45, 1e-4);
    auto* sr = o->GetComponent<SpriteRenderer>();
    ASSERT_NE(sr, nullptr);
    EXPECT_EQ(sr->sprite.reference(), "Burger/plate_1");
    EXPECT_EQ(sr->sortingOrder, 5);
    // The last two hex digits of the colour are alpha: 80 is 128 of 255.
    EXPECT_NEAR(sr->color.a, 128 / 255.0f, 1e-6);
    EXPECT_FLOAT_EQ(sr->material->GetFloat("_GlowStrength"), 0.7f);
    EXPECT_FLOAT_EQ(sr->material->mainTextureOffset.x, 0.5f);
    auto* conv = o->GetComponent<Conveyor>();
    ASSERT_NE(conv, nullptr);
    EXPECT_FLOAT_EQ(conv->speed, 0.6f);
    EXPECT_EQ(conv->direction, "LeftToRight");
    EXPECT_EQ(conv->awakeSawChildren, 2) << "Awake runs once the whole tree exists";
    EXPECT_EQ(conv->TypeName(), "Conveyor");
    // The tween is found through its object and the id from the template, without a frame being
    // stepped.
    EXPECT_NE(Tweens::First(o, "Chief_In"), nullptr);
    EXPECT_FALSE(o->Find("Top")->activeSelf());
    auto* text = o->Find("Board/Text")->GetComponent<Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "LV1");
    EXPECT_EQ(text->alignment, TextAlignment::MiddleCenter);
    EXPECT_EQ(o->Find("Board/Text")->transform().rectTransform()->anchoredPosition(), (Vector2{4, 5}));

    // A second instance is independent; made like game code makes list items, it is named
    // as an instance (only its root).
    SceneObject* o2 = Instantiate(*t);
    EXPECT_EQ(o2->name(), "Plate(Clone)");
    EXPECT_EQ(o2->Find("Top")->name(), "Top");
    o2->GetComponent<Conveyor>()->speed = 9;
    // The first instance keeps its speed, so instances do not share component fields.
    EXPECT_FLOAT_EQ(conv->speed, 0.6f);
}

TEST_F(TemplateTest, CloneCopiesTheTree) {
    auto t = ObjectTemplate::LoadText(kPlate, "Plate.tresol");
    SceneObject* parent = scene.CreateObject("Parent");
    parent->transform().SetPosition({10, 0, 0});
    SceneObject* o = t->Instantiate(scene, parent);
    // Here the source is a live object and not the template, and no parent is given, so the copy
    // becomes a root.
    SceneObject* copy = Instantiate(*o);
    EXPECT_EQ(copy->name(), "Plate(Clone)");
    EXPECT_EQ(copy->parent(), nullptr);
    // World x is 10 + 1 = 11 for the original. The copy has no parent and still stands there, so
    // the world position is kept and not the local 1.
    EXPECT_NEAR(copy->transform().position().x, o->transform().position().x, 1e-4);
    EXPECT_FLOAT_EQ(copy->GetComponent<Conveyor>()->speed, 0.6f);
    EXPECT_NE(copy->GetComponent<Conveyor>(), o->GetComponent<Conveyor>());
    // Cloning follows the same rule as loading: the children are there before Awake runs.
    EXPECT_EQ(copy->GetComponent<Conveyor>()->awakeSawChildren, 2);
    ASSERT_NE(copy->Find("Board/Text"), nullptr);
    EXPECT_EQ(copy->Find("Board/Text")->GetComponent<Text>()->text, "LV1");
    // The inactive flag is copied too, and Find still reaches the object.
    EXPECT_FALSE(copy->Find("Top")->activeSelf());

    // A UI child cloned under a parent of another size keeps its anchored position.
    SceneObject* text = o->Find("Board/Text");
    SceneObject* textCopy = Instantiate(*text, copy->Find("Board"));
    EXPECT_EQ(textCopy->transform().rectTransform()->anchoredPosition(), (Vector2{4, 5}));
}

TEST_F(TemplateTest, BadTemplatesNameFileAndField) {
    struct Case { const char* json; const char* expected; };
    // The expected path shows how far loading got: a component with a known type has it in
    // brackets, while a missing or unknown type is reported at the plain index. Nested objects add
    // their own step, as in children[1].components[0].
    const Case cases[] = {
        {R"({"name": "A", "components": [{"type": "SpriteRenderer", "sortingOrder": "five"}]})",
         "Bad.tresol: components[0] (SpriteRenderer).sortingOrder: expected an integer"},
        {R"({"children": [{"name": "B"}, {"components": [{"type": "Nope"}]}]})",
         "Bad.tresol: children[1].components[0].type: unknown component type \"Nope\""},
        {R"({"position": [1, "x", 3]})", "Bad.tresol: position: expected 3 numbers"},
        {R"({"components": [{"type": "Conveyor", "speed": -1}]})",
         "Bad.tresol: components[0] (Conveyor).speed: must not be negative"},
        {R"({"components": [{"speed": 1}]})", "Bad.tresol: components[0].type: missing component type"},
        {R"({"children": {"name": "x"}})", "Bad.tresol: children: expected a list of objects"},
        {R"({"components": [{"type": "TweenAnimation", "ease": "Wobbly"}]})",
         "Bad.tresol: components[0] (TweenAnimation).ease: unknown value \"Wobbly\""},
        {R"({"name": )", "Bad.tresol: not valid JSON"},
    };
    for (const auto& c : cases) {
        try {
            ObjectTemplate::LoadText(c.json, "Bad.tresol");
            ADD_FAILURE() << "accepted: " << c.json;
        } catch (const TemplateError& e) {
            // Compares just the start of the message, since the JSON error goes on with the
            // parser's own text.
            EXPECT_EQ(std::string(e.what()).substr(0, std::strlen(c.expected)), c.expected) << e.what();
        }
    }
    EXPECT_EQ(scene.ObjectCount(), 0u) << "a bad template builds nothing";
}

TEST_F(TemplateTest, MissingFileIsAClearError) {
    try {
        // The first argument is the place on disk and the second the name used in messages; the
        // expected text contains only the second.
        ObjectTemplate::LoadFile("/nonexistent/Thing.tresol", "Assets/Game/Thing.tresol");
        FAIL();
    } catch (const TemplateError& e) {
        EXPECT_STREQ(e.what(), "Assets/Game/Thing.tresol: can not open the file");
    }
}

TEST_F(TemplateTest, EngineSceneReplacesRootsButKeepsPersistentOnes) {
    SceneObject* keep = scene.CreateObject("GameEntry");
    // Must be set before LoadScene, which removes the roots not marked this way.
    keep->DontDestroyOnLoad();
    scene.CreateObject("Old");
    auto main = ObjectTemplate::LoadText(
        R"({"name": "Main", "children": [{"name": "Main Camera", "components": [{"type": "Camera"}], "position": [0, 0, -10]},
                                          {"name": "UI", "components": [{"type": "Canvas"}]}]})",
        "Assets/Game/Scenes/Main.vanta");
    scene.LoadScene(*main);
    EXPECT_EQ(scene.sceneName(), "Main");
    // No frame is stepped after the load, so the old root is out of reach at once.
    EXPECT_EQ(scene.Find("Old"), nullptr);
    EXPECT_EQ(scene.Find("GameEntry"), keep);
    ASSERT_NE(scene.Find("Main Camera"), nullptr);
    EXPECT_NE(scene.mainCamera(), nullptr);
    // The kept GameEntry plus Main Camera and UI. The template's own root gives the scene its name
    // and its children become roots, so Main is not counted as an object.
    EXPECT_EQ(scene.roots().size(), 3u);
}

} // namespace
