/*
 * Pins down what other code relies on in the game's events and enumerations: distinct event ids,
 * pooled events that come back with their old contents, fixed enum numbers, and achievement names
 * that convert both ways. The tests share no fixture and can run in any order.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/framework/ReferencePool.h"
#include "shell/AchievementType.h"
#include "shell/events/GameEvents.h"

namespace Tovaro {
namespace {

// The list is kept by hand, so a new event type is covered only once it is added here.
TEST(GameEventsTest, EveryEventTypeHasItsOwnId) {
    const std::vector<int> ids = {
        CommonEvent::EventId(), BurgerCheckOutEvent::EventId(), BurgerOutEvent::EventId(),
        BurgerDoneEvent::EventId(), BurgerUpgradeEvent::EventId(), PlateShownEvent::EventId(),
        PlateGotTargetEvent::EventId(), PlateChildShownArgs::EventId(), WorkStationIdleEvent::EventId(),
        WantQueueEvent::EventId(), HRGotEndPoint::EventId(), CustomerReadyEvent::EventId(),
        CustomerAnimationEvent::EventId(), BossShowEvent::EventId(), BossChallengeEvent::EventId(),
        SceneItemEvent::EventId(), TaskItemEvent::EventId(), GiftBoughtEvent::EventId(),
        AdEarningEvent::EventId(), AchievementSystemEvent::EventId(), SendToGuideSystemEvent::EventId(),
        GuideSystemToGameEvent::EventId(), LangItemEvent::EventId(), ProductBoughtArgs::EventId(),
        ProductRestoreArgs::EventId(),
    };
    // A set drops duplicates, so two types sharing an id would leave 24 entries against 25 in the
    // list.
    EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), ids.size());
    EXPECT_EQ(CommonEvent::EventId(), CommonEvent::EventId());
    CommonEvent e;
    EXPECT_EQ(e.Id(), CommonEvent::EventId());
}

// The pool does not reset an event on release. Code that acquires one must set each field its
// handlers read, or they see values from the previous use.
TEST(GameEventsTest, RecycledEventKeepsItsPreviousFields) {
    auto* e = Framework::ReferencePool::Acquire<AchievementSystemEvent>();
    e->Type = AchievementEventType::CustomerLeave;
    e->Data = 42;
    Framework::ReferencePool::Release(e);
    auto* again = Framework::ReferencePool::Acquire<AchievementSystemEvent>();
    // The field checks mean something only if the pool returned the same object, so the test stops
    // here otherwise.
    ASSERT_EQ(again, e);
    EXPECT_EQ(again->Type, AchievementEventType::CustomerLeave);
    EXPECT_EQ(std::any_cast<int>(again->Data), 42);
    Framework::ReferencePool::Release(again);
}

// Guide step numbers end up in stored keys such as "Guide_66" and in analytics, so renumbering
// would detach existing records.
TEST(GameEventsTest, EnumerationValues) {
    EXPECT_EQ(static_cast<int>(CommonEventType::BackgroundReady), 1);
    EXPECT_EQ(static_cast<int>(CommonEventType::SwitchScene), 12);
    EXPECT_EQ(static_cast<int>(CommonEventType::PropertyUsed), 33);
    EXPECT_EQ(static_cast<int>(GuideEventType::SystemToGame_StepDone), 11);
    EXPECT_EQ(static_cast<int>(GuideStepEnum::PlayerToAd_Done), 66);
    EXPECT_EQ(static_cast<int>(SceneItemEvent::SceneItemEventType::ResourceLoaded), 5);
}

TEST(GameEventsTest, AchievementTypeNamesRoundTrip) {
    // Needs the values to run from 0 without gaps, each with its own name.
    for (int i = 0; i < AchievementTypeCount; ++i) {
        const auto type = static_cast<AchievementType>(i);
        const auto name = AchievementTypeName(type);
        ASSERT_FALSE(name.empty()) << i;
        EXPECT_EQ(ParseAchievementType(name), type) << name;
    }
    EXPECT_EQ(AchievementTypeName(AchievementType::TotalLoginDayCount), "TotalLoginDayCount");
    EXPECT_EQ(AchievementTypeName(AchievementType::TotalPassAllAchievementCount), "TotalPassAllAchievementCount");
    // A value with no name gives an empty string, and an unknown name parses to an empty result.
    EXPECT_EQ(AchievementTypeName(static_cast<AchievementType>(43)), "");
    EXPECT_FALSE(ParseAchievementType("Nope"));
}

} // namespace
} // namespace Tovaro
