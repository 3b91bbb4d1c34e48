/*
 * Reads a map entry's five columns in order and returns false at the first one that fails.
 */
#include "data/DRMap.h"

#include "data/DataRowReader.h"

namespace Tovaro {

bool DRMap::ParseDataRow(std::string_view dataRowString, std::string& error) {
    DataRowReader r(dataRowString, error);
    return r.Int(1, "Id", m_Id)
        && r.Int(2, "SceneId", m_SceneId)
        && r.Int(3, "Type", m_Type)
        && r.Text(4, "Icon", m_Icon)
        && r.Int(5, "RefId", m_RefId);
}

} // namespace Tovaro
