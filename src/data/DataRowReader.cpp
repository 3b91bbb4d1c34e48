/*
 * Splits one table line into columns once, in the constructor, and then turns single cells into
 * typed values on request. The typed readers first go through Cell, which checks that the column
 * exists; a cell that its DataTableExtension parser refuses is reported through Fail. The columns
 * are views into the line and the error is held by reference, so both must outlive the reader. The
 * error is written only on failure and is not cleared on success.
 */
#include "data/DataRowReader.h"

#include <fmt/format.h>

#include "data/DataTableExtension.h"

namespace Tovaro {

DataRowReader::DataRowReader(std::string_view line, std::string& error)
    : m_Columns(DataTableExtension::SplitDataRow(line)), m_Error(error) {}

// Unlike the typed readers this reports nothing, so a missing column and an empty one look the
// same here.
std::string_view DataRowReader::Column(std::size_t index) const {
    return index < m_Columns.size() ? m_Columns[index] : std::string_view{};
}

bool DataRowReader::Fail(std::size_t column, std::string_view field, std::string_view cell, std::string_view what) {
    m_Error = fmt::format("column {} ({}): '{}' is not {}", column, field, cell, what);
    return false;
}

bool DataRowReader::Cell(std::size_t column, std::string_view field, std::string_view& cell) {
    // Columns count from 0: a line of 5 columns holds 0 to 4, so asking for column 5 fails.
    if (column >= m_Columns.size()) {
        m_Error = fmt::format("column {} ({}): missing, the line has {} columns", column, field, m_Columns.size());
        return false;
    }
    cell = m_Columns[column];
    return true;
}

bool DataRowReader::Int(std::size_t column, std::string_view field, int& out) {
    std::string_view cell;
    if (!Cell(column, field, cell)) return false;
    // The parser writes out only on success, so after a bad cell the field keeps its old value.
    if (!DataTableExtension::TryParseInt(cell, out)) return Fail(column, field, cell, "an int");
    return true;
}

bool DataRowReader::Float(std::size_t column, std::string_view field, float& out) {
    std::string_view cell;
    if (!Cell(column, field, cell)) return false;
    if (!DataTableExtension::TryParseFloat(cell, out)) return Fail(column, field, cell, "a float");
    return true;
}

bool DataRowReader::Bool(std::size_t column, std::string_view field, bool& out) {
    std::string_view cell;
    if (!Cell(column, field, cell)) return false;
    if (!DataTableExtension::TryParseBool(cell, out)) return Fail(column, field, cell, "a bool");
    return true;
}

bool DataRowReader::IntAsBool(std::size_t column, std::string_view field, bool& out) {
    int value = 0;
    if (!Int(column, field, value)) return false;
    // Any other int, such as 2 or -1, gives false in out and still counts as a successful read.
    out = value == 1;
    return true;
}

bool DataRowReader::Big(std::size_t column, std::string_view field, BigInteger& out) {
    std::string_view cell;
    if (!Cell(column, field, cell)) return false;
    if (!DataTableExtension::TryParseBig(cell, out)) return Fail(column, field, cell, "a big number");
    return true;
}

bool DataRowReader::Text(std::size_t column, std::string_view field, std::string& out) {
    std::string_view cell;
    if (!Cell(column, field, cell)) return false;
    // An empty cell is valid text and leaves out empty.
    out.assign(cell);
    return true;
}

namespace {

// Collects into a local vector and moves it to out at the end, so one bad element leaves the
// caller's list untouched. An empty cell splits into one empty element, which the number parsers
// refuse, so an empty numeric list is an error. On failure bad views the refused element, for the
// message.
template <typename T, typename ParseFn>
bool ReadList(std::string_view cell, std::vector<T>& out, ParseFn parse, std::string_view& bad) {
    std::vector<T> values;
    for (std::string_view element : DataTableExtension::SplitList(cell)) {
        T value{};
        if (!parse(element, value)) {
            bad = element;
            return false;
        }
        values.push_back(std::move(value));
    }
    out = std::move(values);
    return true;
}

} // namespace

bool DataRowReader::IntList(std::size_t column, std::string_view field, std::vector<int>& out) {
    std::string_view cell, bad;
    if (!Cell(column, field, cell)) return false;
    if (!ReadList(cell, out, [](std::string_view s, int& v) { return DataTableExtension::TryParseInt(s, v); }, bad))
        return Fail(column, field, cell, fmt::format("an int list ('{}')", bad));
    return true;
}

bool DataRowReader::FloatList(std::size_t column, std::string_view field, std::vector<float>& out) {
    std::string_view cell, bad;
    if (!Cell(column, field, cell)) return false;
    if (!ReadList(cell, out, [](std::string_view s, float& v) { return DataTableExtension::TryParseFloat(s, v); }, bad))
        return Fail(column, field, cell, fmt::format("a float list ('{}')", bad));
    return true;
}

bool DataRowReader::BigList(std::size_t column, std::string_view field, std::vector<BigInteger>& out) {
    std::string_view cell, bad;
    if (!Cell(column, field, cell)) return false;
    if (!ReadList(cell, out, [](std::string_view s, BigInteger& v) { return DataTableExtension::TryParseBig(s, v); }, bad))
        return Fail(column, field, cell, fmt::format("a big number list ('{}')", bad));
    return true;
}

bool DataRowReader::TextList(std::size_t column, std::string_view field, std::vector<std::string>& out) {
    std::string_view cell;
    if (!Cell(column, field, cell)) return false;
    out.clear();
    // An empty cell gives a list with one empty string, not an empty list.
    for (std::string_view element : DataTableExtension::SplitList(cell)) out.emplace_back(element);
    return true;
}

bool DataRowReader::ImagePair(std::size_t column, std::string_view field, std::string& first, std::string& second) {
    std::string_view cell;
    if (!Cell(column, field, cell)) return false;
    const auto parts = DataTableExtension::SplitList(cell);
    // A split yields at least one element, so front is valid; "a,b,c" gives first "a" and an empty
    // second.
    first.assign(parts.front());
    if (parts.size() == 2)
        second.assign(parts[1]);
    else
        second.clear();
    return true;
}

} // namespace Tovaro
