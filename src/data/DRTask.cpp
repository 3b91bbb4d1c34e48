/*
 * Fills a task row from one table line through a DataRowReader, which writes any failure text into
 * the caller's error.
 */
#include "data/DRTask.h"

#include "data/DataRowReader.h"

namespace Tovaro {

bool DRTask::ParseDataRow(std::string_view dataRowString, std::string& error) {
    DataRowReader r(dataRowString, error);
    // Reading stops at the first bad cell; fields before it keep their new values, so a failed row
    // may be partly filled.
    return r.Int(1, "Id", m_Id)
        && r.Int(2, "TaskType", m_TaskType)
        && r.Int(3, "ConditionType", m_ConditionType)
        && r.Int(4, "ConditionValue", m_ConditionValue)
        && r.Int(5, "TaskTagType", m_TaskTagType)
        && r.Int(6, "TaskTagValue", m_TaskTagValue)
        && r.Text(7, "TaskDesc", m_TaskDesc)
        && r.Text(8, "TaskIcon", m_TaskIcon)
        && r.Int(9, "RewardType", m_RewardType)
        && r.Big(10, "RewardAmount", m_RewardAmount)
        && r.Text(11, "SceneIcon", m_SceneIcon);
}

} // namespace Tovaro
