#pragma once
// Fixed-decimal text of binary floating point ("{0:F2}"). A float is first rounded to
// 7 significant decimal digits and a double to 15, each half up, and that decimal is then
// rounded to the requested decimals with midpoints away from zero. So 1.005f shows as
// "1.01" and 2.675 as "2.68", although both lie just below the midpoint in binary.
#include <string>

namespace Tovaro::Numeric {

std::string FormatFixed(float value, int decimals);
std::string FormatFixed(double value, int decimals);

// |value| rounded half up to `significant` digits, as value = 0.digits × 10^pointPosition
// (digits without leading or trailing zeros; empty for zero). Negative is the sign bit.
struct SignificantDigits {
    std::string digits;
    int pointPosition = 0;
    bool negative = false;
};
SignificantDigits RoundSignificant(double value, int significant);

// Rounds a digit string with `pointPosition` digits before the point to `decimals` places,
// midpoints away from zero (half up on the magnitude). Keeps the same representation.
void RoundToDecimals(SignificantDigits& number, int decimals);

// "ddd.dd" of a non-negative digit form with exactly `decimals` places (no sign).
std::string WriteFixed(const SignificantDigits& number, int decimals);

}  // namespace Tovaro::Numeric
