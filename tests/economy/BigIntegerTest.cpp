/*
 * Pins down the behaviour of a signed big integer: reading and printing text, arithmetic, size
 * limits, number theory and the shortened display form. Expected values come from sources that do
 * not use the class, such as built-in 64-bit arithmetic, digit-by-digit sums on strings, and
 * algebraic identities like q * b + r = a. Failures are compared by exact message through
 * FailureOf(), so rewording a message in the class breaks these tests.
 */
#include "economy/BigInteger.h"

#include "platform/numeric/FixedFormat.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <sstream>
#include <unordered_set>
#include <vector>

using Tovaro::BigInteger;
using Tovaro::BigIntegerException;

namespace {

BigInteger B(const char* text) { return BigInteger(text); }

// Turns "does x < x compile" into a bool, so that a missing operator can be asserted instead of
// stopping the build.
template <typename T>
concept LessComparable = requires(T x) { x < x; };

std::string Pow10Text(int zeros) { return "1" + std::string(static_cast<size_t>(zeros), '0'); }

// Runs f and returns the BigIntegerException message it throws ("" when it does not).
template <typename F>
std::string FailureOf(F&& f) {
    // Only BigIntegerException is caught. Another exception type, such as the std::out_of_range
    // thrown by ToInt(), passes through and fails the calling test.
    try {
        f();
    } catch (const BigIntegerException& e) {
        return e.what();
    }
    return "";
}

TEST(BigIntegerTest, TextConstructionAcceptsWhatTheStoredRecordHolds) {
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"0", "0"},
        {"42", "42"},
        {"  42 \t\n", "42"},
        {"12.99", "12"},  // the fraction is dropped, not rounded
        {"-12.99", "-12"},
        {"12.x", "12"},   // nothing after the point is read
        {"1.2.3", "1"},
        {"-17", "-17"},
        {"", "0"},
        {"   ", "0"},
        {"-", "0"},
        {"-0", "0"},
        {"-.5", "0"},
        {"0000123", "123"},
        {"-000", "0"},
        {"18446744073709551615", "18446744073709551615"},
        {"18446744073709551616", "18446744073709551616"},
        {"123456789012345678901234567890123456789012345", "123456789012345678901234567890123456789012345"},
        {"-999999999999999999999999999999999999999999999999999", "-999999999999999999999999999999999999999999999999999"},
    };
    for (const auto& c : cases) EXPECT_EQ(B(c.text).ToString(), c.expected) << '"' << c.text << '"';
}

TEST(BigIntegerTest, TextConstructionRejectsEverythingElse) {
    // A bare ".5" is refused although "-.5" is accepted as zero in the test above; a change to the
    // parser has to keep both results.
    for (const char* bad : {".5", "+5", "1e3", "1 000", "--5", "5-", "0x10", "12a", "\xd9\xa1", "1,000", "- 5"})
        EXPECT_EQ(FailureOf([&] { B(bad); }), "Invalid numeric string.") << bad;
    EXPECT_FALSE(BigInteger::TryParse("+5").has_value());
    EXPECT_EQ(*BigInteger::TryParse(" 7 "), 7);
}

TEST(BigIntegerTest, DecimalTextRoundTripsAcrossChunkAndLimbBoundaries) {
    // Powers of two and of ten, and their neighbours, cross every limb and nine-digit chunk edge.
    BigInteger two = 1;
    std::string ten = "1";
    for (int i = 0; i < 300; ++i) {
        // The first round also covers zero, as two - 1 and ten - 1 are both 0 there. Abs() drops
        // the minus sign before the sizes are compared because Length() counts digits only.
        for (const BigInteger& v : {two, two - 1, two + 1, -two, B(ten.c_str()), B(ten.c_str()) - 1}) {
            EXPECT_EQ(BigInteger(v.ToString()), v);
            EXPECT_EQ(static_cast<int>(v.Abs().ToString().size()), v.Length());
        }
        two = two * 2;
        ten += "0";
    }
    EXPECT_EQ((BigInteger(4294967296LL) * BigInteger(4294967296LL)).ToString(), "18446744073709551616");
}

TEST(BigIntegerTest, LengthCountsDigitsNotSign) {
    EXPECT_EQ(BigInteger(0).Length(), 1);
    EXPECT_EQ(BigInteger(-12345).Length(), 5);
    EXPECT_EQ(B(Pow10Text(20).c_str()).Length(), 21);
    // The magnitude 9223372036854775808 has 19 digits and is one more than int64_t can hold, so
    // the constructor cannot get it by negating the argument as a signed value.
    EXPECT_EQ(BigInteger(INT64_MIN).Length(), 19);
}

TEST(BigIntegerTest, ToIntWithinThirtyTwoBits) {
    EXPECT_EQ(B("2147483647").ToInt(), 2147483647);
    EXPECT_EQ(B("-2147483648").ToInt(), INT32_MIN);
    EXPECT_EQ(BigInteger(0).ToInt(), 0);
    EXPECT_THROW(B("2147483648").ToInt(), std::out_of_range);
    EXPECT_THROW(B("-2147483649").ToInt(), std::out_of_range);
    EXPECT_THROW(B("99999999999999999999").ToInt(), std::out_of_range);
    EXPECT_EQ(BigInteger(INT64_MIN).ToInt64(), INT64_MIN);
    EXPECT_THROW(B("9223372036854775808").ToInt64(), std::out_of_range);
}

// The length of the decimal text, sign included, picks the suffix: up to 3 characters print as
// they are, 4 to 6 take k, 7 to 9 take m, and so on up to 45, with "full" from 46. The whole part
// plus three more characters are kept and rounded to two places. So 1234999 has seven characters,
// keeps 1234, becomes 1.234 and prints 1.23m.
TEST(BigIntegerTest, CustomStringAcrossTheSuffixTable) {
    const struct {
        std::string value;
        const char* expected;
    } cases[] = {
        {"0", "0"},
        {"7", "7"},
        {"999", "999"},
        {"1000", "1.00k"},
        {"12345", "12.35k"},  // 12.345 rounds away from zero
        {"1005", "1.01k"},    // 7 significant digits first: 1.005000
        {"2675", "2.68k"},
        {"1004", "1.00k"},
        {"1994", "1.99k"},
        {"1995", "2.00k"},
        {"999999", "1000.00k"},  // no promotion to the next suffix
        {"1000000", "1.00m"},
        {"1234999", "1.23m"},  // cut to thousandths first
        {"1235000", "1.24m"},
        {"123456789", "123.46m"},
        {"1000000000", "1.00b"},
        {"1000000000000", "1.00t"},
        {Pow10Text(15), "1.00aa"},
        {Pow10Text(18), "1.00ad"},
        {Pow10Text(21), "1.00ag"},
        {Pow10Text(24), "1.00ab"},
        {Pow10Text(27), "1.00ac"},
        {Pow10Text(30), "1.00af"},
        {Pow10Text(33), "1.00av"},
        {Pow10Text(36), "1.00ax"},
        {Pow10Text(39), "1.00az"},
        {Pow10Text(42), "1.00ba"},
        {Pow10Text(44), "100.00ba"},
        {std::string(45, '9'), "1000.00ba"},
        {Pow10Text(45), "full"},
        {Pow10Text(80), "full"},
        {"-12", "-12"},
        {"-123", "-0.12k"},  // the "-" counts as a character
        {"-1234", "-1.23k"},
        {"-99999", "-100.00k"},
        {"-100000", "-0.10m"},
        {"-" + std::string(44, '9'), "-100.00ba"},  // six characters are taken, the "-" among them
        {"-" + Pow10Text(44), "full"},
    };
    for (const auto& c : cases) EXPECT_EQ(BigInteger(c.value).CustomString(), c.expected) << c.value;
}

TEST(BigIntegerTest, CustomStringMatchesTheSinglePrecisionRule) {
    // Leading parts of four to six characters: n / 1000 in single precision, then "F2".
    const auto expected = [](int n) { return Tovaro::Numeric::FormatFixed(static_cast<float>(n) / 1000.0f, 2) + "k"; };
    // Values ending in 5 lie halfway between two results, where rounding is most delicate. Above
    // 20000 the step is 7, but a value ending in 4 moves on by 1, so that the following tie is
    // tested: 20000, 20007, 20014, 20015.
    for (int n = 1000; n <= 999999; n += (n % 10 == 4 || n < 20000) ? 1 : 7)
        ASSERT_EQ(BigInteger(n).CustomString(), expected(n)) << n;
    // The remainder of a negative number is negative in C++, hence -6: -99966 moves on by 1 to the
    // tie -99965. The loop ends at -100, the last value whose text has four characters and so gets
    // a suffix.
    for (int n = -99999; n <= -100; n += (n % 10 == -6) ? 1 : 11)
        ASSERT_EQ(BigInteger(n).CustomString(), expected(n)) << n;
}

TEST(BigIntegerTest, ArithmeticAndSignRules) {
    const struct {
        int64_t a, b;
    } pairs[] = {{7, 2}, {-7, 2}, {7, -2}, {-7, -2}, {1, 3}, {-5, 10}, {0, 5}, {6, 3}, {-6, 3}, {INT32_MAX, 65536}};
    // Each expected value is computed in int64_t, so a new pair must have a product that fits; the
    // largest here, INT32_MAX * 65536, stays below 2^47.
    for (const auto& p : pairs) {
        const BigInteger a = p.a, b = p.b;
        EXPECT_EQ(a + b, p.a + p.b);
        EXPECT_EQ(a - b, p.a - p.b);
        EXPECT_EQ(a * b, p.a * p.b);
        EXPECT_EQ(a / b, p.a / p.b) << p.a << "/" << p.b;  // truncation toward zero, as in C++
        EXPECT_EQ(a % b, p.a % p.b) << p.a << "%" << p.b;  // remainder takes the dividend's sign
        // Quotients such as 1 / 3 and -5 / 10 truncate to zero, and a zero must not keep a minus
        // sign, or it could differ from an ordinary 0.
        EXPECT_FALSE((a / b).IsZero() && (a / b).IsNegative());
    }
    EXPECT_EQ(-BigInteger(0), BigInteger(0));
    EXPECT_EQ((-BigInteger(0)).GetSign(), BigInteger::Sign::Positive);
    EXPECT_EQ((BigInteger(5) - 5).GetSign(), BigInteger::Sign::Positive);
    EXPECT_EQ((BigInteger(-5) * 0).GetSign(), BigInteger::Sign::Positive);
    EXPECT_EQ(FailureOf([] { BigInteger(7) / 0; }), "Cannot divide by zero.");
    EXPECT_EQ(FailureOf([] { BigInteger(7) % 0; }), "Cannot divide by zero.");
    try {
        // The two checks above already establish that division by zero throws, so this block looks
        // only at the nested exception.
        BigInteger(1) / 0;
    } catch (const BigIntegerException& e) {
        EXPECT_TRUE(e.InnerException() != nullptr);
    }
}

// Schoolbook arithmetic on decimal digit strings: slow, obviously right, independent of limbs.
std::string DecimalProduct(const std::string& a, const std::string& b) {
    // A product has at most as many digits as both factors together. The digits at i and j add to
    // place i + j + 1, and carries wait until all the products are summed.
    std::vector<int> digits(a.size() + b.size(), 0);
    for (size_t i = a.size(); i-- > 0;)
        for (size_t j = b.size(); j-- > 0;) digits[i + j + 1] += (a[i] - '0') * (b[j] - '0');
    // Carries move from right to left. For 12 * 34 the places hold 0, 3, 10, 8 and become 0, 4, 0,
    // 8; the leading zero is then skipped, giving 408.
    for (size_t k = digits.size(); k-- > 1;) {
        digits[k - 1] += digits[k] / 10;
        digits[k] %= 10;
    }
    std::string text;
    for (int d : digits)
        if (!text.empty() || d != 0) text.push_back(static_cast<char>('0' + d));
    return text.empty() ? "0" : text;
}

std::string DecimalSum(const std::string& a, const std::string& b) {
    std::string text;
    int carry = 0;
    // The loop also runs while a carry is left, which adds the extra leading digit: 99 + 1 writes
    // 0, 0 and then 1.
    for (size_t i = 0; i < std::max(a.size(), b.size()) || carry; ++i) {
        const int x = i < a.size() ? a[a.size() - 1 - i] - '0' : 0;
        const int y = i < b.size() ? b[b.size() - 1 - i] - '0' : 0;
        text.insert(text.begin(), static_cast<char>('0' + (x + y + carry) % 10));
        carry = (x + y + carry) / 10;
    }
    return text;
}

TEST(BigIntegerTest, ArithmeticMatchesDecimalSchoolbookAtEverySize) {
    // A fixed seed gives the same operands on every run, so a failure can be repeated.
    uint64_t state = 0x2545F4914F6CDD1Dull;
    const auto digitsOf = [&](int count) {
        std::string text;
        for (int i = 0; i < count; ++i) {
            state = state * 6364136223846793005ull + 1442695040888963407ull;
            // The digit is taken from the upper bits because the low bits of a generator that
            // wraps at 2^64 repeat after short periods.
            const int d = static_cast<int>((state >> 33) % 10);
            // A leading 0 becomes 9, so the number has exactly count digits and can be compared as
            // text with ToString(), which prints no leading zeros. It also keeps the divisor from
            // being zero.
            text.push_back(static_cast<char>('0' + (i == 0 && d == 0 ? 9 : d)));
        }
        return text;
    };
    for (int n = 1; n <= 130; n += (n < 60 ? 1 : 7)) {
        for (int m : {1, 2, 9, 10, 19, 20, 29, 38, 39, 45, 57, 58, 77, 120}) {
            const std::string x = digitsOf(n), y = digitsOf(m);
            const BigInteger a = B(x.c_str()), b = B(y.c_str());
            ASSERT_EQ((a * b).ToString(), DecimalProduct(x, y)) << x << " * " << y;
            ASSERT_EQ((a + b).ToString(), DecimalSum(x, y)) << x << " + " << y;
            ASSERT_EQ(((a + b) - b).ToString(), x);
            ASSERT_EQ((-a * b).ToString(), "-" + DecimalProduct(x, y));
            BigInteger q, r;
            BigInteger::DivRem(a, b, q, r);
            // Rebuilds x as q * y + r with the string helpers, so an error in the class's own
            // multiplication cannot hide one in its division. When x is smaller than y, q is 0 and
            // r alone must give back x.
            ASSERT_EQ(DecimalSum(DecimalProduct(q.ToString(), y), r.ToString()), x) << x << " / " << y;
            ASSERT_LT(r, b);
        }
    }
}

TEST(BigIntegerTest, LongDivisionAgreesWithMultiplication) {
    // a = q·b + r with |r| < |b| for multi-limb divisors, including the add-back case.
    const char* dividends[] = {"340282366920938463463374607431768211455", "123456789012345678901234567890123456789012345",
                               "-98765432109876543210987654321098765432109876543210", "79228162514264337593543950336",
                               "18446744073709551616000000000000000000001"};
    // The lists include near-equal pairs: 2^96 divided by 2^96 - 1 must give quotient 1 and
    // remainder 1, and 2^128 - 1 divided by itself must leave nothing.
    const char* divisors[] = {"4294967297", "18446744073709551615", "-12345678901234567890123", "79228162514264337593543950335",
                              "340282366920938463463374607431768211455", "4294967296"};
    for (const char* x : dividends) {
        for (const char* y : divisors) {
            const BigInteger a = B(x), b = B(y);
            BigInteger q, r;
            BigInteger::DivRem(a, b, q, r);
            EXPECT_EQ(q * b + r, a) << x << " / " << y;
            EXPECT_LT(r.Abs(), b.Abs());
            // A nonzero remainder takes the sign of the dividend. Zero is let through first
            // because it counts as positive even under a negative dividend.
            EXPECT_TRUE(r.IsZero() || r.IsNegative() == a.IsNegative());
            EXPECT_EQ(a / b, q);
        }
    }
    // Knuth's add-back step: a quotient digit guess that is one too large.
    const BigInteger a = B("39614081257132168796771975168"), b = B("9903520314283042199192993792");
    EXPECT_EQ((a / b).ToString(), "4");
    // This is 2^127 / (2^64 + 1). Dividing by 2^64 alone would give 2^63, but 2^63 * (2^64 + 1) is
    // larger than the dividend, so the right quotient is 2^63 - 1.
    EXPECT_EQ(B("170141183460469231731687303715884105728") / B("18446744073709551617"), B("9223372036854775807"));
}

TEST(BigIntegerTest, ComparisonsIncludingMissingValues) {
    EXPECT_LT(BigInteger(-3), BigInteger(2));
    EXPECT_LT(B("-100000000000000000000"), BigInteger(-1));
    EXPECT_GT(B("100000000000000000000"), B("99999999999999999999"));
    EXPECT_LE(BigInteger(2), BigInteger(2));
    EXPECT_EQ(BigInteger(5).CompareTo(BigInteger(3)), 1);
    EXPECT_EQ(BigInteger(3).CompareTo(BigInteger(3)), 0);
    EXPECT_EQ(BigInteger(-3).CompareTo(BigInteger(3)), -1);
    EXPECT_EQ(BigInteger(3).CompareTo(std::any(BigInteger(4))), -1);
    // The any holds an int, and its content is not converted, although an int converts to
    // BigInteger in direct calls.
    EXPECT_EQ(FailureOf([] { BigInteger(3).CompareTo(std::any(3)); }), "obj is not a BigInteger.");

    const std::optional<BigInteger> none, alsoNone, five = BigInteger(5), otherFive = B("5");
    EXPECT_TRUE(none == alsoNone);
    EXPECT_FALSE(none != alsoNone);
    EXPECT_FALSE(none == five);
    EXPECT_TRUE(five != none);
    EXPECT_TRUE(five == otherFive);
    EXPECT_TRUE(BigInteger::Equals(none, alsoNone));
    EXPECT_FALSE(BigInteger::Equals(five, none));
    // std::optional normally passes < on to its value and orders an empty one first, so a missing
    // amount would quietly sort below every real one.
    static_assert(!LessComparable<std::optional<BigInteger>>, "ordering a missing amount must not compile");
    static_assert(LessComparable<BigInteger>);

    EXPECT_TRUE(BigInteger(5).Equals(B("5")));
    EXPECT_EQ(BigInteger(65537).GetHashCode(), 2);  // 1 + 1: the sum of 16-bit digits
    EXPECT_EQ(B("123456789012345678901234567890").GetHashCode(), B("123456789012345678901234567890").GetHashCode());
    // The two ones are equal and must hash alike to collapse into one entry; with -1 that leaves
    // two.
    std::unordered_set<BigInteger> set{BigInteger(1), B("1"), BigInteger(-1)};
    EXPECT_EQ(set.size(), 2u);
}

TEST(BigIntegerTest, CapacityIsBelowTwoToThe20480) {
    // Power(2, 20480) itself throws, as checked below, so the largest value is built without
    // passing the limit: (2^20479 - 1) * 2 + 1.
    const BigInteger max = (BigInteger::Power(2, 20480 - 1) - 1) * 2 + 1;  // 2^20480 − 1
    EXPECT_EQ(max.Length(), 6166);
    EXPECT_EQ(BigInteger(max.ToString()), max);
    EXPECT_EQ(FailureOf([&] { max + 1; }), "The result exceeds the maximum size of a BigInteger.");
    EXPECT_EQ(FailureOf([&] { max * max; }), "The result exceeds the maximum size of a BigInteger.");
    EXPECT_EQ(FailureOf([] { BigInteger::Power(2, 20480); }), "The result exceeds the maximum size of a BigInteger.");
    EXPECT_EQ(FailureOf([] { BigInteger(std::string(6167, '9')); }), "The result exceeds the maximum size of a BigInteger.");
    // The largest value also has 6166 digits, but 6166 nines are above it. The limit is on the
    // value, so counting digits is not enough to decide whether a text fits.
    EXPECT_EQ(FailureOf([] { BigInteger(std::string(6166, '9')); }), "The result exceeds the maximum size of a BigInteger.");
    EXPECT_EQ(max - max, 0);
    EXPECT_EQ(-max + max, 0);
    EXPECT_EQ(max / max, 1);
}

TEST(BigIntegerTest, DivideFloatLessOne) {
    EXPECT_FLOAT_EQ(BigInteger(1).DivideFloatLessOne(4), 0.25f);
    EXPECT_FLOAT_EQ(BigInteger(2).DivideFloatLessOne(3), 2.0f / 3.0f);
    EXPECT_FLOAT_EQ(B("123456789012345678901234567").DivideFloatLessOne(B("246913578024691357802469134")), 0.5f);
    // The true ratio is just under 0.0001, yet the result is exactly zero: with 25 digits over 30,
    // the numerator is too short to count.
    EXPECT_EQ(B(std::string(25, '9').c_str()).DivideFloatLessOne(B(Pow10Text(29).c_str())), 0.0f);
    EXPECT_FLOAT_EQ(B(Pow10Text(29).c_str()).DivideFloatLessOne(B(("4" + std::string(29, '0')).c_str())), 0.25f);
    EXPECT_FLOAT_EQ(B(Pow10Text(28).c_str()).DivideFloatLessOne(B(("4" + std::string(29, '0')).c_str())), 0.025f);
    // The numerator has 31 digits and the denominator 30. The result comes from the leading
    // digits, 19 over 4, which is 4.75, while the full numbers would give about 4.81.
    EXPECT_FLOAT_EQ(B(("19" + std::string(29, '7')).c_str()).DivideFloatLessOne(B(("4" + std::string(29, '1')).c_str())),
                    19.0f / 4.0f);  // one digit longer: the denominator's first digit
    EXPECT_FLOAT_EQ(BigInteger(-1).DivideFloatLessOne(4), -0.25f);
    EXPECT_EQ(FailureOf([] { BigInteger(1).DivideFloatLessOne(0); }), "Cannot divide by zero.");
    // Ratios far above one are estimated rather than failing.
    EXPECT_NEAR(B(Pow10Text(40).c_str()).DivideFloatLessOne(B(Pow10Text(30).c_str())), 1e10f, 1e4f);
    // A float carries about seven significant digits, so the allowed error grows with the result;
    // here it is 4 parts in a million.
    EXPECT_NEAR(B(Pow10Text(35).c_str()).DivideFloatLessOne(4), 2.5e34f, 1e29f);
}

TEST(BigIntegerTest, OperationsNoCallerNeedsYet) {
    BigInteger x = 9;
    EXPECT_EQ(++x, 10);
    EXPECT_EQ(x++, 10);
    EXPECT_EQ(x, 11);
    EXPECT_EQ(--x, 10);
    EXPECT_EQ(BigInteger::Power(3, 0), 1);
    EXPECT_EQ(BigInteger::Power(-2, 63), INT64_MIN);
    EXPECT_EQ(BigInteger::Power(10, 30).ToString(), Pow10Text(30));
    EXPECT_EQ(FailureOf([] { BigInteger::Power(2, -1); }), "Cannot raise an BigInteger to a negative power.");

    // The inputs sit on and just below perfect squares, where rounding up would show: 99 gives 9
    // and 100 gives 10, 4294967295 gives 65535 and 4294967296 gives 65536.
    for (int64_t n : {0LL, 1LL, 3LL, 4LL, 99LL, 100LL, 4294967295LL, 4294967296LL, 999999999999LL})
        EXPECT_EQ(BigInteger::IntegerSqrt(n), static_cast<int64_t>(std::sqrt(static_cast<long double>(n)))) << n;
    EXPECT_EQ(BigInteger::IntegerSqrt(BigInteger::Power(10, 40) - 1), BigInteger::Power(10, 20) - 1);
    EXPECT_EQ(FailureOf([] { BigInteger::IntegerSqrt(-1); }), "Cannot compute the integer square root of a negative number.");

    EXPECT_EQ(BigInteger::Gcd(12, 18), 6);
    EXPECT_EQ(BigInteger::Gcd(0, 7), 7);
    EXPECT_EQ(BigInteger::Gcd(B("1000000000000000000000"), B("75000000000000000000")), B("25000000000000000000"));
    EXPECT_EQ(FailureOf([] { BigInteger::Gcd(-4, 6); }), "Cannot compute the Gcd of negative BigIntegers.");

    BigInteger u, v;
    EXPECT_EQ(BigInteger::ExtendedEuclidGcd(240, 46, u, v), 2);
    // Many pairs u and v satisfy the identity, for example -9 and 47, since -2160 + 2162 = 2.
    // Checking the sum leaves the algorithm free to return another pair.
    EXPECT_EQ(BigInteger(240) * u + BigInteger(46) * v, 2);
    EXPECT_EQ(FailureOf([&] { BigInteger::ExtendedEuclidGcd(1, -1, u, v); }), "Cannot compute the Gcd of negative BigIntegers.");

    EXPECT_EQ(BigInteger::ModularInverse(3, 11), 4);
    // A negative number is first brought into the range of the modulus: -3 becomes 8, and 8 * 7 =
    // 56 = 5 * 11 + 1.
    EXPECT_EQ(BigInteger::ModularInverse(-3, 11), 7);
    EXPECT_EQ(FailureOf([] { BigInteger::ModularInverse(3, 1); }),
              "Cannot perform a modulo operation against a BigInteger less than 2.");
    EXPECT_EQ(FailureOf([] { BigInteger::ModularInverse(0, 7); }), "Cannot obtain the modular inverse of 0.");
    EXPECT_EQ(FailureOf([] { BigInteger::ModularInverse(6, 9); }),
              "Cannot obtain the modular inverse of a number that is not coprime with the modulus.");

    EXPECT_EQ(BigInteger::ModularExponentiation(4, 13, 497), 445);
    EXPECT_EQ(BigInteger::ModularExponentiation(-4, 3, 7), 6);  // −64 mod 7
    EXPECT_EQ(BigInteger::ModularExponentiation(5, 0, 7), 1);
    const BigInteger p = B("170141183460469231731687303715884105727");  // 2^127 − 1 is prime
    // By Fermat's little theorem, a base that the prime p does not divide gives 1 when raised to p
    // - 1. The result is thus known in advance for an exponent of 127 bits.
    EXPECT_EQ(BigInteger::ModularExponentiation(B("123456789123456789"), p - 1, p), 1);
    EXPECT_EQ(FailureOf([] { BigInteger::ModularExponentiation(2, -1, 7); }), "Cannot raise a BigInteger to a negative power.");
    EXPECT_EQ(FailureOf([] { BigInteger::ModularExponentiation(2, 3, 1); }),
              "Cannot perform a modulo operation against a BigInteger less than 2.");
}

TEST(BigIntegerTest, ByteArrays) {
    // The lowest byte comes first, so the two zeros at the end are the highest bytes. They add
    // nothing to the value, and ToByteArray() does not return them.
    const std::vector<uint8_t> bytes{0x01, 0x02, 0x03, 0x04, 0x05, 0x00, 0x00};
    const BigInteger v{std::span<const uint8_t>(bytes)};
    EXPECT_EQ(v, BigInteger(0x0504030201LL));
    EXPECT_EQ(v.ToByteArray(), (std::vector<uint8_t>{0x01, 0x02, 0x03, 0x04, 0x05}));
    EXPECT_EQ(BigInteger(std::span<const uint8_t>()), 0);
    // 2560 bytes of 8 bits are 20480 bits, all set, which is the largest value that fits.
    const std::vector<uint8_t> full(2560, 0xFF);
    EXPECT_EQ(BigInteger(std::span<const uint8_t>(full)), (BigInteger::Power(2, 20479) - 1) * 2 + 1);
    // With a single 1 in byte 2561 the value is exactly 2^20480, the first one too large.
    std::vector<uint8_t> over(2561, 0);
    over.back() = 1;
    EXPECT_EQ(FailureOf([&] { BigInteger{std::span<const uint8_t>(over)}; }),
              "The byte array's content exceeds the maximum size of a BigInteger.");
}

TEST(BigIntegerTest, ValuesAreSharedSafely) {
    // Large values share storage; a copy must outlive the original untouched.
    BigInteger big = BigInteger::Power(7, 500);
    // The text is taken before big is reassigned, so the copy is compared with the original value
    // and not with whatever the storage holds later.
    const std::string text = big.ToString();
    BigInteger copy = big;
    big = big + 1;
    EXPECT_EQ(copy.ToString(), text);
    BigInteger moved = std::move(copy);
    EXPECT_EQ(moved.ToString(), text);
    EXPECT_EQ((moved - moved + 5), 5);  // shrinks back to inline storage
    EXPECT_EQ(fmt::format("{0} coins", BigInteger(-42)), "-42 coins");
    std::ostringstream out;
    out << B("12345678901234567890123");
    EXPECT_EQ(out.str(), "12345678901234567890123");
}

}  // namespace
