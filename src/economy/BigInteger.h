#pragma once
// Coin amounts outgrow 64 bits early in play, so every amount is a BigInteger: a signed
// integer of magnitude below 2^20480, kept as sign and magnitude in 32-bit limbs.
//
// Values are immutable; every operation returns a new value. Up to twelve limbs (about 115
// decimal digits, far above the amounts the game shows) live inline, so copying is a
// small memcpy and arithmetic on game-sized amounts never touches the heap. Larger values
// share one reference-counted block.
//
// Missing values: use std::optional<BigInteger>. `==` and `!=` on optionals treat two
// missing values as equal and a missing and a present one as unequal; ordering a missing
// value does not compile.
#include "platform/numeric/Decimal.h"

#include <any>
#include <atomic>
#include <compare>
#include <concepts>
#include <cstdint>
#include <exception>
#include <functional>
#include <iosfwd>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <fmt/format.h>

namespace Tovaro {

class BigIntegerException : public std::runtime_error {
public:
    explicit BigIntegerException(const std::string& message, std::exception_ptr inner = nullptr)
        : std::runtime_error(message), m_Inner(std::move(inner)) {}
    // The error that caused this one, if any (a divide-by-zero or range error).
    const std::exception_ptr& InnerException() const { return m_Inner; }

private:
    std::exception_ptr m_Inner;
};

class BigInteger {
public:
    enum class Sign : uint8_t { Positive = 0, Negative = 1 };

    static constexpr int64_t NumberBase = int64_t(1) << 32;  // one limb
    static constexpr int RatioToBinaryDigits = 32;           // bits per limb
    static constexpr int MaxSize = 640;                      // limbs: magnitude below 2^20480

    static const BigInteger Zero;
    static const BigInteger One;
    static const BigInteger Two;
    static const BigInteger Ten;

    constexpr BigInteger() noexcept : m_Inline{} {}
    // Any integer converts implicitly, as the amounts in code are written as literals
    // (characters and bools do not: '5' is no amount).
    template <std::integral T>
        requires(!std::same_as<T, bool> && !std::same_as<T, char> && !std::same_as<T, char8_t> &&
                 !std::same_as<T, char16_t> && !std::same_as<T, char32_t> && !std::same_as<T, wchar_t>)
    constexpr BigInteger(T value) noexcept : m_Inline{} {
        uint64_t magnitude = static_cast<uint64_t>(value);
        if constexpr (std::is_signed_v<T>) {
            if (value < 0) {
                magnitude = 0 - static_cast<uint64_t>(static_cast<int64_t>(value));
                m_Negative = true;
            }
        }
        m_Inline[0] = static_cast<uint32_t>(magnitude);
        m_Inline[1] = static_cast<uint32_t>(magnitude >> 32);
        m_Size = magnitude == 0 ? 0 : (magnitude >> 32) != 0 ? 2 : 1;
    }

    // Decimal text: white space around it is ignored, anything from the first "." on is
    // dropped (12.99 gives 12), a leading "-" negates, the empty text is zero. Any other
    // character throws BigIntegerException "Invalid numeric string.".
    explicit BigInteger(std::string_view numberString);
    explicit BigInteger(const char* numberString) : BigInteger(std::string_view(numberString)) {}
    explicit BigInteger(const std::string& numberString) : BigInteger(std::string_view(numberString)) {}
    // Magnitude from little-endian bytes; the value is not negative.
    explicit BigInteger(std::span<const uint8_t> bytes);

    static std::optional<BigInteger> TryParse(std::string_view numberString);

    BigInteger(const BigInteger& other) noexcept
        : m_Size(other.m_Size), m_Negative(other.m_Negative), m_IsHeap(other.m_IsHeap) {
        if (m_IsHeap) {
            m_Block = other.m_Block;
            m_Block->refs.fetch_add(1, std::memory_order_relaxed);
        } else {
            CopyInline(other);
        }
    }
    BigInteger(BigInteger&& other) noexcept
        : m_Size(other.m_Size), m_Negative(other.m_Negative), m_IsHeap(other.m_IsHeap) {
        if (m_IsHeap) {
            m_Block = other.m_Block;
            other.m_IsHeap = false;
            other.m_Size = 0;
            other.m_Negative = false;
        } else {
            CopyInline(other);
        }
    }
    BigInteger& operator=(const BigInteger& other) noexcept;
    BigInteger& operator=(BigInteger&& other) noexcept;
    ~BigInteger() {
        if (m_IsHeap) Release();
    }

    Sign GetSign() const { return m_Negative ? Sign::Negative : Sign::Positive; }
    bool IsZero() const { return m_Size == 0; }
    bool IsNegative() const { return m_Negative; }
    BigInteger Abs() const;

    // "-" for negative values, then the digits; zero is "0".
    std::string ToString() const;
    // Decimal digits of the magnitude; 1 for zero.
    int Length() const;
    // Throws std::out_of_range outside the 32-bit (64-bit) range.
    int ToInt() const;
    int64_t ToInt64() const;
    // Exact; throws Numeric::DecimalOverflowError beyond the decimal's range.
    Numeric::Decimal ToDecimal() const;
    std::vector<uint8_t> ToByteArray() const;  // little-endian magnitude

    // Short display form for coin labels: 999, 1.00k, 12.35k, 4.00m, … up to 45 characters,
    // "full" beyond.
    std::string CustomString() const;
    // Approximate this ÷ fenmu as a float, for progress bars.
    float DivideFloatLessOne(const BigInteger& fenmu) const;

    bool Equals(const BigInteger& other) const { return *this == other; }
    static bool Equals(const std::optional<BigInteger>& a, const std::optional<BigInteger>& b) { return a == b; }
    int GetHashCode() const;  // 32-bit sum of the 16-bit halves of the limbs
    int CompareTo(const BigInteger& other) const;
    // Throws BigIntegerException "obj is not a BigInteger." unless obj holds a BigInteger.
    int CompareTo(const std::any& obj) const;

    friend BigInteger operator+(const BigInteger& a, const BigInteger& b);
    friend BigInteger operator-(const BigInteger& a, const BigInteger& b);
    friend BigInteger operator*(const BigInteger& a, const BigInteger& b);
    // Truncates toward zero; throws BigIntegerException "Cannot divide by zero.".
    friend BigInteger operator/(const BigInteger& a, const BigInteger& b);
    // a − (a ÷ b)·b: takes the sign of a.
    friend BigInteger operator%(const BigInteger& a, const BigInteger& b);
    BigInteger operator-() const;
    BigInteger operator+() const { return *this; }

    BigInteger& operator+=(const BigInteger& b) { return *this = *this + b; }
    BigInteger& operator-=(const BigInteger& b) { return *this = *this - b; }
    BigInteger& operator*=(const BigInteger& b) { return *this = *this * b; }
    BigInteger& operator/=(const BigInteger& b) { return *this = *this / b; }
    BigInteger& operator%=(const BigInteger& b) { return *this = *this % b; }
    BigInteger& operator++() { return *this = *this + One; }
    BigInteger& operator--() { return *this = *this - One; }
    BigInteger operator++(int) {
        BigInteger old = *this;
        ++*this;
        return old;
    }
    BigInteger operator--(int) {
        BigInteger old = *this;
        --*this;
        return old;
    }

    friend bool operator==(const BigInteger& a, const BigInteger& b) noexcept;
    friend std::strong_ordering operator<=>(const BigInteger& a, const BigInteger& b) noexcept;

    // Quotient and remainder at once.
    static void DivRem(const BigInteger& a, const BigInteger& b, BigInteger& quotient, BigInteger& remainder);
    static BigInteger Power(const BigInteger& a, int64_t exponent);
    static BigInteger IntegerSqrt(const BigInteger& n);
    static BigInteger Gcd(const BigInteger& a, const BigInteger& b);
    // Returns gcd(a, b) and sets u, v with a·u + b·v = gcd(a, b).
    static BigInteger ExtendedEuclidGcd(const BigInteger& a, const BigInteger& b, BigInteger& u, BigInteger& v);
    static BigInteger ModularInverse(const BigInteger& a, const BigInteger& n);
    static BigInteger ModularExponentiation(const BigInteger& a, const BigInteger& exponent, const BigInteger& n);

    // Decimal text into out (at least DecimalBound() chars); returns the length written.
    size_t WriteDecimal(char* out) const;
    size_t DecimalBound() const { return static_cast<size_t>(m_Size) * 10 + 2; }

    // Limb view, least significant first; empty for zero.
    std::span<const uint32_t> Limbs() const { return {Data(), m_Size}; }

private:
    static constexpr uint32_t kInlineLimbs = 12;
    struct Block {
        std::atomic<uint32_t> refs;
        uint32_t capacity;
        uint32_t* Limbs() { return reinterpret_cast<uint32_t*>(this + 1); }
    };

    const uint32_t* Data() const { return m_IsHeap ? m_Block->Limbs() : m_Inline; }
    void CopyInline(const BigInteger& other) noexcept {
        for (uint32_t i = 0; i < kInlineLimbs; ++i) m_Inline[i] = other.m_Inline[i];
    }
    // Storage for a result of up to `limbs` limbs; fill it, then call Finish.
    uint32_t* Prepare(uint32_t limbs) { return limbs <= kInlineLimbs ? m_Inline : PrepareBlock(limbs); }
    // Trims leading zero limbs, sets the sign (never negative for zero), enforces capacity.
    void Finish(uint32_t size, bool negative) {
        if (m_IsHeap) return FinishBlock(size, negative);
        while (size > 0 && m_Inline[size - 1] == 0) --size;
        m_Size = size;
        m_Negative = negative && size > 0;
    }
    // As Finish, for a size already known to have no leading zero limb.
    void FinishTrimmed(uint32_t size, bool negative) {
        if (m_IsHeap) return FinishBlock(size, negative);
        m_Size = size;
        m_Negative = negative && size > 0;
    }
    uint32_t* PrepareBlock(uint32_t limbs);
    void FinishBlock(uint32_t size, bool negative);
    void Release() noexcept;

    static BigInteger FromMagnitude(const uint32_t* limbs, uint32_t size, bool negative);
    static BigInteger AddSigned(const BigInteger& a, const BigInteger& b, bool bNegative);
    static BigInteger MulMod(const BigInteger& x, const BigInteger& y, const BigInteger& n);
    static BigInteger Modulo(const BigInteger& a, const BigInteger& n);  // into 0…n−1

    uint32_t m_Size = 0;  // limbs in use; 0 for zero
    bool m_Negative = false;
    bool m_IsHeap = false;
    union {
        uint32_t m_Inline[kInlineLimbs];
        Block* m_Block;
    };
};

// Ordering a missing amount is a mistake in the caller; keep it from compiling.
bool operator<(const std::optional<BigInteger>&, const std::optional<BigInteger>&) = delete;
bool operator<=(const std::optional<BigInteger>&, const std::optional<BigInteger>&) = delete;
bool operator>(const std::optional<BigInteger>&, const std::optional<BigInteger>&) = delete;
bool operator>=(const std::optional<BigInteger>&, const std::optional<BigInteger>&) = delete;

std::ostream& operator<<(std::ostream& out, const BigInteger& value);

}  // namespace Tovaro

template <>
struct std::hash<Tovaro::BigInteger> {
    size_t operator()(const Tovaro::BigInteger& value) const noexcept;
};

template <>
struct fmt::formatter<Tovaro::BigInteger> : fmt::formatter<std::string_view> {
    template <typename FormatContext>
    auto format(const Tovaro::BigInteger& value, FormatContext& ctx) const {
        return fmt::formatter<std::string_view>::format(value.ToString(), ctx);
    }
};
