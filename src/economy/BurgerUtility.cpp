/*
 * Computes speeds, spacings, customer counts and coin amounts from table rows and the player's
 * stored levels. The upgrade factors mostly share one path: level 0 reads a named parameter, any
 * other level goes through UpgradeRow, and a missing row gives a fixed constant. The coin formulas
 * multiply as BigInteger and divide once at the end, so truncation costs less than one coin.
 * Burger and super burger pay also depends on the static multipliers, which must be set
 * beforehand; a challenge leaves them out.
 */
#include "economy/BurgerUtility.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "data/DataTableExtension.h"
#include "data/DRBurger.h"
#include "data/DRCustomerUpgrade.h"
#include "data/DREarning.h"
#include "data/DRParam.h"
#include "data/DRPlayerLevel.h"
#include "data/DRPriceUpgrade.h"
#include "data/DRSpeedUpgrade.h"
#include "platform/engine/Clock.h"
#include "platform/framework/DataTableComponent.h"
#include "platform/framework/Log.h"
#include "monetisation/MobileSDKComponent.h"
#include "playerdata/PersistentDataComponent.h"
#include "progression/AchievementInstance.h"
#include "shell/GameData.h"
#include "shell/GameEntry.h"
#include "shell/Global.h"

namespace Tovaro {

namespace {

// The upgrade row of the current scene at `level`, or null.
template <typename T>
const T* UpgradeRow(int level) {
    // Scene and level must both match, so the same level number can stand for different values in
    // different scenes. A missing table looks like a missing row to the caller.
    const auto* table = Table<T>();
    if (table == nullptr) return nullptr;
    const int scene = Record().GetCurrentLevel();
    return table->GetDataRow([&](const T& r) { return r.SceneId() == scene && r.Level() == level; });
}

// Being noreturn, it lets the parse functions use their value straight after the failure check.
[[noreturn]] void Malformed(std::string_view name, std::string_view value, std::string_view type) {
    throw GameDataError(fmt::format("Parameter '{0}' has the value '{1}', which is not a valid {2}.", name, value, type));
}

} // namespace

// ---- Parameters ----

const DRParam* BurgerUtility::GetParam(std::string_view name) {
    const auto* table = Table<DRParam>();
    if (table == nullptr) return nullptr;
    // A linear scan in table order, so with duplicate names the earlier row wins.
    for (const auto& row : table->Rows())
        if (row->Name() == name) return row.get();
    return nullptr;
}

std::optional<float> BurgerUtility::FindParamFloat(std::string_view name) {
    const DRParam* row = GetParam(name);
    // A missing row yields none, while unreadable text throws below. GetParamFloat can therefore
    // apply its default without hiding malformed data.
    if (row == nullptr) return std::nullopt;
    float value = 0;
    if (!DataTableExtension::TryParseFloat(row->Value(), value)) Malformed(name, row->Value(), "float");
    return value;
}

std::optional<int> BurgerUtility::FindParamInt(std::string_view name) {
    const DRParam* row = GetParam(name);
    if (row == nullptr) return std::nullopt;
    int value = 0;
    if (!DataTableExtension::TryParseInt(row->Value(), value)) Malformed(name, row->Value(), "32-bit integer");
    return value;
}

float BurgerUtility::GetParamFloat(std::string_view name, float defaultValue) {
    return FindParamFloat(name).value_or(defaultValue);
}

int BurgerUtility::GetParamInt(std::string_view name, int defaultValue) {
    return FindParamInt(name).value_or(defaultValue);
}

Numeric::Decimal BurgerUtility::GetParamDecimal(std::string_view name, Numeric::Decimal defaultValue) {
    const DRParam* row = GetParam(name);
    if (row == nullptr) return defaultValue;
    // Parsed as a decimal, so a value such as 2.3 stays exact instead of passing through float.
    auto value = Numeric::Decimal::TryParse(row->Value());
    if (!value) Malformed(name, row->Value(), "decimal");
    return *value;
}

// ---- Per-mille factors ----

int BurgerUtility::PerMille(float factor) {
    // The product is rounded to float before it is truncated: 1.2345 gives about 1234.5 and so
    // 1234, and a factor below 0.001 gives 0.
    const float product = factor * 1000.0f;
    // NaN fails both range tests below and would reach the cast, which is undefined for it.
    if (std::isnan(product)) return 0;
    // As a float this limit is 2^31, one above the largest int. The next smaller float,
    // 2147483520, still fits, so whatever passes both tests can be cast.
    if (product >= 2147483647.0f) return std::numeric_limits<int>::max();
    if (product <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(product); // toward zero
}

BigInteger BurgerUtility::ApplyPerMille(const BigInteger& amount, float factor) {
    // Multiplying first keeps the fraction until the end: 7 at factor 1.5 is 7 × 1500 / 1000 = 10,
    // whereas dividing first would give 0.
    return amount * BigInteger(PerMille(factor)) / BigInteger(1000);
}

// ---- Upgrade-driven factors ----

float BurgerUtility::BurgerPriceFactor() {
    const int level = Record().GetBurgerPriceLevel();
    if (level == 0) return GetParamFloat("Defalut_Price_Multiple", 1.0f);
    const auto* row = UpgradeRow<DRPriceUpgrade>(level);
    return row ? row->PriceFactor() : 1.0f;
}

float BurgerUtility::GoldenBurgerRatio() {
    const int level = Record().GetBurgerPriceLevel();
    if (level == 0) return GetParamFloat("Defalut_Price_GoldenRatio", 0.1f);
    const auto* row = UpgradeRow<DRPriceUpgrade>(level);
    return row ? row->GoldenBurger() : 0.1f;
}

float BurgerUtility::CustomerRatio() {
    const int level = Record().GetCustomerUpgradeLevel();
    if (level == 0) {
        auto value = FindParamFloat("Defalut_Customer_Frequency");
        // Level 0 has no default here, unlike the other factors; at other levels a missing row
        // still gives 5.
        if (!value) throw GameDataError("Parameter 'Defalut_Customer_Frequency' is missing.");
        return *value;
    }
    const auto* row = UpgradeRow<DRCustomerUpgrade>(level);
    return row ? row->IdleCustomerFactor() : 5.0f;
}

float BurgerUtility::BurgerConveyorSpeed() {
    const float base = GetParamFloat("Conveyer_Speed", 2.0f);
    const int level = Record().GetSpeedLevel();
    // Stays 1 when a non-zero level has no row, so the belt then runs at the base speed.
    float factor = 1.0f;
    if (level == 0) {
        factor = GetParamFloat("Defalut_Speed_Conveyer", 1.0f);
    } else if (const auto* row = UpgradeRow<DRSpeedUpgrade>(level)) {
        factor = row->ConveyorSpeedFactor();
    }
    return base * factor;
}

float BurgerUtility::BurgerGap() {
    const float base = GetParamFloat("Conveyer_Spacing", 25.0f);
    const int level = Record().GetSpeedLevel();
    // Covers a non-zero level without a row. With both parameters missing at level 0 the gap is 25
    // × 10 = 250.
    float factor = 10.0f;
    if (level == 0) {
        factor = GetParamFloat("Defalut_Speed_Spacing", 10.0f);
    } else if (const auto* row = UpgradeRow<DRSpeedUpgrade>(level)) {
        factor = static_cast<float>(row->BurgerSpaceFactor());
    }
    return base * factor;
}

int BurgerUtility::MaxCustomerNumber() {
    auto& record = Record();
    // Which source applies follows the player level, not the customer upgrade level.
    if (record.GetPlayerLevel() == 0) return GetParamInt("Defalut_Customer_Number", 3);
    // At player level 1 or more with customer upgrade level 0, this looks for a row of level 0 and
    // gives 3 if the table has none.
    const auto* row = UpgradeRow<DRCustomerUpgrade>(record.GetCustomerUpgradeLevel());
    return row ? row->CustomerSpace() : 3;
}

float BurgerUtility::OperationSpeedUp() { return GetParamFloat("Operation_SpeedUp", 2.0f); }

// ---- Coins ----

BigInteger BurgerUtility::BurgerCoin(const DRBurger& burger, bool isGolden) {
    const BigInteger price = burger.BurgerPrice();
    // Multiplied as BigInteger because the product of three ints could overflow. While s_CoinTimes
    // is still 0, burgers outside a challenge pay nothing.
    const BigInteger boosts = BigInteger(s_CoinTimes) * BigInteger(s_LobbyFactor) * BigInteger(s_AdEarning);
    if (!isGolden) return Global::InChallenge ? price : price * boosts;
    const Numeric::Decimal g = GetParamDecimal("GoldenBurger", Numeric::Decimal(2));
    const BigInteger perMille((g * Numeric::Decimal(1000)).ToInt64());
    if (Global::InChallenge) return price * perMille / BigInteger(1000);
    // With a price of 200, a golden factor of 2.5 and boosts of 3 × 1 × 2 = 6, this is 2500 × 200
    // × 6 / 1000 = 3000. In a challenge the same burger pays 500.
    return perMille * price * boosts / BigInteger(1000);
}

BigInteger BurgerUtility::AdvBurgerCoin() {
    const auto* table = Table<DRPlayerLevel>();
    const auto* row = table ? table->GetDataRow(Record().GetPlayerLevel()) : nullptr;
    // A missing level row pays zero here, while the offline reward throws for it.
    if (row == nullptr) return BigInteger();
    if (Global::InChallenge) return row->SuperBurger();
    // The 1000 on the lobby factor is divided out again, so nothing is truncated: 50 × 2 × (3 ×
    // 1000) × 1 / 1000 = 300.
    return row->SuperBurger() * BigInteger(s_CoinTimes) * (BigInteger(s_LobbyFactor) * BigInteger(1000)) *
           BigInteger(s_AdEarning) / BigInteger(1000);
}

BigInteger BurgerUtility::GetDeactiveRewardCoinCount(int interval) {
    auto& record = Record();

    // A boost still running when the player left multiplies the whole absence.
    int multiple = 1;
    if (auto earning = record.GetEarningData()) {
        const auto* table = Table<DREarning>();
        if (const auto* row = table ? table->GetDataRow(earning->First) : nullptr) {
            // The departure time is reckoned back from now. Widening before the negation keeps
            // even the smallest int from overflowing.
            const auto left = Engine::LocalClock::Now().AddSeconds(-static_cast<std::int64_t>(interval));
            const auto ends = earning->Second.AddSeconds(static_cast<std::int64_t>(row->Time()) * 60);
            // A 30-minute boost dated 10:00 ends at 10:30. Leaving at 10:29 multiplies the whole
            // absence, leaving at exactly 10:30 does not.
            if (left < ends) multiple = row->Multiple();
        }
    }

    // Also stops negative intervals, before anything is reported or counted; 61 seconds is the
    // shortest absence that can pay.
    if (interval <= 60) return BigInteger();

    const int playerLevel = record.GetPlayerLevel();
    if (auto* sdk = GameEntry::MobileSDK()) sdk->SendEvent_OfflineReward(interval, playerLevel);

    // The parameter is in minutes, so the default of 60 gives a cap of 3600 seconds.
    const std::int64_t cap = static_cast<std::int64_t>(GetParamInt("Offline_Reward", 60)) * 60;
    if (cap <= 0) {
        // A zero cap would divide by zero below; there is nothing to earn.
        Framework::Log::Warning("Offline reward cap '{0}' is invalid.", cap);
        return BigInteger();
    }
    std::int64_t seconds = interval;
    // Reaching the cap exactly counts too. This runs before the player level check, so a level 0
    // player gets the achievement count but no coins.
    if (seconds >= cap) {
        AchievementInstance::Instance()._AddAchievementCount(AchievementType::TotalGetOfflineCount, BigInteger(1));
        seconds = cap;
    }

    if (playerLevel <= 0) return BigInteger();

    const int night = record.GetDutyFlag() ? GetParamInt("Shop_Manager_Night_Multiple", 1) : 1;
    const auto* table = Table<DRPlayerLevel>();
    const auto* row = table ? table->GetDataRow(playerLevel) : nullptr;
    if (row == nullptr) throw GameDataError(fmt::format("Player level row '{0}' is missing.", playerLevel));
    // OfflineReward is the pay for a full cap. With a cap of 3600, a reward of 1000 and 900
    // seconds away, 900 × 1000 / 3600 = 250, or 500 with a multiple of 2.
    return BigInteger(seconds) * row->OfflineReward() * BigInteger(night) * BigInteger(multiple) / BigInteger(cap);
}

float BurgerUtility::CustomerIndexToPos(int index) {
    // Places mirror around index 3 at 0: neighbours are 1.2 apart, but 1.35 next to the middle. An
    // unknown index lands in the middle as well.
    switch (index) {
    case -1: return -7.0f;
    case 0: return -3.75f;
    case 1: return -2.55f;
    case 2: return -1.35f;
    case 3: return 0.0f;
    case 4: return 1.35f;
    case 5: return 2.55f;
    case 6: return 3.75f;
    case 7: return 7.0f;
    default: return 0.0f;
    }
}

} // namespace Tovaro
