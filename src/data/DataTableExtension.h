#pragma once
// The text format of the data tables: tab-separated columns trimmed of double quotes, the
// cell parsers the row classes use, and the loading path of a table.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "economy/BigInteger.h"
#include "platform/engine/Math.h"
#include "platform/framework/UserData.h"

namespace Tovaro::Framework {
class DataTableComponent;
}

namespace Tovaro::DataTableExtension {

inline constexpr char DataSplitSeparators[] = {'\t'};
inline constexpr char DataTrimSeparators[] = {'"'};
inline constexpr std::string_view DataRowClassPrefixName = "Tovaro.DR";

// A line split at tabs, each column trimmed of leading and trailing double quotes.
// Column 0 is kept even when empty, so the id is always column 1.
std::vector<std::string_view> SplitDataRow(std::string_view line);
// A list cell split at ","; always at least one element.
std::vector<std::string_view> SplitList(std::string_view cell);

// Cell parsers. They do not depend on the process locale ("." is the decimal point) and
// accept surrounding spaces, as hand-edited tables often carry them.
bool TryParseInt(std::string_view text, int& out);     // 32-bit, optional sign
bool TryParseFloat(std::string_view text, float& out); // finite 32-bit float
bool TryParseBool(std::string_view text, bool& out);   // "true"/"false" in any case
bool TryParseBig(std::string_view text, BigInteger& out); // non-negative decimal, any length

struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Color32&) const = default;
};

// Comma-separated components: "r,g,b,a" (bytes for Color32, floats for Color),
// "x,y,z,w" for quaternions and 4-vectors, "x,y,width,height" for rectangles.
std::optional<Color32> ParseColor32(std::string_view text);
std::optional<Engine::Color> ParseColor(std::string_view text);
std::optional<Engine::Quaternion> ParseQuaternion(std::string_view text);
std::optional<Engine::Rect> ParseRect(std::string_view text);
std::optional<Engine::Vector2> ParseVector2(std::string_view text);
std::optional<Engine::Vector3> ParseVector3(std::string_view text);
struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
    bool operator==(const Vector4&) const = default;
};
std::optional<Vector4> ParseVector4(std::string_view text);

// Starts loading the table "name" into the component: row class "Tovaro.DR" + the part
// before an optional "_", asset "Assets/Game/DataTables/{name}.txt", priority 100.
// An invalid name or unknown row class is logged and nothing is loaded.
void LoadDataTable(Framework::DataTableComponent& dataTableComponent, std::string_view dataTableName,
                   Framework::UserData userData);

} // namespace Tovaro::DataTableExtension
