// The achievement keeper over a real player record, small achievement tables and the
// event pool, fed the events the game fires.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/DRAcheive.h"
#include "data/DRBurger.h"
#include "data/DRCustomer.h"
#include "data/DRCustomerUpgrade.h"
#include "data/DRPriceUpgrade.h"
#include "data/DRScene.h"
#include "data/DRSpeedUpgrade.h"
#include "monetisation/BridgeHarness.h"
#include "platform/framework/ReferencePool.h"
#include "shell/Pair.h"
#include "shell/events/ProgressionEvents.h"

namespace Tovaro {
namespace {

using T = AchievementType;
using Framework::ReferencePool;

// Drives the achievement keeper with pooled events and direct calls, then checks its counters,
// claimed levels, announcements and stored JSON. Each fixture test fills the tables and any
// earlier progress before it calls Start, because Start builds the records from them. The keeper
// is one shared object, while the harness with its player record, tables and event queue is new
// for each test. Fired events wait in the queue until the event pool is updated, so counters are
// read after that. A last test without the fixture checks how types map to table ids.
struct RowFields {
    int id, group, sub;
    // Comma separated thresholds, one for each claimable step: "100,500,1000" gives three steps.
    std::string targets;
    int targetType = 1;
    bool enabled = true;
};

// Builds one tab separated line per row, with an empty first column and the targets written twice.
// {201, 2, 1, "10"} gives the columns: empty, 201, 2, 1, 1, Trophy, Des, Icon, Done, 10, 1, 1, 10,
// 1.
std::string AchievementRows(std::initializer_list<RowFields> rows) {
    std::string text;
    for (const auto& r : rows)
        text += "\t" + std::to_string(r.id) + "\t" + std::to_string(r.group) + "\t" + std::to_string(r.sub) +
                "\t1\tTrophy\tDes\tIcon\tDone\t" + r.targets + "\t" + std::to_string(r.targetType) + "\t1\t" +
                r.targets + "\t" + (r.enabled ? "1" : "0") + "\n";
    return text;
}

class AchievementTest : public ::testing::Test {
protected:
    AchievementInstance& a = AchievementInstance::Instance();
    Testing::BridgeHarness h;

    // Only six types get a table row, yet Start makes a record for the others too. A row id is
    // group * 100 + sub, and the tests lean on these exact thresholds.
    void StandardRows() {
        h.Rows<DRAcheive>(AchievementRows({
            {101, 1, 1, "100,500,1000"}, // TotalBurgerCount
            {201, 2, 1, "10"},           // TotalGetCoinCount
            {208, 2, 8, "1", 2},         // TotalGetFreshCount: done or not
            {322, 3, 22, "5", 2},        // TotalGermanFlagClickCount: five taps
            {302, 3, 2, "14", 2, false}, // TotalPassGuideCount, switched off
            {323, 3, 23, "1", 2},        // TotalPassAllAchievementCount
        }));
    }
    // The result of GetAchievement is dereferenced unchecked, so Start must have run. The value is
    // decimal text because counters can outgrow 64 bits.
    std::string Counter(T type) { return a.GetAchievement(type)->val; }
    // Returns the types of the announcements still queued, in delivery order. Events fired before
    // this call are included, since the subscription is in place before Update delivers them.
    // Calling it also empties the queue.
    std::vector<AchievementEventType> Announced() {
        std::vector<AchievementEventType> out;
        const auto token =
            h.events.Subscribe(AchievementSystemEvent::EventId(), [&](void*, const Framework::GameEventArgs& e) {
                out.push_back(static_cast<const AchievementSystemEvent&>(e).Type);
            });
        h.events.Update();
        // The handler holds a reference to the local list, so it has to go before the function
        // returns.
        h.events.Unsubscribe(AchievementSystemEvent::EventId(), token);
        return out;
    }
    // A pooled object may still hold fields from an earlier use, so set has to fill whatever the
    // receiver reads. Nothing is counted until h.events.Update() delivers the event.
    template <typename E, typename F> void Fire(F set) {
        auto* e = ReferencePool::Acquire<E>();
        set(*e);
        h.events.Fire(nullptr, e);
    }
    // Data is written even when the caller leaves it out, which clears what a recycled event
    // carried. std::any gives a value back only as the exact type stored, so the payload type
    // matters as much as its value.
    void FireAchievement(AchievementEventType type, std::any data = {}) {
        Fire<AchievementSystemEvent>([&](AchievementSystemEvent& e) {
            e.Type = type;
            e.Data = std::move(data);
        });
    }
};

TEST_F(AchievementTest, FirstStartOfANewGameCreatesEveryRecord) {
    StandardRows();
    a.Start();
    EXPECT_EQ(Counter(T::TotalPassLevelCount), "1");
    EXPECT_EQ(Counter(T::TotalUnlockWorkStationCount), "1");
    for (int v = 1; v < AchievementTypeCount; ++v) {
        const auto stored = h.data.GetAchievementData(static_cast<T>(v));
        ASSERT_TRUE(stored) << v;
        const auto record = Achievement::FromJson(*stored);
        ASSERT_TRUE(record) << *stored;
        // The stored id is the enum value and not the table id: TotalGetCoinCount is 12 in its
        // record but 201 in the table.
        EXPECT_EQ(record->id, v);
    }
    // Comparing the whole text pins the key order and the counter being stored as a string; saves
    // already written depend on both.
    EXPECT_EQ(*h.data.GetAchievementData(T::TotalPassLevelCount), R"({"id":22,"level":0,"val":"1"})");
}

// No achievement record is stored here, so Start has to work the counters out from scenes,
// upgrades, burgers and flags. All of that is therefore set before Start.
TEST_F(AchievementTest, ExistingPlayerIsMigratedFromTheStoredProgress) {
    StandardRows();
    std::string scenes;
    for (int id : {1, 2, 3})
        scenes += "\t" + std::to_string(id) + "\t1\t0\tplate\tflag\t1\tname\t0\t0\t0\t0\t0\tbg\tshade\tlabel\n";
    h.Rows<DRScene>(scenes);
    h.Rows<DRBurger>("\t101\t0\t1\tn\t1,2\t50\t1\t1.0\t0\t1\t10\t1\t1\t10\t1.1\t0\n"
                     "\t102\t0\t1\tn\t1,2\t50\t1\t1.0\t0\t1\t10\t1\t1\t10\t1.1\t0\n"
                     "\t103\t0\t1\tn\t1,2\t50\t1\t1.0\t1\t1\t10\t1\t1\t10\t1.1\t0\n");
    // Scene 1 has one more speed step after level 2; scene 2 is at the end of all three.
    h.Rows<DRSpeedUpgrade>("\t1\t1\t3\t100\t1.0\t1\t0.1\n\t2\t2\t1\t100\t1.0\t1\t0.1\n");
    h.Rows<DRPriceUpgrade>("\t1\t2\t1\t100\t1.0\t0.1\t0.1\n");
    h.Rows<DRCustomerUpgrade>("\t1\t2\t1\t100\t1.0\t1\t0.1\n");
    h.data.SetPlayerLevel(5);
    h.data.SetLevelLockState(2, false); // scene 3 stays locked
    // The two speed calls leave scene 1 at level 2 with a third step to come, and scene 2 at level
    // 1, its last. So scene 1 must count as not passed and scene 2 as passed.
    h.data.SetSpeedLevel(2, 1);
    h.data.SetSpeedLevel(1, 2);
    h.data.SetBurgerPriceLevel(1, 2);
    h.data.SetCustomerUpgradeLevel(1, 2);
    // Stations 1 and 2 are stored as open. Station 0 has no key here and is still counted, which
    // makes three for scene 1.
    h.data.SetIntValue("WorkStationStatus1_SceneId1", 1);
    h.data.SetIntValue("WorkStationStatus2_SceneId1", 1);
    // Level 50 is a lower bound: 101 at 50 and 103 at 60 both count, while 102 has no level set,
    // so the result is 2.
    h.data.SetBurgerLevel(101, 50);
    h.data.SetBurgerLevel(103, 60); // special burgers count here too
    h.data.SetNewPlayerGiftFlag(true);

    a.Start();
    // Scene 1 counts without being unlocked here, scene 2 is unlocked above and scene 3 is locked:
    // two.
    EXPECT_EQ(Counter(T::TotalPassLevelCount), "2");
    EXPECT_EQ(Counter(T::TotalUnlockWorkStationCount), "4"); // 3 in scene 1, station 0 of scene 2
    EXPECT_EQ(Counter(T::TotalPassScene1Count), "0");
    EXPECT_EQ(Counter(T::TotalPassScene2Count), "1");
    EXPECT_EQ(Counter(T::TotalPassScene3Count), "0");
    EXPECT_EQ(Counter(T::Total50LevelBurgerCount), "2");
    EXPECT_EQ(Counter(T::TotalGetFreshCount), "1");
    // The migrated counters are also written back as records, not just kept in memory.
    EXPECT_EQ(*h.data.GetAchievementData(T::TotalPassScene2Count), R"({"id":25,"level":0,"val":"1"})");
}

TEST_F(AchievementTest, LaterStartsLoadTheRecordsAndAnUnreadableOneStartsAgain) {
    StandardRows();
    h.data.SetAchievementData(T::TotalGetCoinCount, R"({"id":12,"level":1,"val":"123456789012345678901234567890"})");
    // The level is text where a number belongs, and the next record has a negative counter. Each
    // is refused as a whole and starts again at 0.
    h.data.SetAchievementData(T::TotalBurgerCount, R"({"id":1,"level":"x","val":"5"})");
    h.data.SetAchievementData(T::TotalGoldBurgerCount, R"({"id":2,"level":0,"val":"-4"})");
    a.Start();
    EXPECT_EQ(Counter(T::TotalGetCoinCount), "123456789012345678901234567890");
    EXPECT_EQ(a.GetAchievement(T::TotalGetCoinCount)->level, 1);
    EXPECT_EQ(Counter(T::TotalBurgerCount), "0");
    EXPECT_EQ(Counter(T::TotalGoldBurgerCount), "0");
    EXPECT_EQ(Counter(T::TotalPassLevelCount), "0") << "no migration once records exist";
    // One warning for each refused record. Types with no stored record start at 0 without a
    // warning.
    EXPECT_EQ(h.warnings.size(), 2u);
}

TEST_F(AchievementTest, EventsRaiseTheirCounters) {
    StandardRows();
    h.Rows<DRCustomer>("\t7\tTrue\tVip\t2.0\t1\t1.0\t30\tEat\tGetPoint\t1\t2\n"
                       "\t1\tFalse\tCommon\t2.0\t1\t1.0\t30\tEat\tGetPoint\t1\t0\n");
    a.Start();
    const auto* customers = h.tables.GetDataTable<DRCustomer>();
    FireAchievement(AchievementEventType::GetCoin, BigInteger::TryParse("50000000000000000000").value());
    FireAchievement(AchievementEventType::GetDiamond, BigInteger(25));
    // The first number picks the counter, 5 or 2, and the second is the amount added to it.
    FireAchievement(AchievementEventType::EarningAdded, Pair<int, int>(5, 10));
    FireAchievement(AchievementEventType::EarningAdded, Pair<int, int>(2, 30));
    FireAchievement(AchievementEventType::EarningAdded, Pair<int, int>(3, 7)); // no counter
    FireAchievement(AchievementEventType::ClickFlag);
    // A recycled object still carries its old data; this type ignores it.
    FireAchievement(AchievementEventType::OpenWorkStation, Pair<int, int>(5, 10));
    // Row 7 is a VIP with 2 in its last column and raises the VIP 2 counter. Row 1 is a common
    // customer and the string is no customer at all, so neither raises a VIP counter.
    FireAchievement(AchievementEventType::CustomerLeave, customers->GetDataRow(7));
    FireAchievement(AchievementEventType::CustomerLeave, customers->GetDataRow(1));
    FireAchievement(AchievementEventType::CustomerLeave, std::string("not a person"));
    Fire<GuideSystemToGameEvent>([](GuideSystemToGameEvent&) {});
    Fire<GiftBoughtEvent>([](GiftBoughtEvent&) {});
    Fire<GiftBoughtEvent>([](GiftBoughtEvent&) {}); // counted once
    // Unlocking a scene raises both the level and the work station counter by one; switching to a
    // scene raises neither.
    Fire<SceneItemEvent>([](SceneItemEvent& e) { e.EventType = SceneItemEvent::SceneItemEventType::UnlockByAd; });
    Fire<SceneItemEvent>([](SceneItemEvent& e) { e.EventType = SceneItemEvent::SceneItemEventType::SwitchScene; });
    h.events.Update();

    EXPECT_EQ(Counter(T::TotalGetCoinCount), "50000000000000000000");
    EXPECT_EQ(Counter(T::TotalGetDiamondCount), "25");
    EXPECT_EQ(Counter(T::TotalX5AdSpeedUpCount), "10");
    EXPECT_EQ(Counter(T::TotalX2AdSpeedUpCount), "30");
    EXPECT_EQ(Counter(T::TotalGermanFlagClickCount), "1");
    EXPECT_EQ(Counter(T::TotalUnlockWorkStationCount), "3"); // 1 from the start, the station, the scene
    EXPECT_EQ(Counter(T::TotalPassVIP2Count), "1");
    EXPECT_EQ(Counter(T::TotalPassVIP1Count), "0");
    EXPECT_EQ(Counter(T::TotalPassGuideCount), "1");
    EXPECT_EQ(Counter(T::TotalGetFreshCount), "1");
    EXPECT_EQ(Counter(T::TotalPassLevelCount), "2");
    EXPECT_EQ(*h.data.GetAchievementData(T::TotalGetDiamondCount), R"({"id":13,"level":0,"val":"25"})");
}

TEST_F(AchievementTest, StepsBecomeClaimableAndAreClaimedOneByOne) {
    StandardRows();
    a.Start();
    // Throws away what Start announced, so the next check sees only the events of the count below.
    Announced();
    a._AddAchievementCount(T::TotalBurgerCount, BigInteger(99));
    EXPECT_FALSE(a.GetAchievementHasNewLevel(T::TotalBurgerCount));
    EXPECT_EQ(Announced(), std::vector<AchievementEventType>{AchievementEventType::RefreshAchievement});
    EXPECT_FALSE(a.UpdateAchievement(T::TotalBurgerCount));

    a._AddAchievementCount(T::TotalBurgerCount, BigInteger(1));
    // The order matters here: the refresh comes first, and the new level is announced only when a
    // threshold is reached, at 99 + 1 = 100.
    EXPECT_EQ(Announced(), (std::vector<AchievementEventType>{AchievementEventType::RefreshAchievement,
                                                              AchievementEventType::NewAchievementLevel}));
    EXPECT_TRUE(a.HasNewAchievementReward());
    // The argument is the table's group number; row 101 is in group 1.
    EXPECT_TRUE(a.CheckAchievementTypeHasLevelUp(1));
    EXPECT_FALSE(a.CheckAchievementTypeHasLevelUp(2));

    a._AddAchievementCount(T::TotalBurgerCount, BigInteger(1100)); // 1200: all three reached
    EXPECT_EQ(a._CheckAchievementLevel(T::TotalBurgerCount), 3);
    // One call claims one step even when several are reached, so 1200 takes three calls. Claiming
    // raises the level and leaves the counter at 1200.
    for (int claimed = 1; claimed <= 3; ++claimed) {
        EXPECT_TRUE(a.UpdateAchievement(T::TotalBurgerCount));
        EXPECT_EQ(a.GetAchievement(T::TotalBurgerCount)->level, claimed);
    }
    EXPECT_FALSE(a.UpdateAchievement(T::TotalBurgerCount));
    EXPECT_FALSE(a.CheckAchievementTypeHasLevelUp(1));
    EXPECT_EQ(*h.data.GetAchievementData(T::TotalBurgerCount), R"({"id":1,"level":3,"val":"1200"})");

    // Other target kinds: counters against fixed thresholds.
    a._AddAchievementCount(T::TotalGermanFlagClickCount, BigInteger(4));
    EXPECT_FALSE(a.GetAchievementHasNewLevel(T::TotalGermanFlagClickCount));
    a._AddAchievementCount(T::TotalGermanFlagClickCount, BigInteger(1));
    EXPECT_TRUE(a.GetAchievementHasNewLevel(T::TotalGermanFlagClickCount));
    a._AddAchievementCount(T::TotalPassGuideCount, BigInteger(14));
    // Exactly 14 reaches the target of 14, and the level is worked out even though this row is
    // switched off.
    EXPECT_EQ(a._CheckAchievementLevel(T::TotalPassGuideCount), 1);
    a._AddAchievementCount(T::TotalGetCoinCount, BigInteger(-5));
    EXPECT_EQ(Counter(T::TotalGetCoinCount), "0") << "counters never fall";
}

TEST_F(AchievementTest, ClaimingTheLastStepOfEveryEnabledAchievementCompletesTheAllAchievement) {
    StandardRows();
    a.Start();
    // Each counter lands exactly on its last target, so what remains is the claiming.
    a._AddAchievementCount(T::TotalBurgerCount, BigInteger(1000));
    a._AddAchievementCount(T::TotalGetCoinCount, BigInteger(10));
    a._AddAchievementCount(T::TotalGetFreshCount, BigInteger(1));
    a._AddAchievementCount(T::TotalGermanFlagClickCount, BigInteger(5));
    for (T type :
         {T::TotalBurgerCount, T::TotalBurgerCount, T::TotalBurgerCount, T::TotalGetCoinCount, T::TotalGetFreshCount})
        ASSERT_TRUE(a.UpdateAchievement(type));
    // Reaching the target is not enough: the flag counter already stands at 5, but its step has
    // not been claimed.
    EXPECT_EQ(Counter(T::TotalPassAllAchievementCount), "0") << "the flag achievement is still open";
    // The disabled guide achievement does not hold it back, nor does the all-achievement itself.
    ASSERT_TRUE(a.UpdateAchievement(T::TotalGermanFlagClickCount));
    EXPECT_EQ(Counter(T::TotalPassAllAchievementCount), "1");
    EXPECT_TRUE(a.GetAchievementHasNewLevel(T::TotalPassAllAchievementCount));
    EXPECT_TRUE(a.UpdateAchievement(T::TotalPassAllAchievementCount));
    // Claiming the all-achievement does not count towards itself, or this would read 2.
    EXPECT_EQ(Counter(T::TotalPassAllAchievementCount), "1");
    EXPECT_FALSE(a.HasNewAchievementReward());
}

TEST_F(AchievementTest, BurgerAtMaxLevelAddsOnlyTheDifference) {
    StandardRows();
    std::string burgers;
    for (int id : {101, 102, 103, 104})
        burgers += "\t" + std::to_string(id) + "\t0\t1\tn\t1,2\t50\t1\t1.0\t" + (id == 104 ? "1" : "0") +
                   "\t1\t10\t1\t1\t10\t1.1\t0\n";
    h.Rows<DRBurger>(burgers);
    a.Start();
    a._AddAchievementCount(T::Total50LevelBurgerCount, BigInteger(2));
    // Set after Start, so the migration cannot have counted these burgers already.
    for (int id : {101, 102, 103, 104}) h.data.SetBurgerLevel(id, 50);
    a.HandleBurgerMaxLevelAchieve();
    // Three normal burgers are at 50 and the counter holds 2, so 1 is added. The second call finds
    // 3 against 3 and adds nothing.
    EXPECT_EQ(Counter(T::Total50LevelBurgerCount), "3") << "the special burger does not count";
    a.HandleBurgerMaxLevelAchieve();
    EXPECT_EQ(Counter(T::Total50LevelBurgerCount), "3");
}

TEST(AchievementLookupTest, TableIdsAndGroups) {
    struct Case {
        T type;
        int tableId;
    };
    for (const Case& c :
         {Case{T::TotalBurgerCount, 101}, Case{T::MakeSuperBurger8Count, 111}, Case{T::TotalGetCoinCount, 201},
          Case{T::TotalGetFreshCount, 208}, Case{T::TotalPassScene1Count, 305},
          Case{T::TotalPassAllAchievementCount, 323}, Case{T::None, 0}}) {
        EXPECT_EQ(AchievementInstance::TableIdOf(c.type), c.tableId);
        // None has table id 0, which no group and sub number lead back to, so only the forward
        // lookup is checked.
        if (c.tableId != 0) {
            // The id splits into group and sub: 323 gives 3 and 23, 111 gives 1 and 11.
            EXPECT_EQ(AchievementInstance::GetAchievementByTableId(c.tableId / 100, c.tableId % 100), c.type);
        }
    }
    // A sub number outside its group and a group that does not exist both give None.
    EXPECT_EQ(AchievementInstance::GetAchievementByTableId(2, 9), T::None);
    EXPECT_EQ(AchievementInstance::GetAchievementByTableId(4, 1), T::None);
}

} // namespace
} // namespace Tovaro
