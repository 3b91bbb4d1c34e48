/*
 * Checks object and component lifecycle, activation, lookup, transforms, references and sibling
 * order on small scenes. Recorder components append their callbacks to the fixture's log through a
 * global pointer, and tests clear that log between steps so that each comparison covers one
 * stretch of time. Creation, activation and removal calls act on the scene directly, while
 * StepFrames brings Start, Update and the delayed part of destruction. Many checks therefore
 * depend on whether a frame was stepped before them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <algorithm>
#include <stdexcept>

#include "platform/engine/Diagnostics.h"
#include "platform/engine/GameLoop.h"
#include "platform/engine/Scene.h"

using namespace Tovaro::Engine;

namespace {

// AddComponent builds a Recorder without arguments, so the log reaches it through this global.
// While it is null, callbacks are dropped.
std::vector<std::string>* g_Log = nullptr;

struct Recorder : Component {
    // Awake and OnEnable can run inside AddComponent, so a tag assigned to the returned pointer
    // comes too late for them. A type that needs its own tag there sets it in its constructor, as
    // Late does.
    std::string tag = "R";
    void Log(const char* what) { if (g_Log) g_Log->push_back(tag + ":" + what); }
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void Update() override { Log("Update"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }
};

class SceneObjectTest : public ::testing::Test {
protected:
    void SetUp() override { g_Log = &log; }
    // The scene is destroyed after TearDown, so callbacks from that teardown find a null pointer
    // and write nothing.
    void TearDown() override { g_Log = nullptr; }
    // Declared before scene, so it is destroyed after it.
    std::vector<std::string> log;
    Scene scene;
    GameLoop loop{scene};
};

TEST_F(SceneObjectTest, LifecycleRunsInOrder) {
    SceneObject* o = scene.CreateObject("A");
    o->AddComponent<Recorder>();
    EXPECT_EQ(log, (std::vector<std::string>{"R:Awake", "R:OnEnable"}));
    log.clear();
    loop.StepFrames(2);
    // Start comes once, before the first Update, and is not repeated in the second frame.
    EXPECT_EQ(log, (std::vector<std::string>{"R:Start", "R:Update", "R:Update"}));
    log.clear();
    o->SetActive(false);
    loop.StepFrames(1);
    o->SetActive(true);
    // The inactive frame between the two calls adds no Update. Coming back gives OnEnable without
    // a second Awake.
    EXPECT_EQ(log, (std::vector<std::string>{"R:OnDisable", "R:OnEnable"}));
    log.clear();
    o->Destroy();
    EXPECT_TRUE(log.empty()) << "destruction waits for the end of the frame";
    EXPECT_EQ(scene.Find("A"), nullptr) << "a destroyed object is no longer found";
    loop.StepFrames(1);
    // Neither entry is an Update: an object destroyed between frames is not updated in the frame
    // that removes it.
    EXPECT_EQ(log, (std::vector<std::string>{"R:OnDisable", "R:OnDestroy"}));
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

TEST_F(SceneObjectTest, ComponentOnInactiveObjectWaitsForActivation) {
    SceneObject* parent = scene.CreateObject("P");
    SceneObject* child = scene.CreateObject("C", parent);
    parent->SetActive(false);
    // The child's own flag is on, but the inactive parent holds back even Awake. Activating the
    // parent later releases the whole sequence.
    child->AddComponent<Recorder>();
    loop.StepFrames(1);
    EXPECT_TRUE(log.empty());
    parent->SetActive(true);
    loop.StepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"R:Awake", "R:OnEnable", "R:Start", "R:Update"}));
    // activeSelf reports the object's own flag, which the parent's changes leave alone;
    // activeInHierarchy also takes the ancestors into account.
    EXPECT_TRUE(child->activeSelf());
    parent->SetActive(false);
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
}

TEST_F(SceneObjectTest, ActiveInHierarchyFollowsEveryAncestorThroughMovesAndNewChildren) {
    SceneObject* a = scene.CreateObject("A");
    SceneObject* b = scene.CreateObject("B", a);
    SceneObject* c = scene.CreateObject("C", b);
    SceneObject* other = scene.CreateObject("Other");
    a->SetActive(false);
    EXPECT_FALSE(c->activeInHierarchy());
    SceneObject* late = scene.CreateObject("Late", b); // born under an inactive ancestor
    EXPECT_FALSE(late->activeInHierarchy());
    // The false argument keeps the local transform values instead of the world position. Activity
    // follows the new parent either way, and c and late, both below b, change with it.
    b->SetParent(other, false); // out from under the inactive one
    EXPECT_TRUE(c->activeInHierarchy());
    EXPECT_TRUE(late->activeInHierarchy());
    c->SetActive(false);
    other->SetActive(false);
    // Switching an ancestor off and on brings b back but must not overwrite the flag that c had
    // cleared for itself.
    other->SetActive(true);
    EXPECT_TRUE(b->activeInHierarchy());
    EXPECT_FALSE(c->activeInHierarchy()); // its own flag still holds it
    b->SetParent(a, false);
    EXPECT_FALSE(b->activeInHierarchy());
    // late is two levels below a and gets its state through b.
    a->SetActive(true);
    EXPECT_TRUE(late->activeInHierarchy());
    EXPECT_FALSE(c->activeInHierarchy());
}

TEST_F(SceneObjectTest, ComponentAddedDuringUpdateStartsNextFrame) {
    struct Late : Recorder { Late() { tag = "N"; } };
    struct Adder : Component {
        bool added = false;
        void Update() override {
            // The flag limits this to one addition; without it each Update would attach another
            // Late.
            if (!added) { added = true; gameObject()->AddComponent<Late>(); }
        }
    };
    scene.CreateObject("A")->AddComponent<Adder>();
    loop.StepFrames(1);
    // Awake and OnEnable run at once, even in the middle of Update, but the new component gets
    // neither Start nor Update in that frame.
    EXPECT_EQ(log, (std::vector<std::string>{"N:Awake", "N:OnEnable"}));
    log.clear();
    loop.StepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"N:Start", "N:Update"}));
}

TEST_F(SceneObjectTest, DestroyedComponentLeavesObject) {
    SceneObject* o = scene.CreateObject("A");
    auto* r = o->AddComponent<Recorder>();
    loop.StepFrames(1);
    log.clear();
    Destroy(r);
    // Lookup stops finding the component at once, while OnDisable and OnDestroy wait for the frame
    // below.
    EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
    loop.StepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"R:OnDisable", "R:OnDestroy"}));
    EXPECT_TRUE(o->components().empty());
}

TEST_F(SceneObjectTest, DestroyingOthersOrThrowingDuringUpdateIsSafe) {
    struct Killer : Component {
        SceneObject* victim = nullptr;
        void Update() override {
            // DestroyImmediate removes an object while the loop is still going through components,
            // and the victim comes right after the killer. The pointer is cleared because the
            // second frame would otherwise use a destroyed object.
            if (victim) { scene()->DestroyImmediate(victim); victim = nullptr; }
            // Thrown in both frames, so the test also shows that a throwing component keeps being
            // updated.
            throw std::runtime_error("bad frame");
        }
    };
    std::vector<std::string> errors;
    Diagnostics::SetSink([&](DiagnosticLevel, std::string_view t) { errors.emplace_back(t); });
    auto* killer = scene.CreateObject("K")->AddComponent<Killer>();
    SceneObject* victim = scene.CreateObject("V");
    victim->AddComponent<Recorder>();
    scene.CreateObject("After")->AddComponent<Recorder>()->tag = "After";
    killer->victim = victim;
    // Drops the Awake and OnEnable entries made during setup, leaving what the two frames log.
    log.clear();
    loop.StepFrames(2);
    Diagnostics::SetSink(nullptr);
    EXPECT_EQ(scene.Find("V"), nullptr);
    EXPECT_EQ(std::count(log.begin(), log.end(), "After:Update"), 2) << "the others keep running";
    // One report for each frame, and the message names both the exception text and the object it
    // came from.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("bad frame"), std::string::npos);
    EXPECT_NE(errors[0].find("'K'"), std::string::npos);
}

TEST_F(SceneObjectTest, FindByPath) {
    SceneObject* line = scene.CreateObject("Line1");
    SceneObject* left = scene.CreateObject("Left", line);
    SceneObject* table = scene.CreateObject("ConveyorTable", left);
    SceneObject* conv = scene.CreateObject("Convoyer", table);
    // An inactive object in the middle of the path shows that lookup by path passes through it.
    table->SetActive(false);
    struct Case { const char* path; SceneObject* expected; };
    const Case cases[] = {
        {"Line1/Left/ConveyorTable/Convoyer", conv},
        {"/Line1/Left", left},
        {"Line1", line},
        {"Line1/Right", nullptr},
        {"Line1/Left/ConveyorTable/Convoyer/X", nullptr},
        {"Line1//Left/ConveyorTable/", table}, // empty parts are skipped
        {"", nullptr},
    };
    for (const auto& c : cases) EXPECT_EQ(scene.Find(c.path), c.expected) << c.path;
    EXPECT_EQ(line->Find("Left/ConveyorTable/Convoyer"), conv) << "relative, inactive objects included";
    EXPECT_EQ(&line->transform().Find("Left/ConveyorTable")->gameObject(), table);
    // A relative search with no usable parts ends where it began. The scene has no such starting
    // object, so the empty path in the table above gives null.
    EXPECT_EQ(line->Find(""), line);
    EXPECT_EQ(line->Find("//"), line);
    // The empty part is skipped and Left is found, but Left has no child Right, so the whole
    // search gives null and not the last match.
    EXPECT_EQ(line->Find("Left//Right"), nullptr);
    EXPECT_EQ(conv->Path(), "Line1/Left/ConveyorTable/Convoyer");
}

TEST_F(SceneObjectTest, WorldAndLocalTransformsFollowParents) {
    SceneObject* parent = scene.CreateObject("P");
    parent->transform().SetPosition({10, 5, 0});
    parent->transform().SetLocalEulerAngles({0, 0, 90});
    parent->transform().SetLocalScale({2, 2, 1});
    SceneObject* child = scene.CreateObject("C", parent);
    child->transform().SetLocalPosition({1, 0, 0});
    Vector3 w = child->transform().position();
    EXPECT_NEAR(w.x, 10, 1e-4);
    // The local (1, 0) becomes (2, 0) by scale, (0, 2) by rotation and (10, 7) by adding the
    // parent's position. Scaling has to come before turning and moving.
    EXPECT_NEAR(w.y, 7, 1e-4); // (1,0) scaled by 2 and turned 90 degrees
    EXPECT_NEAR(child->transform().eulerAngles().z, 90, 1e-3);

    // The reverse path: (8, 5) minus (10, 5) is (-2, 0), turned back by 90 degrees it is (0, 2),
    // and divided by the scale it is (0, 1).
    child->transform().SetPosition({8, 5, 0});
    Vector3 l = child->transform().localPosition();
    EXPECT_NEAR(l.x, 0, 1e-4);
    EXPECT_NEAR(l.y, 1, 1e-4);

    // Re-parenting keeps the world position unless asked not to.
    SceneObject* other = scene.CreateObject("O");
    other->transform().SetPosition({-3, 0, 0});
    child->SetParent(other);
    EXPECT_NEAR(child->transform().position().x, 8, 1e-4);
    EXPECT_NEAR(child->transform().position().y, 5, 1e-4);
    // The new parent stands at x = -3, so keeping world x at 8 needs a local x of 8 + 3 = 11.
    EXPECT_NEAR(child->transform().localPosition().x, 11, 1e-4);
    // The new parent has scale 1, so the child must take over the factor 2 to keep its world size.
    EXPECT_NEAR(child->transform().lossyScale().x, 2, 1e-4);
    // With false the local numbers stay and the world position moves: local (11, 5) under this
    // parent lands at (0, 27).
    child->SetParent(parent, false);
    EXPECT_NEAR(child->transform().localPosition().x, 11, 1e-4);
}

TEST_F(SceneObjectTest, ParentingUnderOwnChildIsRefused) {
    SceneObject* a = scene.CreateObject("A");
    SceneObject* b = scene.CreateObject("B", a);
    // Accepting this would close a loop in the tree. The call returns without throwing and leaves
    // both links as they were.
    a->SetParent(b);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(b->parent(), a);
}

TEST_F(SceneObjectTest, GetComponentVariants) {
    struct Marker : Component { int n = 0; };
    SceneObject* root = scene.CreateObject("R");
    SceneObject* mid = scene.CreateObject("M", root);
    SceneObject* leaf = scene.CreateObject("L", mid);
    leaf->AddComponent<Marker>()->n = 2;
    mid->AddComponent<Marker>()->n = 1;
    mid->AddComponent<Marker>()->n = 3;
    EXPECT_EQ(root->GetComponent<Marker>(), nullptr);
    // The leaf got its Marker first, yet mid's is found: the search follows the tree downwards,
    // not the order of adding. Of the two on mid, the one attached first is returned.
    EXPECT_EQ(root->GetComponentInChildren<Marker>()->n, 1);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>().size(), 3u);
    EXPECT_EQ(mid->GetComponents<Marker>().size(), 2u);
    // The search starts at the object itself, so the leaf's own 2 comes before mid's 1.
    EXPECT_EQ(leaf->GetComponentInParent<Marker>()->n, 2);
    // This also makes the leaf inactive in the hierarchy, so the default search finds none of the
    // three; passing true includes them again.
    mid->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(true)->n, 1);
}

TEST_F(SceneObjectTest, ObjectRefNoticesDestruction) {
    SceneObject* o = scene.CreateObject("A");
    ObjectRef ref(o);
    EXPECT_EQ(ref.Get(), o);
    o->Destroy();
    // The reference turns false while the object still awaits removal, and stays false after the
    // frame that removes it.
    EXPECT_FALSE(ref);
    loop.StepFrames(1);
    EXPECT_FALSE(ref);
}

TEST_F(SceneObjectTest, ObjectRefsStayRightWhileOthersComeAndGo) {
    SceneObject* keep = scene.CreateObject("Keep");
    SceneObject* child = scene.CreateObject("Child", keep);
    SceneObject* gone = scene.CreateObject("Gone");
    const ObjectRef keepRef(keep), childRef(child), goneRef(gone);
    ObjectRef copy = childRef;
    EXPECT_EQ(childRef.Get(), child);
    scene.DestroyImmediate(gone);
    EXPECT_EQ(goneRef.Get(), nullptr);
    EXPECT_EQ(keepRef.Get(), keep);
    // Made after a removal, to check that references to new and old objects do not get mixed up.
    SceneObject* later = scene.CreateObject("Later");
    EXPECT_EQ(ObjectRef(later).Get(), later);
    scene.DestroyImmediate(keep); // takes the child along
    EXPECT_EQ(childRef.Get(), nullptr);
    EXPECT_EQ(copy.Get(), nullptr) << "a copy taken before still notices";
    EXPECT_EQ(keepRef.Get(), nullptr);
    EXPECT_EQ(ObjectRef(later).Get(), later);
}

TEST_F(SceneObjectTest, SiblingOrder) {
    SceneObject* p = scene.CreateObject("P");
    SceneObject* a = scene.CreateObject("A", p);
    SceneObject* b = scene.CreateObject("B", p);
    SceneObject* c = scene.CreateObject("C", p);
    // From A, B, C this gives C, A, B; moving A last then gives C, B, A.
    c->SetAsFirstSibling();
    a->SetAsLastSibling();
    EXPECT_EQ(p->GetChild(0), c);
    EXPECT_EQ(p->GetChild(1), b);
    EXPECT_EQ(p->GetChild(2), a);
    EXPECT_EQ(a->GetSiblingIndex(), 2);
}

} // namespace
