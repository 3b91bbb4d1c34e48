/*
 * Drives a WorkStation through its order queue: StartNext adds an order, an idle event tells that
 * a plate is on the table, and BurgerOut ends that burger so that the next can start. StationWorld
 * records the station's events for normal play. ChallengeWorld turns on the global challenge mode,
 * where people carry a task or are the boss and progress is counted in Global. Plates come some
 * frames after the order, so both worlds track idle events to tell a new plate from the one
 * before.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/DRBurger.h"
#include "data/DRChallengeTask.h"
#include "platform/engine/SpriteRenderer.h"
#include "shell/Global.h"
#include "shell/events/LevelEvents.h"
#include "simulation/BeltsWorld.h"
#include "simulation/Person.h"
#include "simulation/Plate.h"
#include "simulation/WorkStation.h"

namespace Tovaro {
namespace {

using Testing::BeltsWorld;

struct StationWorld : BeltsWorld {
    WorkStation* station = nullptr;
    // Senders in delivery order, kept as plain addresses: they are compared with the station and
    // not dereferenced.
    std::vector<void*> idle, wantQueue;

    StationWorld() {
        station = Find("Line1/Left/WorkTable")->AddComponent<WorkStation>();
        station->Burger = host->DataTable().GetDataTable<DRBurger>()->GetDataRow(1001);
        On<WorkStationIdleEvent>([this](void* sender, const WorkStationIdleEvent&) { idle.push_back(sender); });
        On<WantQueueEvent>([this](void* sender, const WantQueueEvent&) { wantQueue.push_back(sender); });
    }
    Person* NewPerson(const std::string& name) { return scene.CreateObject(name)->AddComponent<Person>(); }
    // Waits for the station's next plate to be on the table.
    Plate* NextPlate() {
        // Only events that arrive after this call count. Call it before stepping frames past the
        // order or BurgerOut, otherwise the plate is already there and the wait runs out after 120
        // frames with null.
        const std::size_t before = idle.size();
        if (!FramesUntil([&] { return idle.size() > before; }, 120)) return nullptr;
        return station->mPlate;
    }
};

TEST(WorkStation, OrdersAPlateReceivesItsBurgerAndAsksToQueue) {
    StationWorld w;
    Person* first = w.NewPerson("first");
    Person* second = w.NewPerson("second");
    w.station->StartNext(1, first);
    w.station->StartNext(4, second);
    ASSERT_EQ(w.station->personList.size(), 2u);

    // Taken right after the orders with no frame in between, so the difference below measures the
    // whole wait for the plate.
    const std::int64_t start = w.Frame();
    Plate* plate = w.NextPlate();
    ASSERT_NE(plate, nullptr);
    EXPECT_GE(w.Frame() - start, 5); // the 5-frame delay, then the asynchronous show
    EXPECT_EQ(w.idle.back(), static_cast<void*>(w.station));
    EXPECT_TRUE(w.station->burgerMaking);
    EXPECT_EQ(plate->customerIndex, 1);
    EXPECT_EQ(plate->Id(), w.station->plateId);
    const Engine::Vector3 table = w.station->transform().position();
    // The plate sits above the table's position by 0.21 of the sprite's height; a table 2 units
    // high would lift it by 0.42.
    const float height = w.station->GetComponent<Engine::SpriteRenderer>()->bounds().height;
    EXPECT_NEAR(plate->transform().position().x, table.x, 1e-5f);
    EXPECT_NEAR(plate->transform().position().y, table.y + 0.21f * height, 1e-5f);

    // The plate needs its burger before ingredients are added. Once both resources are in, the
    // station asks for a place on the conveyor with WantQueueEvent.
    plate->SetBurger(w.station->Burger);
    plate->AddResource(100);
    w.Frames(2);
    plate->AddResource(101);
    ASSERT_TRUE(w.FramesUntil([&] { return !w.wantQueue.empty(); }, 120));
    EXPECT_EQ(w.wantQueue.front(), static_cast<void*>(w.station));

    // Accepted by the conveyor: the order is done and the next one starts.
    w.station->BurgerOut();
    EXPECT_FALSE(w.station->burgerMaking);
    // BurgerOut removes the front order at once, without a frame passing, so the second person now
    // leads the queue.
    ASSERT_EQ(w.station->personList.size(), 1u);
    EXPECT_EQ(w.station->personList.front().second, second);
    Plate* next = w.NextPlate();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->customerIndex, 4);
    EXPECT_EQ(w.wantQueue.size(), 1u); // the old plate's events are not this station's any more
}

TEST(WorkStation, AVipIsServedNextGoldenAndLeavesAfterItsCount) {
    StationWorld w;
    Person* common = w.NewPerson("common");
    Person* later = w.NewPerson("later");
    Person* vip = w.NewPerson("vip");
    w.station->StartNext(0, common);
    w.station->StartNext(6, later);
    ASSERT_NE(w.NextPlate(), nullptr);
    // Set before the VIP joins: this is how many burgers the VIP takes before the order is
    // dropped.
    w.station->VipInnerBurgerCnt = 2;
    w.station->StartNext(WorkStation::kVipSeat, vip); // behind the burger being made
    // The queue is now common, vip, later: the VIP passes those who wait but not the order already
    // in work.
    ASSERT_EQ(w.station->personList.size(), 3u);
    EXPECT_EQ(w.station->personList[1].first, WorkStation::kVipSeat);

    // Ends the common customer's burger. The VIP then stays in front for two plates, both golden,
    // and the second BurgerOut removes the order, leaving only the later customer.
    w.station->BurgerOut();
    for (int i = 0; i < 2; ++i) {
        Plate* plate = w.NextPlate();
        ASSERT_NE(plate, nullptr);
        EXPECT_EQ(plate->customerIndex, WorkStation::kVipSeat);
        EXPECT_TRUE(plate->IsGolden());
        w.station->BurgerOut();
    }
    ASSERT_EQ(w.station->personList.size(), 1u);
    EXPECT_EQ(w.station->personList.front().second, later);
    // The count of burgers served is back at zero, so the next VIP starts afresh.
    EXPECT_EQ(w.station->vipBurgerCntFlag, 0);
}

TEST(WorkStation, TheGoldenPowerUpMakesEveryPlateGoldenForItsTime) {
    StationWorld w;
    w.station->UseGoldenProperty();
    EXPECT_TRUE(w.station->UsingGoldenProperty);
    for (int i = 0; i < 3; ++i) {
        w.station->StartNext(i, w.NewPerson("p" + std::to_string(i)));
        Plate* plate = w.NextPlate();
        ASSERT_NE(plate, nullptr);
        EXPECT_TRUE(plate->IsGolden());
        w.station->BurgerOut();
    }
    // 300 frames are the ten seconds and two more step past the end; the frames already spent on
    // the three plates only add to that.
    w.Frames(10 * 30 + 2); // Effect of the golden item: 10 s
    EXPECT_FALSE(w.station->UsingGoldenProperty);
}

struct NameCase {
    int scene;
    const char* expected;
};

class ChefNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(ChefNames, FollowTheScene) {
    BeltsWorld w;
    // GetAnimationName takes no scene, so it must read the current level: level 1 keeps the plain
    // name, and levels 2 and 3 add "_2" and "_3".
    w.record->SetCurrentLevel(GetParam().scene);
    EXPECT_EQ(WorkStation::GetAnimationName("C_makebody"), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Scenes, ChefNames,
                         ::testing::Values(NameCase{1, "C_makebody"}, NameCase{2, "C_makebody_2"}, NameCase{3, "C_makebody_3"}));

// A seated person as the challenge sees it: a task, or the boss.
class ChallengePerson : public Person {
public:
    // Not owned: the test holds the row in a unique_ptr. Null for the boss, who has no task.
    const DRChallengeTask* task = nullptr;
    bool boss = false;
    bool IsBoss() const override { return boss; }
    const DRChallengeTask* GetChallengeTask() const override { return task; }
};

// "Id BossId Type SpecialValue Target Weight"
std::unique_ptr<DRChallengeTask> Task(int type, int specialValue, int target) {
    auto row = std::make_unique<DRChallengeTask>();
    std::string error;
    // The first column is empty, hence the leading tab. Task(3, 1001, 2) gives the columns 90, 1,
    // 3, 1001, 2, 1 after it.
    const std::string line = "\t90\t1\t" + std::to_string(type) + "\t" + std::to_string(specialValue) + "\t" + std::to_string(target) + "\t1";
    EXPECT_TRUE(row->ParseDataRow(line, error)) << error;
    return row;
}

struct ChallengeWorld : BeltsWorld {
    WorkStation* station = nullptr;
    int idle = 0;
    ChallengeWorld() {
        station = Find("Line1/Left/WorkTable")->AddComponent<WorkStation>();
        station->Burger = host->DataTable().GetDataTable<DRBurger>()->GetDataRow(1001);
        On<WorkStationIdleEvent>([this](void*, const WorkStationIdleEvent&) { ++idle; });
        // This flag is global and outlives the world, so the destructor must clear it or later
        // tests would run in challenge mode.
        Global::InChallenge = true;
    }
    ~ChallengeWorld() {
        Global::InChallenge = false;
        // The keys are people of this world's scene. The destructor body runs before the base
        // world goes, so no entry is left pointing at a destroyed person.
        Global::TaskProductCnt.clear();
        Global::TaskCommonUserRealCnt = 0;
    }
    ChallengePerson* NewPerson(const DRChallengeTask* task, bool boss = false) {
        auto* p = scene.CreateObject("person")->AddComponent<ChallengePerson>();
        p->task = task;
        p->boss = boss;
        return p;
    }
};

struct WouldWorkCase {
    int type;
    int specialValue; // -1: the station burger's stars
    bool expected;
};

class WouldWork : public ::testing::TestWithParam<WouldWorkCase> {};

TEST_P(WouldWork, MatchesTheTaskToTheStationBurger) {
    ChallengeWorld w;
    const WouldWorkCase c = GetParam();
    // The parameters are built before a world has loaded its tables, so -1 stands in until the
    // burger's stars can be read here.
    auto task = Task(c.type, c.specialValue < 0 ? w.station->Burger->BurgerStar() : c.specialValue, 2);
    EXPECT_EQ(w.station->WouldWork(w.NewPerson(task.get())), c.expected);
}

// Types 1 and 3 compare the value with the burger's id, 1001 here, and type 2 with its stars. Type
// 4 is refused even with the right id.
INSTANTIATE_TEST_SUITE_P(Tasks, WouldWork,
                         ::testing::Values(WouldWorkCase{1, 1001, true}, WouldWorkCase{1, 1002, false},
                                           WouldWorkCase{3, 1001, true}, WouldWorkCase{3, 2001, false},
                                           WouldWorkCase{2, -1, true}, WouldWorkCase{2, 9, false},
                                           WouldWorkCase{4, 1001, false}));

TEST(WorkStationChallenge, ServesTaskCustomersBeforeTheBossAndCountsOnlyGoldenForAGoldenTask) {
    ChallengeWorld w;
    ChallengePerson* boss = w.NewPerson(nullptr, true);
    auto goldenTask = Task(3, 1001, 2);
    ChallengePerson* customer = w.NewPerson(goldenTask.get());
    Global::TaskProductCnt[customer] = 0;
    // One challenge customer is still around, which holds the boss back until this is set to zero
    // below.
    Global::TaskCommonUserRealCnt = 1;

    // The boss is queued first on purpose, so the order seen below comes from priority and not
    // from arrival.
    w.station->StartNext(WorkStation::kVipSeat, boss);
    w.station->StartNext(2, customer); // goes before the boss
    ASSERT_EQ(w.station->personList.size(), 2u);
    EXPECT_EQ(w.station->personList.front().second, customer);

    // Plain plates are still made but do not count; golden ones do, up to the target.
    int golden = 0;
    // Stops as soon as two golden plates are counted. If the first six are all plain, golden is
    // forced after the sixth, and the seventh and eighth then reach the target well within the
    // twelve rounds.
    for (int i = 0; i < 12 && Global::TaskProductCnt[customer] < 2; ++i) {
        const int before = w.idle;
        ASSERT_TRUE(w.FramesUntil([&] { return w.idle > before; }, 120));
        Plate* plate = w.station->mPlate;
        ASSERT_NE(plate, nullptr);
        EXPECT_EQ(plate->customerIndex, 2);
        if (plate->IsGolden()) ++golden;
        // The count already includes this plate when its idle event arrives, before BurgerOut is
        // called.
        EXPECT_EQ(Global::TaskProductCnt[customer], golden);
        w.station->BurgerOut();
        if (i == 5 && golden == 0) w.station->UsingGoldenProperty = true; // make progress certain
    }
    ASSERT_EQ(Global::TaskProductCnt[customer], 2);
    EXPECT_EQ(w.station->personList.size(), 2u); // the order stays until the target is seen

    // The next start drops the finished customer without a plate; the boss waits while
    // challenge customers are still around.
    const int before = w.idle;
    // Ten frames are more than the 5-frame start delay, so the start has run: the list shrinks to
    // the boss while the idle count stands still.
    w.Frames(10);
    EXPECT_EQ(w.station->personList.size(), 1u);
    EXPECT_EQ(w.idle, before);
    w.Frames(10);
    EXPECT_FALSE(w.station->burgerMaking);
    // Nobody calls StartNext again after this, so the station has to notice by itself that the
    // boss may be served.
    Global::TaskCommonUserRealCnt = 0;
    ASSERT_TRUE(w.FramesUntil([&] { return w.idle > before; }, 60));
    EXPECT_EQ(w.station->mPlate->customerIndex, WorkStation::kVipSeat);
    w.station->BurgerOut();
    EXPECT_EQ(w.station->personList.size(), 1u); // the boss's order stays
}


} // namespace
} // namespace Tovaro
