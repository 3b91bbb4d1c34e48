// The economy formulas over small hand-written tables: each fallback, the per-mille
// truncation, the coin multipliers and the offline reward.
#include <functional>

#include <nlohmann/json.hpp>
#include <optional>

#include "data/DRBurger.h"
#include "data/DRCustomerUpgrade.h"
#include "data/DREarning.h"
#include "data/DRMaterail.h"
#include "data/DRPlayerLevel.h"
#include "data/DRPriceUpgrade.h"
#include "data/DRSpeedUpgrade.h"
#include "economy/BurgerUtilityFixture.h"
#include "monetisation/MobileSDKComponent.h"
#include "platform/native/RecordingNativePlugin.h"
#include "progression/AchievementInstance.h"

namespace Tovaro {
namespace {

using Testing::FormulaWorld;

// Checks the economy formulas against small tables whose numbers can be multiplied by hand. A test
// fills tables through Rows and Params, sets levels on the record or multipliers in the globals,
// then calls the static BurgerUtility functions, which need the GameEntry wiring from SetUp. State
// set in one step carries over to the next within a test, so the order of the lines matters.
// OfflineRewardTest adds a recorded plug-in and the achievement counters; the position test at the
// end needs no fixture.
class BurgerUtilityTest : public FormulaWorld {
protected:
    // Upgrade rows of scenes 1 and 2 (the player stands in scene 2): level 1 of scene 1
    // must never be read from scene 2.
    void UpgradeTables() {
        // After the id come scene and level; the fifth and sixth values are the price factor and
        // the golden ratio. Scene 1 holds 9.0 and 0.9, so a lookup that ignored the scene would
        // show at once.
        Rows<DRPriceUpgrade>("\t1\t1\t1\t100\t9.0\t0.9\t0\n"
                             "\t2\t2\t1\t100\t1.5\t0.25\t0\n"
                             "\t3\t2\t2\t200\t2.0\t0.3\t0\n");
        // Here the fifth value multiplies the conveyor speed and the sixth the gap.
        Rows<DRSpeedUpgrade>("\t1\t1\t1\t100\t9.0\t9\t0\n"
                             "\t2\t2\t1\t100\t1.25\t4\t0\n"
                             "\t3\t2\t2\t200\t1.5\t3\t0\n");
        // This table has a row for level 0. MaxCustomerNumber reads the 4 in its last but one
        // column, while CustomerRatio at level 0 takes the parameter and not the 4.0 of this row.
        Rows<DRCustomerUpgrade>("\t1\t1\t0\t0\t9.0\t9\t0\n"
                                "\t2\t2\t0\t0\t4.0\t4\t0\n"
                                "\t3\t2\t1\t100\t3.0\t5\t0\n");
        record.SetCurrentLevel(2);
    }
    // One burger of price RevenueBase 100 with no priced ingredients, stored at level 0.
    const DRBurger& PlainBurger() {
        // The burger row below lists ingredients 100 and 101. These rows supply them without
        // adding to the price, which keeps BurgerPrice at exactly 100.
        Rows<DRMaterail>("\t100\t0\tbottom\timg\t1\t0\n\t101\t0\ttop\timg\t1\t0\n");
        Rows<DRBurger>("\t1001\t0\t1\tb\t100,101\t50\t1\t1.5\t0\t1\t100\t0\t0\t1\t1.0\t0\n");
        record.SetBurgerLevel(1001, 0);
        return *tables.GetDataTable<DRBurger>()->GetDataRow(1001);
    }
};

TEST_F(BurgerUtilityTest, UpgradeFactorsFallBackPerLevel) {
    UpgradeTables();
    struct Case {
        const char* what;
        int priceLevel, speedLevel, customerLevel;
        // A function and not a value, because the result depends on the levels that the loop sets
        // just before the call.
        std::function<float()> formula;
        float expected;
    };
    // No parameter table is filled in this test, so level 0 gives the built-in values. A level
    // without a row gives the same ones for price, golden ratio, speed and gap. CustomerRatio
    // returns 5.0 for a missing row but has no case for level 0, since that throws without its
    // parameter.
    const Case cases[] = {
        {"price factor, level 0, no parameter", 0, 0, 1, BurgerUtility::BurgerPriceFactor, 1.0f},
        {"price factor, level 1 of scene 2", 1, 0, 1, BurgerUtility::BurgerPriceFactor, 1.5f},
        {"price factor, level without a row", 7, 0, 1, BurgerUtility::BurgerPriceFactor, 1.0f},
        {"golden ratio, level 0, no parameter", 0, 0, 1, BurgerUtility::GoldenBurgerRatio, 0.1f},
        {"golden ratio, level 2", 2, 0, 1, BurgerUtility::GoldenBurgerRatio, 0.3f},
        {"golden ratio, level without a row", 7, 0, 1, BurgerUtility::GoldenBurgerRatio, 0.1f},
        {"customer ratio, level 1", 0, 0, 1, BurgerUtility::CustomerRatio, 3.0f},
        {"customer ratio, level without a row", 0, 0, 9, BurgerUtility::CustomerRatio, 5.0f},
        {"conveyor speed, level 0: 2.0 x 1.0", 0, 0, 1, BurgerUtility::BurgerConveyorSpeed, 2.0f},
        {"conveyor speed, level 2: 2.0 x 1.5", 0, 2, 1, BurgerUtility::BurgerConveyorSpeed, 3.0f},
        {"conveyor speed, level without a row", 0, 8, 1, BurgerUtility::BurgerConveyorSpeed, 2.0f},
        {"gap, level 0: 25 x 10", 0, 0, 1, BurgerUtility::BurgerGap, 250.0f},
        {"gap, level 1: 25 x 4", 0, 1, 1, BurgerUtility::BurgerGap, 100.0f},
        {"gap, level without a row", 0, 8, 1, BurgerUtility::BurgerGap, 250.0f},
        {"operation speed-up", 0, 0, 1, BurgerUtility::OperationSpeedUp, 2.0f},
    };
    for (const auto& c : cases) {
        record.SetBurgerPriceLevel(c.priceLevel);
        record.SetSpeedLevel(c.speedLevel);
        record.SetCustomerUpgradeLevel(c.customerLevel);
        EXPECT_FLOAT_EQ(c.formula(), c.expected) << c.what;
    }
}

TEST_F(BurgerUtilityTest, ParametersReplaceTheLevelZeroDefaults) {
    UpgradeTables();
    // Speed and gap are products of two parameters: 3 x 1.5 = 4.5 and 20 x 2 = 40. If the second
    // Conveyer_Speed row won, the speed would be 148.5.
    Params({{"Defalut_Price_Multiple", "1.25"}, {"Defalut_Price_GoldenRatio", "0.2"},
            {"Defalut_Customer_Frequency", "6.5"}, {"Conveyer_Speed", "3"}, {"Defalut_Speed_Conveyer", "1.5"},
            {"Conveyer_Spacing", "20"}, {"Defalut_Speed_Spacing", "2"}, {"Operation_SpeedUp", "4"},
            {"Conveyer_Speed", "99"}}); // only the first row of a name counts
    EXPECT_FLOAT_EQ(BurgerUtility::BurgerPriceFactor(), 1.25f);
    EXPECT_FLOAT_EQ(BurgerUtility::GoldenBurgerRatio(), 0.2f);
    EXPECT_FLOAT_EQ(BurgerUtility::CustomerRatio(), 6.5f);
    EXPECT_FLOAT_EQ(BurgerUtility::BurgerConveyorSpeed(), 4.5f);
    EXPECT_FLOAT_EQ(BurgerUtility::BurgerGap(), 40.0f);
    EXPECT_FLOAT_EQ(BurgerUtility::OperationSpeedUp(), 4.0f);
    // The upgrade rows multiply the base parameter too.
    record.SetSpeedLevel(1);
    // At level 1 the row value takes the place of the level 0 parameter while the base stays: 3 x
    // 1.25 = 3.75, and for the gap 20 x 4 = 80.
    EXPECT_FLOAT_EQ(BurgerUtility::BurgerConveyorSpeed(), 3.75f);
    EXPECT_FLOAT_EQ(BurgerUtility::BurgerGap(), 80.0f);
}

TEST_F(BurgerUtilityTest, DataErrorsPropagate) {
    UpgradeTables();
    // The customer frequency has no built-in default.
    EXPECT_THROW(BurgerUtility::CustomerRatio(), GameDataError);
    // A value that is present but unreadable does not fall back to the default the way a missing
    // one does. 'fast' is no number, and 1.5 is refused where the cap is read.
    Params({{"Conveyer_Speed", "fast"}, {"Offline_Reward", "1.5"}});
    EXPECT_THROW(BurgerUtility::BurgerConveyorSpeed(), GameDataError);
    record.SetPlayerLevel(1);
    // The 120 seconds lie above the 60-second minimum, so the call gets as far as reading the cap.
    EXPECT_THROW(BurgerUtility::GetDeactiveRewardCoinCount(120), GameDataError);
}

// The player level chooses the source: level 0 uses the parameter, or 3 when it is missing, and
// level 1 uses the customer upgrade row of the current scene.
TEST_F(BurgerUtilityTest, MaxCustomerNumberFollowsThePlayerLevel) {
    UpgradeTables();
    record.SetPlayerLevel(0);
    record.SetCustomerUpgradeLevel(1);
    EXPECT_EQ(BurgerUtility::MaxCustomerNumber(), 3); // parameter missing
    Params({{"Defalut_Customer_Number", "2"}});
    EXPECT_EQ(BurgerUtility::MaxCustomerNumber(), 2);
    record.SetPlayerLevel(1);
    EXPECT_EQ(BurgerUtility::MaxCustomerNumber(), 5);
    record.SetCustomerUpgradeLevel(0); // level 0 has a row of its own
    EXPECT_EQ(BurgerUtility::MaxCustomerNumber(), 4);
    record.SetCurrentLevel(3); // a scene without rows
    // The missing row gives the built-in 3 and not the 2 of the parameter, which is still loaded.
    EXPECT_EQ(BurgerUtility::MaxCustomerNumber(), 3);
}

// A float factor becomes a whole number of thousandths before it touches the money, which stays in
// BigInteger. A factor too large for an int stops at 2147483647.
TEST_F(BurgerUtilityTest, PerMilleFactorsTruncate) {
    EXPECT_EQ(BurgerUtility::PerMille(1.2345f), 1234);
    EXPECT_EQ(BurgerUtility::PerMille(0.9999f), 999);
    EXPECT_EQ(BurgerUtility::PerMille(1e12f), 2147483647);
    EXPECT_EQ(BurgerUtility::ApplyPerMille(BigInteger(1000), 1.2345f), BigInteger(1234));
    // The factor is cut first, from 1.0015 to 1001 thousandths. Then 999 x 1001 = 999999, and
    // dividing by 1000 leaves 999.
    EXPECT_EQ(BurgerUtility::ApplyPerMille(BigInteger(999), 1.0015f), BigInteger(999)); // 1000.4985 truncates
    EXPECT_EQ(BurgerUtility::ApplyPerMille(BigInteger("123456789012345678901234567890"), 2.5f),
              BigInteger("308641972530864197253086419725"));
}

TEST_F(BurgerUtilityTest, BurgerCoinMultipliersAndGoldenBurgers) {
    const DRBurger& burger = PlainBurger();
    ASSERT_EQ(burger.BurgerPrice(), BigInteger(100));
    BurgerUtility::SetCoinTimes(3);
    BurgerUtility::SetLobbyFactor(2);
    BurgerUtility::SetAdEarning(2);
    // The three boosts multiply each other: 100 x 3 x 2 x 2 = 1200.
    EXPECT_EQ(BurgerUtility::BurgerCoin(burger, false), BigInteger(1200));
    EXPECT_EQ(BurgerUtility::BurgerCoin(burger, true), BigInteger(2400)); // no "GoldenBurger": twice
    Global::InChallenge = true;                                         // challenges ignore the boosts
    EXPECT_EQ(BurgerUtility::BurgerCoin(burger, false), BigInteger(100));
    EXPECT_EQ(BurgerUtility::BurgerCoin(burger, true), BigInteger(200));

    Params({{"GoldenBurger", "1.5559"}}); // exact decimal, per mille truncated: 1555
    EXPECT_EQ(BurgerUtility::BurgerCoin(burger, true), BigInteger(155));
    Global::InChallenge = false;
    // The division comes last, after the boosts. Cutting to 155 first and then multiplying by 12
    // would give 1860.
    EXPECT_EQ(BurgerUtility::BurgerCoin(burger, true), BigInteger(1866)); // 1555 x 100 x 12 / 1000
}

TEST_F(BurgerUtilityTest, AdvBurgerCoinReadsThePlayerLevelRow) {
    Rows<DRPlayerLevel>("\t1\t10\t5\t3600\t50\n\t2\t20\t5\t7200\t70\n");
    record.SetPlayerLevel(3);
    // Level 3 has no row, which counts as a reward of zero and not as an error.
    EXPECT_EQ(BurgerUtility::AdvBurgerCoin(), BigInteger(0));
    record.SetPlayerLevel(2);
    BurgerUtility::SetCoinTimes(2);
    BurgerUtility::SetLobbyFactor(3);
    // The last column of level 2 gives 70 x 2 x 3 = 420. The ad multiplier is still 1 here, so
    // this number says nothing about it.
    EXPECT_EQ(BurgerUtility::AdvBurgerCoin(), BigInteger(420));
    Global::InChallenge = true;
    EXPECT_EQ(BurgerUtility::AdvBurgerCoin(), BigInteger(70));
}

// The offline reward with the real platform bridge (over a recording plug-in) and the real
// achievements keeper.
class OfflineRewardTest : public BurgerUtilityTest {
protected:
    Framework::RecordingNativePlugin plugin;
    MobileSDKComponent sdk{&plugin};

    // FormulaWorld::SetUp calls this just before GameEntry::Start, so the bridge is wired from the
    // beginning.
    void Wire(GameEntryComponents& c) override { c.MobileSDK = &sdk; }
    void SetUp() override {
        BurgerUtilityTest::SetUp();
        AchievementInstance::Instance().Start();
        // Level 1 earns 3600 for a full capped absence (one hour by default).
        Rows<DRPlayerLevel>("\t1\t10\t5\t3600\t50\n");
        Rows<DREarning>("\t1\t3\t30\t10\ticon\n");
        record.SetPlayerLevel(1);
    }
    // Undoes SetUp in reverse: the achievements keeper is one shared instance, so it is stopped
    // while the components of this test are still wired.
    void TearDown() override {
        AchievementInstance::Instance().Stop();
        BurgerUtilityTest::TearDown();
    }
    // The seconds of each "offline_reward" report since the last call.
    std::vector<std::string> Reports() {
        std::vector<std::string> out;
        // TakeCalls empties the recorder, so calls of other kinds are dropped as well.
        for (const auto& call : plugin.TakeCalls())
            if (call.args.size() == 2 && call.args[0] == MobileSDKComponent::kEvent_OfflineReward) out.push_back(call.args[1]);
        return out;
    }
    int OfflineCount() {
        return AchievementInstance::Instance().GetAchievement(AchievementType::TotalGetOfflineCount)->Count().ToInt();
    }
};

TEST_F(OfflineRewardTest, CapAndReport) {
    struct Case {
        int interval;
        const char* reward;
        bool reported;    // with the uncapped seconds and the player level
        int achievements; // counter afterwards
    };
    // One second pays one coin here, as 3600 coins are spread over 3600 seconds. Up to 60 seconds
    // nothing is paid or reported. The counter rises only when the absence reaches the cap, and it
    // runs on across the cases, so their order matters: 3600 brings it to 1 and 100000 to 2.
    const Case cases[] = {
        {60, "0", false, 0}, {61, "61", true, 0}, {1800, "1800", true, 0},
        {3600, "3600", true, 1}, {100000, "3600", true, 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BurgerUtility::GetDeactiveRewardCoinCount(c.interval), BigInteger(c.reward)) << c.interval;
        const auto reports = Reports();
        ASSERT_EQ(reports.size(), c.reported ? 1u : 0u) << c.interval;
        if (c.reported) {
            // Compared as parsed JSON, so the order of the keys in the report does not matter.
            EXPECT_EQ(nlohmann::json::parse(reports[0]), (nlohmann::json{{"time", c.interval}, {"level", 1}}));
        }
        EXPECT_EQ(OfflineCount(), c.achievements) << c.interval;
    }
}

TEST_F(OfflineRewardTest, ParametersLevelAndNightManager) {
    // Offline_Reward is in minutes: 120 gives a cap of 7200 seconds, so 3600 seconds pay 3600 x
    // 3600 / 7200 = 1800.
    Params({{"Offline_Reward", "120"}, {"Shop_Manager_Night_Multiple", "4"}});
    EXPECT_EQ(BurgerUtility::GetDeactiveRewardCoinCount(3600), BigInteger(1800)); // half of a two-hour cap
    record.SetDutyFlag(true);
    EXPECT_EQ(BurgerUtility::GetDeactiveRewardCoinCount(7200), BigInteger(14400));
    record.SetPlayerLevel(0);
    // Drops the reports of the two calls above, so the count below covers only the next one.
    Reports();
    EXPECT_EQ(BurgerUtility::GetDeactiveRewardCoinCount(7200), BigInteger(0));
    EXPECT_EQ(Reports().size(), 1u) << "reported before the level is looked at";
}

TEST_F(OfflineRewardTest, AZeroCapPaysNothingInsteadOfDividingByZero) {
    Params({{"Offline_Reward", "0"}});
    EXPECT_EQ(BurgerUtility::GetDeactiveRewardCoinCount(600), BigInteger(0));
    EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(OfflineRewardTest, AnEarningBoostCountsWhenItRanAtTheMomentOfLeaving) {
    // Boost of 30 minutes, multiple 3, bought at 11:00; now is 12:00.
    clock->Set({2024, 5, 1, 11, 0, 0});
    // The boost starts at the time the clock shows during this call, so the clock must stand at
    // 11:00 first and move on afterwards.
    record.SetEarningData(1);
    clock->Set({2024, 5, 1, 12, 0, 0});
    // Left at 11:20, while it ran: the whole absence is tripled, even the part after it ended.
    EXPECT_EQ(BurgerUtility::GetDeactiveRewardCoinCount(2400), BigInteger(7200));
    // Left at 11:30 exactly, as it ended: no boost.
    EXPECT_EQ(BurgerUtility::GetDeactiveRewardCoinCount(1800), BigInteger(1800));
    // Left at 11:50, after it ended.
    EXPECT_EQ(BurgerUtility::GetDeactiveRewardCoinCount(600), BigInteger(600));
}

// Positions mirror around index 3: index i and index 6 - i differ only in sign, as -3.75 at 0 and
// 3.75 at 6. Outside -1 to 7 the result is 0, the same as for index 3, so a caller cannot tell a
// bad index from the middle place.
TEST(BurgerUtilityPositions, CustomerIndexToPos) {
    const std::pair<int, float> cases[] = {{-2, 0.0f}, {-1, -7.0f}, {0, -3.75f}, {1, -2.55f}, {2, -1.35f}, {3, 0.0f},
                                           {4, 1.35f}, {5, 2.55f},  {6, 3.75f},  {7, 7.0f},   {8, 0.0f}};
    for (const auto& [index, x] : cases) EXPECT_FLOAT_EQ(BurgerUtility::CustomerIndexToPos(index), x) << index;
}

} // namespace
} // namespace Tovaro
