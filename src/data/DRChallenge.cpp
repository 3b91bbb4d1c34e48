/*
 * Fills a challenge row from columns 1 to 15 of one line of table text, stopping at the first read
 * that returns false.
 */
#include "data/DRChallenge.h"

#include "data/DataRowReader.h"

namespace Tovaro {

bool DRChallenge::ParseDataRow(std::string_view dataRowString, std::string& error) {
    DataRowReader r(dataRowString, error);
    // Rewards is stored as plain text in this chain; GetRewards later takes it apart into type and
    // amount pairs, so parsing the row does not build that list.
    return r.Int(1, "Id", m_Id)
        && r.Int(2, "PrefabId", m_PrefabId)
        && r.Text(3, "UIPrefab", m_UIPrefab)
        && r.Int(4, "SceneId", m_SceneId)
        && r.Bool(5, "FinalBoss", m_FinalBoss)
        && r.Big(6, "Target", m_Target)
        && r.Int(7, "SubRoleCount", m_SubRoleCount)
        && r.Text(8, "SubTargetDuration", m_SubTargetDuration)
        && r.Text(9, "Rewards", m_Rewards)
        && r.Int(10, "ChallengeTime", m_ChallengeTime)
        && r.Text(11, "BossName", m_BossName)
        && r.Text(12, "EatAnimation", m_EatAnimation)
        && r.Text(13, "WinAnimation", m_WinAnimation)
        && r.Text(14, "LoseAnimation", m_LoseAnimation)
        && r.Text(15, "ResetAnimation", m_ResetAnimation);
}

} // namespace Tovaro
