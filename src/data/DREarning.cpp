/*
 * Reads an earning boost row, four integers and then the icon text, and fails as a whole if one
 * read returns false.
 */
#include "data/DREarning.h"

#include "data/DataRowReader.h"

namespace Tovaro {

bool DREarning::ParseDataRow(std::string_view dataRowString, std::string& error) {
    DataRowReader r(dataRowString, error);
    return r.Int(1, "Id", m_Id)
        && r.Int(2, "Multiple", m_Multiple)
        && r.Int(3, "Time", m_Time)
        && r.Int(4, "DiamondCost", m_DiamondCost)
        && r.Text(5, "Icon", m_Icon);
}

} // namespace Tovaro
