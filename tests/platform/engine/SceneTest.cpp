// The frame steps visit only the components that do something in them, and that must
// never show: every step keeps attach order, and Start still comes before the first step
// whatever made the component due (being added, enabled, activated or moved under an
// active parent).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/GameLoop.h"
#include "platform/engine/Scene.h"

using namespace Tovaro::Engine;

namespace {

std::vector<std::string>* g_Log = nullptr;
void Note(const std::string& tag, const char* what) {
    if (g_Log) g_Log->push_back(tag + ":" + what);
}

// Overrides one step each, or all, or none.
struct Named : Component {
    std::string tag;
};
struct OnlyStart : Named {
    void Start() override { Note(tag, "Start"); }
};
struct OnlyUpdate : Named {
    void Update() override { Note(tag, "Update"); }
};
struct OnlyLate : Named {
    void LateUpdate() override { Note(tag, "Late"); }
};
struct OnlyFixed : Named {
    void FixedUpdate() override { Note(tag, "Fixed"); }
};
struct OnlyAnimate : Named {
    void Animate(float, float) override { Note(tag, "Animate"); }
};
struct Everything : Named {
    void Start() override { Note(tag, "Start"); }
    void FixedUpdate() override { Note(tag, "Fixed"); }
    void Update() override { Note(tag, "Update"); }
    void LateUpdate() override { Note(tag, "Late"); }
    void Animate(float, float) override { Note(tag, "Animate"); }
};
// An override that passes on to its own base class keeps both.
struct Walker : Named {
    void Update() override { Note(tag, "Walk"); }
};
struct Runner : Walker {
    void Update() override {
        Walker::Update();
        Note(tag, "Run");
    }
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override { g_Log = &log; }
    void TearDown() override { g_Log = nullptr; }

    template <typename T> T* Add(const std::string& tag, SceneObject* parent = nullptr) {
        T* c = scene.CreateObject(tag, parent)->AddComponent<T>();
        c->tag = tag;
        return c;
    }
    // One frame of 1/30 s: two fixed steps, then Update, LateUpdate and Animate.
    std::vector<std::string> Frame() {
        log.clear();
        loop.StepFrames(1);
        return log;
    }

    std::vector<std::string> log;
    Scene scene;
    GameLoop loop{scene};
};

using Log = std::vector<std::string>;

TEST_F(SceneTest, EachStepKeepsAttachOrderAcrossKindsAndFrames) {
    Add<OnlyUpdate>("u1");
    Add<Everything>("e1");
    Add<OnlyStart>("s");
    Add<OnlyLate>("l");
    Add<OnlyFixed>("f");
    Add<OnlyAnimate>("a");
    Add<OnlyUpdate>("u2");
    Add<Runner>("r");
    Add<Everything>("e2");
    const Log steady = {"e1:Fixed", "f:Fixed", "e2:Fixed", "e1:Fixed", "f:Fixed", "e2:Fixed",
                        "u1:Update", "e1:Update", "u2:Update", "r:Walk", "r:Run", "e2:Update",
                        "e1:Late", "l:Late", "e2:Late",
                        "e1:Animate", "a:Animate", "e2:Animate"};
    Log first = {"e1:Start", "s:Start", "e2:Start"};
    first.insert(first.end(), steady.begin(), steady.end());
    EXPECT_EQ(Frame(), first);
    EXPECT_EQ(Frame(), steady);
    EXPECT_EQ(Frame(), steady) << "the steps a type leaves alone are dropped without losing anyone";
}

TEST_F(SceneTest, OrderHoldsWhenComponentsComeAndGoBetweenOthers) {
    Add<OnlyUpdate>("a");
    auto* b = Add<OnlyUpdate>("b");
    Add<OnlyUpdate>("c");
    Frame();
    Destroy(b->gameObject());
    Frame();
    Add<OnlyUpdate>("d");
    Add<OnlyLate>("quiet");
    Frame(); // d and quiet are started here
    EXPECT_EQ(Frame(), (Log{"a:Update", "c:Update", "d:Update", "quiet:Late"}));
}

TEST_F(SceneTest, StartWaitsUntilTheComponentIsDueHoweverThatHappens) {
    struct Toggler : Component {
        std::function<void()> onUpdate;
        void Update() override {
            if (onUpdate) { auto f = std::move(onUpdate); f(); }
        }
    };
    SceneObject* hidden = scene.CreateObject("Hidden");
    hidden->SetActive(false);
    SceneObject* parked = scene.CreateObject("Parked");
    parked->SetActive(false);
    SceneObject* visible = scene.CreateObject("Visible");
    auto* toggler = scene.CreateObject("T")->AddComponent<Toggler>();
    auto* underHidden = Add<Everything>("h", hidden);
    auto* disabled = Add<Everything>("d", visible);
    disabled->SetEnabled(false);
    auto* moved = Add<Everything>("m", parked);
    (void)underHidden;
    (void)moved;
    EXPECT_TRUE(Frame().empty());
    EXPECT_TRUE(Frame().empty()) << "nothing became due";

    // Activated during another component's Update: Start in the next fixed step.
    toggler->onUpdate = [hidden] { hidden->SetActive(true); };
    EXPECT_EQ(Frame(), (Log{"h:Animate"})) << "attached after the walks began; Animate does not wait for Start";
    Log after = Frame();
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after.front(), "h:Start");

    // Enabled again.
    toggler->onUpdate = [disabled] { disabled->SetEnabled(true); };
    after = Frame();
    EXPECT_EQ(std::count(after.begin(), after.end(), "d:Start"), 0);
    after = Frame();
    EXPECT_EQ(std::count(after.begin(), after.end(), "d:Start"), 1);
    EXPECT_EQ(after[0], "d:Start");

    // Moved out from under an inactive parent, outside any step.
    moved->gameObject()->SetParent(visible, false);
    after = Frame();
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after.front(), "m:Start");
    EXPECT_EQ(std::count(after.begin(), after.end(), "m:Start"), 1);
    EXPECT_EQ(std::count(after.begin(), after.end(), "m:Fixed"), 2);
}

} // namespace
