#pragma once
// Events of the map, tasks, achievements, the guide and the earning boosts.
#include <any>

#include "economy/BigInteger.h"
#include "platform/framework/GameEventArgs.h"

namespace Tovaro {

class DRTask;

class SceneItemEvent final : public Framework::GameEventArgsOf<SceneItemEvent> {
public:
    enum class SceneItemEventType : int {
        GetReward = 0,       // EventData: ObjectPair(scene id, const DRTreasure*)
        UnlockByCoins = 1,   // ObjectPair(scene id, BigInteger price)
        UnlockByDiamond = 2, // ObjectPair(scene id, int diamonds)
        UnlockByAd = 3,      // ObjectPair(scene id, 0)
        SwitchScene = 4,     // EventData: int, scene id
        ResourceLoaded = 5,
    };

    SceneItemEventType EventType = SceneItemEventType::GetReward;
    std::any EventData;
};

class TaskItemEvent final : public Framework::GameEventArgsOf<TaskItemEvent> {
public:
    const DRTask* Task = nullptr;
};

class GiftBoughtEvent final : public Framework::GameEventArgsOf<GiftBoughtEvent> {
public:
    bool OnlyDiamond = false;
};

class AdEarningEvent final : public Framework::GameEventArgsOf<AdEarningEvent> {};

enum class AchievementEventType : int {
    OpenWorkStation = 0,
    CustomerLeave = 1,       // Data: Person*
    ClickFlag = 2,
    EarningAdded = 3,        // Data: Pair<int, int>, multiple and minutes
    GetCoin = 4,             // Data: BigInteger, the increase
    GetDiamond = 5,          // Data: BigInteger, the increase
    NewAchievementLevel = 6,
    RefreshAchievement = 7,  // Data: AchievementType
};

class AchievementSystemEvent final : public Framework::GameEventArgsOf<AchievementSystemEvent> {
public:
    std::any Data;
    AchievementEventType Type = AchievementEventType::OpenWorkStation;
};

enum class GuideEventType : int {
    BurgerFormOpen = 0,      // Data: the form
    BurgerFormClose = 1,
    PlayerCanLevelUP = 2,
    TaskFormOpen = 3,        // Data: the form
    TaskFormClose = 4,
    AdFormOpen = 5,          // Data: the form
    AdFormClose = 6,
    OpenWorkStation = 7,
    MapFormOpen = 8,
    ShopFormOpen = 9,
    AchievementFormOpen = 10,
    SystemToGame_StepDone = 11,
};

class SendToGuideSystemEvent final : public Framework::GameEventArgsOf<SendToGuideSystemEvent> {
public:
    BigInteger Count; // no sender sets it
    std::any Data;
    GuideEventType Type = GuideEventType::BurgerFormOpen;
};

class GuideSystemToGameEvent final : public Framework::GameEventArgsOf<GuideSystemToGameEvent> {
public:
    GuideEventType Type = GuideEventType::SystemToGame_StepDone;
};

// The tutorial's steps.
enum class GuideStepEnum : int {
    ClickConveyor = 1,
    BurgerLevelUp = 2,
    BurgerLevelUp_OpenForm = 22,
    PlayerLevelTo3 = 3,
    PropertyLevelUp = 4,
    PlayerToTask = 5,
    PlayerToTask_Done = 55,
    PlayerToAd = 6,
    PlayerToAd_Done = 66,
    WorkStationOpen = 7,
    PlayerToMap = 8,
    PlayerToShop = 9,
    PlayerToAchievement = 10,
    BossChallenge = 11,
};

} // namespace Tovaro
