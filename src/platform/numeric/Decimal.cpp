/*
 * Implements a base-ten number held as a 96-bit whole coefficient, a scale of 0 to 28 decimal
 * places and a sign; 12.50 is coefficient 1250 with scale 2. Sums and products are worked out
 * exactly in the 256-bit Wide and then cut to size by Reduce(), while division and text input do
 * their own rounding, all half to even. Text, double and float input meet in FromDigits(), and
 * text output starts from the coefficient's decimal digits. Results too large for 96 bits at scale
 * 0 throw DecimalOverflowError, and digits too small to hold are rounded away.
 */
#include "platform/numeric/Decimal.h"

#include "platform/numeric/FixedFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace Tovaro::Numeric {

namespace {

using u128 = unsigned __int128;
// The largest coefficient, 79228162514264337593543950335: every 28-digit number fits, but only
// some 29-digit ones do.
constexpr u128 kMax96 = (u128(1) << 96) - 1;

// 256-bit scratch value for products and aligned sums before they are rounded to 96 bits.
struct Wide {
    // Least significant limb first. The widest use, a coefficient scaled up by 10^28, stays below
    // 2^190, so carries out of the top limb do not arise.
    uint32_t limb[8] = {};

    static Wide From(u128 v) {
        Wide w;
        for (int i = 0; i < 4; ++i) w.limb[i] = static_cast<uint32_t>(v >> (32 * i));
        return w;
    }
    bool Fits96() const {
        for (int i = 3; i < 8; ++i)
            if (limb[i] != 0) return false;
        return true;
    }
    // Ignores the upper limbs, so it is only meaningful once Fits96() holds.
    u128 Low96() const { return u128(limb[0]) | (u128(limb[1]) << 32) | (u128(limb[2]) << 64); }
    bool IsOdd() const { return (limb[0] & 1) != 0; }
    void MulSmall(uint32_t m) {
        uint64_t carry = 0;
        for (uint32_t& l : limb) {
            const uint64_t t = uint64_t(l) * m + carry;
            l = static_cast<uint32_t>(t);
            carry = t >> 32;
        }
    }
    void AddSmall(uint32_t a) {
        uint64_t carry = a;
        for (int i = 0; i < 8 && carry; ++i) {
            const uint64_t t = uint64_t(limb[i]) + carry;
            limb[i] = static_cast<uint32_t>(t);
            carry = t >> 32;
        }
    }
    // Divides in place from the top limb down and returns the remainder. Since rem stays below d,
    // each partial quotient fits 32 bits.
    uint32_t DivSmall(uint32_t d) {
        uint64_t rem = 0;
        for (int i = 7; i >= 0; --i) {
            const uint64_t cur = (rem << 32) | limb[i];
            limb[i] = static_cast<uint32_t>(cur / d);
            rem = cur % d;
        }
        return static_cast<uint32_t>(rem);
    }
    void ScaleUp(int powerOfTen) {
        // 10^9 is the largest power of ten that fits a 32-bit factor, so a shift by 28 takes three
        // big steps and one small one instead of 28.
        for (; powerOfTen >= 9; powerOfTen -= 9) MulSmall(1000000000u);
        for (; powerOfTen > 0; --powerOfTen) MulSmall(10);
    }
    static int Compare(const Wide& a, const Wide& b) {
        for (int i = 7; i >= 0; --i)
            if (a.limb[i] != b.limb[i]) return a.limb[i] < b.limb[i] ? -1 : 1;
        return 0;
    }
    static Wide Add(const Wide& a, const Wide& b) {
        Wide r;
        uint64_t carry = 0;
        for (int i = 0; i < 8; ++i) {
            const uint64_t t = uint64_t(a.limb[i]) + b.limb[i] + carry;
            r.limb[i] = static_cast<uint32_t>(t);
            carry = t >> 32;
        }
        return r;
    }
    static Wide Sub(const Wide& a, const Wide& b) {  // a >= b
        Wide r;
        int64_t borrow = 0;
        for (int i = 0; i < 8; ++i) {
            // A negative t wraps modulo 2^32 when stored, which is the right limb once 1 is
            // borrowed from the next. The caller must order the operands, because a final borrow
            // is lost.
            const int64_t t = int64_t(a.limb[i]) - b.limb[i] - borrow;
            r.limb[i] = static_cast<uint32_t>(t);
            borrow = t < 0 ? 1 : 0;
        }
        return r;
    }
    static Wide Mul(const Wide& a, const Wide& b) {  // both below 2^128
        Wide r;
        for (int i = 0; i < 4; ++i) {
            uint64_t carry = 0;
            for (int j = 0; j < 4; ++j) {
                // Cannot overflow: (2^32-1)^2 plus two more 32-bit values is at most 2^64-1.
                const uint64_t t = uint64_t(a.limb[i]) * b.limb[j] + r.limb[i + j] + carry;
                r.limb[i + j] = static_cast<uint32_t>(t);
                carry = t >> 32;
            }
            // A plain store is enough, because earlier rows reached only limb i + 3.
            r.limb[i + 4] = static_cast<uint32_t>(carry);
        }
        return r;
    }
};

u128 Pow10(int n) {
    u128 p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

std::string CoefficientDigits(u128 v) {
    if (v == 0) return "0";
    // A 128-bit value has at most 39 decimal digits; they are filled in from the end of the
    // buffer.
    char buffer[40];
    char* p = buffer + sizeof buffer;
    while (v != 0) {
        *--p = static_cast<char>('0' + static_cast<int>(v % 10));
        v /= 10;
    }
    return std::string(p, buffer + sizeof buffer);
}

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

unsigned __int128 Decimal::Coefficient() const {
    return u128(m_Lo) | (u128(m_Mid) << 32) | (u128(m_Hi) << 64);
}

// Checks neither range: callers must pass a coefficient below 2^96 and a scale of 0 to 28, as
// higher bits are silently cut off. A zero coefficient loses its sign, so a negative quotient that
// rounds to nothing becomes plain zero.
Decimal Decimal::Make(unsigned __int128 coefficient, int scale, bool negative) {
    Decimal d;
    d.m_Lo = static_cast<uint32_t>(coefficient);
    d.m_Mid = static_cast<uint32_t>(coefficient >> 32);
    d.m_Hi = static_cast<uint32_t>(coefficient >> 64);
    d.m_Scale = static_cast<uint8_t>(scale);
    d.m_Negative = negative && coefficient != 0;
    return d;
}

namespace {

// Drops digits until the value fits 96 bits with a scale of at most 28, rounding half to even.
Decimal Reduce(Wide v, int scale, bool negative) {
    uint32_t last = 0;
    bool sticky = false;
    bool dropped = false;
    while (scale > Decimal::kMaxScale || !v.Fits96()) {
        if (scale == 0) throw DecimalOverflowError();
        // last is the newest dropped digit and sticky tells whether any digit dropped before it
        // was non-zero. Coefficient 251 at scale 30 drops 1, then 5, leaving 2 with sticky set:
        // more than half, so it becomes 3. Coefficient 25 at scale 29 is an exact tie and stays at
        // the even 2.
        sticky = sticky || last != 0;
        last = v.DivSmall(10);
        --scale;
        dropped = true;
    }
    if (dropped && (last > 5 || (last == 5 && (sticky || v.IsOdd())))) {
        v.AddSmall(1);
        // The carried value 2^96 ends in 6, so dropping that digit always rounds up, and the
        // result is again well within 96 bits.
        if (!v.Fits96()) {  // carried up to exactly 2^96
            if (scale == 0) throw DecimalOverflowError();
            const uint32_t digit = v.DivSmall(10);
            --scale;
            if (digit >= 5) v.AddSmall(1);
        }
    }
    const u128 c = v.Low96();
    return Decimal::FromParts(static_cast<uint32_t>(c), static_cast<uint32_t>(c >> 32), static_cast<uint32_t>(c >> 64),
                              negative, scale);
}

}  // namespace

Decimal Decimal::FromParts(uint32_t lo, uint32_t mid, uint32_t hi, bool negative, int scale) {
    if (scale < 0 || scale > kMaxScale) throw std::invalid_argument("Decimal scale must be between 0 and 28.");
    Decimal d;
    d.m_Lo = lo;
    d.m_Mid = mid;
    d.m_Hi = hi;
    d.m_Scale = static_cast<uint8_t>(scale);
    d.m_Negative = negative && (lo | mid | hi) != 0;
    return d;
}

// The value is the digit string times 10^exponent, so "1250" with exponent -2 is 12.50. Expects
// digits only, and keeps trailing zeros as scale where they fit.
Decimal Decimal::FromDigits(std::string_view digits, int64_t exponent, bool negative) {
    size_t first = 0;
    while (first < digits.size() && digits[first] == '0') ++first;
    digits.remove_prefix(first);
    const int64_t n = static_cast<int64_t>(digits.size());
    const int64_t scale = -exponent;  // of the whole digit string
    // Zero keeps its decimal places as far as the scale allows: "0.00" has scale 2.
    if (n == 0) return Make(0, static_cast<int>(std::clamp<int64_t>(scale, 0, kMaxScale)), false);

    // Keep k leading digits; their scale is scale - (n - k), at most 28.
    int64_t k = std::min<int64_t>({n, 29, kMaxScale - scale + n});
    // A negative k means the value is below 10^-29, less than half the smallest step, so it is
    // zero. With k = 0 no digit is kept but rounding can still give one: "7" with exponent -29
    // becomes 10^-28.
    if (k < 0) return Decimal();
    // Each retry starts again from the original digits with one fewer kept, so the value is
    // rounded once and never from an already rounded result.
    for (;;) {
        u128 c = 0;
        bool fits = true;
        for (int64_t i = 0; i < k; ++i) {
            c = c * 10 + static_cast<unsigned>(digits[static_cast<size_t>(i)] - '0');
            if (c > kMax96) {
                fits = false;
                break;
            }
        }
        if (!fits) {
            --k;
            continue;
        }
        const int64_t keptScale = scale - (n - k);
        if (k < n) {
            const char next = digits[static_cast<size_t>(k)];
            bool sticky = false;
            for (int64_t i = k + 1; i < n && !sticky; ++i) sticky = digits[static_cast<size_t>(i)] != '0';
            if (next > '5' || (next == '5' && (sticky || (c & 1) != 0))) {
                ++c;
                if (c > kMax96) {
                    --k;
                    continue;
                }
            }
        }
        if (keptScale < 0) {
            // The coefficient is at least 1 here, so 29 or more appended zeros exceed 96 bits
            // anyway; the check bounds the loop for huge exponents.
            if (keptScale < -29) throw DecimalOverflowError();
            for (int64_t i = 0; i < -keptScale; ++i) {
                c *= 10;
                if (c > kMax96) throw DecimalOverflowError();
            }
            return Make(c, 0, negative);
        }
        return Make(c, static_cast<int>(keptScale), negative);
    }
}

// Collects the digits without the point and counts the fraction into the exponent: "12.50e1" gives
// "1250" and -2 + 1 = -1, which is 125.0. One digit before or after the point is enough, so "5."
// and ".5" both pass.
Decimal Decimal::Parse(std::string_view text) {
    size_t b = 0, e = text.size();
    while (b < e && IsSpace(text[b])) ++b;
    while (e > b && IsSpace(text[e - 1])) --e;
    const std::string_view s = text.substr(b, e - b);
    size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    std::string digits;
    int64_t exponent = 0;
    bool anyDigit = false;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        digits.push_back(s[i]);
        anyDigit = true;
    }
    if (i < s.size() && s[i] == '.') {
        for (++i; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
            digits.push_back(s[i]);
            --exponent;
            anyDigit = true;
        }
    }
    if (!anyDigit) throw DecimalFormatError();
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool expNegative = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) expNegative = s[i++] == '-';
        if (i >= s.size()) throw DecimalFormatError();
        int64_t value = 0;
        // The cap keeps a very long exponent from overflowing int64_t; the loop still consumes its
        // digits so that the end-of-text check works.
        for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i)
            value = std::min<int64_t>(value * 10 + (s[i] - '0'), 1000000000);  // far beyond any scale
        exponent += expNegative ? -value : value;
    }
    if (i != s.size()) throw DecimalFormatError();
    return FromDigits(digits, exponent, negative);
}

// Overflow gives an empty result just as malformed text does, since both errors arrive as
// exceptions.
std::optional<Decimal> Decimal::TryParse(std::string_view text) {
    try {
        return Parse(text);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Rounding to 15 significant digits removes binary noise, so the double sum 0.1 + 0.2 becomes 0.3.
// The point position counts from the front of the digits and FromDigits() wants the exponent of
// the last one: digits "125" with position 2 give 2 - 3 = -1, or 12.5.
Decimal Decimal::FromDouble(double value) {
    if (!std::isfinite(value)) throw DecimalOverflowError();
    const SignificantDigits n = RoundSignificant(value, 15);
    return FromDigits(n.digits, int64_t(n.pointPosition) - int64_t(n.digits.size()), n.negative);
}

Decimal Decimal::FromFloat(float value) {
    if (!std::isfinite(value)) throw DecimalOverflowError();
    const SignificantDigits n = RoundSignificant(static_cast<double>(value), 7);
    return FromDigits(n.digits, int64_t(n.pointPosition) - int64_t(n.digits.size()), n.negative);
}

// Going through text lets from_chars round once to the nearest double; converting the coefficient
// and then dividing by a power of ten could round more than once.
double Decimal::ToDouble() const {
    const std::string text = ToString();
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

float Decimal::ToFloat() const {
    const std::string text = ToString();
    float value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// Drops the fraction towards zero, so -7.9 gives -7. The negative limit is one larger, and the
// negation is done unsigned so that -2^63 needs no signed overflow.
int64_t Decimal::ToInt64() const {
    const u128 whole = Coefficient() / Pow10(m_Scale);
    const u128 limit = m_Negative ? u128(uint64_t(1) << 63) : u128((uint64_t(1) << 63) - 1);
    if (whole > limit) throw DecimalOverflowError();
    return m_Negative ? static_cast<int64_t>(0 - static_cast<uint64_t>(whole)) : static_cast<int64_t>(whole);
}

Decimal Decimal::Truncate() const { return Make(Coefficient() / Pow10(m_Scale), 0, m_Negative); }

Decimal Decimal::Negate() const {
    Decimal d = *this;
    d.m_Negative = !m_Negative && !IsZero();
    return d;
}

// Compares values, not representations: 1.0 and 1.00 are equal. The operand with fewer decimal
// places is scaled up exactly in Wide, and the order is reversed when both are negative.
int Decimal::Compare(const Decimal& a, const Decimal& b) {
    if (a.IsZero() && b.IsZero()) return 0;
    if (a.m_Negative != b.m_Negative) return a.m_Negative ? -1 : 1;
    Wide x = Wide::From(a.Coefficient());
    Wide y = Wide::From(b.Coefficient());
    if (a.m_Scale < b.m_Scale) x.ScaleUp(b.m_Scale - a.m_Scale);
    else y.ScaleUp(a.m_Scale - b.m_Scale);
    const int c = Wide::Compare(x, y);
    return a.m_Negative ? -c : c;
}

namespace {

// Brings both coefficients to the larger scale, then adds them when the signs match or takes the
// smaller from the larger when they differ. b's sign comes separately so that operator- can flip
// it without building a negated copy. For 1.5 - 0.25 this is 150 - 25 = 125 at scale 2, or 1.25.
Decimal AddSigned(const Decimal& a, const Decimal& b, bool bNegative, u128 ca, u128 cb) {
    Wide x = Wide::From(ca);
    Wide y = Wide::From(cb);
    const int scale = std::max(a.Scale(), b.Scale());
    x.ScaleUp(scale - a.Scale());
    y.ScaleUp(scale - b.Scale());
    if (a.IsNegative() == bNegative) return Reduce(Wide::Add(x, y), scale, bNegative);
    if (Wide::Compare(x, y) >= 0) return Reduce(Wide::Sub(x, y), scale, a.IsNegative());
    return Reduce(Wide::Sub(y, x), scale, bNegative);
}

u128 CoefficientOf(const Decimal& d) { return u128(d.Lo()) | (u128(d.Mid()) << 32) | (u128(d.Hi()) << 64); }

}  // namespace

Decimal operator+(const Decimal& a, const Decimal& b) {
    return AddSigned(a, b, b.IsNegative(), CoefficientOf(a), CoefficientOf(b));
}

Decimal operator-(const Decimal& a, const Decimal& b) {
    return AddSigned(a, b, !b.IsNegative() && !b.IsZero(), CoefficientOf(a), CoefficientOf(b));
}

Decimal operator*(const Decimal& a, const Decimal& b) {
    const Wide product = Wide::Mul(Wide::From(a.Coefficient()), Wide::From(b.Coefficient()));
    // Scales add up, so the product may reach scale 56 before Reduce() brings it back to 28.
    return Reduce(product, a.m_Scale + b.m_Scale, a.m_Negative != b.m_Negative);
}

Decimal operator/(const Decimal& a, const Decimal& b) {
    if (b.IsZero()) throw DecimalDivideByZeroError();
    const bool negative = a.m_Negative != b.m_Negative;
    if (a.IsZero()) return Decimal();
    const u128 divisor = b.Coefficient();
    u128 q = a.Coefficient() / divisor;
    u128 r = a.Coefficient() % divisor;
    // q and r start as the whole quotient and remainder of the coefficients. Dividing 1 by 4
    // starts with q 0 and r 1; two steps give q 2 then 25 with r 0, so the result is 0.25 at scale
    // 2. A negative scale must be worked up to 0 even when nothing remains, because a Decimal
    // cannot hold one.
    int scale = int(a.m_Scale) - int(b.m_Scale);
    // Long division, one decimal digit at a time, while digits still fit.
    while (scale < 0 || (r != 0 && scale < Decimal::kMaxScale)) {
        const u128 r10 = r * 10;
        const u128 next = q * 10 + r10 / divisor;
        if (next > kMax96) {
            if (scale < 0) throw DecimalOverflowError();
            break;
        }
        q = next;
        r = r10 % divisor;
        ++scale;
    }
    if (r != 0) {
        // Twice the remainder against the divisor tells whether the lost part is above, at or
        // below one half; a tie goes to the even q.
        const u128 twice = r * 2;
        if (twice > divisor || (twice == divisor && (q & 1) != 0)) {
            ++q;
            if (q > kMax96) {
                if (scale == 0) throw DecimalOverflowError();
                const unsigned digit = static_cast<unsigned>(q % 10);
                q = q / 10 + (digit >= 5 ? 1 : 0);
                --scale;
            }
        }
    }
    return Decimal::Make(q, scale, negative);
}

std::string Decimal::ToString() const {
    std::string digits = CoefficientDigits(Coefficient());
    if (m_Scale > 0) {
        // Pads so that at least one digit stands before the point: coefficient 5 at scale 3
        // becomes "0005", then "0.005".
        if (digits.size() <= m_Scale) digits.insert(0, m_Scale + 1 - digits.size(), '0');
        digits.insert(digits.size() - m_Scale, 1, '.');
    }
    if (m_Negative) digits.insert(digits.begin(), '-');
    return digits;
}

namespace {

SignificantDigits ToDigits(const Decimal& d) {
    SignificantDigits n;
    n.negative = d.IsNegative();
    if (d.IsZero()) return n;
    n.digits = CoefficientDigits(CoefficientOf(d));
    // Taken before the trailing zeros go, since removing them does not move the point: 12.50 gives
    // "125" with position 2. Zero keeps an empty digit list, which the formatting code tests for.
    n.pointPosition = static_cast<int>(n.digits.size()) - d.Scale();
    while (!n.digits.empty() && n.digits.back() == '0') n.digits.pop_back();
    return n;
}

}  // namespace

std::string Decimal::FormatFixed(int decimals) const {
    if (decimals < 0) throw std::invalid_argument("decimals must not be negative");
    SignificantDigits n = ToDigits(*this);
    RoundToDecimals(n, decimals);
    std::string text = WriteFixed(n, decimals);
    // No minus when rounding leaves no digits, so a tiny negative value does not print as a
    // negative zero.
    if (n.negative && !n.digits.empty()) text.insert(text.begin(), '-');
    return text;
}

// Formats by a pattern, where '0' forces a digit and '#' shows one only if needed. With
// "$#,##0.00" the value -1234.5 gives prefix "$", at least one integer digit, grouping and exactly
// two decimals: "-$1,234.50".
std::string Decimal::Format(std::string_view pattern) const {
    // Split the pattern into literal prefix, integer placeholders, fraction placeholders and
    // literal suffix.
    const auto isPlaceholder = [](char c) { return c == '#' || c == '0'; };
    const size_t firstPlaceholder = pattern.find_first_of("#0.,");
    const std::string_view prefix = pattern.substr(0, std::min(firstPlaceholder, pattern.size()));
    const size_t lastPlaceholder = pattern.find_last_of("#0.,");
    const std::string_view suffix =
        lastPlaceholder == std::string_view::npos ? std::string_view() : pattern.substr(lastPlaceholder + 1);
    const std::string_view body = firstPlaceholder == std::string_view::npos
                                      ? std::string_view()
                                      : pattern.substr(firstPlaceholder, lastPlaceholder + 1 - firstPlaceholder);
    const size_t point = body.find('.');
    const std::string_view integerPart = body.substr(0, point);
    const std::string_view fractionPart = point == std::string_view::npos ? std::string_view() : body.substr(point + 1);

    // A comma with placeholders on both sides groups thousands; other commas are ignored.
    int minIntegerDigits = 0;
    bool seenZero = false;
    for (char c : integerPart) {
        if (!isPlaceholder(c)) continue;
        // After the first '0' every later placeholder counts as well, so "0#" asks for two digits
        // and 5 prints as "05".
        seenZero = seenZero || c == '0';
        if (seenZero) ++minIntegerDigits;
    }
    const size_t comma = integerPart.find(',');
    const bool grouping = comma != std::string_view::npos &&
                          integerPart.substr(0, comma).find_first_of("#0") != std::string_view::npos &&
                          integerPart.substr(comma).find_first_of("#0") != std::string_view::npos;
    int maxFraction = 0;
    int minFraction = 0;
    for (char c : fractionPart) {
        if (isPlaceholder(c)) {
            ++maxFraction;
            // The last '0' sets the minimum: "0.0##" shows between one and three decimals.
            if (c == '0') minFraction = maxFraction;
        }
    }

    SignificantDigits n = ToDigits(*this);
    RoundToDecimals(n, maxFraction);
    const long length = static_cast<long>(n.digits.size());
    const long pointPosition = n.digits.empty() ? 0 : n.pointPosition;

    std::string whole;
    for (long i = 0; i < pointPosition; ++i) whole.push_back(i < length ? n.digits[static_cast<size_t>(i)] : '0');
    if (static_cast<int>(whole.size()) < minIntegerDigits) whole.insert(0, minIntegerDigits - whole.size(), '0');
    if (grouping && whole.size() > 3) {
        std::string grouped;
        // The first group takes the one to three digits left over, so "1234567" splits as 1, 234,
        // 567 and no comma leads the text.
        const size_t lead = whole.size() % 3 == 0 ? 3 : whole.size() % 3;
        grouped.append(whole, 0, lead);
        for (size_t i = lead; i < whole.size(); i += 3) {
            grouped.push_back(',');
            grouped.append(whole, i, 3);
        }
        whole.swap(grouped);
    }
    std::string fraction;
    for (long j = 0; j < maxFraction; ++j) {
        // i is negative for zeros right after the point: 0.005 has digits "5" at position -2, so
        // two zeros come before the 5.
        const long i = pointPosition + j;
        fraction.push_back(i >= 0 && i < length ? n.digits[static_cast<size_t>(i)] : '0');
    }
    while (static_cast<int>(fraction.size()) > minFraction && fraction.back() == '0') fraction.pop_back();

    std::string text;
    // The minus goes in front of the literal prefix, not between it and the digits.
    if (n.negative && !n.digits.empty()) text.push_back('-');
    text.append(prefix);
    text.append(whole);
    if (!fraction.empty()) {
        text.push_back('.');
        text.append(fraction);
    }
    text.append(suffix);
    return text;
}

}  // namespace Tovaro::Numeric
