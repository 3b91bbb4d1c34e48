// The guide's hands on real forms: a small HUD, burger, task and ad form with the named
// controls, the real hand asset, a camera over a stand-in work station and an in-memory
// player record. Events go through the real event pool.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "monetisation/BridgeHarness.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Template.h"
#include "platform/framework/EngineAssets.h"
#include "progression/GuideInstance.h"
#include "shell/events/BurgerEvents.h"
#include "shell/events/CommonEvent.h"
#include "shell/procedure/ProcedureMain.h"
#include "ui/UGuiForm.h"

namespace Tovaro {
namespace {

using S = GuideStepEnum;
using Engine::Vector2;
using Engine::Vector3;

// Stages the guide's steps on small forms and checks which hands appear, where they sit, when they
// go, and which steps end up passed and reported. The fixture constructor supplies the assets, a
// camera and two work stations; StartGuide then sets the player level, opens the HUD and starts
// the guide. Tests fire pooled events or call the guide directly, and Frames moves loading, UI and
// events forward, because a hand appears some frames after it is asked for. Passed steps live in
// the harness's player record, so a learnt step stays learnt within a test.
class GuideTestForm : public UGuiForm {};

// A UI node at an anchored position, with children.
std::string Node(const std::string& name, Vector2 at, const std::vector<std::string>& children = {},
                 const std::string& extra = "") {
    // The children are finished JSON objects. extra is spliced in right after the RectTransform,
    // inside the components list, so it has to bring its own leading comma.
    std::string json = "{\"name\":\"" + name + "\",\"components\":[{\"type\":\"RectTransform\",\"sizeDelta\":[100,100]," +
                       "\"anchoredPosition\":[" + std::to_string(at.x) + "," + std::to_string(at.y) + "]}" + extra +
                       "],\"children\":[";
    for (std::size_t i = 0; i < children.size(); ++i) json += (i ? "," : "") + children[i];
    return json + "]}";
}
// The root carries the GuideTestForm component, which gives the opened form the UGuiForm logic
// that FormLogic returns.
std::string Form(const std::string& name, const std::vector<std::string>& children) {
    return Node(name, {0, 0}, children, ",{\"type\":\"GuideTestForm\"}");
}

// Read in binary so the bytes arrive unchanged. A file that cannot be opened gives an empty string
// and no failure at this point.
std::string ReadAsset(const std::string& path) {
    std::ifstream in(std::string(TOVARO_ASSET_ROOT) + "/" + path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

constexpr const char* kHud = "Assets/Game/UI/UIForms/GameForm.tresol";
constexpr const char* kBurger = "Assets/Game/UI/UIForms/BurgerForm.tresol";
constexpr const char* kTask = "Assets/Game/UI/UIForms/TaskForm.tresol";
constexpr const char* kAd = "Assets/Game/UI/UIForms/AdEarningForm.tresol";

class GuideHandsTest : public ::testing::Test {
protected:
    // Declared before the guide, so the harness is destroyed after it.
    Testing::BridgeHarness h;
    GuideInstance guide;
    Engine::SceneObject* station0 = nullptr;
    Engine::SceneObject* station1 = nullptr;
    // While false, the station lookup answers null, as if the level were not there yet.
    bool levelShown = true;
    // Empty until StartGuide opens the HUD. The guide reads it through a callback, so it sees the
    // current value at each question.
    std::optional<int> hud;
    // Goes up by one for each GuideSystemToGameEvent, which the guide fires once per passed step.
    int stepDone = 0;

    GuideHandsTest() {
        // The component registry outlives a single test while this constructor runs for each one,
        // so the type is registered the first time only.
        if (!Engine::ComponentRegistry::IsRegistered("GuideTestForm"))
            Engine::ComponentRegistry::Register<GuideTestForm>("GuideTestForm");
        Framework::RegisterEngineDecoders(h.resource);
        h.files->Add("Assets/Game/Entities/Effect/Guide_Hand.tresol",
                     ReadAsset("Assets/Game/Entities/Effect/Guide_Hand.tresol"));
        // Names and nesting have to match the path constants in GuideInstance, because the tests
        // find these controls through them. A renamed or moved node breaks the lookup.
        h.files->Add(kHud, Form("GameForm", {Node("Panel_Top_Data", {0, 800},
                                                  {Node("Panel_Level", {-300, 0}, {Node("Image_Button", {40, -20})}),
                                                   Node("Panel_ButtonGroup_L", {-440, -200},
                                                        {Node("Image_Button_Task", {0, 0}),
                                                         Node("Image_Button_Scene", {0, -120}),
                                                         Node("Image_Button_Achieve", {0, -240})}),
                                                   Node("Panel_ButtonGroup_TotalR", {440, -200},
                                                        {Node("Image_Button_Boss", {0, -360}),
                                                         Node("Panel_ButtonGroup_R", {0, 0},
                                                              {Node("Image_Button_Income", {0, 0}),
                                                               Node("Image_Button_Shop", {0, -120})})})})}));
        h.files->Add(kBurger, Form("BurgerForm", {Node("Panel_Frame", {0, -100},
                                                       {Node("Image_Button_Levelup", {150, -400},
                                                             {Node("Button", {10, 5})})})}));
        // The "(Clone)" belongs to the name: the task button's path goes through a list item
        // called exactly that.
        h.files->Add(kTask, Form("TaskForm", {Node("Panel_TaskList", {0, 0},
                                                   {Node("Viewport", {0, 0},
                                                         {Node("Content", {0, 300},
                                                               {Node("Item_Task(Clone)", {0, -50},
                                                                     {Node("Image_Button", {320, 0})})})})})}));
        h.files->Add(kAd, Form("AdEarningForm", {Node("Panel_Frame", {0, 0},
                                                      {Node("Image_Button_AD", {0, -300}, {Node("Button", {0, 0})})})}));

        auto* cameraObject = h.scene.CreateObject("Main Camera");
        cameraObject->transform().SetPosition({0, 0, -10});
        cameraObject->AddComponent<Engine::Camera>();
        // Visible: 10.8 x 19.2 units around the origin at 1080 x 1920.
        station0 = h.scene.CreateObject("WorkStation_0");
        // 1080 pixels over 10.8 units makes 100 pixels per unit around the centre (540, 960). So x
        // is 540 + 270 = 810 and y is 960 - 480 = 480.
        station0->transform().SetPosition({2.7f, -4.8f, 0}); // screen (810, 480)
        station1 = h.scene.CreateObject("WorkStation_1");
        station1->transform().SetPosition({-2.7f, 0, 0});    // screen (270, 960)

        h.events.Subscribe(GuideSystemToGameEvent::EventId(),
                           [this](void*, const Framework::GameEventArgs&) { ++stepDone; });
    }
    // The body of a destructor runs before the members are destroyed, so the guide stops while the
    // harness is still whole.
    ~GuideHandsTest() override { guide.Stop(); }

    // Level and HUD have to be in place before Start. What starting itself causes is run through
    // Frames and then cleared, so a test counts only its own steps and reports.
    void StartGuide(int playerLevel) {
        h.data.SetPlayerLevel(playerLevel);
        hud = Open(kHud);
        GuideInstance::Targets targets;
        targets.gameFormSerialId = [this] { return hud; };
        // Null stands for a station that cannot be found: the level is hidden or the index is
        // neither 0 nor 1.
        targets.workStation = [this](int index) -> Engine::SceneObject* {
            if (!levelShown) return nullptr;
            return index == 0 ? station0 : index == 1 ? station1 : nullptr;
        };
        guide.Start(targets);
        Frames();
        stepDone = 0;
        h.TakeAnalytics();
    }

    // Loads are moved on first, so that UI and events can use what has arrived, and destroyed
    // objects are flushed last. One pass is not enough for a hand that still has to load, hence
    // three by default.
    void Frames(int n = 3) {
        for (int i = 0; i < n; ++i) {
            h.resource.BeginFrame();
            h.resource.Update();
            h.ui.Update(1.0f / 30, 1.0f / 30);
            h.events.Update();
            h.scene.FlushDestroyed();
        }
    }
    int Open(const char* asset) {
        const int id = h.ui.OpenUIForm(asset, "Main");
        Frames();
        // Checked after the frames have run, because the form's asset has to load first.
        EXPECT_TRUE(h.ui.HasUIForm(id)) << asset;
        return id;
    }
    // The form must be open: the result of GetUIForm is used without a check.
    UGuiForm* FormLogic(int serialId) { return h.ui.GetUIForm(serialId)->LogicAs<UGuiForm>(); }
    Engine::SceneObject* Control(int serialId, const std::string& path) {
        return h.ui.GetUIForm(serialId)->Handle()->Find(path);
    }

    void Send(GuideEventType type, UGuiForm* form = nullptr) {
        auto* e = Framework::ReferencePool::Acquire<SendToGuideSystemEvent>();
        e->Type = type;
        // Data is set or cleared in either case, since a pooled event could still carry the form
        // of an earlier one.
        if (form) e->Data = form;
        else e->Data.reset();
        h.events.Fire(this, e);
        // Delivers the event and also gives a hand it asks for the time to load.
        Frames();
    }
    // Sends the event without filling any field, so it suits events whose arrival alone matters to
    // the guide.
    template <typename E> void Fire() {
        h.events.Fire(this, Framework::ReferencePool::Acquire<E>());
        Frames();
    }
    void Checkout() { Fire<BurgerCheckOutEvent>(); }

    // The hands shown now, by step.
    std::set<S> Hands() const {
        // GuideHand gives null while a hand is still loading or waiting for its target, so such
        // steps are missing from the set.
        std::set<S> out;
        for (S s : {S::ClickConveyor, S::BurgerLevelUp, S::BurgerLevelUp_OpenForm, S::PlayerLevelTo3,
                    S::PropertyLevelUp, S::PlayerToTask, S::PlayerToTask_Done, S::PlayerToAd, S::PlayerToAd_Done,
                    S::WorkStationOpen, S::PlayerToMap, S::PlayerToShop, S::PlayerToAchievement, S::BossChallenge})
            if (guide.GuideHand(s)) out.insert(s);
        return out;
    }
    // Counts the objects in the tree without asking the guide, so a second hand the guide lost
    // track of would still show up. Destroyed hands not yet flushed are left out.
    int HandObjectsIn(Engine::SceneObject* root) const {
        int n = 0;
        // A lambda cannot name itself, so it is handed to itself as the first argument in order to
        // recurse.
        auto walk = [&](auto& self, Engine::SceneObject* o) -> void {
            if (o->name() == "Guide_Hand(Clone)" && !o->IsDestroyed()) ++n;
            for (auto& c : o->children()) self(self, c.get());
        };
        walk(walk, root);
        return n;
    }
    static void ExpectAt(Engine::SceneObject* hand, Vector2 expected) {
        // A failed ASSERT leaves this helper only; the calling test carries on.
        ASSERT_NE(hand, nullptr);
        EXPECT_NEAR(hand->transform().position().x, expected.x, 0.01f);
        EXPECT_NEAR(hand->transform().position().y, expected.y, 0.01f);
    }
    // TakeAnalytics hands the reports over, so a second call sees only what came later. Reports
    // with other names are dropped on the way.
    std::vector<std::string> GuideReports() {
        std::vector<std::string> out;
        for (const auto& [name, json] : h.TakeAnalytics())
            if (name == "guide") out.push_back(json);
        return out;
    }
};

TEST_F(GuideHandsTest, NewGameHandsOverStationZeroUntilTheThirdCheckout) {
    StartGuide(0);
    // Only asks for the hand; the Frames call below lets it arrive.
    guide._CheckGameFormShow();
    EXPECT_TRUE(guide.IsHandWaiting(S::ClickConveyor)) << "the hand loads before it shows";
    Frames();
    ASSERT_EQ(Hands(), std::set<S>{S::ClickConveyor});
    Engine::SceneObject* hand1 = guide.GuideHand(S::ClickConveyor);
    EXPECT_EQ(hand1->parent(), h.ui.GetUIForm(*hud)->Handle());
    ExpectAt(hand1, {810, 480});

    Checkout(); // the first checkout points at the burger upgrade
    EXPECT_EQ(Hands(), (std::set<S>{S::ClickConveyor, S::BurgerLevelUp}));
    // At full size this hand sits 190 left of station 0 and 150 above it.
    ExpectAt(guide.GuideHand(S::BurgerLevelUp), {810 - 190, 480 + 150});

    Checkout();
    EXPECT_FALSE(guide.HasPassGuide(S::ClickConveyor));
    Checkout();
    EXPECT_TRUE(guide.HasPassGuide(S::ClickConveyor));
    // A passed step is stored as the integer 1 under "Guide_" and its number, which is how it
    // stays learnt.
    EXPECT_TRUE(h.store.FindInt("Guide_1") == 1);
    EXPECT_EQ(Hands(), std::set<S>{S::BurgerLevelUp});
    // The conveyor hand is really gone from the HUD; the one left belongs to the burger upgrade.
    EXPECT_EQ(HandObjectsIn(h.ui.GetUIForm(*hud)->Handle()), 1);
    EXPECT_EQ(stepDone, 1);
    EXPECT_EQ(GuideReports(), std::vector<std::string>{R"({"status":1})"});

    // Shown again, the HUD gets no hand for a learnt step, and the count is not reset.
    guide._Param_1 = 7;
    guide._CheckGameFormShow();
    Frames();
    EXPECT_EQ(Hands(), std::set<S>{S::BurgerLevelUp});
    EXPECT_EQ(guide._Param_1, 7);
    EXPECT_EQ(h.warnings, std::vector<std::string>{});
}

TEST_F(GuideHandsTest, CheckoutsCountFromTheLastHudShowing) {
    StartGuide(0);
    guide._CheckGameFormShow();
    Checkout();
    Checkout();
    guide._CheckGameFormShow(); // back to zero: two more are not enough
    Checkout();
    Checkout();
    // Four checkouts in all, but just two since the HUD was last shown. The next one makes three
    // and passes the step.
    EXPECT_FALSE(guide.HasPassGuide(S::ClickConveyor));
    Checkout();
    EXPECT_TRUE(guide.HasPassGuide(S::ClickConveyor));
    EXPECT_EQ(HandObjectsIn(h.ui.GetUIForm(*hud)->Handle()), 1) << "one step-2 hand despite two first checkouts";
}

TEST_F(GuideHandsTest, BurgerFormHandFollowsTheFormUntilABurgerIsUpgraded) {
    StartGuide(0);
    const int burger = Open(kBurger);
    Send(GuideEventType::BurgerFormOpen, FormLogic(burger));
    Engine::SceneObject* hand = guide.GuideHand(S::BurgerLevelUp_OpenForm);
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->parent(), h.ui.GetUIForm(burger)->Handle());
    const Vector3 button = Control(burger, GuideInstance::kBurgerLevelUpPath)->transform().position();
    // The hand sits 80 below the button.
    ExpectAt(hand, {button.x, button.y - 80});

    // Closing the form takes the hand away without passing the step, which is why opening it again
    // brings the hand back.
    Send(GuideEventType::BurgerFormClose);
    EXPECT_TRUE(Hands().empty());
    EXPECT_EQ(HandObjectsIn(h.ui.GetUIForm(burger)->Handle()), 0);

    Send(GuideEventType::BurgerFormOpen, FormLogic(burger));
    EXPECT_EQ(Hands(), std::set<S>{S::BurgerLevelUp_OpenForm});
    // One upgrade passes two steps, the one on the HUD and the one in the form, so stepDone rises
    // by 2.
    Fire<BurgerUpgradeEvent>();
    EXPECT_TRUE(guide.HasPassGuide(S::BurgerLevelUp));
    EXPECT_TRUE(guide.HasPassGuide(S::BurgerLevelUp_OpenForm));
    EXPECT_TRUE(Hands().empty());
    EXPECT_EQ(stepDone, 2);

    Fire<BurgerUpgradeEvent>(); // learnt: nothing more
    Send(GuideEventType::BurgerFormOpen, FormLogic(burger));
    EXPECT_TRUE(Hands().empty());
    EXPECT_EQ(stepDone, 2);
    EXPECT_EQ(HandObjectsIn(h.ui.GetUIForm(burger)->Handle()), 0);
}

TEST_F(GuideHandsTest, LevelUpButtonGetsOneHandAndATakenBackHandNeverAppears) {
    StartGuide(2);
    // Taken back while loading (the level-up to 2 only removes the hand).
    auto* first = Framework::ReferencePool::Acquire<SendToGuideSystemEvent>();
    first->Type = GuideEventType::PlayerCanLevelUP;
    h.events.Fire(this, first);
    // Updates the events alone, not whole frames: the hand is asked for, but its asset cannot
    // arrive yet.
    h.events.Update();
    ASSERT_TRUE(guide.IsHandWaiting(S::PlayerLevelTo3));
    guide._DestoryGuideHand(S::PlayerLevelTo3);
    EXPECT_FALSE(guide.IsHandWaiting(S::PlayerLevelTo3));
    // Gives the load time to finish, so a hand that ignored being taken back would show up now.
    Frames();
    EXPECT_EQ(guide.GuideHand(S::PlayerLevelTo3), nullptr);

    // Asked twice in a row: one hand, over the button.
    auto* a = Framework::ReferencePool::Acquire<SendToGuideSystemEvent>();
    a->Type = GuideEventType::PlayerCanLevelUP;
    // Both events wait in the queue and are handled before the asset is there, so the second
    // request meets one that is still open.
    h.events.Fire(this, a);
    auto* b = Framework::ReferencePool::Acquire<SendToGuideSystemEvent>();
    b->Type = GuideEventType::PlayerCanLevelUP;
    h.events.Fire(this, b);
    Frames();
    Engine::SceneObject* hand = guide.GuideHand(S::PlayerLevelTo3);
    ASSERT_NE(hand, nullptr);
    ExpectAt(hand, Control(*hud, GuideInstance::kLevelUpButtonPath)->transform().position().xy());
    EXPECT_EQ(HandObjectsIn(h.ui.GetUIForm(*hud)->Handle()), 1);

    guide.PassGuide(S::PlayerLevelTo3); // the level-up to 3
    Frames();
    EXPECT_EQ(HandObjectsIn(h.ui.GetUIForm(*hud)->Handle()), 0);
    // The step is passed by now, so asking again must not bring a hand.
    Send(GuideEventType::PlayerCanLevelUP);
    EXPECT_EQ(guide.GuideHand(S::PlayerLevelTo3), nullptr);
}

TEST_F(GuideHandsTest, HandOfARequestAnsweredAfterItsFormClosedIsDropped) {
    StartGuide(0);
    const int burger = Open(kBurger);
    // Fresh harness: the hand asset is not cached, so it arrives frames later.
    auto* e = Framework::ReferencePool::Acquire<SendToGuideSystemEvent>();
    e->Type = GuideEventType::BurgerFormOpen;
    e->Data = FormLogic(burger);
    h.events.Fire(this, e);
    // No frames are run here, so the request is still open when the form closes.
    h.events.Update();
    ASSERT_TRUE(guide.IsHandWaiting(S::BurgerLevelUp_OpenForm));
    h.ui.CloseUIForm(burger);
    Frames();
    EXPECT_EQ(guide.GuideHand(S::BurgerLevelUp_OpenForm), nullptr);
    // The request has to be forgotten as well, or the step would go on waiting for a form that is
    // gone.
    EXPECT_FALSE(guide.IsHandWaiting(S::BurgerLevelUp_OpenForm));
}

TEST_F(GuideHandsTest, LevelDecidesTheHudHands) {
    // Step 4 is the HUD's own hands on its upgrade buttons; the guide never places one.
    struct Case {
        int level;
        std::set<S> hands;
        // Steps the guide marks as passed at this level without showing a hand.
        std::set<S> passedSilently;
    };
    // From level to level hands are added, until level 5 drops the ad hand and passes both ad
    // steps instead.
    const Case cases[] = {
        {1, {}, {}},
        {2, {S::BossChallenge}, {}},
        {3, {S::PlayerToTask, S::BossChallenge}, {}},
        {4, {S::PlayerToTask, S::BossChallenge, S::PlayerToAd, S::WorkStationOpen}, {}},
        {5,
         {S::PlayerToTask, S::BossChallenge, S::WorkStationOpen, S::PlayerToMap, S::PlayerToShop,
          S::PlayerToAchievement},
         {S::PlayerToAd, S::PlayerToAd_Done}},
    };
    StartGuide(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // One guide runs through all the cases, so the steps are set back to not passed; otherwise
        // a step passed in one case would hide its hand in the next.
        for (S step : {S::PlayerToTask, S::BossChallenge, S::PlayerToAd, S::PlayerToAd_Done, S::WorkStationOpen,
                       S::PlayerToMap, S::PlayerToShop, S::PlayerToAchievement})
            guide.SetGuideState(step, false);
        h.data.SetPlayerLevel(c.level);
        // Clears the reports and the step count, so the checks below cover this level alone.
        h.TakeAnalytics();
        stepDone = 0;

        guide._CheckLevelUp();
        Frames();
        EXPECT_EQ(Hands(), c.hands);
        std::vector<std::string> reports;
        // A std::set runs in ascending order, so the expected reports do too: the guide has to
        // pass the lower step first.
        for (S s : c.passedSilently) {
            EXPECT_TRUE(guide.HasPassGuide(s));
            reports.push_back("{\"status\":" + std::to_string(static_cast<int>(s)) + "}");
        }
        EXPECT_EQ(GuideReports(), reports);
        EXPECT_EQ(stepDone, static_cast<int>(c.passedSilently.size()));
        for (const auto& [step, path] : std::map<S, const char*>{{S::PlayerToTask, GuideInstance::kTaskButtonPath},
                                                                 {S::BossChallenge, GuideInstance::kBossButtonPath},
                                                                 {S::PlayerToAd, GuideInstance::kIncomeButtonPath},
                                                                 {S::PlayerToMap, GuideInstance::kMapButtonPath},
                                                                 {S::PlayerToShop, GuideInstance::kShopButtonPath},
                                                                 {S::PlayerToAchievement,
                                                                  GuideInstance::kAchievementButtonPath}})
            if (c.hands.count(step)) ExpectAt(guide.GuideHand(step), Control(*hud, path)->transform().position().xy());
        // Station 1 lies at (270, 960) and its hand goes to the right, to (460, 1110), where the
        // hand at station 0 goes to the left.
        if (c.hands.count(S::WorkStationOpen)) ExpectAt(guide.GuideHand(S::WorkStationOpen), {270 + 190, 960 + 150});

        // Done again: no second hand anywhere.
        guide._CheckLevelUp();
        Frames();
        // Counted as objects, because the set of steps cannot show two hands for the same step.
        EXPECT_EQ(HandObjectsIn(h.ui.GetUIForm(*hud)->Handle()), static_cast<int>(c.hands.size()));
        // The next level has to start with an empty HUD, or leftover hands would be counted there.
        for (S s : c.hands) guide._DestoryGuideHand(s);
        Frames();
    }
}

TEST_F(GuideHandsTest, TaskAndAdFormHandsSitBesideTheirButtons) {
    StartGuide(0);
    // Level 4 is the one at which the task and income hands are on the HUD together.
    h.data.SetPlayerLevel(4);
    guide._CheckLevelUp(); // HUD hands on the task and income buttons
    Frames();
    struct Case {
        const char* form;
        GuideEventType open, close;
        // step has its hand on the HUD and done has its hand inside the form.
        S step, done;
        const char* path;
        // Measured from the button in the local units of their common parent.
        Vector2 offset;
    };
    const Case cases[] = {
        {kTask, GuideEventType::TaskFormOpen, GuideEventType::TaskFormClose, S::PlayerToTask, S::PlayerToTask_Done,
         GuideInstance::kTaskItemButtonPath, {0, 0}},
        {kAd, GuideEventType::AdFormOpen, GuideEventType::AdFormClose, S::PlayerToAd, S::PlayerToAd_Done,
         GuideInstance::kAdButtonPath, {0, -110}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        const int form = Open(c.form);
        Send(c.open, FormLogic(form));
        Engine::SceneObject* hand = guide.GuideHand(c.done);
        ASSERT_NE(hand, nullptr);
        Engine::SceneObject* button = Control(form, c.path);
        // The hand is a sibling of its button, which is what makes the two local positions
        // comparable.
        EXPECT_EQ(hand->parent(), button->parent());
        EXPECT_NEAR(hand->transform().localPosition().x, button->transform().localPosition().x + c.offset.x, 0.01f);
        EXPECT_NEAR(hand->transform().localPosition().y, button->transform().localPosition().y + c.offset.y, 0.01f);
        Send(c.close);
        EXPECT_EQ(guide.GuideHand(c.done), nullptr);
        EXPECT_EQ(HandObjectsIn(h.ui.GetUIForm(form)->Handle()), 0);

        Send(c.open, FormLogic(form));
        ASSERT_NE(guide.GuideHand(c.done), nullptr);
        // Both hands must be there before the event, or their absence afterwards would prove
        // nothing.
        ASSERT_NE(guide.GuideHand(c.step), nullptr);
        stepDone = 0;
        // The game event passes both steps at once, hence two step events.
        if (c.step == S::PlayerToTask) Fire<TaskItemEvent>();
        else Fire<AdEarningEvent>();
        EXPECT_TRUE(guide.HasPassGuide(c.step));
        EXPECT_TRUE(guide.HasPassGuide(c.done));
        EXPECT_EQ(guide.GuideHand(c.done), nullptr);
        EXPECT_EQ(guide.GuideHand(c.step), nullptr) << "the HUD hand of the step goes too";
        EXPECT_EQ(stepDone, 2);
        // With the step learnt, opening the form again brings no hand.
        Send(c.open, FormLogic(form));
        EXPECT_EQ(guide.GuideHand(c.done), nullptr);
    }
}

TEST_F(GuideHandsTest, FormEventsPassTheirStepsOnceAndAnUnknownTypeIsAnError) {
    StartGuide(0);
    const std::pair<GuideEventType, S> cases[] = {{GuideEventType::OpenWorkStation, S::WorkStationOpen},
                                                  {GuideEventType::MapFormOpen, S::PlayerToMap},
                                                  {GuideEventType::ShopFormOpen, S::PlayerToShop},
                                                  {GuideEventType::AchievementFormOpen, S::PlayerToAchievement}};
    for (const auto& [type, step] : cases) {
        stepDone = 0;
        Send(type);
        // Sent twice on purpose: the second event finds the step passed and must not announce it
        // again.
        Send(type);
        EXPECT_TRUE(guide.HasPassGuide(step)) << static_cast<int>(step);
        EXPECT_EQ(stepDone, 1) << static_cast<int>(step);
    }
    h.warnings.clear();
    Send(GuideEventType::SystemToGame_StepDone);
    ASSERT_EQ(h.warnings.size(), 1u);
    // The warning quotes the number of the event type, which is 11 for SystemToGame_StepDone.
    EXPECT_NE(h.warnings[0].find("'11'"), std::string::npos) << h.warnings[0];
}

TEST_F(GuideHandsTest, StationHandWaitsForTheLevelAndScalesItsOffsetWithTheScreen) {
    // Set before the HUD opens, so the form and the hands are laid out for the small screen from
    // the start.
    h.scene.SetScreenSize({540, 960}); // canvas scale 0.5
    levelShown = false;
    StartGuide(0);
    guide._CheckGameFormShow();
    Frames();
    EXPECT_EQ(guide.GuideHand(S::ClickConveyor), nullptr);
    // Without a station the request stays open and is not dropped.
    EXPECT_TRUE(guide.IsHandWaiting(S::ClickConveyor));

    levelShown = true;
    auto* ready = Framework::ReferencePool::Acquire<CommonEvent>();
    // This event makes the guide look for the station again, which it can now find.
    ready->EventType = CommonEventType::BackgroundReady;
    h.events.Fire(this, ready);
    Frames();
    // The small screen has 50 pixels per unit: 270 + 2.7 * 50 = 405 and 480 - 4.8 * 50 = 240.
    ExpectAt(guide.GuideHand(S::ClickConveyor), {405, 240});
    Checkout();
    // The offset of (-190, 150) is halved along with the canvas, to (-95, 75), which puts the hand
    // at (310, 315).
    ExpectAt(guide.GuideHand(S::BurgerLevelUp), {405 - 95, 240 + 75});
}

TEST_F(GuideHandsTest, BeforeTheMainProcedureHasItsHudTheGuideOnlyWarns) {
    ProcedureMain procedure; // not entered: no HUD, no level
    // Started directly on the procedure, so none of the fixture's callbacks answer for the HUD or
    // the stations.
    guide.Start(&procedure);
    guide._CheckGameFormShow();
    Checkout();
    Frames();
    EXPECT_TRUE(Hands().empty());
    // Asks for at least one warning and leaves their number and wording open.
    EXPECT_FALSE(h.warnings.empty());
}

} // namespace
} // namespace Tovaro
