/*
 * Checks that FormatFixed rounds in two steps: to 7 significant digits for a float or 15 for a
 * double, then half away from zero at the requested decimals. Tables of worked values pin both
 * steps, the sign and the non-finite names. The last test compares the digits RoundSignificant
 * produces with those printed by snprintf, so an error in the digits can be told from one in the
 * rounding.
 */
#include "platform/numeric/FixedFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

using Tovaro::Numeric::FormatFixed;

namespace {

// A result that rounds to zero loses its minus sign: -0.001f at 2 decimals gives "0.00". A carry
// may lengthen the number, as 999.995f becomes "1000.00".
TEST(FixedFormatTest, FloatRoundsToSevenDigitsThenHalfAwayFromZero) {
    const struct {
        float value;
        int decimals;
        const char* expected;
    } cases[] = {
        {0.125f, 2, "0.13"},
        {1.005f, 2, "1.01"},   // 1.00499999523... in binary, 1.005000 at 7 digits
        {2.675f, 2, "2.68"},
        {12.345f, 2, "12.35"},
        {0.05f, 1, "0.1"},
        {0.25f, 1, "0.3"},
        {-0.125f, 2, "-0.13"},
        {-1.005f, 2, "-1.01"},
        {-0.001f, 2, "0.00"},
        {0.0f, 2, "0.00"},
        {-0.0f, 1, "0.0"},
        {1.0f, 2, "1.00"},
        {999.995f, 2, "1000.00"},
        {10000005.0f, 0, "10000010"},  // exactly representable tie at the 7th digit rounds up
        {123456789.0f, 1, "123456800.0"},
        {0.000123456789f, 2, "0.00"},
        {3.0f, 0, "3"},
        {1.0f / 3.0f, 2, "0.33"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatFixed(c.value, c.decimals), c.expected) << c.value;
}

// 0.1 + 0.2 is slightly above 0.3 in binary; cut to 15 digits it is 0.300000000000000, hence
// "0.30".
TEST(FixedFormatTest, DoubleRoundsToFifteenDigitsThenHalfAwayFromZero) {
    const struct {
        double value;
        int decimals;
        const char* expected;
    } cases[] = {
        {2.675, 2, "2.68"},  // 2.67499999999999982... in binary
        {1.005, 2, "1.01"},
        {0.125, 2, "0.13"},
        {-2.675, 2, "-2.68"},
        {0.1 + 0.2, 2, "0.30"},
        {1.0 / 3.0, 1, "0.3"},
        {0.45, 1, "0.5"},
        {1e15 + 0.3, 1, "1000000000000000.0"},
        {1e22, 0, "10000000000000000000000"},
        {1e23, 0, "100000000000000000000000"},  // 9.9999999999999991611e22 in binary
        {123.4567, 0, "123"},
        {-0.0049, 2, "0.00"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatFixed(c.value, c.decimals), c.expected) << c.value;
}

TEST(FixedFormatTest, NonFiniteValues) {
    EXPECT_EQ(FormatFixed(std::numeric_limits<double>::quiet_NaN(), 2), "NaN");
    EXPECT_EQ(FormatFixed(std::numeric_limits<float>::infinity(), 2), "Infinity");
    EXPECT_EQ(FormatFixed(-std::numeric_limits<double>::infinity(), 1), "-Infinity");
}

}  // namespace

namespace {

// The digits behind the rounding must be the exact binary value at every magnitude.
TEST(FixedFormatTest, SeesTheExactDigitsOfEveryDouble) {
    std::vector<double> values{5e-324, 2.2250738585072014e-308, 1.7976931348623157e308, 0.1, 2.675, 1.0 / 3.0, 1e23,
                               10000005.0, 123456789012345678.0};
    // The fixed start value makes the xorshift series, and so any failure, the same on every run.
    // It must not be zero, since the shifts and XORs would then yield zero forever.
    uint64_t state = 88172645463325252ull;
    for (int i = 0; i < 2000; ++i) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        double v;
        // The mask clears the sign and the lowest exponent bit, so the exponent field can't be all
        // ones, the pattern of infinity and NaN.
        const uint64_t bits = state & 0x7FEFFFFFFFFFFFFFull;  // finite, positive
        std::memcpy(&v, &bits, sizeof v);
        values.push_back(v);
        values.push_back(static_cast<float>(v));
    }
    for (double v : values) {
        // Narrowing to float above can give infinity or zero. Neither has digits to compare: zero
        // would be stripped to an empty string below.
        if (!std::isfinite(v) || v == 0) continue;
        char reference[1200];
        // 781 significant digits are printed, more than the 767 a double can need, so the
        // reference is exact and ends in zeros that are stripped.
        std::snprintf(reference, sizeof reference, "%.780e", v);
        std::string digits;
        for (const char* p = reference; *p != 'e'; ++p)
            if (*p != '.') digits.push_back(*p);
        while (!digits.empty() && digits.back() == '0') digits.pop_back();
        // Asking for 900 digits exceeds what any double has, so no rounding takes place and the
        // raw digits are compared.
        EXPECT_EQ(Tovaro::Numeric::RoundSignificant(v, 900).digits, digits) << v;
    }
}

}  // namespace
