/*
 * Reads the six integer columns of a task row, among them the BossId, SpecialValue and Weight that
 * Pick selects and draws by.
 */
#include "data/DRChallengeTask.h"

#include "data/DataRowReader.h"

namespace Tovaro {

bool DRChallengeTask::ParseDataRow(std::string_view dataRowString, std::string& error) {
    DataRowReader r(dataRowString, error);
    return r.Int(1, "Id", m_Id)
        && r.Int(2, "BossId", m_BossId)
        && r.Int(3, "Type", m_Type)
        && r.Int(4, "SpecialValue", m_SpecialValue)
        && r.Int(5, "Target", m_Target)
        && r.Int(6, "Weight", m_Weight);
}

} // namespace Tovaro
