/*
 * Pins down a decimal type that holds a whole number of up to 96 bits with as many as 28 decimals.
 * Values are mostly built from text and compared as text, because equality ignores trailing zeros
 * and would hide a wrong scale. Two rounding rules are in play: parsing and arithmetic round ties
 * to even, while formatting rounds them away from zero.
 */
#include "platform/numeric/Decimal.h"

#include <gtest/gtest.h>

using Tovaro::Numeric::Decimal;

namespace {

Decimal D(const char* text) { return Decimal::Parse(text); }

TEST(DecimalTest, ParseKeepsScaleAndRoundsExcessDigitsHalfToEven) {
    // Whether 29 digits fit depends on their value, not their count: read without the point they
    // may not exceed 79228162514264337593543950335. So 1.234... keeps all 29, while 8.234... loses
    // one. Ending in 6785 it ties and stays at the even 678, ending in 6775 it goes up to 678, and
    // 67751 is past the tie and goes up as well.
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"0", "0"},
        {"  12.50 ", "12.50"},
        {"-0.001", "-0.001"},
        {"+7", "7"},
        {"-0", "0"},
        {".5", "0.5"},
        {"5.", "5"},
        {"1.5e3", "1500"},
        {"25E-3", "0.025"},
        {"79228162514264337593543950335", "79228162514264337593543950335"},
        // 29 significant digits do not fit: the last is rounded half to even
        {"8.2345678901234567890123456785", "8.234567890123456789012345678"},
        {"8.2345678901234567890123456775", "8.234567890123456789012345678"},
        {"8.23456789012345678901234567751", "8.234567890123456789012345678"},
        {"1.2345678901234567890123456785", "1.2345678901234567890123456785"},
        {"0.00000000000000000000000000005", "0.0000000000000000000000000000"},
        {"0.00000000000000000000000000015", "0.0000000000000000000000000002"},
        {"1e-40", "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(D(c.text).ToString(), c.expected) << c.text;
}

TEST(DecimalTest, ParseRejectsMalformedTextAndOverflow) {
    for (const char* bad : {"", "  ", "abc", "1,000", "1 000", "--1", "1e", "1.2.3", "0x10", "1-"})
        EXPECT_THROW(D(bad), Tovaro::Numeric::DecimalFormatError) << bad;
    // One above the largest value, 2^96 - 1.
    EXPECT_THROW(D("79228162514264337593543950336"), Tovaro::Numeric::DecimalOverflowError);
    // The fraction cannot be kept, and the tie rounds the odd 335 up to 336, which no longer fits.
    EXPECT_THROW(D("79228162514264337593543950335.5"), Tovaro::Numeric::DecimalOverflowError);
    EXPECT_THROW(D("1e29"), Tovaro::Numeric::DecimalOverflowError);
    EXPECT_FALSE(Decimal::TryParse("x").has_value());
}

TEST(DecimalTest, ArithmeticIsExactAndRoundsHalfToEvenWhenItMustFit) {
    EXPECT_EQ((D("0.1") + D("0.2")).ToString(), "0.3");
    // A sum takes the larger scale of its operands, here three decimals.
    EXPECT_EQ((D("1.10") + D("2.205")).ToString(), "3.305");
    EXPECT_EQ((D("1") - D("1.5")).ToString(), "-0.5");
    EXPECT_EQ((D("-2") - D("-2")).ToString(), "0");
    EXPECT_EQ((D("1.5") * D("1.5")).ToString(), "2.25");
    // A product adds the scales, 1 + 0, so the trailing zero stays; exact quotients such as 0.25
    // come out without padding.
    EXPECT_EQ((D("-0.5") * D("4")).ToString(), "-2.0");
    EXPECT_EQ((D("1") / D("4")).ToString(), "0.25");
    EXPECT_EQ((D("1") / D("3")).ToString(), "0.3333333333333333333333333333");
    EXPECT_EQ((D("2") / D("3")).ToString(), "0.6666666666666666666666666667");
    // Only 27 decimals fit beside the two leading digits: a 28th would need a 30-digit number.
    EXPECT_EQ((D("100") / D("3")).ToString(), "33.333333333333333333333333333");
    EXPECT_EQ((D("-7") / D("2")).ToString(), "-3.5");
    EXPECT_EQ((D("1") / D("0.5")).ToString(), "2");
    // products beyond 28 decimals round to even
    EXPECT_EQ((D("0.00000000000001") * D("0.000000000000015")).ToString(), "0.0000000000000000000000000002");
    // The exact product is 2.5 in the 28th decimal and ties down to 2; the line above ties 1.5 up
    // to 2.
    EXPECT_EQ((D("0.00000000000001") * D("0.000000000000025")).ToString(), "0.0000000000000000000000000002");
    // a sum that outgrows 96 bits gives up decimals instead of failing
    EXPECT_EQ((D("79228162514264337593543950335") - D("0.5")).ToString(), "79228162514264337593543950334");
    // The exact sum ends in 33.45, which is too long by one digit, and the tie returns to the even
    // .4.
    EXPECT_EQ((D("7922816251426433759354395033.4") + D("0.05")).ToString(), "7922816251426433759354395033.4");
    // .6 would need exactly 2^96, so one more decimal goes
    EXPECT_EQ((D("7922816251426433759354395033.5") + D("0.05")).ToString(), "7922816251426433759354395034");
}

TEST(DecimalTest, ArithmeticFailures) {
    EXPECT_THROW(D("1") / D("0"), Tovaro::Numeric::DecimalDivideByZeroError);
    EXPECT_THROW(D("79228162514264337593543950335") + D("1"), Tovaro::Numeric::DecimalOverflowError);
    EXPECT_THROW(D("1e20") * D("1e20"), Tovaro::Numeric::DecimalOverflowError);
    // Dividing by 0.01 gives 1e30, beyond the maximum of about 7.9e28.
    EXPECT_THROW(D("1e28") / D("0.01"), Tovaro::Numeric::DecimalOverflowError);
}

TEST(DecimalTest, ComparesByValue) {
    EXPECT_EQ(D("1.5"), D("1.500"));
    EXPECT_LT(D("-2"), D("-1.5"));
    EXPECT_GT(D("0.0001"), D("-0"));
    EXPECT_LT(D("79228162514264337593543950334"), D("79228162514264337593543950335"));
    // Zero equals zero whatever its sign or scale.
    EXPECT_EQ(Decimal::Compare(D("0"), D("-0.00")), 0);
}

TEST(DecimalTest, ConvertsToAndFromBinaryFloatingPoint) {
    // Conversion rounds to a limited number of digits, so the binary error vanishes: 1.005f is
    // really about 1.00499999 but reads 1.005. One third keeps 15 digits.
    EXPECT_EQ(Decimal::FromDouble(0.1).ToString(), "0.1");
    EXPECT_EQ(Decimal::FromDouble(2.675).ToString(), "2.675");
    EXPECT_EQ(Decimal::FromDouble(-1234.5).ToString(), "-1234.5");
    EXPECT_EQ(Decimal::FromDouble(1.0 / 3.0).ToString(), "0.333333333333333");
    EXPECT_EQ(Decimal::FromFloat(0.1f).ToString(), "0.1");
    EXPECT_EQ(Decimal::FromFloat(1.005f).ToString(), "1.005");
    // Too small for 28 decimals, so it becomes zero, whereas too large a value throws.
    EXPECT_EQ(Decimal::FromDouble(1e-30).ToString(), "0");
    EXPECT_THROW(Decimal::FromDouble(1e30), Tovaro::Numeric::DecimalOverflowError);
    EXPECT_THROW(Decimal::FromDouble(std::numeric_limits<double>::quiet_NaN()), Tovaro::Numeric::DecimalOverflowError);
    EXPECT_DOUBLE_EQ(D("0.25").ToDouble(), 0.25);
    EXPECT_EQ(D("0.1").ToDouble(), 0.1);
    EXPECT_EQ(D("-0.3").ToFloat(), -0.3f);
}

TEST(DecimalTest, TruncateAndIntegerConversion) {
    EXPECT_EQ(D("2.999").Truncate().ToString(), "2");
    EXPECT_EQ(D("-2.999").Truncate().ToString(), "-2");
    // The result is a plain zero without a minus sign.
    EXPECT_EQ(D("-0.5").Truncate().ToString(), "0");
    EXPECT_EQ((D("1.5") * Decimal(1000)).Truncate().ToInt64(), 1500);
    EXPECT_EQ(D("-9223372036854775808").ToInt64(), INT64_MIN);
    // This is 2^63, one more than int64 holds, while -2^63 above just fits.
    EXPECT_THROW(D("9223372036854775808").ToInt64(), Tovaro::Numeric::DecimalOverflowError);
}

TEST(DecimalTest, CustomNumericFormat) {
    // Rounding happens before digits are laid out, so 999.995 becomes 1000.00, gains its separator
    // and then loses the zeros that '#' does not show. The sign is decided after rounding, which
    // is why -0.001 leaves nothing. A '0' forces a digit, and other characters are copied; '%'
    // does not multiply by 100.
    const struct {
        const char* value;
        const char* pattern;
        const char* expected;
    } cases[] = {
        {"1234.5", "#,###.##", "1,234.5"},
        {"5", "#,###.##", "5"},
        {"0.5", "#,###.##", ".5"},
        {"0", "#,###.##", ""},  // zero has no digits to show under '#'
        {"0.004", "#,###.##", ""},
        {"0.005", "#,###.##", ".01"},
        {"1234567.891", "#,###.##", "1,234,567.89"},
        {"999.995", "#,###.##", "1,000"},
        {"-1234.5", "#,###.##", "-1,234.5"},
        {"-0.001", "#,###.##", ""},
        {"100", "#,###.##", "100"},
        {"123456", "#,###.##", "123,456"},
        {"2.50", "#,###.##", "2.5"},
        {"0", "0.00", "0.00"},
        {"1.005", "0.00", "1.01"},
        {"-2.5", "0", "-3"},
        {"1234.5", "#,##0.00", "1,234.50"},
        {"3.5", "x#.#%", "x3.5%"},
    };
    for (const auto& c : cases) EXPECT_EQ(D(c.value).Format(c.pattern), c.expected) << c.value << " " << c.pattern;
}

TEST(DecimalTest, FixedDecimals) {
    EXPECT_EQ(D("2.675").FormatFixed(2), "2.68");
    // Ties move away from zero on the negative side too; rounding to even would give -2.66.
    EXPECT_EQ(D("-2.665").FormatFixed(2), "-2.67");
    EXPECT_EQ(D("1").FormatFixed(2), "1.00");
    EXPECT_EQ(D("-0.001").FormatFixed(2), "0.00");
    // The carry adds a digit in front while the one decimal asked for is kept.
    EXPECT_EQ(D("9.95").FormatFixed(1), "10.0");
    EXPECT_EQ(D("12.5").FormatFixed(0), "13");
}

}  // namespace
