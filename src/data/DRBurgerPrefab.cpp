/*
 * Parses a burger prefab row from columns 1 to 4, giving up at the first read that returns false.
 */
#include "data/DRBurgerPrefab.h"

#include "data/DataRowReader.h"

namespace Tovaro {

bool DRBurgerPrefab::ParseDataRow(std::string_view dataRowString, std::string& error) {
    DataRowReader r(dataRowString, error);
    return r.Int(1, "Id", m_Id)
        && r.Int(2, "BurgerId", m_BurgerId)
        && r.Int(3, "Level", m_Level)
        && r.Text(4, "Prefab", m_Prefab);
}

} // namespace Tovaro
