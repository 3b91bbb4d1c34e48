#pragma once
// Boss challenges; within a scene they follow each other by consecutive ids.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/RowValueTypes.h"
#include "shell/Pair.h"

#include "economy/BigInteger.h"
#include "platform/framework/DataRowBase.h"

namespace Tovaro {

class DRChallenge : public Framework::DataRowBase {
public:
    int Id() const override { return m_Id; }
    int PrefabId() const { return m_PrefabId; }
    const std::string& UIPrefab() const { return m_UIPrefab; }
    int SceneId() const { return m_SceneId; }
    bool FinalBoss() const { return m_FinalBoss; }
    const BigInteger& Target() const { return m_Target; }
    int SubRoleCount() const { return m_SubRoleCount; }
    const std::string& SubTargetDuration() const { return m_SubTargetDuration; }
    const std::string& Rewards() const { return m_Rewards; }
    int ChallengeTime() const { return m_ChallengeTime; }
    const std::string& BossName() const { return m_BossName; }
    const std::string& EatAnimation() const { return m_EatAnimation; }
    const std::string& WinAnimation() const { return m_WinAnimation; }
    const std::string& LoseAnimation() const { return m_LoseAnimation; }
    const std::string& ResetAnimation() const { return m_ResetAnimation; }

    bool ParseDataRow(std::string_view dataRowString, std::string& error) override;

private:
    int m_Id = 0;
    int m_PrefabId = 0;
    std::string m_UIPrefab;
    int m_SceneId = 0;
    bool m_FinalBoss = false;
    BigInteger m_Target;
    int m_SubRoleCount = 0;
    std::string m_SubTargetDuration;
    std::string m_Rewards;
    int m_ChallengeTime = 0;
    std::string m_BossName;
    std::string m_EatAnimation;
    std::string m_WinAnimation;
    std::string m_LoseAnimation;
    std::string m_ResetAnimation;

    // Row logic (RowLogic_DRChallenge.cpp). The current scene and the last beaten boss of
    // a scene come from the player record; scene 0 means the current scene.
public:
    // The challenge the player faces next in the scene, or null when all are beaten.
    static const DRChallenge* CurChallengeInScene(int sceneId);
    static const DRChallenge* CurrentChallenge() { return CurChallengeInScene(0); }
    // The last beaten challenge of the current scene, or null.
    static const DRChallenge* PrevChallenge();
    // The next challenge of the first scene, in table order, that still has one.
    static const DRChallenge* NextAvailableChallenge();
    // How many challenges of this row's scene are beaten; `total` = the scene's count.
    int CurrentChallengeIndex(int& total) const;
    // Rewards in the order of the text: "type,amount;type,amount".
    std::vector<Pair<RewardType, BigInteger>> GetRewards() const;
    // "{UIPrefab}_Shade" for a final boss, else none.
    std::optional<std::string> GetBossShadePrefab() const;
};

} // namespace Tovaro
