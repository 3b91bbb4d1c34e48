#pragma once
// Reads the cells of one data-table line by column number. Every reader shares it, so a
// malformed cell is reported the same way everywhere: "column 3 (Price): 'x' is not a big
// number". Each call returns false (and fills the error) on a missing or malformed cell.
#include <string>
#include <string_view>
#include <vector>

#include "economy/BigInteger.h"

namespace Tovaro {

class DataRowReader {
public:
    DataRowReader(std::string_view line, std::string& error);

    std::size_t ColumnCount() const { return m_Columns.size(); }
    // The column after splitting and trimming; empty when it does not exist.
    std::string_view Column(std::size_t index) const;

    bool Int(std::size_t column, std::string_view field, int& out);
    bool Float(std::size_t column, std::string_view field, float& out);
    bool Bool(std::size_t column, std::string_view field, bool& out);
    // An int cell that is true exactly when it holds 1.
    bool IntAsBool(std::size_t column, std::string_view field, bool& out);
    bool Big(std::size_t column, std::string_view field, BigInteger& out);
    bool Text(std::size_t column, std::string_view field, std::string& out);
    bool IntList(std::size_t column, std::string_view field, std::vector<int>& out);
    bool FloatList(std::size_t column, std::string_view field, std::vector<float>& out);
    bool BigList(std::size_t column, std::string_view field, std::vector<BigInteger>& out);
    bool TextList(std::size_t column, std::string_view field, std::vector<std::string>& out);
    // "a,b" -> first = a, second = b; any other count of elements leaves second empty.
    bool ImagePair(std::size_t column, std::string_view field, std::string& first, std::string& second);

private:
    bool Cell(std::size_t column, std::string_view field, std::string_view& cell);
    bool Fail(std::size_t column, std::string_view field, std::string_view cell, std::string_view what);

    std::vector<std::string_view> m_Columns;
    std::string& m_Error;
};

} // namespace Tovaro
