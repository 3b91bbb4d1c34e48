/*
 * Turns a binary floating point value into fixed-decimal text by way of a decimal digit string, so
 * that rounding works on characters and not on binary fractions. Format drives the path:
 * RoundSignificant prints the exact value and cuts it to 7 or 15 digits, RoundToDecimals cuts that
 * result again, and WriteFixed lays the digits out around the point. The order matters, because
 * the second rounding must see the digits the first one produced. Both roundings go through
 * RoundAt, which leaves the digit form without trailing zeros.
 */
#include "platform/numeric/FixedFormat.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <stdexcept>

namespace Tovaro::Numeric {

namespace {

// Gives each value one form: zero becomes an empty string with point 0, which the callers test
// with digits.empty().
void TrimTrailingZeros(SignificantDigits& n) {
    while (!n.digits.empty() && n.digits.back() == '0') n.digits.pop_back();
    if (n.digits.empty()) n.pointPosition = 0;
}

// Keeps the first `keep` digits and rounds half up on the digit that follows.
void RoundAt(SignificantDigits& n, long keep) {
    if (keep >= static_cast<long>(n.digits.size())) return;
    // The first digit lies more than one place beyond the last kept one, so the value is under a
    // tenth of a unit there: 0.004 at one decimal has point -2 and keep -1, and becomes zero.
    if (keep < 0) {
        n.digits.clear();
        n.pointPosition = 0;
        return;
    }
    const bool up = n.digits[static_cast<size_t>(keep)] >= '5';
    n.digits.resize(static_cast<size_t>(keep));
    if (up) {
        // With keep 0 this starts at -1, skips the loop and inserts a "1": 0.05 at one decimal
        // becomes 0.1.
        long i = keep - 1;
        while (i >= 0 && n.digits[static_cast<size_t>(i)] == '9') {
            n.digits[static_cast<size_t>(i)] = '0';
            --i;
        }
        if (i >= 0) {
            ++n.digits[static_cast<size_t>(i)];
        } else {
            // The carry ran past the first digit: 9.99 at one decimal goes from "99" to "00" to
            // "100" with the point moved from 1 to 2, and trims to "1", which reads as 10.
            n.digits.insert(n.digits.begin(), '1');
            ++n.pointPosition;
        }
    }
    TrimTrailingZeros(n);
}

std::string Special(double value) {
    if (std::isnan(value)) return "NaN";
    return value < 0 ? "-Infinity" : "Infinity";
}

std::string Format(double value, int significant, int decimals) {
    if (decimals < 0) throw std::invalid_argument("decimals must not be negative");
    if (!std::isfinite(value)) return Special(value);
    SignificantDigits n = RoundSignificant(value, significant);
    RoundToDecimals(n, decimals);
    std::string text = WriteFixed(n, decimals);
    // A value that rounds to zero is shown without a sign.
    if (n.negative && !n.digits.empty()) text.insert(text.begin(), '-');
    return text;
}

}  // namespace

SignificantDigits RoundSignificant(double value, int significant) {
    SignificantDigits n;
    n.negative = std::signbit(value);
    const double magnitude = std::fabs(value);
    if (magnitude == 0 || !std::isfinite(magnitude)) return n;
    // Print the exact binary value, so that the half-up decision below sees the true digits
    // and not an already rounded form. With magnitude = m·2^q (m odd) the exact text has
    // about log10(m) + q·log10(2) digits for q >= 0 and log10(m) + |q|·log10(5) for q < 0.
    int binaryExponent = 0;
    const double fraction = std::frexp(magnitude, &binaryExponent);
    // A double has 53 significant bits, so scaling the fraction by 2^53 gives a whole number and
    // the cast loses nothing.
    uint64_t mantissa = static_cast<uint64_t>(std::ldexp(fraction, 53));
    int q = binaryExponent - 53;
    const int zeros = std::countr_zero(mantissa);
    mantissa >>= zeros;
    q += zeros;
    const double mantissaDigits = std::log10(static_cast<double>(mantissa));
    // The 2 is slack over the estimate, and the cap keeps the text within the buffer. For 0.5, m
    // is 1 and q is -1, so the precision is 1 + 2 = 3 and the text "5.000e-01".
    const int precision = static_cast<int>(std::min(
        770.0, std::ceil(mantissaDigits + (q >= 0 ? q * 0.30102999566398120 : -q * 0.69897000433601886)) + 2));
    char buffer[800];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, precision);
    if (ec != std::errc()) return n;
    const char* p = buffer;
    n.digits.reserve(64);
    while (p < end && *p != 'e') {
        if (*p != '.') n.digits.push_back(*p);
        ++p;
    }
    int exponent = 0;
    // from_chars does not accept a leading plus sign, so it is stepped over; a minus is left for
    // it to read.
    if (p < end) std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), end, exponent);
    n.pointPosition = exponent + 1;
    TrimTrailingZeros(n);
    RoundAt(n, significant);
    return n;
}

void RoundToDecimals(SignificantDigits& number, int decimals) {
    if (number.digits.empty()) return;
    // Digits before the point plus decimals is the count to keep: 12.345 has point 2, so two
    // decimals keep 4 digits and give 12.35.
    RoundAt(number, static_cast<long>(number.pointPosition) + decimals);
}

// Digits past the requested places are cut, not rounded, so RoundToDecimals must run first.
// Positions outside the string print as '0': "5" with point -1 and two decimals gives "0.05", and
// "1" with point 3 gives "100".
std::string WriteFixed(const SignificantDigits& number, int decimals) {
    const long length = static_cast<long>(number.digits.size());
    const long point = number.digits.empty() ? 0 : number.pointPosition;
    std::string text;
    if (point <= 0) {
        text = "0";
    } else {
        text.reserve(static_cast<size_t>(point + decimals + 2));
        for (long i = 0; i < point; ++i) text.push_back(i < length ? number.digits[static_cast<size_t>(i)] : '0');
    }
    if (decimals > 0) {
        text.push_back('.');
        for (long j = 0; j < decimals; ++j) {
            const long i = point + j;
            text.push_back(i >= 0 && i < length ? number.digits[static_cast<size_t>(i)] : '0');
        }
    }
    return text;
}

std::string FormatFixed(float value, int decimals) { return Format(static_cast<double>(value), 7, decimals); }

std::string FormatFixed(double value, int decimals) { return Format(value, 15, decimals); }

}  // namespace Tovaro::Numeric
