/*
 * Reads the eight columns of an item row, numbers first and texts last, and returns false as soon
 * as one column read does.
 */
#include "data/DRChallengeItem.h"

#include "data/DataRowReader.h"

namespace Tovaro {

bool DRChallengeItem::ParseDataRow(std::string_view dataRowString, std::string& error) {
    DataRowReader r(dataRowString, error);
    return r.Int(1, "Id", m_Id)
        && r.Int(2, "Type", m_Type)
        && r.Int(3, "Effect", m_Effect)
        && r.Int(4, "Cost", m_Cost)
        && r.Int(5, "CDTime", m_CDTime)
        && r.Text(6, "Name", m_Name)
        && r.Text(7, "Desc", m_Desc)
        && r.Text(8, "Icon", m_Icon);
}

} // namespace Tovaro
