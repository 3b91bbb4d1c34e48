/*
 * Holds one achievement row as typed values that are read-only from outside. ParseDataRow fills
 * the fields from a line of text, and the getters then hand them out, lists and texts by reference
 * rather than by copy.
 */
#pragma once
// Achievements: one ladder of targets and rewards per row.
#include <string>
#include <string_view>
#include <vector>

#include "economy/BigInteger.h"
#include "platform/framework/DataRowBase.h"

namespace Tovaro {

class DRAcheive : public Framework::DataRowBase {
public:
    int Id() const override { return m_Id; }
    int AchievementType() const { return m_AchievementType; }
    int AchievementSubType() const { return m_AchievementSubType; }
    // The reference points into the row, so it is valid only while the row lives, and parsing the
    // row again changes what it shows. The same holds for the other lists and texts.
    const std::vector<int>& TrophyTypes() const { return m_TrophyTypes; }
    const std::vector<std::string>& TrophyIcons() const { return m_TrophyIcons; }
    const std::string& AchievementDes() const { return m_AchievementDes; }
    const std::string& AchievementIcon() const { return m_AchievementIcon; }
    const std::string& AchievementCompleteIcon() const { return m_AchievementCompleteIcon; }
    // Targets and reward counts are BigInteger, so they are not bound to the range of int.
    const std::vector<BigInteger>& AchievementTargets() const { return m_AchievementTargets; }
    int AchievementTargetType() const { return m_AchievementTargetType; }
    int AchievementRewardType() const { return m_AchievementRewardType; }
    const std::vector<BigInteger>& AchievementRewardCounts() const { return m_AchievementRewardCounts; }
    bool isEnable() const { return m_IsEnable; }

    bool ParseDataRow(std::string_view dataRowString, std::string& error) override;

private:
    int m_Id = 0;
    int m_AchievementType = 0;
    int m_AchievementSubType = 0;
    std::vector<int> m_TrophyTypes;
    std::vector<std::string> m_TrophyIcons;
    std::string m_AchievementDes;
    std::string m_AchievementIcon;
    std::string m_AchievementCompleteIcon;
    std::vector<BigInteger> m_AchievementTargets;
    int m_AchievementTargetType = 0;
    int m_AchievementRewardType = 0;
    std::vector<BigInteger> m_AchievementRewardCounts;
    // Off until a parse reaches the last column, which holds an integer that is read as a flag.
    bool m_IsEnable = false;
};

} // namespace Tovaro
