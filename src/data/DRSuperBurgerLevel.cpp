/*
 * Fills a shop level row from one table line, stopping at the first bad cell, which error then
 * describes.
 */
#include "data/DRSuperBurgerLevel.h"

#include "data/DataRowReader.h"

namespace Tovaro {

bool DRSuperBurgerLevel::ParseDataRow(std::string_view dataRowString, std::string& error) {
    DataRowReader r(dataRowString, error);
    return r.Int(1, "Id", m_Id)
        && r.Int(2, "Quantity", m_Quantity)
        && r.Int(3, "Cost", m_Cost)
        && r.Text(4, "Icon", m_Icon);
}

} // namespace Tovaro
