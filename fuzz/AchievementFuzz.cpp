// Achievement records from the store (outside input once a save is edited or damaged):
// FromJson accepts exactly the well-formed records, and what it accepts writes back the same.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "economy/BigInteger.h"
#include "progression/AchievementInstance.h"

using Tovaro::Achievement;
using Tovaro::BigInteger;

namespace {

// Checks Achievement::FromJson against a second reading of the same text. Expected parses the
// input with nlohmann::json and works out whether the record is acceptable and what its fields
// are. The entry point then requires the same verdict, equal fields, a ToJson text that reads back
// equal, and a counter that rises by exactly one. Die prints the failed check with the input and
// aborts, which the fuzzer records as a crash.
[[noreturn]] void Die(const char* what, std::string_view input) {
    std::fprintf(stderr, "Achievement fuzz: %s: %.*s\n", what, static_cast<int>(input.size()), input.data());
    std::abort();
}

// A JSON integer as a 64-bit value when it is one (an unsigned above INT64_MAX is not).
std::optional<std::int64_t> Integer(const nlohmann::json& v) {
    // Unsigned values also answer true to is_number_integer, so they are tested first;
    // 9223372036854775808 is refused here instead of wrapping negative.
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(INT64_MAX)) return std::nullopt;
        return static_cast<std::int64_t>(u);
    }
    if (v.is_number_integer()) return v.get<std::int64_t>();
    return std::nullopt;
}

std::optional<Achievement> Expected(std::string_view text) {
    // With exceptions off, malformed text gives a discarded value, which is not an object and is
    // refused by the next line.
    const auto j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object() || !j.contains("id") || !j.contains("level") || !j.contains("val")) return std::nullopt;
    const auto id = Integer(j["id"]);
    const auto level = Integer(j["level"]);
    // id may be negative but level may not, and 2147483648 is too large for either.
    if (!id || *id < INT32_MIN || *id > INT32_MAX || !level || *level < 0 || *level > INT32_MAX) return std::nullopt;
    std::string counter;
    // val may be a string or a non-negative whole number; a bare -1 or 1.5 falls through to
    // refusal.
    if (j["val"].is_string()) counter = j["val"].get<std::string>();
    else if (j["val"].is_number_unsigned()) counter = std::to_string(j["val"].get<std::uint64_t>());
    else return std::nullopt;
    const auto value = BigInteger::TryParse(counter);
    if (!value || value->IsNegative()) return std::nullopt;
    Achievement a;
    a.id = static_cast<int>(*id);
    a.level = static_cast<int>(*level);
    a.val = value->ToString();
    return a;
}

bool Same(const Achievement& a, const Achievement& b) { return a.id == b.id && a.level == b.level && a.val == b.val; }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 4096) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto parsed = Achievement::FromJson(text);
    const auto expected = Expected(text);
    if (parsed.has_value() != expected.has_value()) Die(parsed ? "accepted a bad record" : "refused a good record", text);
    if (!parsed) return 0;
    if (!Same(*parsed, *expected)) Die("fields differ", text);
    const auto again = Achievement::FromJson(parsed->ToJson());
    if (!again || !Same(*again, *parsed)) Die("ToJson does not read back", text);
    // The counter keeps counting from what was read.
    Achievement counted = *parsed;
    counted.AddCount(BigInteger(1));
    if (counted.Count() != parsed->Count() + BigInteger(1)) Die("AddCount", text);
    return 0;
}
