#pragma once
// The lifetime counters of the achievements. The stored record keys each counter by the
// name of its value, so names must never change.
#include <optional>
#include <string_view>

namespace Tovaro {

enum class AchievementType : int {
    None = 0,
    TotalBurgerCount = 1,
    TotalGoldBurgerCount = 2,
    Total50LevelBurgerCount = 3,
    MakeSuperBurger1Count = 4,
    MakeSuperBurger2Count = 5,
    MakeSuperBurger3Count = 6,
    MakeSuperBurger4Count = 7,
    MakeSuperBurger5Count = 8,
    MakeSuperBurger6Count = 9,
    MakeSuperBurger7Count = 10,
    MakeSuperBurger8Count = 11,
    TotalGetCoinCount = 12,
    TotalGetDiamondCount = 13,
    TotalX5AdSpeedUpCount = 14,
    TotalX2AdSpeedUpCount = 15,
    TotalGetOfflineCount = 16,
    TotalLoginDayCount = 17,
    TotalRechargeCount = 18,
    TotalGetFreshCount = 19,
    TotalUseSpeedUpCount = 20,
    TotalPassGuideCount = 21,
    TotalPassLevelCount = 22,
    TotalUnlockWorkStationCount = 23,
    TotalPassScene1Count = 24,
    TotalPassScene2Count = 25,
    TotalPassScene3Count = 26,
    TotalPassScene4Count = 27,
    TotalPassScene5Count = 28,
    TotalPassScene6Count = 29,
    TotalPassScene7Count = 30,
    TotalPassScene8Count = 31,
    TotalPassVIP1Count = 32,
    TotalPassVIP2Count = 33,
    TotalPassVIP3Count = 34,
    TotalPassVIP4Count = 35,
    TotalPassVIP5Count = 36,
    TotalPassVIP6Count = 37,
    TotalPassVIP7Count = 38,
    TotalPassVIP8Count = 39,
    TotalPassVIP9Count = 40,
    TotalGermanFlagClickCount = 41,
    TotalPassAllAchievementCount = 42,
};

inline constexpr int AchievementTypeCount = 43; // None included

// "TotalLoginDayCount" for TotalLoginDayCount; empty for a value outside the enumeration.
std::string_view AchievementTypeName(AchievementType type);
std::optional<AchievementType> ParseAchievementType(std::string_view name);

} // namespace Tovaro
