/*
 * Fills an achievement row from one line of table text, column by column, through a DataRowReader.
 */
#include "data/DRAcheive.h"

#include "data/DataRowReader.h"

namespace Tovaro {

bool DRAcheive::ParseDataRow(std::string_view dataRowString, std::string& error) {
    DataRowReader r(dataRowString, error);
    // The chain stops at the first column that fails and returns false. If column 9 fails, columns
    // 10 to 13 are not read, so the row must not be used after a false result.
    return r.Int(1, "Id", m_Id)
        && r.Int(2, "AchievementType", m_AchievementType)
        && r.Int(3, "AchievementSubType", m_AchievementSubType)
        && r.IntList(4, "TrophyTypes", m_TrophyTypes)
        && r.TextList(5, "TrophyIcons", m_TrophyIcons)
        && r.Text(6, "AchievementDes", m_AchievementDes)
        && r.Text(7, "AchievementIcon", m_AchievementIcon)
        && r.Text(8, "AchievementCompleteIcon", m_AchievementCompleteIcon)
        && r.BigList(9, "AchievementTargets", m_AchievementTargets)
        && r.Int(10, "AchievementTargetType", m_AchievementTargetType)
        && r.Int(11, "AchievementRewardType", m_AchievementRewardType)
        && r.BigList(12, "AchievementRewardCounts", m_AchievementRewardCounts)
        && r.IntAsBool(13, "isEnable", m_IsEnable);
}

} // namespace Tovaro
