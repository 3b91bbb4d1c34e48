/*
 * Shows bosses and checks their entrance, the value they collect, their animation clips and the
 * demand panel of a challenge task. A boss is created through BossWorld::ShowBoss, watched through
 * subscriptions that append to local lists, and fed by direct calls to GotAnBurger. The tests step
 * at least one frame between a call and a look at the events it raised. The panel test uses no
 * boss: it loads the panel prefab alone and gives it a hand-written task row.
 */
#include <gtest/gtest.h>

#include <any>

#include "data/DRBurger.h"
#include "data/DRChallenge.h"
#include "data/DRChallengeTask.h"
#include "economy/BigInteger.h"
#include "platform/engine/Animation.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Template.h"
#include "platform/engine/Widgets.h"
#include "shell/events/CommonEvent.h"
#include "platform/framework/FrameworkEvents.h"
#include "simulation/Boss.h"
#include "simulation/BossDemand.h"
#include "simulation/PeopleWorld.h"

namespace Tovaro {
namespace {

using Testing::PeopleWorld;

struct BossWorld : PeopleWorld {
    const DRChallenge* Challenge(int id) { return GameEntry::DataTable()->GetDataTable<DRChallenge>()->GetDataRow(id); }
    // Requests the entity, then steps frames until its logic exists. If it never appears the
    // result is null, so callers assert on it first.
    Boss* ShowBoss(int entityId, const DRChallenge* challenge) {
        auto data = std::make_shared<BossData>(entityId, challenge->PrefabId(), kLevelId, challenge);
        data->UseNativePosition = true;
        // The prefab path comes from the challenge row, and the data travels as a pointer to its
        // EntityData base and not as BossData.
        host->Entity().ShowEntity<Boss>(entityId, "Assets/Game/Entities/Boss/" + challenge->UIPrefab() + ".tresol", "Customer", 0,
                                        Framework::UserData(std::shared_ptr<EntityData>(data)));
        FramesUntil([&] { return host->Entity().GetEntityLogic<Boss>(entityId) != nullptr; });
        return host->Entity().GetEntityLogic<Boss>(entityId);
    }
};

// Needs a live world whose burger table holds at least one row with IsAdvBurger 0, since the
// lookup result is dereferenced unchecked. The row belongs to the table, so the reference must not
// outlive the world.
const DRBurger& PlainBurger() {
    return *GameEntry::DataTable()->GetDataTable<DRBurger>()->GetDataRow([](const DRBurger& b) { return b.IsAdvBurger() == 0; });
}

TEST(BossShown, EntranceFiresItsEventsAndTheValueReachesTheTarget) {
    BossWorld w;
    std::vector<std::pair<CustomerAnimationEvent::AnimationType, CustomerAnimationEvent::AnimationState>> animations;
    // All subscriptions are made before the boss is shown, so that nothing from the entrance is
    // missed.
    w.host->Event().Subscribe(CustomerAnimationEvent::EventId(), [&](void*, const Framework::GameEventArgs& e) {
        auto& a = static_cast<const CustomerAnimationEvent&>(e);
        animations.emplace_back(a.Type, a.State);
    });
    std::vector<BigInteger> values;
    w.host->Event().Subscribe(BossChallengeEvent::EventId(), [&](void*, const Framework::GameEventArgs& e) {
        auto& b = static_cast<const BossChallengeEvent&>(e);
        // The type is tested before the cast because any_cast throws when ExtraData holds
        // something other than a BigInteger.
        if (b.EventType == ChallengeEventType::BossValueUpdate) values.push_back(std::any_cast<BigInteger>(b.ExtraData));
    });
    int finished = 0;
    w.host->Event().Subscribe(CommonEvent::EventId(), [&](void*, const Framework::GameEventArgs& e) {
        if (static_cast<const CommonEvent&>(e).EventType == CommonEventType::ChallengeFinished) ++finished;
    });
    std::vector<BossShowType> shows;
    w.host->Event().Subscribe(BossShowEvent::EventId(), [&](void*, const Framework::GameEventArgs& e) {
        shows.push_back(static_cast<const BossShowEvent&>(e).EventType);
    });
    auto ready = w.Record<CustomerReadyEvent>();

    const DRChallenge* challenge = w.Challenge(1);
    Boss* boss = w.ShowBoss(-1, challenge);
    ASSERT_NE(boss, nullptr);
    EXPECT_TRUE(boss->IsBoss());
    ASSERT_EQ(w.Level()->attached.size(), 1u);
    w.Frames(2);
    // After two frames the entrance has reported its start and nothing else.
    ASSERT_EQ(animations.size(), 1u);
    EXPECT_EQ(animations[0].first, CustomerAnimationEvent::AnimationType::In);
    EXPECT_EQ(animations[0].second, CustomerAnimationEvent::AnimationState::Playing);
    EXPECT_TRUE(ready->empty()) << "seated only when the entrance ends";

    ASSERT_TRUE(w.FramesUntil([&] { return !ready->empty(); }, 120));
    // One extra frame after the first ready event gives a duplicate the chance to show up in the
    // count.
    w.Frames(1);
    EXPECT_EQ(ready->size(), 1u);
    // The sender is compared as a plain address. A base part can sit at a different address from
    // the whole object, so the boss is cast to Person first and only then to void.
    EXPECT_EQ(ready->front(), static_cast<void*>(static_cast<Person*>(boss)));
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_EQ(shows[0], BossShowType::BossShown);

    // Plain burgers add their price until the target is reached.
    const DRBurger& burger = PlainBurger();
    const BigInteger price = burger.BurgerPrice();
    // Guards the loop below: with a price of zero the target would never be reached and the loop
    // would not end.
    ASSERT_GT(price, BigInteger(0));
    int served = 0;
    while (!boss->GotEnough()) {
        boss->GotAnBurger(burger, false);
        ++served;
        w.Frames(1);
        // The finish event must stay away until the target is met, and then come once.
        EXPECT_EQ(finished, boss->GotEnough() ? 1 : 0);
    }
    // One value event per burger, each carrying the running total and not the amount added.
    ASSERT_EQ(values.size(), static_cast<std::size_t>(served));
    EXPECT_EQ(values.back(), price * BigInteger(served));
    // One burger fewer must fall short of the target. With a price of 30 and a target of 100, four
    // burgers are served for 120, and three would have given 90.
    EXPECT_LT(price * BigInteger(served - 1), challenge->Target());

    // A golden burger counts double with the shipped parameter; after Stop nothing counts.
    const BigInteger before = boss->gotValue;
    // The target is already met here, and the boss still takes burgers until Stop is called.
    boss->GotAnBurger(burger, true);
    EXPECT_EQ(boss->gotValue, before + price * BigInteger(2));
    boss->Stop();
    boss->GotAnBurger(burger, true);
    w.Frames(1);
    EXPECT_EQ(boss->gotValue, before + price * BigInteger(2));
    // The golden burger adds one event and the burger after Stop adds none. The single frame above
    // delivers whatever both calls raised.
    EXPECT_EQ(values.size(), static_cast<std::size_t>(served + 1));
}

TEST(BossShown, FinalBossPlaysItsClipsAndHidingSwitchesItsEffectsOff) {
    BossWorld w;
    const DRChallenge* challenge = w.Challenge(4);
    ASSERT_TRUE(challenge->FinalBoss());
    auto failures = std::make_shared<std::vector<std::string>>();
    // The list is captured as a shared pointer by value, so it lives as long as the subscription
    // does, even past the end of the test body.
    w.host->Event().Subscribe(Framework::ShowEntityFailureEventArgs::EventId(), [failures](void*, const Framework::GameEventArgs& e) {
        failures->push_back(static_cast<const Framework::ShowEntityFailureEventArgs&>(e).ErrorMessage);
    });
    Boss* boss = w.ShowBoss(-1, challenge);
    // If the boss does not appear, the first recorded load error becomes the failure message.
    ASSERT_NE(boss, nullptr) << (failures->empty() ? "" : failures->front());
    ASSERT_NE(boss->CachedAnimation, nullptr);
    w.Frames(1);
    EXPECT_TRUE(boss->CachedAnimation->IsPlaying(challenge->ResetAnimation()));
    w.Frames(5);
    boss->GotAnBurger(PlainBurger(), false);
    // Checked with no frame in between, so the clip has to start inside GotAnBurger itself.
    EXPECT_TRUE(boss->CachedAnimation->IsPlaying(challenge->EatAnimation()));
    boss->Stop();
    w.Frames(20);
    // Comes after Stop: a stopped boss takes no more burgers but must still be able to play its
    // losing clip.
    boss->PlayLoseAnimation();
    w.Frames(3);
    EXPECT_TRUE(boss->CachedAnimation->IsPlaying(challenge->LoseAnimation()));
    auto* stars = boss->gameObject()->Find("P_stars_looping")->GetComponent<Engine::ParticleSystem>();
    EXPECT_TRUE(stars->isPlaying());
    EXPECT_TRUE(boss->gameObject()->Find("Head/Face/Eye/Fire_L")->activeSelf());

    // Fetched before the entity is hidden and read afterwards, which relies on the hidden instance
    // being kept and not destroyed.
    auto* fire = boss->gameObject()->Find("Head/Face/Eye/Fire_L");
    w.host->Entity().HideEntity(-1);
    w.Frames(1);
    // Hiding has to undo what the clip switched on, or a reused instance would come back with its
    // fire lit.
    EXPECT_FALSE(fire->activeSelf());
}

// The first two members fill the third and fourth columns of the task row; the last names the one
// panel expected to be active.
struct PanelCase {
    int type;
    int specialValue;
    const char* shown;
};

class BossDemandPanel : public ::testing::TestWithParam<PanelCase> {};

TEST_P(BossDemandPanel, ShowsOnlyThePanelOfTheTaskAndCountsProgress) {
    PeopleWorld w;
    const PanelCase c = GetParam();
    // A table name of its own keeps the hand-written row apart from any other table of the same
    // row type.
    auto& tasks = w.host->DataTable().CreateDataTable<DRChallengeTask>("people");
    std::string error;
    // The case with type 2 and special value 3 produces a row of 1, 1, 2, 3, 10, 1. The 10 is the
    // wanted count, which returns in the progress text as 0/10.
    ASSERT_TRUE(w.host->DataTable().ParseData(
        tasks, "\t1\t1\t" + std::to_string(c.type) + "\t" + std::to_string(c.specialValue) + "\t10\t1\n", "people", error))
        << error;
    const DRChallengeTask* task = tasks.GetDataRow(1);

    // Set at the very end of the callback. A failed ASSERT in there leaves only the callback, so
    // the flag stays false and the wait at the bottom fails as well. That wait also keeps the
    // captured locals alive until the callback has run.
    bool loaded = false;
    ItemResourceHelper::SharedInstance().LoadPrefab("Assets/Game/Entities/Effect/Boss_Demand.tresol",
                                                    [&](ItemResourceHelper::Prefab p) {
                                                        ASSERT_TRUE(p);
                                                        auto* panel = Engine::Instantiate(*p);
                                                        auto* demand = panel->GetComponent<BossDemand>();
                                                        ASSERT_NE(demand, nullptr);
                                                        demand->InitChallengeData(task);
                                                        // Checks all six panels, so the expected one has to
                                                        // be on and the other five off.
                                                        for (const char* name : {"PanelBurger", "PanelGolden", "PanelStar2", "PanelStar3",
                                                                                 "PanelStar4", "PanelStar5"})
                                                            EXPECT_EQ(panel->FindDescendant(name)->activeSelf(),
                                                                      std::string(name) == c.shown)
                                                                << name;
                                                        EXPECT_EQ(demand->ProgressString(), "0/10");
                                                        EXPECT_FLOAT_EQ(demand->CountSlider->value(), 0);
                                                        demand->UpdateValue(3);
                                                        EXPECT_EQ(demand->ProgressString(), "3/10");
                                                        // Three of ten moves the slider to 0.3.
                                                        EXPECT_FLOAT_EQ(demand->CountSlider->value(), 0.3f);
                                                        loaded = true;
                                                    });
    ASSERT_TRUE(w.FramesUntil([&] { return loaded; }, 60));
}

// Types 1 and 3 choose a panel by type alone. For type 2 the special value chooses it: 3 gives
// PanelStar3 and 5 gives PanelStar5.
INSTANTIATE_TEST_SUITE_P(Tasks, BossDemandPanel,
                         ::testing::Values(PanelCase{1, 1001, "PanelBurger"}, PanelCase{3, 1001, "PanelGolden"},
                                           PanelCase{2, 3, "PanelStar3"}, PanelCase{2, 5, "PanelStar5"}));

} // namespace
} // namespace Tovaro
