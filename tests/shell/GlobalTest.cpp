// The shared run-time state and its operations over small tables and the real record.
#include <memory>

#include "data/DRBurger.h"
#include "data/DRMaterail.h"
#include "data/DRPlayerLevel.h"
#include "data/DRSuperBurgerLevel.h"
#include "data/DRTask.h"
#include "data/DRUIForm.h"
#include "economy/BurgerUtilityFixture.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/framework/FrameworkEvents.h"
#include "platform/framework/ObjectPoolComponent.h"
#include "platform/framework/UIComponent.h"
#include "shell/Global.h"

namespace Tovaro {
namespace {

using Testing::FormulaWorld;

// The hour part appears from 3600 seconds on: 75 is 60 + 15, so 01:15, and 3725 is 3600 + 120 + 5,
// so 01:02:05. Whole days drop out, since 90000 - 86400 leaves 3600, which reads 01:00:00. A
// negative time reads as 00:00.
TEST(GlobalStateTest, FormatSeconds) {
    const std::pair<int, const char*> cases[] = {{0, "00:00"},       {59, "00:59"},       {75, "01:15"},
                                                 {3599, "59:59"},    {3600, "01:00:00"},  {3725, "01:02:05"},
                                                 {86399, "23:59:59"}, {90000, "01:00:00"}, {-5, "00:00"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(Global::FormatSeconds(seconds), text) << seconds;
}

// The two increases and one decrease after the first check must give 1: had the decrease at zero
// stored -1, plain counting would end at 0. The getter limits its result as well, as the -4 shows.
// The counter is static, so it is zeroed at both ends to keep other tests apart.
TEST(GlobalStateTest, CustomerCounterNeverGoesBelowZero) {
    Global::customerCnt = 0;
    Global::DecreaseCustomerCount();
    EXPECT_EQ(Global::GetCustomerCount(), 0);
    Global::IncreaseCustomerCount();
    Global::IncreaseCustomerCount();
    Global::DecreaseCustomerCount();
    EXPECT_EQ(Global::GetCustomerCount(), 1);
    Global::customerCnt = -4; // written directly by someone
    EXPECT_EQ(Global::GetCustomerCount(), 0);
    Global::customerCnt = 0;
}

TEST(GlobalStateTest, StartChallengeResetsTheChallengeState) {
    Global::ChallengeCommonUserCnt = 4;
    Global::TaskCommonUserRealCnt = 2;
    Global::ChallengeSuc = true;
    Global::TaskProductCnt[nullptr] = 3;
    Global::StartChallenge();
    EXPECT_EQ(Global::ChallengeCommonUserCnt, 0);
    EXPECT_EQ(Global::TaskCommonUserRealCnt, 0);
    EXPECT_FALSE(Global::ChallengeSuc);
    EXPECT_TRUE(Global::TaskProductCnt.empty());
}

class GlobalTest : public FormulaWorld {};

// Level 1 takes the wanted number from the Advertisement_Burger parameter, or 3 when it is absent;
// the 2 in the level 1 row is not used. At level 2 the row's 5 wins over the parameter's 4.
TEST_F(GlobalTest, AdvBurgerWanted) {
    Rows<DRSuperBurgerLevel>("\t1\t2\t0\ti\n\t2\t5\t10\ti\n");
    EXPECT_EQ(Global::AdvBurgerWanted(), 3); // level 1 and no parameter
    Params({{"Advertisement_Burger", "4"}});
    EXPECT_EQ(Global::AdvBurgerWanted(), 4);
    record.SetSuperBurgerLevel(2);
    EXPECT_EQ(Global::AdvBurgerWanted(), 5);
}

// The special burger 1002 takes no station, so 1001, 1003 and 1004 stand at stations 0, 1 and 2,
// and station 0 counts without an unlock. A burger earns a star for each inner ingredient whose
// level it has reached: level 5 passes 1 and 5, giving 2 stars. With all stations open the sum is
// 2 + 3 + 1 = 6.
TEST_F(GlobalTest, StarCountStopsAtTheFirstLockedStation) {
    // Three burgers of scene 1 (and a special one between them), each with inner
    // ingredients of levels 1, 5, 10.
    Rows<DRMaterail>("\t100\t0\tbottom\ti\t1\t0\n\t101\t0\ttop\ti\t1\t0\n"
                     "\t10201\t1\tmain\ti\t1\t1\n\t20201\t2\taux\ti\t5\t1\n\t20301\t3\tflavour\ti\t10\t1\n");
    const char* columns = "\t1\tb\t100,10201,20201,20301,101\t50\t1\t1.5\t";
    Rows<DRBurger>(std::string("\t1001\t0") + columns + "0\t1\t1\t1\t0\t1\t1.0\t0\n" +
                   "\t1002\t0" + columns + "1\t1\t1\t1\t0\t1\t1.0\t0\n" +
                   "\t1003\t0" + columns + "0\t1\t1\t1\t0\t1\t1.0\t0\n" +
                   "\t1004\t0" + columns + "0\t1\t1\t1\t0\t1\t1.0\t0\n");
    record.SetBurgerLevel(1001, 5);  // 2 stars
    record.SetBurgerLevel(1003, 10); // 3 stars
    record.SetBurgerLevel(1004, 1);  // 1 star
    record.SetPlayerLevel(1);
    EXPECT_EQ(Global::StarCount(1), 2) << "station 1 (burger 1003) is locked";
    // The station comes first and the scene second; both are ints, so a swap would compile
    // unnoticed.
    ASSERT_TRUE(record.UnlockWorkStation(2, 1));
    EXPECT_EQ(Global::StarCount(1), 2) << "station 2 unlocked behind a locked station 1 does not count";
    ASSERT_TRUE(record.UnlockWorkStation(1, 1));
    EXPECT_EQ(Global::StarCount(1), 6);
    EXPECT_EQ(Global::StarCount(2), 0);
}

// With no stored id the chain begins at the lowest id of the type, 11, although 12 is listed
// first. While that task's level is not reached the answer is null; the search does not move on to
// 12. A stored id selects its row directly, and -1 marks a finished chain.
TEST_F(GlobalTest, GetCurrentTask) {
    // Type 1: tasks 12 and 11 (11 needs player level 3); type 2: task 20.
    Rows<DRTask>("\t12\t1\t0\t0\t0\t0\td\ti\t1\t10\ts\n"
                 "\t11\t1\t2\t3\t0\t0\td\ti\t1\t10\ts\n"
                 "\t20\t2\t1\t11\t12\t0\td\ti\t1\t10\ts\n");
    record.SetPlayerLevel(2);
    EXPECT_EQ(Global::GetCurrentTask(1), nullptr) << "the first task needs level 3";
    record.SetPlayerLevel(3);
    ASSERT_NE(Global::GetCurrentTask(1), nullptr);
    EXPECT_EQ(Global::GetCurrentTask(1)->Id(), 11);
    record.SetCurrentTaskId(1, 12);
    EXPECT_EQ(Global::GetCurrentTask(1)->Id(), 12);
    record.SetCurrentTaskId(1, -1);
    EXPECT_EQ(Global::GetCurrentTask(1), nullptr) << "the type is finished";
    record.SetCurrentTaskId(1, 99);
    EXPECT_EQ(Global::GetCurrentTask(1), nullptr) << "no such row";
    EXPECT_EQ(Global::GetCurrentTask(TaskType::FunctionLevelTask)->Id(), 20) << "a task condition does not hold it back";
    EXPECT_EQ(Global::GetCurrentTask(3), nullptr);
}

// Watches the offline form without showing it: CheckOfflineReward asks the UI component for the
// form, the load fails, and the failure event hands back the asset name and the coins passed as
// user data.
class OfflineFormTest : public FormulaWorld {
protected:
    Engine::Scene scene;
    Framework::ObjectPoolComponent pools;
    std::unique_ptr<Framework::UIComponent> ui;
    std::vector<std::pair<std::string, BigInteger>> opened;

    void Wire(GameEntryComponents& c) override {
        ui = std::make_unique<Framework::UIComponent>(scene, resource, events, pools);
        ui->AddUIGroup("Popup");
        c.UI = ui.get();
    }
    void SetUp() override {
        FormulaWorld::SetUp();
        // The form's template is not there: the open request fails, which is enough to see it.
        events.Subscribe(Framework::OpenUIFormFailureEventArgs::EventId(), [this](void*, const Framework::GameEventArgs& e) {
            const auto& a = static_cast<const Framework::OpenUIFormFailureEventArgs&>(e);
            // Value gives null when the user data is not a BigInteger; the -1 recorded then cannot
            // be mistaken for a reward.
            const auto* coins = a.UserData.Value<BigInteger>();
            opened.emplace_back(a.UIFormAssetName, coins ? *coins : BigInteger(-1));
        });
        Rows<DRUIForm>("\t5\t\tOfflineEarningForm\tPopup\tFalse\n");
        Rows<DRPlayerLevel>("\t1\t10\t5\t3600\t50\n");
    }
    void TearDown() override {
        // The UI goes first, as it was built on the resource and event components of the base
        // fixture.
        ui->Shutdown();
        FormulaWorld::TearDown();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            resource.BeginFrame();
            resource.Update();
            ui->Update(0, 0);
            events.Update();
        }
    }
};

TEST_F(OfflineFormTest, OpensOncePerRunAndOnlyForARealReward) {
    record.SetPlayerLevel(0);
    Global::CheckOfflineReward(7200); // nothing to collect at level 0
    EXPECT_FALSE(Global::OfflineFormShown);
    record.SetPlayerLevel(1);
    Global::CheckOfflineReward(30); // too short
    EXPECT_FALSE(Global::OfflineFormShown);
    Global::CheckOfflineReward(1800);
    EXPECT_TRUE(Global::OfflineFormShown);
    // A longer absence later in the run must not open a second form: the list keeps one entry,
    // with the 1800 coins of the first call.
    Global::CheckOfflineReward(7200);
    Frames(3);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].first, "Assets/Game/UI/UIForms/OfflineEarningForm.tresol");
    EXPECT_EQ(opened[0].second, BigInteger(1800));
}

TEST(GlobalHitTest, UsesTheUiHitList) {
    Engine::Scene scene;
    auto* canvasObject = scene.CreateObject("Canvas");
    canvasObject->AddComponent<Engine::Canvas>();
    auto* buttonObject = scene.CreateObject("Button", canvasObject);
    auto* buttonRect = buttonObject->AddComponent<Engine::RectTransform>();
    // Centred on (540, 960), the button covers x 440 to 640 and y 860 to 1060, so (10, 10) misses
    // it. The canvas itself is not reported there.
    buttonRect->sizeDelta = {200, 200};
    buttonObject->AddComponent<Engine::Image>();

    const Engine::Vector2 centre{540, 960};
    EXPECT_TRUE(Global::IsPointerOverUIObject(centre, &scene));
    EXPECT_EQ(Global::ClickObject(centre, &scene), buttonObject);
    EXPECT_FALSE(Global::IsPointerOverUIObject({10, 10}, &scene));
    EXPECT_EQ(Global::ClickObject({10, 10}, &scene), nullptr);
}

} // namespace
} // namespace Tovaro
