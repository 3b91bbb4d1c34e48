// Amounts from text (tables, the stored record): construction must either give a value
// whose every text form agrees, or fail with BigIntegerException and nothing else.
#include <cctype>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "economy/BigInteger.h"

using Tovaro::BigInteger;
using Tovaro::BigIntegerException;

namespace {

[[noreturn]] void Die(const char* what, std::string_view input) {
    std::fprintf(stderr, "BigInteger fuzz: %s: '%.*s'\n", what, static_cast<int>(input.size()), input.data());
    std::abort();
}

// What the text stands for, worked out independently: trimmed, cut at a "." past index 0,
// "-" only at index 0, digits otherwise. Empty optional = the text is malformed.
std::optional<std::string> Expected(std::string_view text) {
    auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    const auto dot = text.find('.');
    if (dot != std::string_view::npos && dot >= 1) text = text.substr(0, dot);
    bool negative = false;
    std::string digits;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') digits += c;
        else if (c == '-' && i == 0) negative = true;
        else return std::nullopt;
    }
    const auto first = digits.find_first_not_of('0');
    if (first == std::string::npos) return std::string("0");
    return (negative ? "-" : "") + digits.substr(first);
}

void CheckForms(const BigInteger& value, const std::string& expected, std::string_view input) {
    const std::string s = value.ToString();
    if (s != expected) Die("ToString differs from the text", input);
    if (BigInteger(s) != value) Die("ToString does not round-trip", input);
    if (value.IsNegative() != (s[0] == '-')) Die("sign", input);
    const std::size_t digits = s.size() - (value.IsNegative() ? 1 : 0);
    if (static_cast<std::size_t>(value.Length()) != digits) Die("Length", input);

    const std::string shown = value.CustomString();
    if (s.size() > 45) {
        if (shown != "full") Die("CustomString of a long value", input);
    } else if (s.size() <= 3) {
        if (shown != s) Die("CustomString of a short value", input);
    } else {
        // The group of the length gives the suffix and how many leading characters count;
        // the integral part is their value in thousands, perhaps rounded up by one.
        static const char* const kSuffix[] = {"k", "m", "b", "t", "aa", "ad", "ag", "ab", "ac", "af", "av", "ax", "az", "ba"};
        const std::size_t group = (s.size() - 4) / 3;
        const std::size_t kept = s.size() - 3 * group;
        const std::string suffix = kSuffix[group];
        const auto point = shown.find('.');
        if (point == std::string::npos || shown.size() != point + 3 + suffix.size() ||
            shown.compare(point + 3, std::string::npos, suffix) != 0)
            Die("CustomString form", input);
        const long long n = std::llabs(std::stoll(s.substr(0, kept)));
        const long long whole = std::llabs(std::stoll(shown.substr(0, point)));
        if (whole != n / 1000 && whole != n / 1000 + 1) Die("CustomString value", input);
        if ((shown[0] == '-') != value.IsNegative() && !(value.IsNegative() && whole == 0 && shown[0] != '-'))
            Die("CustomString sign", input);
    }

    const bool fitsInt = value >= BigInteger(INT_MIN) && value <= BigInteger(INT_MAX);
    try {
        const int n = value.ToInt();
        if (!fitsInt || std::to_string(n) != s) Die("ToInt", input);
    } catch (const std::out_of_range&) {
        if (fitsInt) Die("ToInt refused a 32-bit value", input);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 8192) return 0;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto expected = Expected(input);
    try {
        const BigInteger value(input);
        if (!expected) Die("accepted malformed text", input);
        CheckForms(value, *expected, input);
        if (BigInteger::TryParse(input) != value) Die("TryParse disagrees", input);
    } catch (const BigIntegerException& e) {
        // Malformed text, or a value past the capacity of 2^20480.
        const std::string message = e.what();
        if (expected && message == "Invalid numeric string.") Die("refused well-formed text", input);
        if (!expected && message != "Invalid numeric string.") Die("wrong message for malformed text", input);
        if (BigInteger::TryParse(input)) Die("TryParse accepted what the constructor refused", input);
    }
    return 0;
}
