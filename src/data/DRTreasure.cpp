/*
 * Fills a treasure row from columns 1 to 5 of a table line; a bad cell ends the read and leaves
 * the later fields unchanged.
 */
#include "data/DRTreasure.h"

#include "data/DataRowReader.h"

namespace Tovaro {

bool DRTreasure::ParseDataRow(std::string_view dataRowString, std::string& error) {
    DataRowReader r(dataRowString, error);
    return r.Int(1, "Id", m_Id)
        && r.Int(2, "SceneId", m_SceneId)
        && r.Int(3, "TreasureType", m_TreasureType)
        && r.Int(4, "RewardType", m_RewardType)
        && r.Int(5, "RewardValue", m_RewardValue);
}

} // namespace Tovaro
