/*
 * Splits a table's text into lines and has the concrete table create a row object for each data
 * line, which parses itself. Finished rows wait in a local list and reach the table through one
 * Replace call at the end, so an early return leaves the old rows untouched.
 */
#include "platform/framework/DataTable.h"

#include <unordered_set>

namespace Tovaro::Framework {

bool DataTableBase::ParseData(std::string_view text, const std::string& assetName, std::string& error) {
    std::vector<std::unique_ptr<DataRowBase>> rows;
    std::unordered_set<int> ids;
    // A UTF-8 byte-order mark is not part of the first line.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::size_t lineNumber = 0;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Blank lines (also lines of only tabs or spaces, left by editors) hold no row.
        if (line.empty() || line.front() == '#' || line.find_first_not_of(" \t") == std::string_view::npos) {
            // A skipped last line must end the loop here, as `continue` would bypass the test at
            // the bottom.
            if (end == text.size()) break;
            continue;
        }
        auto row = NewRow();
        std::string rowError;
        if (!row->ParseDataRow(line, rowError)) {
            if (rowError.empty()) rowError = "row can not be parsed";
            error = "Data table '" + Name() + "' file '" + assetName + "' line " + std::to_string(lineNumber) + ": " + rowError;
            return false;
        }
        // Ids are checked within this text only, since the old rows are about to go.
        if (!ids.insert(row->Id()).second) {
            error = "Data table '" + Name() + "' file '" + assetName + "' line " + std::to_string(lineNumber) +
                    ": duplicate row id " + std::to_string(row->Id());
            return false;
        }
        rows.push_back(std::move(row));
        if (end == text.size()) break;
    }
    // Replace destroys the previous rows, so row pointers taken before a reload become invalid.
    Replace(std::move(rows));
    return true;
}

} // namespace Tovaro::Framework
