#pragma once
// Every economy formula of the game in one place: prices, speeds, spacings, customer
// counts and the offline reward. Inputs are the data tables and the player's stored
// upgrade levels, read anew on every call (nothing is cached); missing parameter or
// upgrade rows fall back to fixed defaults.
//
// Big amounts are scaled by fractional factors per mille: amount × ⌊factor × 1000⌋ ÷ 1000,
// truncating, so a factor of 1.2345 pays 1234/1000.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "economy/BigInteger.h"
#include "platform/numeric/Decimal.h"

namespace Tovaro {

class DRBurger;
class DRParam;

// Bad game data met by a formula: a malformed parameter value, or a row the formula cannot
// do without. It propagates to the caller; the data must be fixed.
class GameDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class BurgerUtility {
public:
    // ---- Global coin multipliers (process-wide). ----
    // 0 until a level is shown, which resets it to 1; a bought earning boost sets its multiple.
    static int CoinTimes() { return s_CoinTimes; }
    static void SetCoinTimes(int value) { s_CoinTimes = value; }
    // 1, or the lobby manager's multiple once bought.
    static int LobbyFactor() { return s_LobbyFactor; }
    static void SetLobbyFactor(int value) { s_LobbyFactor = value; }
    // 2 while an advertisement earning boost runs, else 1.
    static int AdEarning() { return s_AdEarning; }
    static void SetAdEarning(int value) { s_AdEarning = value; }

    // ---- Parameter lookup: the first parameter row with that name. ----
    static const DRParam* GetParam(std::string_view name);
    // The parameter parsed as the stated type, or `defaultValue` when the row is missing.
    // A value that does not parse throws GameDataError.
    static float GetParamFloat(std::string_view name, float defaultValue);
    static int GetParamInt(std::string_view name, int defaultValue);
    static Numeric::Decimal GetParamDecimal(std::string_view name, Numeric::Decimal defaultValue);
    // Present row parsed, or none.
    static std::optional<float> FindParamFloat(std::string_view name);
    static std::optional<int> FindParamInt(std::string_view name);

    // amount × ⌊factor × 1000⌋ ÷ 1000, the per-mille factor taken from the float product
    // truncated toward zero (saturating at the 32-bit range).
    static BigInteger ApplyPerMille(const BigInteger& amount, float factor);
    static int PerMille(float factor);

    // ---- Upgrade-driven factors of the current scene. ----
    static float BurgerPriceFactor();
    static float GoldenBurgerRatio();
    static float BurgerConveyorSpeed();
    static float BurgerGap();
    // Throws GameDataError when "Defalut_Customer_Frequency" is missing at level 0.
    static float CustomerRatio();
    static int MaxCustomerNumber();
    static float OperationSpeedUp();

    // ---- Coins. ----
    // Coins paid for one burger of row `burger`.
    static BigInteger BurgerCoin(const DRBurger& burger, bool isGolden);
    // Coins paid for the advertised super burger at the player's level.
    static BigInteger AdvBurgerCoin();

    // Offline reward for `interval` whole seconds away. Over 60 s it is reported to the
    // platform bridge (analytics); an absence reaching the cap counts for the achievements.
    // Throws GameDataError when the player level's row is missing.
    static BigInteger GetDeactiveRewardCoinCount(int interval);

    // Horizontal world position of serving place `index` (−1 and 7 are off-screen ends).
    static float CustomerIndexToPos(int index);

private:
    static inline int s_CoinTimes = 0;
    static inline int s_LobbyFactor = 1;
    static inline int s_AdEarning = 1;
};

} // namespace Tovaro
