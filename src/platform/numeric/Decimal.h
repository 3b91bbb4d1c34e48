#pragma once
// Exact decimal number: a 96-bit coefficient and a power-of-ten scale 0..28, so 28-29
// significant digits. Used for parameters read from data and for ratios of big amounts,
// where binary floating point would turn 0.1 into 0.1000000015.
//
// Results that do not fit are rounded half to even to the nearest representable value;
// a result whose integer part needs more than 96 bits throws DecimalOverflowError.
#include <compare>
#include <concepts>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace Tovaro::Numeric {

class DecimalOverflowError : public std::overflow_error {
public:
    DecimalOverflowError() : std::overflow_error("Value was either too large or too small for a Decimal.") {}
};

class DecimalDivideByZeroError : public std::domain_error {
public:
    DecimalDivideByZeroError() : std::domain_error("Attempted to divide by zero.") {}
};

class DecimalFormatError : public std::invalid_argument {
public:
    DecimalFormatError() : std::invalid_argument("Input string was not in a correct format.") {}
};

class Decimal {
public:
    static constexpr int kMaxScale = 28;

    constexpr Decimal() = default;
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    constexpr explicit Decimal(T value) {
        uint64_t magnitude = static_cast<uint64_t>(value);
        if constexpr (std::is_signed_v<T>) {
            if (value < 0) {
                magnitude = 0 - static_cast<uint64_t>(static_cast<int64_t>(value));
                m_Negative = true;
            }
        }
        m_Lo = static_cast<uint32_t>(magnitude);
        m_Mid = static_cast<uint32_t>(magnitude >> 32);
    }

    // coefficient = hi:mid:lo, value = (negative ? -1 : 1) * coefficient / 10^scale.
    // Throws std::invalid_argument for a scale outside 0..28.
    static Decimal FromParts(uint32_t lo, uint32_t mid, uint32_t hi, bool negative, int scale);

    // Invariant culture: optional white space, optional sign, digits with an optional "."
    // and an optional exponent ("1.5e3"). No group separators. Digits beyond what fits are
    // rounded half to even.
    static Decimal Parse(std::string_view text);
    static std::optional<Decimal> TryParse(std::string_view text);

    // A float keeps 7 significant digits, a double 15; NaN and infinities throw.
    static Decimal FromFloat(float value);
    static Decimal FromDouble(double value);

    double ToDouble() const;   // nearest double
    float ToFloat() const;     // via the nearest double
    int64_t ToInt64() const;   // truncates; throws DecimalOverflowError outside int64

    Decimal Truncate() const;  // integer part, toward zero
    Decimal Negate() const;
    Decimal Abs() const { return m_Negative ? Negate() : *this; }

    bool IsZero() const { return (m_Lo | m_Mid | m_Hi) == 0; }
    bool IsNegative() const { return m_Negative; }
    int Scale() const { return m_Scale; }
    uint32_t Lo() const { return m_Lo; }
    uint32_t Mid() const { return m_Mid; }
    uint32_t Hi() const { return m_Hi; }

    // Plain text keeping the scale: 1.50 stays "1.50", as the decimal was written.
    std::string ToString() const;
    // Custom numeric format of '#', '0', ',' and '.' placeholders ("#,###.##", "0.00").
    // Rounds midpoints away from zero; "#" formats zero as an empty text.
    std::string Format(std::string_view pattern) const;
    // Fixed decimals ("F2"): midpoints away from zero.
    std::string FormatFixed(int decimals) const;

    friend Decimal operator+(const Decimal& a, const Decimal& b);
    friend Decimal operator-(const Decimal& a, const Decimal& b);
    friend Decimal operator*(const Decimal& a, const Decimal& b);
    friend Decimal operator/(const Decimal& a, const Decimal& b);  // DecimalDivideByZeroError
    Decimal operator-() const { return Negate(); }
    Decimal& operator+=(const Decimal& o) { return *this = *this + o; }
    Decimal& operator-=(const Decimal& o) { return *this = *this - o; }
    Decimal& operator*=(const Decimal& o) { return *this = *this * o; }
    Decimal& operator/=(const Decimal& o) { return *this = *this / o; }

    // By value: 1.5 == 1.50.
    friend bool operator==(const Decimal& a, const Decimal& b) { return Compare(a, b) == 0; }
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) { return Compare(a, b) <=> 0; }
    static int Compare(const Decimal& a, const Decimal& b);

    // Shared with the parser and the converters: digits (most significant first, '0'..'9')
    // times 10^exponent, rounded half to even to fit.
    static Decimal FromDigits(std::string_view digits, int64_t exponent, bool negative);

private:
    unsigned __int128 Coefficient() const;
    static Decimal Make(unsigned __int128 coefficient, int scale, bool negative);

    uint32_t m_Lo = 0;
    uint32_t m_Mid = 0;
    uint32_t m_Hi = 0;
    uint8_t m_Scale = 0;
    bool m_Negative = false;  // never set for zero
};

}  // namespace Tovaro::Numeric
