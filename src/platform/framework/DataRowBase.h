#pragma once
// Base of every data-table row. A row is parsed once from one text line and is
// read-only afterwards.
#include <string>
#include <string_view>

namespace Tovaro::Framework {

class DataRowBase {
public:
    virtual ~DataRowBase() = default;
    virtual int Id() const = 0;
    // Fills the fields from one line. On a malformed cell: returns false and sets
    // `error` to a message naming the column (the table loader adds the file and line).
    virtual bool ParseDataRow(std::string_view dataRowString, std::string& error) = 0;
};

} // namespace Tovaro::Framework
