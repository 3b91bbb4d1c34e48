/*
 * Converts achievement counters to their names and back through one table indexed by enum value.
 * Both directions read the same table, so a name that was written parses to the same value.
 */
#include "shell/AchievementType.h"

#include <array>

namespace Tovaro {

namespace {
// The position must equal the enum value: "TotalLoginDayCount" stands at index 17. A new value
// needs the enumeration, the count and this table changed together; a table that is too short
// still compiles and leaves empty names at its end.
constexpr std::array<std::string_view, AchievementTypeCount> kNames = {
    "None",
    "TotalBurgerCount",
    "TotalGoldBurgerCount",
    "Total50LevelBurgerCount",
    "MakeSuperBurger1Count",
    "MakeSuperBurger2Count",
    "MakeSuperBurger3Count",
    "MakeSuperBurger4Count",
    "MakeSuperBurger5Count",
    "MakeSuperBurger6Count",
    "MakeSuperBurger7Count",
    "MakeSuperBurger8Count",
    "TotalGetCoinCount",
    "TotalGetDiamondCount",
    "TotalX5AdSpeedUpCount",
    "TotalX2AdSpeedUpCount",
    "TotalGetOfflineCount",
    "TotalLoginDayCount",
    "TotalRechargeCount",
    "TotalGetFreshCount",
    "TotalUseSpeedUpCount",
    "TotalPassGuideCount",
    "TotalPassLevelCount",
    "TotalUnlockWorkStationCount",
    "TotalPassScene1Count",
    "TotalPassScene2Count",
    "TotalPassScene3Count",
    "TotalPassScene4Count",
    "TotalPassScene5Count",
    "TotalPassScene6Count",
    "TotalPassScene7Count",
    "TotalPassScene8Count",
    "TotalPassVIP1Count",
    "TotalPassVIP2Count",
    "TotalPassVIP3Count",
    "TotalPassVIP4Count",
    "TotalPassVIP5Count",
    "TotalPassVIP6Count",
    "TotalPassVIP7Count",
    "TotalPassVIP8Count",
    "TotalPassVIP9Count",
    "TotalGermanFlagClickCount",
    "TotalPassAllAchievementCount",
};
} // namespace

std::string_view AchievementTypeName(AchievementType type) {
    const int i = static_cast<int>(type);
    // A cast can produce a value such as 43, which would read past the table.
    if (i < 0 || i >= AchievementTypeCount) return {};
    return kNames[static_cast<std::size_t>(i)];
}

// The match is exact and case-sensitive. "None" parses to None, while an unknown name gives
// nullopt.
std::optional<AchievementType> ParseAchievementType(std::string_view name) {
    for (int i = 0; i < AchievementTypeCount; ++i)
        if (kNames[static_cast<std::size_t>(i)] == name) return static_cast<AchievementType>(i);
    return std::nullopt;
}

} // namespace Tovaro
