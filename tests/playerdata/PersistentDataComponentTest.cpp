// The saved progress over a real in-memory store, real data tables and a hand-moved clock.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <variant>

#include "data/DRBurger.h"
#include "data/DRParam.h"
#include "data/DRScene.h"
#include "platform/engine/Clock.h"
#include "platform/framework/AssetFileSystem.h"
#include "platform/framework/DataTableComponent.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/Log.h"
#include "platform/framework/ResourceComponent.h"
#include "platform/store/InMemoryPreferenceStore.h"
#include "playerdata/PersistentDataComponent.h"
#include "shell/events/ProgressionEvents.h"

namespace Tovaro {
namespace {

using Engine::FixedClock;
using Engine::LocalClock;
using Engine::LocalDateTime;
using Framework::LogLevel;

// A gain as the event handler saw it. The amount is kept as text, so numbers of any size compare
// simply.
struct Report {
    AchievementEventType type;
    std::string increase;
};

class PersistentDataTest : public ::testing::Test {
protected:
    // The clock and the log sink are shared by the whole process. They are replaced here for one
    // test and put back in TearDown.
    void SetUp() override {
        LocalClock::Set(clock);
        previousSink = Framework::Log::SetSink([this](LogLevel level, std::string_view text) {
            if (level >= LogLevel::Warning) warnings.emplace_back(text);
        });
        events.Subscribe(AchievementSystemEvent::EventId(), [this](void*, const Framework::GameEventArgs& e) {
            const auto& a = static_cast<const AchievementSystemEvent&>(e);
            // The pointer form of any_cast returns null for another type instead of throwing, so a
            // wrong payload shows up as readable text in the comparison.
            const auto* increase = std::any_cast<BigInteger>(&a.Data);
            reports.push_back({a.Type, increase ? increase->ToString() : "<not a BigInteger>"});
        });
    }
    void TearDown() override {
        // The sink captures this fixture, so leaving it installed would let later log lines write
        // into a destroyed object.
        LocalClock::Set(nullptr);
        Framework::Log::SetSink(std::move(previousSink));
    }

    // Rows in the table text format: a leading empty column, then the row's columns.
    void Params(std::string_view lines) { Load<DRParam>(lines); }
    void Scenes(std::initializer_list<int> ids) {
        std::string text;
        for (int id : ids)
            text += "\t" + std::to_string(id) + "\t1\t0\tplate\tflag\t1\tname\t0\t0\t0\t0\t0\tbg\tshade\tlabel\n";
        Load<DRScene>(text);
    }
    // The columns that matter to these tests; Burgers fills the others with fixed values. isAdv
    // marks a special burger, which gets no work station.
    struct BurgerRow {
        int id, needPlayerLevel, scene, isAdv;
    };
    void Burgers(std::initializer_list<BurgerRow> rows) {
        std::string text;
        for (const auto& b : rows)
            text += "\t" + std::to_string(b.id) + "\t" + std::to_string(b.needPlayerLevel) + "\t" +
                    std::to_string(b.scene) + "\tname\t1,2\t10\t1\t1.0\t" + std::to_string(b.isAdv) +
                    "\t1\t10\t1\t1\t10\t1.1\t0\n";
        Load<DRBurger>(text);
    }
    template <typename Row>
    void Load(std::string_view text) {
        // A parse error fails the test with the parser's message. The ASSERT leaves only Load, so
        // the test body goes on after it.
        std::string error;
        ASSERT_TRUE(tables.ParseData(tables.CreateDataTable<Row>(), text, "test", error)) << error;
    }
    // Runs the event component's update, then hands over the collected reports and empties the
    // list. Each call therefore returns just what has arrived since the previous one.
    std::vector<Report> Delivered() {
        events.Update();
        return std::exchange(reports, {});
    }

    std::shared_ptr<FixedClock> clock = std::make_shared<FixedClock>(LocalDateTime{2024, 3, 10, 12, 0, 0});
    // The order of these members matters: resource and tables refer to the ones above them, and
    // data uses the store, events and tables. Destruction runs in reverse, so data goes before
    // what it points to.
    Framework::InMemoryPreferenceStore store;
    Framework::EventComponent events;
    Framework::ResourceComponent resource{std::make_shared<Framework::MemoryAssetFileSystem>(), &events};
    Framework::DataTableComponent tables{resource, events};
    PersistentDataComponent data{store, &events, &tables};
    std::vector<Report> reports;
    std::vector<std::string> warnings;
    Framework::Log::Sink previousSink;
};

// Ints and flags remember the default they were first asked with. X asked with true stays true
// when asked with false, yet the store gets no entry, so the remembered default lasts no longer
// than the component.
TEST_F(PersistentDataTest, FirstReadOfAMissingKeyCachesItsDefault) {
    EXPECT_TRUE(data.GetBoolValue("X", true));
    EXPECT_TRUE(data.GetBoolValue("X", false)) << "the first default stays until X is written";
    EXPECT_FALSE(store.HasKey("X"));
    EXPECT_EQ(data.GetIntValue("N", 7), 7);
    EXPECT_EQ(data.GetIntValue("N", 9), 7);

    // Each key is read from the store once: later changes behind the cache's back are not seen.
    store.SetInt("N", 100);
    // The store now holds 100, but N was already cached as 7. Code that changes the store directly
    // must do so before the component first reads the key.
    EXPECT_EQ(data.GetIntValue("N", 0), 7);

    data.SetBoolValue("X", false);
    EXPECT_FALSE(data.GetBoolValue("X", true));
    EXPECT_EQ(store.FindInt("X"), 0) << "flags are stored as 0/1";
    data.SetBoolValue("X", true);
    EXPECT_EQ(store.FindInt("X"), 1);
}

// Unlike ints and flags, an absent text is looked up again on each read, so "later" is found once
// it appears. From then on it is cached, and "changed" is not noticed.
TEST_F(PersistentDataTest, MissingTextIsNotCached) {
    EXPECT_EQ(data.GetStringValue("T"), std::nullopt);
    store.SetString("T", "later");
    EXPECT_EQ(data.GetStringValue("T"), "later");
    store.SetString("T", "changed");
    EXPECT_EQ(data.GetStringValue("T"), "later");
    data.SetStringValue("T", "mine");
    EXPECT_EQ(store.FindString("T"), "mine");
}

TEST_F(PersistentDataTest, OnlyInMemoryKeysNeverReachTheStore) {
    // The third argument marks the key as memory-only. The value can be read back through the
    // component, but the store stays empty.
    data.SetIntValue("I", 5, true);
    data.SetBoolValue("B", true, true);
    data.SetStringValue("S", "s", true);
    EXPECT_EQ(data.GetIntValue("I", 0), 5);
    EXPECT_TRUE(data.GetBoolValue("B", false));
    EXPECT_EQ(data.GetStringValue("S"), "s");
    EXPECT_EQ(store.Count(), 0u);
    EXPECT_FALSE(data.HasKey("I")) << "HasKey asks the store, not the cache";
    EXPECT_TRUE(data.OnlyCachedInMemory("I"));
    EXPECT_FALSE(data.OnlyCachedInMemory("J"));
    // A key can be marked before it has any value.
    data.AddOnlyInMemoryKey("J");
    EXPECT_TRUE(data.OnlyCachedInMemory("J"));
}

TEST_F(PersistentDataTest, CoinsAndDiamondsStartFromTheDefaultResourceAndReportGains) {
    // The row is found by its name, not its id: it is row 2 here and row 1 in other tests. Its
    // value holds the starting coins and diamonds, 100 and 5.
    Params("\t1\tOther\t1\n\t2\tDefalut_Resource\t100,5\n");
    EXPECT_EQ(data.GetCoinCount().ToString(), "100");
    EXPECT_EQ(data.GetDiamondCount(), 5);

    data.SetCoinCount(BigInteger(150));
    EXPECT_EQ(store.FindString("CoinCount"), "150");
    data.SetDiamondCount(8);
    EXPECT_EQ(store.FindInt("DiamondCount"), 8);
    // Gains are measured from the starting values although nothing was stored yet: 150 - 100 = 50
    // coins and 8 - 5 = 3 diamonds. They arrive in the order of the calls.
    const auto gains = Delivered();
    ASSERT_EQ(gains.size(), 2u);
    EXPECT_EQ(gains[0].type, AchievementEventType::GetCoin);
    EXPECT_EQ(gains[0].increase, "50");
    EXPECT_EQ(gains[1].type, AchievementEventType::GetDiamond);
    EXPECT_EQ(gains[1].increase, "3");

    // Lowering or keeping the count reports nothing.
    data.SetCoinCount(BigInteger(120));
    data.SetCoinCount(BigInteger(120));
    data.SetDiamondCount(2);
    EXPECT_TRUE(Delivered().empty());
    EXPECT_EQ(data.GetCoinCount().ToString(), "120");

    // 39 digits are far beyond a 64-bit integer, so the count has to stay a BigInteger or text all
    // the way to the store and back.
    const BigInteger huge("987654321098765432109876543210987654321");
    data.SetCoinCount(huge);
    EXPECT_EQ(data.GetCoinCount().ToString(), huge.ToString());
    ASSERT_EQ(Delivered().size(), 1u);
}

// No table is loaded here at all; the getters must cope with that and fall back to zero.
TEST_F(PersistentDataTest, WithoutTheDefaultResourceRowCoinsAndDiamondsStartAtZero) {
    EXPECT_EQ(data.GetCoinCount().ToString(), "0");
    EXPECT_EQ(data.GetDiamondCount(), 0);
    EXPECT_EQ(data.GetScore().ToString(), "0");
}

TEST_F(PersistentDataTest, NegativeStoredDiamondsCountAsAbsent) {
    Params("\t1\tDefalut_Resource\t100,5\n");
    // A count below zero can't be meant, so the starting value 5 from the table is used instead of
    // -3.
    store.SetInt("DiamondCount", -3);
    EXPECT_EQ(data.GetDiamondCount(), 5);
}

TEST_F(PersistentDataTest, PlayerLevelIsStoredThenSentToTheBridge) {
    std::vector<std::string> sent;
    // The store is examined inside the callback, at the moment of sending. Checking it after
    // SetPlayerLevel returns would not show which of the two came first.
    data.SetPlayerLevelMessageSender([&](const std::string& level) {
        EXPECT_EQ(store.FindInt("Player_Level"), 7) << "stored before it is reported";
        sent.push_back(level);
    });
    EXPECT_EQ(data.GetPlayerLevel(), 0);
    data.SetPlayerLevel(7);
    EXPECT_EQ(sent, std::vector<std::string>{"7"});
    EXPECT_EQ(data.GetPlayerLevel(), 7);
}

// Every named setter writes exactly its key; the keys are what saved games hold.
TEST_F(PersistentDataTest, NamedOperationsUseTheirKeys) {
    using Value = std::variant<int, std::string>;
    // The variant records which type the key must have in the store as well as its value, because
    // the store keeps ints and texts apart.
    struct Case {
        const char* key;
        std::function<void(PersistentDataComponent&)> write;
        Value stored;
    };
    // The lambdas show the argument order, which is easy to swap: SetWatchUnlockAdCount(2, 3)
    // stores count 2 for scene 3, and SetPropertyCount(2, 4) stores 4 for property 2. A lock state
    // of false is stored as 0, so 1 means locked. The times come from the fixture's clock, which
    // stands at noon.
    const Case cases[] = {
        {"CurrentLevel", [](auto& d) { d.SetCurrentLevel(4); }, 4},
        {"TotalScore", [](auto& d) { d.SetScore(BigInteger(77)); }, "77"},
        {"Level_3", [](auto& d) { d.SetLevelLockState(3, false); }, 0},
        {"WatchUnlockAd_Count_3", [](auto& d) { d.SetWatchUnlockAdCount(2, 3); }, 2},
        {"KnowCanUnlockByDiamond_3", [](auto& d) { d.SetCanUnlockByDiamondFlag(3); }, 1},
        {"KnowCanUnlockByAd_3", [](auto& d) { d.SetCanUnlockByAdFlag(3); }, 1},
        {"BoxReward_Flag2_Sid3", [](auto& d) { d.SetBoxReward(2, 3); }, 1},
        {"Scene_3_Boss", [](auto& d) { d.SetPrevBossId(9, 3); }, 9},
        {"BossTime", [](auto& d) { d.SetPrevBossTime(); }, "2024-03-10 12:00:00"},
        {"Burger12_Level", [](auto& d) { d.SetBurgerLevel(12, 6); }, 6},
        {"UpgradePriceLevel_3", [](auto& d) { d.SetBurgerPriceLevel(5, 3); }, 5},
        {"UpgradeSpeedLevel_3", [](auto& d) { d.SetSpeedLevel(5, 3); }, 5},
        {"CustomerUpgradeLevel_3", [](auto& d) { d.SetCustomerUpgradeLevel(5, 3); }, 5},
        {"AdvBurgerShown_8", [](auto& d) { d.SetAdvBurgerShown(8); }, 1},
        {"VipShown_8", [](auto& d) { d.SetVipShown(8); }, 1},
        {"VipShownCount", [](auto& d) { d.SetVipShownCount(3); }, 3},
        {"SuperBurgerShownCount", [](auto& d) { d.SetSuperBurgerShownCnt(3); }, 3},
        {"Property_2", [](auto& d) { d.SetPropertyCount(2, 4); }, 4},
        {"CurrentTaskId_Type_PlayerLevelTask", [](auto& d) { d.SetCurrentTaskId(1, 7); }, 7},
        {"CurrentTaskId_Type_SpecialTask", [](auto& d) { d.SetCurrentTaskId(4, -1); }, -1},
        {"NewPlayerGiftFlag", [](auto& d) { d.SetNewPlayerGiftFlag(true); }, 1},
        {"NoAdFlag", [](auto& d) { d.SetNoAdFlag(true); }, 1},
        {"LobbyBoughtFlag", [](auto& d) { d.SetLobbyFlag(true); }, 1},
        {"DutyBoughtFlag", [](auto& d) { d.SetDutyFlag(true); }, 1},
        {"ShopLobbyManagerAdTimes", [](auto& d) { d.SetShopLobbyManagerAdTimes(2); }, 2},
        {"ShopDutyManagerAdTimes", [](auto& d) { d.SetShopDutyManagerAdTimes(2); }, 2},
        {"FreeDiamondTime", [](auto& d) { d.SetFreeDiamondTime(); }, "2024-03-10 12:00:00"},
        {"SuperBurgerLevel", [](auto& d) { d.SetSuperBurgerLevel(2); }, 2},
        {"VipCustomerLevel", [](auto& d) { d.SetVipLevel(2); }, 2},
        {"GameReviewed", [](auto& d) { d.SetReviewFlag(true); }, 1},
        {"TotalLoginDayCount", [](auto& d) { d.SetAchievementData(AchievementType::TotalLoginDayCount, "{\"a\":1}"); },
         "{\"a\":1}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // A new store for each case makes the count of 1 meaningful: the setter wrote its key and
        // no other. The component is built without events and tables, so these setters must work
        // without them.
        Framework::InMemoryPreferenceStore fresh;
        PersistentDataComponent d(fresh);
        c.write(d);
        EXPECT_EQ(fresh.Count(), 1u);
        if (const int* i = std::get_if<int>(&c.stored))
            EXPECT_EQ(fresh.FindInt(c.key), *i);
        else
            EXPECT_EQ(fresh.FindString(c.key), std::get<std::string>(c.stored));
    }
}

// Levels of the scene, burgers, super burger and VIP start at 1, while upgrades, counters and ids
// start at 0. Absent times read as kMinDate, so HasBossTime is the way to tell whether one was
// stored.
TEST_F(PersistentDataTest, FreshRecordReadsTheDefaults) {
    EXPECT_EQ(data.GetCurrentLevel(), 1);
    EXPECT_EQ(data.GetBurgerLevel(3), 1);
    EXPECT_EQ(data.GetSuperBurgerLevel(), 1);
    EXPECT_EQ(data.GetVipLevel(), 1);
    EXPECT_EQ(data.GetSpeedLevel(), 0);
    EXPECT_EQ(data.GetPrevBossId(), 0);
    EXPECT_EQ(data.GetCurrentTaskId(2), 0);
    EXPECT_FALSE(data.HasBossTime());
    EXPECT_EQ(data.GetPrevBossTime(), PersistentDataComponent::kMinDate);
    EXPECT_EQ(data.GetFreeDiamondTime(), PersistentDataComponent::kMinDate);
    EXPECT_FALSE(data.GetEarningData());
    EXPECT_FALSE(data.GetAdEarning());
    EXPECT_FALSE(data.GetAchievementData(AchievementType::TotalBurgerCount));
    EXPECT_EQ(data.GotFreeDiamondTimes(), 0);
    EXPECT_EQ(data.GetBuyCoinsTimes(true), 0);
    // Reading caches defaults in memory, but a default must not turn into a saved value.
    EXPECT_EQ(store.Count(), 0u) << "reading never writes";
}

TEST_F(PersistentDataTest, SceneZeroMeansTheCurrentScene) {
    // With the current level at 3, the calls below that leave out the scene use the keys of scene
    // 3. Reading with an explicit 3 must find the same value.
    data.SetCurrentLevel(3);
    data.SetSpeedLevel(2);
    data.SetPrevBossId(5);
    EXPECT_EQ(store.FindInt("UpgradeSpeedLevel_3"), 2);
    EXPECT_EQ(store.FindInt("Scene_3_Boss"), 5);
    EXPECT_EQ(data.GetSpeedLevel(3), 2);
}

TEST_F(PersistentDataTest, SceneLocks) {
    Scenes({1, 2, 3, 4});
    // 1 is the stored form of locked, so this tries to lock scene 1 and the next line shows that
    // it has no effect.
    store.SetInt("Level_1", 1);
    EXPECT_FALSE(data.GetLevelLockState(1, true)) << "scene 1 is never locked";
    EXPECT_TRUE(data.GetLevelLockState(2, true));
    EXPECT_EQ(data.GetMaxUnlockLevelId(), 1);

    data.SetLevelLockState(3, false);
    EXPECT_EQ(data.GetUnlockLevels(), (std::vector<int>{1, 3}));
    // With a list given, the result keeps the caller's order and drops the locked ids: {3, 2, 1}
    // becomes {3, 1} because 2 is locked.
    EXPECT_EQ(data.GetUnlockLevels(std::vector<int>{3, 2, 1}), (std::vector<int>{3, 1}));
    EXPECT_EQ(data.GetMaxUnlockLevelId(), 3);
}

// The first row counts as unlocked in GetUnlockLevels whatever its id, here 5. GetMaxUnlockLevelId
// doesn't share that rule and gives 0, so the two can disagree.
TEST_F(PersistentDataTest, TheFirstSceneOfTheTableIsAlwaysUnlocked) {
    Scenes({5, 6});
    EXPECT_EQ(data.GetUnlockLevels(), std::vector<int>{5});
    EXPECT_EQ(data.GetMaxUnlockLevelId(), 0) << "only the explicit lock flags count here";
}

TEST_F(PersistentDataTest, WorkStations) {
    // Scene 1's burgers out of id order, with a special burger that has no station.
    Burgers({{3, 5, 1, 0}, {1, 0, 1, 0}, {9, 0, 1, 1}, {2, 2, 1, 0}, {4, 0, 2, 0}});
    // Station 0 is open from the start, and unlocking it again still reports success.
    EXPECT_TRUE(data.WorkStationIsUnlock(0, 1));
    EXPECT_TRUE(data.UnlockWorkStation(0, 1));
    EXPECT_FALSE(data.WorkStationIsUnlock(1, 1));

    // Station i makes the i-th burger by id: 1 needs level 2, 2 needs level 5.
    EXPECT_FALSE(data.WorkStationCanUnlock(1, 1));
    // Leaving out burger 9 (special) and burger 4 (scene 2), scene 1 has burgers 1, 2 and 3,
    // needing levels 0, 2 and 5. Level 2 is thus enough for station 1 but not for station 2.
    data.SetPlayerLevel(2);
    EXPECT_TRUE(data.WorkStationCanUnlock(1, 1));
    EXPECT_FALSE(data.WorkStationCanUnlock(2, 1));
    EXPECT_FALSE(data.WorkStationCanUnlock(3, 1)) << "no burger for station 3";
    // UnlockWorkStation checks the level itself, so a caller that skips WorkStationCanUnlock can't
    // open a station too early.
    EXPECT_FALSE(data.UnlockWorkStation(2, 1));
    EXPECT_TRUE(data.UnlockWorkStation(1, 1));
    EXPECT_EQ(store.FindInt("WorkStationStatus1_SceneId1"), 1);
    EXPECT_TRUE(data.WorkStationIsUnlock(1, 1));
    EXPECT_FALSE(data.WorkStationCanUnlock(1, 1)) << "already unlocked";
    // Being too low in level, already unlocked or without a burger are ordinary answers and log
    // nothing. Only the indexes 0 and -1 tried below count as invalid, with one warning each.
    EXPECT_TRUE(warnings.empty());

    EXPECT_FALSE(data.WorkStationCanUnlock(0, 1));
    EXPECT_FALSE(data.WorkStationCanUnlock(-1, 1));
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(warnings[0], "Invalid station index");
}

// The two counters are stored in different forms that saved games depend on: free diamonds as
// date,count with dashes, coin purchases as count,date with slashes. High and low purchases have
// separate keys, so buying one leaves the other at 0.
TEST_F(PersistentDataTest, DailyCountersFollowTheLocalDate) {
    clock->Set({2024, 3, 10, 23, 59, 58});
    data.SetGotFreeDiamondTimes(2);
    EXPECT_EQ(store.FindString("GotFreeDiamondTimes"), "2024-03-10,2");
    EXPECT_EQ(data.GotFreeDiamondTimes(), 2);
    data.BuyCoins(true);
    data.BuyCoins(true);
    EXPECT_EQ(store.FindString("BuyCoinsTimes_High"), "2,2024/03/10");
    EXPECT_EQ(data.GetBuyCoinsTimes(true), 2);
    EXPECT_EQ(data.GetBuyCoinsTimes(false), 0);

    // Two seconds take the clock from 23:59:58 to the next day. The stored texts are unchanged,
    // but their date is no longer today's, so both counts read 0.
    clock->Advance(2); // midnight
    EXPECT_EQ(data.GotFreeDiamondTimes(), 0);
    EXPECT_EQ(data.GetBuyCoinsTimes(true), 0);
    // Counts on from 0, not from yesterday's 2, and stores 1 with the new date.
    data.BuyCoins(true);
    EXPECT_EQ(store.FindString("BuyCoinsTimes_High"), "1,2024/03/11");
    data.SetGotFreeDiamondTimes(1);
    EXPECT_EQ(store.FindString("GotFreeDiamondTimes"), "2024-03-11,1");
    EXPECT_TRUE(warnings.empty());
}

TEST_F(PersistentDataTest, MalformedDailyCountersReadZero) {
    // An empty text, one field, three fields and the fields in another order. The clock stands on
    // 2024-03-10, so the zeros come from the form of the text and not from an outdated day.
    const char* texts[] = {"", "2024-03-10", "2024-03-10,1,2", "3,2024-03-10"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        Framework::InMemoryPreferenceStore fresh;
        fresh.SetString("GotFreeDiamondTimes", text);
        fresh.SetString("BuyCoinsTimes_Low", text);
        PersistentDataComponent d(fresh);
        EXPECT_EQ(d.GotFreeDiamondTimes(), 0);
        EXPECT_EQ(d.GetBuyCoinsTimes(false), 0);
    }
}

TEST_F(PersistentDataTest, AdEarningBoostIsExtendedWhileRunning) {
    struct Case {
        int elapsed, maxSeconds, expected;
    };
    // A 300 s boost, then 600 s more after `elapsed` seconds.
    const Case cases[] = {
        {100, 3600, 800}, // 300 + 600 - 100
        {300, 3600, 600}, // the first boost has ended: a new one
        {100, 500, 500},  // capped
        {0, 3600, 900},
    };
    // In the first case 300 - 100 = 200 seconds are left, and 200 + 600 = 800. With a maximum of
    // 500 the same sum is cut to 500. After 300 seconds nothing is left, so the result is 600.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elapsed);
        Framework::InMemoryPreferenceStore fresh;
        PersistentDataComponent d(fresh);
        // Starting at 23:58:00 puts the 300-second case past midnight, so the elapsed time has to
        // be worked out from full dates, not just the time of day.
        clock->Set({2024, 3, 10, 23, 58, 0});
        d.SetAdEarning(300, c.maxSeconds);
        clock->Advance(c.elapsed);
        d.SetAdEarning(600, c.maxSeconds);
        EXPECT_EQ(fresh.FindInt("AdEarningDuration"), c.expected);
        EXPECT_EQ(fresh.FindString("AdEarningSetTime"), clock->Now().ToString()) << "the boost clock restarts now";
        const auto boost = d.GetAdEarning();
        ASSERT_TRUE(boost);
        EXPECT_EQ(*boost, (EarningPair{c.expected, clock->Now()}));
    }
}

// The two boosts don't run side by side. Starting the ad boost sets EarningId to 0, and
// GetEarningData then reports no shop boost, even though one had just been started.
TEST_F(PersistentDataTest, AdEarningEndsTheShopBoost) {
    data.SetEarningData(3);
    EXPECT_EQ(store.FindInt("EarningId"), 3);
    EXPECT_EQ(store.FindString("EarningSetTime"), "2024-03-10 12:00:00");
    auto shop = data.GetEarningData();
    ASSERT_TRUE(shop);
    EXPECT_EQ(*shop, (EarningPair{3, LocalDateTime{2024, 3, 10, 12, 0, 0}}));

    data.SetAdEarning(600, 3600);
    EXPECT_EQ(store.FindInt("EarningId"), 0);
    EXPECT_FALSE(data.GetEarningData());
}

// A text the game would never write (a damaged or hand-edited save) reads as absent, is
// reported once, and stays as it is until the game writes the key.
TEST_F(PersistentDataTest, UnreadableStoredTextsReadAsTheirDefaults) {
    Params("\t1\tDefalut_Resource\t100,5\n");
    // Each text fails in its own way: trailing letters, an exponent, a word, a day that February
    // lacks, an hour of 25. EarningId and AdEarningDuration are valid, so it is the unreadable
    // start time alone that makes those boosts absent.
    store.SetString("CoinCount", "12abc");
    store.SetString("TotalScore", "1e10");
    store.SetString("BossTime", "yesterday");
    store.SetString("FreeDiamondTime", "2024-02-30 10:00:00");
    store.SetString("EarningSetTime", "soon");
    store.SetInt("EarningId", 2);
    store.SetString("AdEarningSetTime", "2024-03-10 25:00:00");
    store.SetInt("AdEarningDuration", 300);

    // The second round must give the same answers without logging again. The six warnings belong
    // to CoinCount, TotalScore, BossTime, FreeDiamondTime, EarningSetTime and AdEarningSetTime.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(data.GetCoinCount().ToString(), "100");
        EXPECT_EQ(data.GetScore().ToString(), "0");
        EXPECT_FALSE(data.HasBossTime());
        EXPECT_EQ(data.GetPrevBossTime(), PersistentDataComponent::kMinDate);
        EXPECT_EQ(data.GetFreeDiamondTime(), PersistentDataComponent::kMinDate);
        EXPECT_FALSE(data.GetEarningData());
        EXPECT_FALSE(data.GetAdEarning());
    }
    EXPECT_EQ(warnings.size(), 6u) << "one warning per key, however often it is read";
    EXPECT_EQ(store.FindString("CoinCount"), "12abc");
    EXPECT_EQ(store.FindString("BossTime"), "yesterday");

    // The game's next write replaces the text; the unreadable one reported no gain.
    data.SetCoinCount(BigInteger(90));
    EXPECT_EQ(store.FindString("CoinCount"), "90");
    EXPECT_EQ(data.GetCoinCount().ToString(), "90");
    // The unreadable count stands for the starting 100, so 90 is a decrease. Measured from zero it
    // would have been reported as a gain of 90.
    EXPECT_TRUE(Delivered().empty());
    data.SetAdEarning(60, 3600);
    // The stored 300 seconds are ignored; adding them would have given 360.
    EXPECT_EQ(store.FindInt("AdEarningDuration"), 60) << "an unreadable start is no running boost";
}

TEST(PersistentDataDates, ParseAcceptsTheStoredFormsOnly) {
    struct Case {
        const char* text;
        std::optional<LocalDateTime> expected;
    };
    // The time, and within it the seconds, may be left out, and single digits are accepted. Both
    // date separators must be the same, the whole text must be used up, and the day must exist:
    // February 29 passes in 2024 but not in 2023. Year 0 is refused.
    const Case cases[] = {
        {"2024-03-10 23:59:58", LocalDateTime{2024, 3, 10, 23, 59, 58}},
        {"2024-03-10", LocalDateTime{2024, 3, 10, 0, 0, 0}},
        {"2024/03/10", LocalDateTime{2024, 3, 10, 0, 0, 0}},
        {"2024-3-1 7:05", LocalDateTime{2024, 3, 1, 7, 5, 0}},
        {"2024-02-29", LocalDateTime{2024, 2, 29, 0, 0, 0}},
        {"2023-02-29", std::nullopt},
        {"2024-13-01", std::nullopt},
        {"2024-03-10 24:00:00", std::nullopt},
        {"2024-03/10", std::nullopt},
        {"2024-03-10 12:00:00 junk", std::nullopt},
        {"", std::nullopt},
        {"0000-01-01", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(PersistentDataComponent::ParseDate(c.text), c.expected) << c.text;
}

} // namespace
} // namespace Tovaro
