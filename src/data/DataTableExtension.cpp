/*
 * Turns table text into columns and typed values, and starts the load of a table from its name.
 * SplitDataRow cuts a line and SplitList a cell, both returning views into the text passed in,
 * which must stay alive while they are used. The TryParse functions trim spaces, refuse leftover
 * characters and write out only on success. The composite parsers build on them, splitting at
 * commas and demanding an exact count. LoadDataTable derives the row class and the asset from the
 * name.
 */
#include "data/DataTableExtension.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "data/AssetUtility.h"
#include "data/DataRowTypes.h"
#include "platform/framework/DataTableComponent.h"
#include "platform/framework/Log.h"
#include "shell/Constant.h"

namespace Tovaro::DataTableExtension {

namespace {

// Tab is not in the set; SplitDataRow has already consumed it as the column separator.
constexpr std::string_view kSpaces = " \r\n\v\f";

std::string_view TrimSpaces(std::string_view s) {
    const auto b = s.find_first_not_of(kSpaces);
    if (b == std::string_view::npos) return {};
    const auto e = s.find_last_not_of(kSpaces);
    return s.substr(b, e - b + 1);
}

std::string_view TrimQuotes(std::string_view s) {
    // The array has no terminating zero, so its length is passed explicitly. Quotes inside the
    // text stay: ""a"b" becomes a"b.
    const std::string_view quotes(DataTrimSeparators, sizeof(DataTrimSeparators));
    const auto b = s.find_first_not_of(quotes);
    if (b == std::string_view::npos) return {};
    const auto e = s.find_last_not_of(quotes);
    return s.substr(b, e - b + 1);
}

// Keeps empty parts, so n separators give n + 1 parts: "a,,b" gives "a", "" and "b", and empty
// text gives one empty part. Callers rely on getting at least one.
std::vector<std::string_view> Split(std::string_view s, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const auto pos = s.find(separator, start);
        if (pos == std::string_view::npos) {
            parts.push_back(s.substr(start));
            return parts;
        }
        parts.push_back(s.substr(start, pos - start));
        start = pos + 1;
    }
}

// On failure out may already hold the first components, so a caller must drop it, as those below
// do by returning nullopt.
template <std::size_t N>
bool ParseFloats(std::string_view text, std::array<float, N>& out) {
    const auto parts = Split(text, ',');
    if (parts.size() != N) return false;
    for (std::size_t i = 0; i < N; ++i)
        if (!TryParseFloat(parts[i], out[i])) return false;
    return true;
}

} // namespace

// The "\r" has to go before the quotes are trimmed, or it would shield the closing quote of the
// last column. A tab inside quotes still splits.
std::vector<std::string_view> SplitDataRow(std::string_view line) {
    // A line read from a file with Windows endings still ends in "\r".
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    auto columns = Split(line, DataSplitSeparators[0]);
    for (auto& c : columns) c = TrimQuotes(c);
    return columns;
}

std::vector<std::string_view> SplitList(std::string_view cell) { return Split(cell, ','); }

bool TryParseInt(std::string_view text, int& out) {
    text = TrimSpaces(text);
    // std::from_chars accepts no leading "+" and skips no spaces, so both are removed first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    int value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Both checks are needed: 2147483648 sets ec, while "12x" parses as 12 and stops ptr before
    // the end.
    if (ec != std::errc{} || ptr != text.data() + text.size()) return false;
    out = value;
    return true;
}

bool TryParseFloat(std::string_view text, float& out) {
    text = TrimSpaces(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    float value = 0;
    const auto [ptr, ec] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // from_chars also reads "inf" and "nan", which isfinite turns away.
    if (ec != std::errc{} || ptr != text.data() + text.size() || !std::isfinite(value)) return false;
    out = value;
    return true;
}

bool TryParseBool(std::string_view text, bool& out) {
    text = TrimSpaces(text);
    // Folds only the first argument, so the second must be lower case.
    auto equalsIgnoreCase = [](std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            char c = a[i];
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (c != b[i]) return false;
        }
        return true;
    };
    if (equalsIgnoreCase(text, "true")) { out = true; return true; }
    if (equalsIgnoreCase(text, "false")) { out = false; return true; }
    return false;
}

bool TryParseBig(std::string_view text, BigInteger& out) {
    text = TrimSpaces(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    // Digits only, so "-5", "1.5" and "1e6" are refused before BigInteger sees them.
    for (char c : text)
        if (c < '0' || c > '9') return false;
    out = BigInteger(std::string(text));
    return true;
}

std::optional<Color32> ParseColor32(std::string_view text) {
    const auto parts = Split(text, ',');
    if (parts.size() != 4) return std::nullopt;
    std::array<std::uint8_t, 4> v{};
    for (std::size_t i = 0; i < 4; ++i) {
        int c = 0;
        // The range is checked while c is still an int; cast first, 256 would wrap to 0 and pass.
        if (!TryParseInt(parts[i], c) || c < 0 || c > 255) return std::nullopt;
        v[i] = static_cast<std::uint8_t>(c);
    }
    return Color32{v[0], v[1], v[2], v[3]};
}

std::optional<Engine::Color> ParseColor(std::string_view text) {
    std::array<float, 4> v{};
    if (!ParseFloats(text, v)) return std::nullopt;
    return Engine::Color{v[0], v[1], v[2], v[3]};
}

std::optional<Engine::Quaternion> ParseQuaternion(std::string_view text) {
    std::array<float, 4> v{};
    if (!ParseFloats(text, v)) return std::nullopt;
    Engine::Quaternion q;
    q.x = v[0];
    q.y = v[1];
    q.z = v[2];
    q.w = v[3];
    return q;
}

std::optional<Engine::Rect> ParseRect(std::string_view text) {
    std::array<float, 4> v{};
    if (!ParseFloats(text, v)) return std::nullopt;
    return Engine::Rect{v[0], v[1], v[2], v[3]};
}

std::optional<Engine::Vector2> ParseVector2(std::string_view text) {
    std::array<float, 2> v{};
    if (!ParseFloats(text, v)) return std::nullopt;
    return Engine::Vector2{v[0], v[1]};
}

std::optional<Engine::Vector3> ParseVector3(std::string_view text) {
    std::array<float, 3> v{};
    if (!ParseFloats(text, v)) return std::nullopt;
    return Engine::Vector3{v[0], v[1], v[2]};
}

std::optional<Vector4> ParseVector4(std::string_view text) {
    std::array<float, 4> v{};
    if (!ParseFloats(text, v)) return std::nullopt;
    return Vector4{v[0], v[1], v[2], v[3]};
}

void LoadDataTable(Framework::DataTableComponent& dataTableComponent, std::string_view dataTableName,
                   Framework::UserData userData) {
    using Framework::Log;
    if (dataTableName.empty()) {
        Log::Warning("Data table name is invalid.");
        return;
    }
    // "Scene" gives one part and "Scene_2" two; "Scene_2_3" gives three and is refused.
    const auto parts = Split(dataTableName, '_');
    if (parts.size() >= 3) {
        Log::Warning("Data table name is invalid.");
        return;
    }
    const std::string rowTypeName = std::string(DataRowClassPrefixName) + std::string(parts[0]);
    // Registers the row classes on first need, with Scene standing for the whole set. This must
    // come before the lookup below, which would fail on a fresh component.
    if (!dataTableComponent.HasRowType(std::string(DataRowClassPrefixName) + "Scene"))
        DataRowTypes::RegisterAll(dataTableComponent);
    if (!dataTableComponent.HasRowType(rowTypeName)) {
        Log::Warning("Can not get data row type with class name '{0}'.", rowTypeName);
        return;
    }
    // For "Scene_2" the row class is Tovaro.DRScene and the table name "2", while the asset uses
    // the full name, so several tables can share one row class.
    const std::string tableName = parts.size() > 1 ? std::string(parts[1]) : std::string();
    const std::string name(dataTableName);
    dataTableComponent.LoadDataTable(rowTypeName, name, AssetUtility::GetDataTableAsset(name),
                                     Constant::AssetPriority::DataTableAsset, std::move(userData), tableName);
}

} // namespace Tovaro::DataTableExtension
