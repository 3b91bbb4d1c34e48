#pragma once
// The game-wide event: one type with a kind and an optional payload, handled by the
// main procedure and the main HUD.
#include <any>

#include "platform/framework/GameEventArgs.h"

namespace Tovaro {

enum class CommonEventType : int {
    BackgroundReady = 1,
    ConveyorReady = 2,
    PlayerLevelUpgrade = 3,
    ConveyorSpeedChanged = 4,
    CoinsSpent = 5,
    GotLevelBonus = 6,        // ExtraData: bool, the reward was tripled through a video
    GotOfflineBonus = 7,
    ShowVipCustomer = 8,
    ShowAdvBurger = 9,
    LeftAdBonusStart = 10,
    LeftAdBonusEnd = 11,
    SwitchScene = 12,         // ExtraData: int, the scene id
    LobbyManagerBought = 13,
    DutyManagerBought = 14,
    TmpEarningBought = 15,
    SuperBurgerLevelUp = 16,
    VipLevelUp = 17,
    ChangeLanguage = 18,
    DiamondChanged = 19,
    BurgerReachMaxLevel = 20,
    GameFormShown = 21,
    GotTreasureReward = 22,
    SwitchFormShown = 23,
    TaskFormClosing = 24,
    BurgerFormClosed = 25,
    ShowFreshGift = 26,
    ManualSpeedUp = 27,
    GotNewStar = 28,
    StartChallenge = 29,
    ChallengeOver = 30,
    ChallengeFinished = 31,
    ChallengeClaimed = 32,
    PropertyUsed = 33,        // ExtraData: PropertyType
};

// Event payloads of type "object" are std::any: the sender stores the value type named
// for its case (int, bool, BigInteger, a pointer to a form or row, ...) and the handler
// reads it with std::any_cast of that same type.
//
// Clear() keeps the fields: a recycled event still holds its previous values, and every
// sender sets exactly the fields of its case.
class CommonEvent final : public Framework::GameEventArgsOf<CommonEvent> {
public:
    CommonEventType EventType{};
    std::any ExtraData;
};

} // namespace Tovaro
