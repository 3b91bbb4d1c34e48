// The guide's step record over a real player record, with the bridge's analytics recorded.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "data/DRAcheive.h"
#include "monetisation/BridgeHarness.h"
#include "platform/engine/SceneObject.h"
#include "progression/GuideInstance.h"

namespace Tovaro {
namespace {

using S = GuideStepEnum;

// Shares one guide and one harness per test. The two helpers both drain what they count, so a
// repeated call covers only what happened since the previous one.
class GuideTest : public ::testing::Test {
protected:
    GuideInstance guide;
    Testing::BridgeHarness h;

    // Subscribes only at counting time, so it relies on step events staying queued until Update
    // delivers them. An Update elsewhere before this call would deliver them with no counter
    // listening, and they would be missed.
    int StepDoneEvents() {
        int n = 0;
        const auto token =
            h.events.Subscribe(GuideSystemToGameEvent::EventId(), [&](void*, const Framework::GameEventArgs& e) {
                if (static_cast<const GuideSystemToGameEvent&>(e).Type == GuideEventType::SystemToGame_StepDone) ++n;
            });
        h.events.Update();
        h.events.Unsubscribe(GuideSystemToGameEvent::EventId(), token);
        return n;
    }
    // Takes all recorded analytics and keeps the JSON of the "guide" entries. Reports with other
    // names are dropped for good, so a test that needs them can't read them afterwards.
    std::vector<std::string> GuideReports() {
        std::vector<std::string> out;
        for (const auto& [name, json] : h.TakeAnalytics())
            if (name == "guide") out.push_back(json);
        return out;
    }
};

const S kAllSteps[] = {S::ClickConveyor,       S::BurgerLevelUp,   S::BurgerLevelUp_OpenForm,
                       S::PlayerLevelTo3,      S::PropertyLevelUp, S::PlayerToTask,
                       S::PlayerToTask_Done,   S::PlayerToAd,      S::PlayerToAd_Done,
                       S::WorkStationOpen,     S::PlayerToMap,     S::PlayerToShop,
                       S::PlayerToAchievement, S::BossChallenge};

// Eleven of the fourteen steps get a stored 0 at the start. The others have no such promise here,
// yet HasPassGuide must still answer false for them.
TEST_F(GuideTest, NewGameStoresTheFirstStepsAsNotPassed) {
    guide.InitGuideRecord();
    for (S step :
         {S::ClickConveyor, S::BurgerLevelUp, S::PlayerLevelTo3, S::PropertyLevelUp, S::PlayerToTask, S::PlayerToAd,
          S::WorkStationOpen, S::PlayerToMap, S::PlayerToShop, S::BurgerLevelUp_OpenForm, S::PlayerToTask_Done}) {
        const auto key = GuideInstance::GuideKey(step);
        EXPECT_TRUE(h.store.HasKey(key)) << key;
        EXPECT_EQ(h.store.FindInt(key), 0) << key;
    }
    // 66 is the number of PlayerToAd_Done: that step gets no entry in a new game, and the loop
    // below shows that a missing key reads as not passed.
    EXPECT_FALSE(h.store.HasKey("Guide_66"));
    for (S step : kAllSteps) EXPECT_FALSE(guide.HasPassGuide(step));
    EXPECT_EQ(StepDoneEvents(), 0);
    EXPECT_TRUE(GuideReports().empty());
}

// The passed sets grow with the level: 2 steps at level 1, 9 at level 5 and 12 at level 6.
// ClickConveyor and BossChallenge are in none of them, so no level tested here implies them.
TEST_F(GuideTest, ExistingPlayerPassesWhatTheLevelImplies) {
    struct Case {
        int level;
        std::set<S> passed;
    };
    const Case cases[] = {
        {1, {S::BurgerLevelUp, S::BurgerLevelUp_OpenForm}},
        {5,
         {S::BurgerLevelUp, S::BurgerLevelUp_OpenForm, S::PlayerLevelTo3, S::PropertyLevelUp, S::PlayerToTask,
          S::PlayerToTask_Done, S::PlayerToAd, S::PlayerToAd_Done, S::WorkStationOpen}},
        {6,
         {S::BurgerLevelUp, S::BurgerLevelUp_OpenForm, S::PlayerLevelTo3, S::PropertyLevelUp, S::PlayerToTask,
          S::PlayerToTask_Done, S::PlayerToAd, S::PlayerToAd_Done, S::WorkStationOpen, S::PlayerToMap, S::PlayerToShop,
          S::PlayerToAchievement}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Assigning in place empties the record between cases while h.store stays the same object.
        // Without it, steps passed at level 1 would already be stored at level 5 and not be
        // reported again.
        h.store = Framework::InMemoryPreferenceStore();
        PersistentDataComponent data(h.store, &h.events, &h.tables);
        GameEntryComponents components;
        components.Event = &h.events;
        components.PersistentData = &data;
        components.MobileSDK = &h.sdk;
        // Start runs in each case because components points at this iteration's data object.
        GameEntry::Start(components);
        data.SetPlayerLevel(c.level);
        // Throws away calls recorded during setup, so the reports compared below come from
        // InitGuideRecord alone.
        h.plugin.TakeCalls();

        guide.InitGuideRecord();
        std::vector<std::string> expectedReports;
        for (S step : kAllSteps) {
            EXPECT_EQ(guide.HasPassGuide(step), c.passed.count(step) == 1) << static_cast<int>(step);
            // A passed step is expected to report its number, so PlayerToAd_Done gives
            // {"status":66}.
            if (c.passed.count(step))
                expectedReports.push_back("{\"status\":" + std::to_string(static_cast<int>(step)) + "}");
        }
        auto reports = GuideReports();
        // Both lists are sorted as text, which leaves the order in which steps are passed free
        // while still catching a missing or doubled report.
        std::sort(reports.begin(), reports.end());
        std::sort(expectedReports.begin(), expectedReports.end());
        EXPECT_EQ(reports, expectedReports);
        EXPECT_EQ(StepDoneEvents(), static_cast<int>(c.passed.size()));

        // A second start on the same record changes nothing.
        guide.InitGuideRecord();
        EXPECT_TRUE(GuideReports().empty());
        EXPECT_EQ(StepDoneEvents(), 0);
    }
}

// Follows a step through its flag, hand, report and event. The report depends on the step not
// being passed yet, while the event is sent on each pass.
TEST_F(GuideTest, PassingReportsOnlyTheFirstTimeButAlwaysTellsTheGameAndRemovesTheHand) {
    auto* hand = h.scene.CreateObject("Hand");
    guide.SetGuideHand(S::ClickConveyor, hand);
    guide.PassGuide(S::ClickConveyor);
    EXPECT_TRUE(guide.HasPassGuide(S::ClickConveyor));
    // The key is "Guide_" plus the step's number, and ClickConveyor is 1.
    EXPECT_EQ(h.store.FindInt("Guide_1"), 1);
    EXPECT_TRUE(hand->IsDestroyed());
    EXPECT_EQ(guide.GuideHand(S::ClickConveyor), nullptr);
    EXPECT_EQ(GuideReports(), std::vector<std::string>{R"({"status":1})"});
    EXPECT_EQ(StepDoneEvents(), 1);

    guide.PassGuide(S::ClickConveyor);
    EXPECT_TRUE(GuideReports().empty());
    EXPECT_EQ(StepDoneEvents(), 1);

    // A hand that went away with its form is only forgotten.
    auto* gone = h.scene.CreateObject("Hand");
    guide.SetGuideHand(S::PlayerToShop, gone);
    // The hand is destroyed while the guide still has it registered, so GuideHand must return null
    // and the later PassGuide must not touch the dead object.
    h.scene.DestroyImmediate(gone);
    EXPECT_EQ(guide.GuideHand(S::PlayerToShop), nullptr);
    guide.PassGuide(S::PlayerToShop);
    EXPECT_FALSE(guide.HasGuideHand(S::PlayerToShop));
    EXPECT_EQ(StepDoneEvents(), 1);
    GuideReports();

    guide.PassGuide(S::BossChallenge); // no hand: flag and event only
    EXPECT_TRUE(guide.HasPassGuide(S::BossChallenge));
    EXPECT_EQ(StepDoneEvents(), 1);

    // The flag can be taken back, so a passed step is not final.
    guide.SetGuideState(S::BossChallenge, false);
    EXPECT_FALSE(guide.HasPassGuide(S::BossChallenge));
}

// The second pass of the same step counts too, unlike the analytics report, which is sent once.
TEST_F(GuideTest, EveryPassCountsForTheGuideAchievement) {
    // The achievement row is loaded before Start, and the count reaches the achievement only after
    // Update has delivered the queued events.
    h.Rows<DRAcheive>("\t302\t3\t2\t1\tT\tD\tI\tC\t14\t2\t1\t10\t1\n");
    AchievementInstance::Instance().Start();
    guide.PassGuide(S::ClickConveyor);
    guide.PassGuide(S::ClickConveyor);
    h.events.Update();
    EXPECT_EQ(AchievementInstance::Instance().GetAchievement(AchievementType::TotalPassGuideCount)->val, "2");
}

} // namespace
} // namespace Tovaro
