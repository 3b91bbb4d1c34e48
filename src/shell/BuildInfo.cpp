/*
 * Parses two small JSON texts into plain structs. Both FromJson methods take the same path:
 * ParseObject checks the syntax and the outer shape, then the members are read one at a time into
 * a default-built struct, and the first wrong type gives up the whole result.
 */
#include "shell/BuildInfo.h"

#include <limits>

#include <nlohmann/json.hpp>

namespace Tovaro {

namespace {

std::optional<nlohmann::json> ParseObject(std::string_view text) {
    // With exceptions off, a syntax error comes back as a discarded value, tested on the next
    // line; valid JSON such as [1] is refused there too.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    return j;
}

bool ReadString(const nlohmann::json& j, const char* key, std::string& out) {
    auto it = j.find(key);
    // True means no type error, not that a value was found; out keeps its default.
    if (it == j.end() || it->is_null()) return true;
    if (!it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

} // namespace

std::optional<BuildInfo> BuildInfo::FromJson(std::string_view text) {
    auto j = ParseObject(text);
    if (!j) return std::nullopt;
    BuildInfo info;
    if (!ReadString(*j, "GameVersion", info.GameVersion)) return std::nullopt;
    if (!ReadString(*j, "CheckVersionUrl", info.CheckVersionUrl)) return std::nullopt;
    if (auto it = j->find("InternalGameVersion"); it != j->end() && !it->is_null()) {
        if (!it->is_number_integer()) return std::nullopt;
        const auto v = it->get<long long>();
        // Checked before narrowing, so 2147483648 is refused rather than wrapped to a negative
        // number.
        if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
            return std::nullopt;
        info.InternalGameVersion = static_cast<std::int32_t>(v);
    }
    return info;
}

std::optional<VersionInfo> VersionInfo::FromJson(std::string_view text) {
    auto j = ParseObject(text);
    if (!j) return std::nullopt;
    VersionInfo info;
    if (auto it = j->find("ForceGameUpdate"); it != j->end() && !it->is_null()) {
        if (!it->is_boolean()) return std::nullopt;
        info.ForceGameUpdate = it->get<bool>();
    }
    if (!ReadString(*j, "LatestGameVersion", info.LatestGameVersion)) return std::nullopt;
    if (!ReadString(*j, "GameUpdateUrl", info.GameUpdateUrl)) return std::nullopt;
    return info;
}

} // namespace Tovaro
