/*
 * Boots the burger game headlessly and checks how a level behaves: customers, stations, belts,
 * plates, coins, power-ups and ads. Each test boots its own SimulationHarness, takes the level
 * from it, moves time on with Frames, Play or PlayUntil where the case needs it, and reads the
 * level's own maps and flags. The simulation runs at 30 frames a second, so the time limits here
 * are frame counts in disguise. GameEntry, Global and the Instance() objects are reached globally,
 * so Boot must succeed before a test touches them. Event handlers are recorded before the play
 * they are to observe, since what happened earlier would not reach them.
 */
#include "simulation/GameBackground.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "data/DRBurger.h"
#include "data/DRCustomer.h"
#include "economy/BurgerUtility.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Widgets.h"
#include "playerdata/PersistentDataComponent.h"
#include "shell/events/BurgerEvents.h"
#include "shell/events/CommonEvent.h"
#include "shell/events/LevelEvents.h"
#include "progression/AchievementInstance.h"
#include "progression/GuideInstance.h"
#include "shell/AchievementType.h"
#include "simulation/Customer.h"
#include "simulation/LineConveyor.h"
#include "simulation/MainConveyor.h"
#include "simulation/Plate.h"
#include "simulation/WorkStation.h"
#include "simulation/LevelReport.h"
#include "SimulationHarness.h"

namespace Tovaro {
namespace {

using Testing::SimulationHarness;

// Walks the loaded entities and keeps those whose logic is a Customer and is Available. A customer
// that is loaded but not shown is left out, and so is one that is still loading, which is why one
// test also checks the loading ids.
std::vector<Customer*> ShownCustomers() {
    std::vector<Customer*> out;
    for (Framework::Entity* e : GameEntry::Entity()->GetAllLoadedEntities())
        if (auto* c = e ? e->LogicAs<Customer>() : nullptr; c && c->Available()) out.push_back(c);
    return out;
}

// Reads the object's own active flag through activeSelf. A path that finds nothing counts as
// inactive, so only a true result proves that the object exists.
bool Active(GameBackground& level, const std::string& path) {
    Engine::SceneObject* o = level.gameObject()->Find(path);
    return o != nullptr && o->activeSelf();
}

TEST(GameBackground, FreshGameShowsTheLevelWithOnlyStationZeroOpen) {
    SimulationHarness h;
    ASSERT_TRUE(h.Boot());
    GameBackground* level = h.Level();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->SceneBurgers().size(), 6u);
    EXPECT_EQ(level->UnlockedWorkStationCount(), 1);
    EXPECT_EQ(level->AdvBurgerFlags.size(), 6u);
    EXPECT_TRUE(Active(*level, "Line1/Left/Board/Board_BG/Unlock"));
    EXPECT_FALSE(Active(*level, "Line1/Left/Board/Board_BG/Locked"));
    // Station 0's button is not in the list; the other five are.
    EXPECT_EQ(level->buttonList.size(), 5u);
    // Stations 1 to 5 in board order. Each must show exactly one of Locked and Open: comparing the
    // two flags with EXPECT_NE fails both when neither is active and when both are.
    for (const char* side : {"Line1/Right", "Line2/Left", "Line2/Right", "Line3/Left", "Line3/Right"}) {
        const std::string board = std::string(side) + "/Board/Board_BG/";
        EXPECT_FALSE(Active(*level, board + "Unlock")) << side;
        EXPECT_NE(Active(*level, board + "Locked"), Active(*level, board + "Open")) << side;
    }
    // Station indices run from 0 to 5, so 6 is the first one out of range and must throw instead
    // of being ignored.
    EXPECT_THROW(level->UpdateWorkstationStatus(6, 1), std::out_of_range);
    // The streamed front() is evaluated only when the check fails, which is just when errors has
    // an entry to show.
    EXPECT_TRUE(h.errors.empty()) << h.errors.front();
}

TEST(GameBackground, CustomersArriveAtOnceAndThenEverySixtyOverRatioSeconds) {
    SimulationHarness h;
    ASSERT_TRUE(h.Boot());
    // CustomerRatio counts customers per minute, so a ratio of 6 would mean one every 10 seconds.
    const double interval = 60.0 / BurgerUtility::CustomerRatio();
    std::vector<double> arrivals;
    std::set<int> seen;
    // Three intervals plus one spare second, in frames. With a 10 second interval that is 31 * 30
    // = 930 frames, enough for the arrival at the start and at least two more.
    const int frames = static_cast<int>((interval * 3 + 1) * 30);
    double t = 0;
    for (int f = 0; f < frames; ++f) {
        // The level is looked at before the frame is stepped, so t is the time already played.
        // insert().second is true only for an id not met before, so each customer is stamped once,
        // however long it stays.
        for (Customer* c : ShownCustomers())
            if (seen.insert(c->Id()).second) arrivals.push_back(t);
        h.Frames(1);
        t += 1.0 / 30;
    }
    ASSERT_GE(arrivals.size(), 3u);
    EXPECT_LT(arrivals[0], 0.5);   // shown (asynchronously) right away
    // Two frames of slack, because an arrival is only noticed on a frame boundary and showing the
    // customer is asynchronous.
    for (std::size_t i = 1; i < 3; ++i) EXPECT_NEAR(arrivals[i] - arrivals[i - 1], interval, 2.0 / 30) << i;
}

TEST(GameBackground, NoRoomCountsTheVipSeatOutsideTheLimit) {
    SimulationHarness h;
    ASSERT_TRUE(h.Boot());
    GameBackground* level = h.Level();
    ASSERT_NE(level, nullptr);
    const int max = BurgerUtility::MaxCustomerNumber();
    // The arrival routine is stopped and no frame runs afterwards, so m_Persons holds just what
    // each case puts into it.
    level->StopRoutine(level->customerCor);
    struct Case { int common; bool vip; bool noRoom; };
    // Only the common customers count against max. With max 5, four common and a VIP still leave
    // room although five seats are taken, while five common are full with or without the VIP.
    const Case cases[] = {{max - 1, false, false}, {max, false, true}, {max - 1, true, false}, {max, true, true}};
    for (const Case& c : cases) {
        level->m_Persons.clear();
        // Seat 3 belongs to the VIP, so the numbering jumps over it: five common customers get
        // seats 0, 1, 2, 4 and 5. The values are null because only the occupied keys matter to
        // this check.
        for (int i = 0, seat = 0; i < c.common; ++i, ++seat) level->m_Persons[seat == 3 ? ++seat : seat] = nullptr;
        if (c.vip) level->m_Persons[3] = nullptr;
        EXPECT_EQ(level->NoRoomForCommonCustomer(), c.noRoom) << c.common << " " << c.vip;
    }
    // Takes the null entries out again before the harness is torn down.
    level->m_Persons.clear();
}

TEST(GameBackground, HidingTheLevelLeavesNoCustomerOrRoutineBehind) {
    SimulationHarness h;
    ASSERT_TRUE(h.Boot());
    // Mid-burger: an ingredient row on the belt and a plate on the table.
    ASSERT_TRUE(h.PlayUntil([&] { return h.Level() && !h.Level()->m_LineConvoyers.empty() && h.Level()->m_LineConvoyers[0] &&
                                         !h.Level()->m_LineConvoyers[0]->mChildList.empty(); }, 30));
    ASSERT_FALSE(ShownCustomers().empty());
    GameBackground* level = h.Level();
    ASSERT_NE(level, nullptr);
    // The id is read while the level is still shown. The pointer is kept as well, because after
    // hiding h.Level() gives null and the emptied containers can only be read through it.
    const int id = level->Id();
    GameEntry::Entity()->HideEntity(id);
    h.Frames(3);
    EXPECT_EQ(h.Level(), nullptr);
    EXPECT_TRUE(ShownCustomers().empty());
    EXPECT_TRUE(level->m_Persons.empty());
    EXPECT_TRUE(level->m_WorkStations.empty());
    EXPECT_TRUE(level->m_LineConvoyers.empty());
    // Goes through all loaded entities, not just customers, so a plate, belt or station left
    // showing is caught too and named by its id.
    for (Framework::Entity* e : GameEntry::Entity()->GetAllLoadedEntities()) {
        auto* logic = e ? e->Logic() : nullptr;
        EXPECT_FALSE(logic && logic->Available()) << "still shown: entity " << e->Id();
    }
    // No production routine keeps showing customers.
    h.Play(60);
    EXPECT_TRUE(ShownCustomers().empty());
    // A customer still being loaded would not appear in ShownCustomers, so the loading list must
    // be empty as well.
    EXPECT_TRUE(GameEntry::Entity()->GetAllLoadingEntityIds().empty());
}

TEST(GameBackground, APlayerLevelUpOpensOnlyTheLowestUnlockableStation) {
    SimulationHarness h;
    ASSERT_TRUE(h.Boot());
    GameBackground* level = h.Level();
    ASSERT_NE(level, nullptr);
    // Level 50 is high enough that the result depends on the order of the stations, not on the
    // level alone. Setting the record does not go through the level here; UpgradePlayerLevel is
    // called by hand to make it look again.
    GameEntry::PersistentData()->SetPlayerLevel(50);
    level->UpgradePlayerLevel();
    EXPECT_TRUE(Active(*level, "Line1/Right/Board/Board_BG/Open"));
    EXPECT_FALSE(Active(*level, "Line2/Left/Board/Board_BG/Open"));
}

TEST(GameBackground, TappingAnUnlockableBoardOpensTheStationOnceTheChefIsIn) {
    SimulationHarness h;
    ASSERT_TRUE(h.Boot());
    GameBackground* level = h.Level();
    ASSERT_NE(level, nullptr);
    auto* rec = GameEntry::PersistentData();
    rec->SetPlayerLevel(50);
    level->UpgradePlayerLevel();
    int stars = 0;
    // The comparison yields 0 or 1, so stars counts the GotNewStar events and skips the other
    // kinds of CommonEvent.
    h.Record<CommonEvent>([&](void*, const CommonEvent& e) { stars += e.EventType == CommonEventType::GotNewStar; });
    ASSERT_NE(level->buttonList[0], nullptr);
    // Station 0 has no entry in buttonList, so index 0 is the button of station 1 on Line1/Right.
    // Invoke runs the click at once, and no frame passes before the next check, which shows that
    // the unlock waits for the chef.
    level->buttonList[0]->onClick.Invoke();
    EXPECT_FALSE(rec->WorkStationIsUnlock(1, 1)); // not before the chef has popped up
    h.Play(1);
    EXPECT_TRUE(rec->WorkStationIsUnlock(1, 1));
    EXPECT_TRUE(Active(*level, "Line1/Right/Board/Board_BG/Unlock"));
    EXPECT_FALSE(Active(*level, "Line1/Right/Board/Board_BG/Open"));
    EXPECT_EQ(stars, 1);
    EXPECT_EQ(level->UnlockedWorkStationCount(), 2);
}

// IntAdShowTime serves as the evidence: it stays put when an ad is refused and moves forward when
// one is shown. The test sets it back by hand instead of playing through the interval.
TEST(GameBackground, InterstitialsWaitForTheIntervalUnlessForALevelUp) {
    SimulationHarness h;
    ASSERT_TRUE(h.Boot());
    GameBackground* level = h.Level();
    ASSERT_NE(level, nullptr);
    GameEntry::PersistentData()->SetPlayerLevel(10);
    const auto shownAt = Global::IntAdShowTime;
    level->ShowInterstitialAd(false, 1); // the level was just shown: too soon
    EXPECT_EQ(Global::IntAdShowTime.ToSerialSeconds(), shownAt.ToSerialSeconds());
    // One second more than the interval has now passed since the last ad, so the same call that
    // was refused above must go through.
    Global::IntAdShowTime = shownAt.AddSeconds(-(level->IntAdInterval + 1));
    level->ShowInterstitialAd(false, 1);
    EXPECT_GT(Global::IntAdShowTime.ToSerialSeconds(), shownAt.ToSerialSeconds() - level->IntAdInterval - 1);
    GameEntry::PersistentData()->SetPlayerLevel(3); // not above the minimum level
    // Far enough in the past that the interval cannot be the reason for a refusal. The level-up
    // flag is true as well, which leaves the player level as the only thing that stops the ad.
    const auto last = Global::IntAdShowTime = shownAt.AddSeconds(-1000);
    level->ShowInterstitialAd(true, 0);
    EXPECT_EQ(Global::IntAdShowTime.ToSerialSeconds(), last.ToSerialSeconds());
}

TEST(GameBackground, VipTakesTheMiddleSeat) {
    SimulationHarness h;
    ASSERT_TRUE(h.Boot());
    GameBackground* level = h.Level();
    ASSERT_NE(level, nullptr);
    level->ShowVipCustomer();
    // count() is used for the wait because m_Persons[3] would insert a null entry and make the
    // seat look taken.
    ASSERT_TRUE(h.PlayUntil([&] { return level->m_Persons.count(3) != 0; }, 5));
    auto* vip = dynamic_cast<Customer*>(level->m_Persons[3]);
    ASSERT_NE(vip, nullptr);
    EXPECT_TRUE(vip->IsVip());
    EXPECT_FLOAT_EQ(vip->tagPos, 4.5f);
}

// Plays ten minutes with one station and checks it from two sides: LevelReport's totals against
// counts taken from the raw events, and the steps of a burger against their expected order.
TEST(GameBackground, StationZeroServesEveryCustomerAndTheCoinsAddUp) {
    SimulationHarness h;
    ASSERT_TRUE(h.Boot());
    GameBackground* level = h.Level();
    ASSERT_NE(level, nullptr);
    ASSERT_FALSE(level->m_WorkStations.empty());
    std::vector<std::string> order;
    BigInteger expected;
    const BigInteger before = GameEntry::PersistentData()->GetCoinCount();
    std::int64_t seated = 0; // customers who reached their seat
    h.Record<CustomerReadyEvent>([&](void* sender, const CustomerReadyEvent&) {
        order.push_back("ready");
        // The sender arrives as void*, which carries no type, so it has to go back to Person*
        // before dynamic_cast can ask whether it is a Customer. Those already leaving are not
        // counted, as they never took a seat.
        if (auto* c = dynamic_cast<Customer*>(static_cast<Person*>(sender)); c && !c->isLeaving) ++seated;
    });
    h.Record<PlateShownEvent>([&](void*, const PlateShownEvent&) { order.push_back("plate"); });
    h.Record<WorkStationIdleEvent>([&](void*, const WorkStationIdleEvent&) { order.push_back("idle"); });
    h.Record<BurgerDoneEvent>([&](void*, const BurgerDoneEvent&) { order.push_back("done"); });
    h.Record<WantQueueEvent>([&](void*, const WantQueueEvent&) { order.push_back("queue"); });
    h.Record<PlateGotTargetEvent>([&](void*, const PlateGotTargetEvent&) { order.push_back("target"); });
    h.Record<BurgerCheckOutEvent>([&](void*, const BurgerCheckOutEvent& e) {
        order.push_back("checkout");
        // Prices each burger at the moment it is checked out, golden or not, so the sum can be
        // compared exactly with the change in the player's coins.
        expected += BurgerUtility::BurgerCoin(*e.Burger, e.IsGolden);
    });
    h.Record<BurgerOutEvent>([&](void*, const BurgerOutEvent&) { order.push_back("out"); });
    // Created before Play so that it hears the same events as the handlers above.
    LevelReport report(*GameEntry::Event(), *GameEntry::PersistentData());
    h.Play(600);
    ASSERT_GT(report.CustomersServed(), 0);
    // Every customer who sat down was served, but those still at the counter; offers made while
    // every seat was taken show nobody.
    const std::int64_t interval = static_cast<std::int64_t>(60.0 / BurgerUtility::CustomerRatio());
    // Asks for three quarters of the possible arrivals, since some offers find every seat taken.
    // Integer steps run from left to right: with an interval of 10 this is 600 / 10 = 60, then 180
    // / 4 = 45.
    EXPECT_GE(seated, 600 / interval * 3 / 4);
    // The two bounds enclose the served count: at most everyone seated, and at least those seated
    // less the ones still in m_Persons. With 50 seated and 4 still there, 46 to 50 pass.
    EXPECT_GE(report.CustomersServed(), seated - static_cast<std::int64_t>(level->m_Persons.size()));
    EXPECT_LE(report.CustomersServed(), seated);
    EXPECT_EQ(GameEntry::PersistentData()->GetCoinCount() - before, expected);
    // The first burger's life, in order.
    const std::vector<std::string> life{"ready", "plate", "idle", "done", "queue", "target", "checkout", "out"};
    // k is the next step being waited for. Other events in between are skipped, so "ready, ready,
    // plate" moves k to 2, and only a full run through all eight steps in order reaches
    // life.size().
    std::size_t k = 0;
    for (const std::string& step : order)
        if (k < life.size() && step == life[k]) ++k;
    EXPECT_EQ(k, life.size());
}

// A fresh game looks busy: after the first customers the first line carries a burger's
// ingredients most of the time, nearly always while the plate before it rises.
TEST(GameBackground, AFreshGameShowsTheWholeLoopAtOnce) {
    SimulationHarness h;
    ASSERT_TRUE(h.Boot());
    GameBackground* level = h.Level();
    ASSERT_NE(level, nullptr);
    // Lets the first customers arrive and the first burger start before counting begins.
    h.Play(10);
    int loaded = 0, both = 0;
    const int frames = 80 * 30;
    for (int f = 0; f < frames; ++f) {
        h.Frames(1);
        const bool ingredients = !level->m_LineConvoyers.at(0)->mChildList.empty();
        loaded += ingredients;
        both += ingredients && !level->m_VerticalConvoyer->plates.empty();
    }
    // Of 2400 frames, at least 1200 must have ingredients on the first line, and at least 1080
    // must also have a plate on the vertical belt. The second count can never exceed the first.
    EXPECT_GE(loaded, frames / 2);
    EXPECT_GE(both, frames * 9 / 20);
}

TEST(LevelReport, SameSeedSameReport) {
    // Builds a new harness and report for each call and destroys both on return, so state that
    // leaks from one run into the next would show up as a difference between the two reports.
    auto run = [](std::uint64_t seed) {
        SimulationHarness h(seed);
        EXPECT_TRUE(h.Boot());
        LevelReport report(*GameEntry::Event(), *GameEntry::PersistentData());
        const auto frames = h.Play(120);
        return report.ToJson(frames, frames / 30.0);
    };
    const std::string a = run(11);
    EXPECT_EQ(a, run(11));
    // Two empty reports would also be equal, so the text must contain real keys.
    EXPECT_NE(a.find("\"burgers_sold\""), std::string::npos);
    EXPECT_NE(a.find("\"coins_after\""), std::string::npos);
}

// A scene with fewer than six burgers and a burger without its top bun: each reported
// once, the level still shows and plays what it can.
TEST(GameBackground, MissingBurgersAreReportedAndTheLevelStillShows) {
    namespace fs = std::filesystem;
    const fs::path src = fs::path(TOVARO_ASSET_ROOT);
    // The process id keeps test processes that run side by side out of each other's folders. What
    // an earlier run left under the same name is removed first.
    const fs::path root = fs::temp_directory_path() / ("tovaro-level-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "Assets" / "Game");
    // All asset folders but DataTables are linked, not copied. DataTables gets real copies because
    // Burger.txt is rewritten below, and writing through a link would change the source assets.
    for (const auto& entry : fs::directory_iterator(src / "Assets" / "Game"))
        if (entry.path().filename() != "DataTables") fs::create_directory_symlink(entry.path(), root / "Assets" / "Game" / entry.path().filename());
    fs::create_directories(root / "Assets" / "Game" / "DataTables");
    for (const auto& entry : fs::directory_iterator(src / "Assets" / "Game" / "DataTables"))
        fs::copy_file(entry.path(), root / "Assets" / "Game" / "DataTables" / entry.path().filename());
    // Drop the last burger of scene 1 (id 1006).
    const fs::path burgers = root / "Assets" / "Game" / "DataTables" / "Burger.txt";
    std::ifstream in(burgers);
    std::stringstream kept;
    // Rows are matched by their start, tab, id, tab, so an id elsewhere in a row does not count.
    // For 1002 the five characters of ",101" and its tab are replaced by a single tab: the last
    // list entry goes, but the column separator stays and later columns keep their place.
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("\t1006\t", 0) == 0) continue;
        // Burger 1002 loses its top bun.
        if (line.rfind("\t1002\t", 0) == 0) line.replace(line.find(",101\t"), 5, "\t");
        kept << line << "\n";
    }
    // The same file is reopened for writing, which empties it, so reading must be finished by now.
    // The unnamed output stream is flushed and closed at the end of its statement, before the host
    // loads the table.
    in.close();
    std::ofstream(burgers) << kept.str();
    {
        // The inner scope destroys the harness, and with it the host using these assets, before
        // the folder is deleted.
        SimulationHarness h;
        h.backend.reset(); // it drives the host's loop, so it goes first
        h.host.reset();
        App::GameHostOptions options;
        options.Seed = 3;
        options.AssetRoot = root.string();
        // The backend is built on the host's loop, so the host must exist first, the reverse of
        // the order in which they were reset.
        h.host = std::make_unique<App::GameHost>(options);
        h.backend = std::make_unique<Backend::HeadlessBackend>(h.host->Loop());
        ASSERT_TRUE(h.Boot());
        GameBackground* level = h.Level();
        ASSERT_NE(level, nullptr);
        // Only the dropped row is missing from the list. Burger 1002 still counts, but station 1,
        // which makes it, cannot serve, just like station 5 with no burger at all.
        EXPECT_EQ(level->SceneBurgers().size(), 5u);
        EXPECT_FALSE(level->StationCanServe(5));
        EXPECT_FALSE(level->StationCanServe(1));
        EXPECT_TRUE(level->StationCanServe(0));
        // Gives the level time to run into the bad rows again, so that a repeated report would
        // push the counts below past one.
        h.Play(10);
        int missing = 0, noTop = 0;
        for (const auto& e : h.errors) {
            missing += e.find("'Burger'") != std::string::npos && e.find("scene 1") != std::string::npos;
            noTop += e.find("'Burger' row '1002'") != std::string::npos;
        }
        EXPECT_EQ(missing, 1);
        EXPECT_EQ(noTop, 1);
    }
    // Links are removed as links and not followed, so the source assets stay in place.
    fs::remove_all(root);
}

} // namespace
} // namespace Tovaro

namespace Tovaro {
namespace {

using Testing::SimulationHarness;

// Accepts a null level, so tests can assert this right after Boot and then use the level and its
// first station.
bool HasStations(GameBackground* level) {
    return level && !level->m_WorkStations.empty() && level->m_WorkStations[0] != nullptr;
}

TEST(GameBackgroundFlow, TappingALineSpeedsItUpAndCountsForAchievementAndGuide) {
    SimulationHarness h;
    ASSERT_TRUE(h.Boot());
    GameBackground* level = h.Level();
    ASSERT_TRUE(HasStations(level));
    LineConveyor* line = level->m_LineConvoyers[0];
    ASSERT_NE(line, nullptr);
    // The count is compared with its own earlier value, so the test does not depend on it starting
    // at zero.
    const BigInteger before = AchievementInstance::Instance().GetAchievement(AchievementType::TotalUseSpeedUpCount)->Count();
    // Goes through the backend as a real tap at the line's position instead of calling the line,
    // so hit testing is covered too. The frames after it let the tap be processed.
    ASSERT_TRUE(h.backend->TapWorld(line->transform().position()));
    h.Frames(3);
    EXPECT_TRUE(line->clicked);
    EXPECT_GE(line->MakingFlag(), 2);
    h.Frames(2);
    EXPECT_EQ(AchievementInstance::Instance().GetAchievement(AchievementType::TotalUseSpeedUpCount)->Count(), before + BigInteger(1));
    EXPECT_TRUE(GuideInstance::Instance().HasPassGuide(GuideStepEnum::ClickConveyor));
}

TEST(GameBackgroundFlow, ASecondStationDoublesEachOrderAndTheCustomerLeavesAfterTwo) {
    SimulationHarness h;
    ASSERT_TRUE(h.Boot());
    GameBackground* level = h.OpenStations(2);
    ASSERT_TRUE(HasStations(level));
    ASSERT_EQ(level->UnlockedWorkStationCount(), 2);
    Customer* first = nullptr;
    // Waits for a seated customer whose order is already set, because WantBurgerCount is still 0
    // for one who has not ordered yet.
    ASSERT_TRUE(h.PlayUntil([&] {
        for (auto& [seat, p] : level->m_Persons)
            if (auto* c = dynamic_cast<Customer*>(p); c && c->WantBurgerCount() > 0) first = c;
        return first != nullptr;
    }, 30));
    EXPECT_EQ(first->WantBurgerCount(), 2);
    const int seat = first->CustomerIndex();
    ASSERT_TRUE(h.PlayUntil([&] { return first->isLeaving; }, 120));
    EXPECT_EQ(first->GotBurgerCount(), 2);
    // The seat may be empty or already taken by someone else, but not by this customer. count()
    // comes first so that the lookup cannot insert a seat.
    EXPECT_FALSE(level->m_Persons.count(seat) && level->m_Persons[seat] == first);
}

TEST(GameBackgroundFlow, AVipGetsGoldenBurgersAtSeatThreeAndVipSpeedUntilItWalksOff) {
    SimulationHarness h;
    ASSERT_TRUE(h.Boot());
    GameBackground* level = h.Level();
    ASSERT_TRUE(HasStations(level));
    std::vector<int> seatThreeTargets;
    std::vector<bool> vipGolden;
    h.Record<PlateGotTargetEvent>([&](void*, const PlateGotTargetEvent& e) {
        // Copies the values while the event is being handled, as the plate may have changed by the
        // time the test checks them.
        if (e.Plate && e.Plate->customerIndex == 3) {
            seatThreeTargets.push_back(e.EventType);
            vipGolden.push_back(e.Plate->IsGolden());
        }
    });
    level->ShowVipCustomer();
    Customer* vip = nullptr;
    ASSERT_TRUE(h.PlayUntil([&] {
        vip = level->m_Persons.count(3) ? dynamic_cast<Customer*>(level->m_Persons[3]) : nullptr;
        return vip && vip->WantBurgerCount() > 0;
    }, 30));
    const int want = vip->WantBurgerCount();
    // A nonzero VipLevelupBurgerCnt overrides the burger count from the customer's data row.
    EXPECT_EQ(want, level->VipLevelupBurgerCnt != 0 ? level->VipLevelupBurgerCnt : vip->DRCustomer()->BurgerCount());
    EXPECT_GT(level->m_VerticalConvoyer->VipSpeed, 1.0f);
    EXPECT_GT(level->m_LineConvoyers[0]->VipSpeed, 1.0f);
    ASSERT_TRUE(h.PlayUntil([&] { return vip->isLeaving; }, 300));
    EXPECT_EQ(vip->GotBurgerCount(), want);
    // Served at the top of the vertical belt, never on a horizontal one; all golden.
    EXPECT_EQ(seatThreeTargets, std::vector<int>(want, 0));
    EXPECT_EQ(vipGolden, std::vector<bool>(want, true));
    EXPECT_GT(level->m_VerticalConvoyer->VipSpeed, 1.0f); // still walking off
    // isLeaving marks the start of the walk, while Available turns false only once the customer is
    // hidden. The belts go back to normal speed at the second point.
    ASSERT_TRUE(h.PlayUntil([&] { return !vip->Available(); }, 60));
    h.Frames(2);
    EXPECT_FLOAT_EQ(level->m_VerticalConvoyer->VipSpeed, 1.0f);
    EXPECT_FLOAT_EQ(level->m_LineConvoyers[0]->VipSpeed, 1.0f);
}

TEST(GameBackgroundFlow, AnAdvertisedBatchMakesCountTimesStationsBurgersThenSlowsTheBelts) {
    SimulationHarness h;
    ASSERT_TRUE(h.Boot());
    GameBackground* level = h.OpenStations(2);
    ASSERT_TRUE(HasStations(level));
    int adv = 0;
    bool slowedAfterLast = false;
    h.Record<BurgerCheckOutEvent>([&](void*, const BurgerCheckOutEvent& e) {
        if (e.Burger->IsAdvBurger() == 1) ++adv;
    });
    level->ShowAdvanceBurger();
    const int expected = level->AdvBurgerCount * 2;
    // With an expected count of 0 the wait below would end at once and prove nothing.
    ASSERT_GT(expected, 0);
    EXPECT_FLOAT_EQ(level->m_VerticalConvoyer->VipSpeed, 5.0f);
    ASSERT_TRUE(h.PlayUntil([&] { return adv >= expected; }, 600));
    h.Frames(1);
    slowedAfterLast = level->m_VerticalConvoyer->VipSpeed == 1.0f;
    EXPECT_TRUE(slowedAfterLast);
    // Keeps playing after the batch is complete, so that a surplus advertised burger would still
    // be counted.
    h.Play(120);
    EXPECT_EQ(adv, expected);
}

TEST(GameBackgroundFlow, APlateForAnEmptySeatIsOnlyHidden) {
    SimulationHarness h;
    ASSERT_TRUE(h.Boot());
    GameBackground* level = h.Level();
    ASSERT_TRUE(HasStations(level));
    Plate* orphan = nullptr;
    int orphanSeat = -1;
    int checkouts = 0;
    // Once the plate is handed to a horizontal belt, its customer gives up the seat.
    h.Record<PlateGotTargetEvent>([&](void*, const PlateGotTargetEvent& e) {
        // Takes only the first plate that fits and leaves the VIP's seat 3 alone. The customer is
        // removed inside the handler, so the seat is already empty when the plate travels on.
        if (orphan == nullptr && e.EventType == 0 && e.Plate && e.Plate->customerIndex != 3) {
            orphan = e.Plate;
            orphanSeat = e.Plate->customerIndex;
            level->m_Persons.erase(orphanSeat);
        }
    });
    h.Record<BurgerCheckOutEvent>([&](void*, const BurgerCheckOutEvent&) { ++checkouts; });
    ASSERT_TRUE(h.PlayUntil([&] { return orphan != nullptr; }, 60));
    const int before = checkouts;
    ASSERT_TRUE(h.PlayUntil([&] { return !orphan->Available(); }, 30));
    // The counter covers every burger, so equality means that nothing at all was sold between
    // losing the customer and hiding the plate.
    EXPECT_EQ(checkouts, before);
}

// The power-ups last their item's Effect seconds: making 15 s, golden 10 s, conveyor 15 s.
TEST(GameBackgroundFlow, PowerUpsSpeedUpEveryLineGildEveryOpenStationAndSpeedTheBelts) {
    SimulationHarness h;
    ASSERT_TRUE(h.Boot());
    GameBackground* level = h.OpenStations(2);
    ASSERT_TRUE(HasStations(level));
    level->UseProperty(PropertyType::SpeedUpMaking);
    level->UseProperty(PropertyType::GolderBuger);
    level->UseProperty(PropertyType::SpeedUpConveyor);
    h.Frames(2);
    for (LineConveyor* line : level->m_LineConvoyers) EXPECT_TRUE(line->clicked);
    EXPECT_TRUE(level->m_WorkStations[0]->UsingGoldenProperty);
    EXPECT_TRUE(level->m_WorkStations[1]->UsingGoldenProperty);
    EXPECT_FALSE(level->m_WorkStations[2]->UsingGoldenProperty); // still locked
    for (MainConveyor* c : {level->m_HorLeftConvoyer, level->m_HorRightConvoyer, level->m_VerticalConvoyer})
        EXPECT_EQ(c->VipSpeed, 8.0f);
    // About 11 seconds in, the 10 second golden effect is over while the 15 second ones still run.
    // Another 5 seconds makes 16, past the end of those too.
    h.Play(11);
    EXPECT_FALSE(level->m_WorkStations[0]->UsingGoldenProperty);
    EXPECT_TRUE(level->m_LineConvoyers[0]->clicked);
    h.Play(5);
    EXPECT_FALSE(level->m_LineConvoyers[0]->clicked);
    EXPECT_EQ(level->m_VerticalConvoyer->VipSpeed, 1.0f);
}

TEST(GameBackgroundFlow, AWonChallengeEndsWithConfettiAndCallsBackTwoSecondsLater) {
    SimulationHarness h;
    ASSERT_TRUE(h.Boot());
    GameBackground* level = h.Level();
    bool calledBack = false;
    level->EndChallenge(true, [&] { calledBack = true; });
    // 1.5 seconds is still short of the two second delay; one more second brings it to 2.5, past
    // it.
    h.Play(1.5);
    EXPECT_FALSE(calledBack);
    EXPECT_TRUE(level->GameEndEffect.Get() != nullptr);
    h.Play(1);
    EXPECT_TRUE(calledBack);
    bool lost = false;
    // A lost challenge must call back as well, or whoever waits for its end would never go on.
    level->EndChallenge(false, [&] { lost = true; });
    h.Play(2.5);
    EXPECT_TRUE(lost);
}

} // namespace
} // namespace Tovaro
