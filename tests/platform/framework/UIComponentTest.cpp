/*
 * Opens, covers, refocuses and closes UI forms on a test host and compares the exact order of
 * their lifecycle callbacks. Form assets are small JSON files naming the TestForm component, which
 * writes each lifecycle step it logs to g_Trace under its object's name. Tests clear the trace
 * before an action, so the comparison covers that action alone. Opening completes during Frames,
 * whereas closing and refocusing take effect inside the call.
 */
#include "platform/framework/UIComponent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrameworkTestSupport.h"
#include "platform/engine/Template.h"
#include "platform/framework/FrameworkEvents.h"

namespace Tovaro::Framework {
namespace {

std::vector<std::string> g_Trace;

// Depth and update callbacks are stored in fields instead of the trace, since they would clutter
// the sequences being compared.
class TestForm : public UIFormLogic {
public:
    void OnInit(const UserData&) override { Log("init"); }
    void OnOpen(const UserData&) override { Log("open"); }
    void OnClose(bool, const UserData&) override { Log("close"); }
    void OnPause() override { Log("pause"); }
    void OnResume() override { Log("resume"); }
    void OnCover() override { Log("cover"); }
    void OnReveal() override { Log("reveal"); }
    void OnRefocus(const UserData&) override { Log("refocus"); }
    // Packs both depths into one number: the first form of group depth 2 gives 2 * 10000 + 0 * 100
    // = 20000, the second 20100.
    void OnDepthChanged(int groupDepth, int depth) override { lastDepth = groupDepth * 10000 + depth * 100; }
    void OnUpdate(float, float) override { ++updates; }
    int lastDepth = -1;
    int updates = 0;

private:
    void Log(const char* what) { g_Trace.push_back(gameObject()->name() + " " + what); }
};

constexpr const char* kGame = "Assets/Game/UI/UIForms/GameForm.tresol";
constexpr const char* kShop = "Assets/Game/UI/UIForms/ShopForm.tresol";

struct UIFixture : ::testing::Test, Testing::HostFixture {
    // Base classes are constructed before members, so host already exists when this reference is
    // bound.
    UIComponent& ui = host->UI();
    UIFixture() : HostFixture(Options()) {
        // The type name must be registered before a form loads, as the JSON refers to the
        // component by this string.
        Engine::ComponentRegistry::Register<TestForm>("TestForm");
        files->Add(kGame, R"({"name":"Game","components":[{"type":"TestForm"}]})");
        files->Add(kShop, R"({"name":"Shop","components":[{"type":"TestForm"}]})");
        files->Add("Assets/Game/UI/UIForms/Plain.tresol", R"({"name":"Plain"})");
        // The trace is a global shared by all tests, so entries from an earlier one have to go.
        g_Trace.clear();
    }
    static FrameworkHostOptions Options() {
        FrameworkHostOptions o;
        o.uiGroups = {{"Default", 2}};
        return o;
    }
    // Dereferences the lookup, so the id must belong to a form that is already open, not to one
    // still loading.
    TestForm* Logic(int serialId) { return ui.GetUIForm(serialId)->LogicAs<TestForm>(); }
};

TEST_F(UIFixture, OpenCoverPauseAndCloseWithSerialIds) {
    int game = ui.OpenUIForm(kGame, "Default", 50, false);
    EXPECT_TRUE(ui.IsLoadingUIForm(game));
    Frames();
    ASSERT_TRUE(ui.HasUIForm(game));
    EXPECT_EQ(g_Trace, (std::vector<std::string>{"Game init", "Game open", "Game resume", "Game reveal"}));
    EXPECT_EQ(Logic(game)->lastDepth, 20000);

    g_Trace.clear();
    // The final true makes this form pause what it covers; without it the form beneath would be
    // covered but keep running.
    int shop = ui.OpenUIForm(kShop, "Default", 50, true);
    EXPECT_GT(shop, game);
    Frames();
    // The new form is fully shown before the one beneath it is told that it is covered and then
    // paused.
    EXPECT_EQ(g_Trace, (std::vector<std::string>{"Shop init", "Shop open", "Shop resume", "Shop reveal", "Game cover", "Game pause"}));
    EXPECT_EQ(Logic(shop)->lastDepth, 20100) << "second form of group 2";
    EXPECT_EQ(ui.GetUIGroup("Default")->CurrentUIForm()->SerialId(), shop);
    int gameUpdates = Logic(game)->updates;
    Frames();
    EXPECT_EQ(Logic(game)->updates, gameUpdates) << "a paused form does not update";

    g_Trace.clear();
    EXPECT_TRUE(ui.CloseUIForm(shop));
    EXPECT_FALSE(ui.HasUIForm(shop));
    // Closing runs the opening steps backwards for Shop, then Game resumes before it is revealed.
    // No frame has passed, so all of this happens within CloseUIForm.
    EXPECT_EQ(g_Trace, (std::vector<std::string>{"Shop cover", "Shop pause", "Shop close", "Game resume", "Game reveal"}));
    EXPECT_FALSE(ui.CloseUIForm(shop));
}

TEST_F(UIFixture, AClosedFormIsReusedWithoutAnotherInit) {
    int first = ui.OpenUIForm(kGame, "Default");
    Frames();
    Engine::SceneObject* object = ui.GetUIForm(first)->Handle();
    ui.CloseUIForm(first);
    // Closing deactivates the object but keeps it, which lets the next open of the same asset take
    // it over. Init belongs to the object's first use and is not repeated.
    EXPECT_FALSE(object->activeSelf());
    g_Trace.clear();
    int second = ui.OpenUIForm(kGame, "Default");
    Frames();
    ASSERT_TRUE(ui.HasUIForm(second));
    EXPECT_EQ(ui.GetUIForm(second)->Handle(), object);
    EXPECT_TRUE(object->activeSelf());
    EXPECT_EQ(g_Trace.front(), "Game open");
}

TEST_F(UIFixture, RefocusBringsAFormToTheTop) {
    int game = ui.OpenUIForm(kGame, "Default");
    int shop = ui.OpenUIForm(kShop, "Default");
    Frames();
    g_Trace.clear();
    ui.RefocusUIForm(ui.GetUIForm(game));
    EXPECT_EQ(ui.GetUIGroup("Default")->CurrentUIForm()->SerialId(), game);
    EXPECT_EQ(g_Trace, (std::vector<std::string>{"Game reveal", "Shop cover", "Game refocus"}));
    // With Game on top, Shop drops to position 0 of its group, hence 20000 instead of 20100.
    EXPECT_EQ(Logic(shop)->lastDepth, 20000);
}

TEST_F(UIFixture, FailuresAndCancelledOpens) {
    auto failures = Failures<OpenUIFormFailureEventArgs>();
    ui.OpenUIForm("Assets/Game/UI/UIForms/Missing.tresol", "Default");
    ui.OpenUIForm(kGame, "NoGroup");
    ui.OpenUIForm("Assets/Game/UI/UIForms/Plain.tresol", "Default");
    int cancelled = ui.OpenUIForm(kShop, "Default");
    // Closing a form that is still loading cancels the open. It succeeds and adds no failure, so
    // four opens leave three entries.
    EXPECT_TRUE(ui.CloseUIForm(cancelled));
    EXPECT_FALSE(ui.IsLoadingUIForm(cancelled));
    Frames(2);
    EXPECT_TRUE(ui.GetAllLoadedUIForms().empty());
    ASSERT_EQ(failures->size(), 3u);
    // A missing group is refused without waiting for the asset, so it comes ahead of the request
    // made before it.
    EXPECT_NE((*failures)[0].find("NoGroup"), std::string::npos);
    EXPECT_NE((*failures)[1].find("Missing.tresol"), std::string::npos);
    EXPECT_NE((*failures)[2].find("no form logic"), std::string::npos);
}

} // namespace
} // namespace Tovaro::Framework
