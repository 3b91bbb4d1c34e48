#pragma once
// Tasks a boss challenge can set.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Random.h"

#include "platform/framework/DataRowBase.h"

namespace Tovaro {

class DRChallengeTask : public Framework::DataRowBase {
public:
    int Id() const override { return m_Id; }
    int BossId() const { return m_BossId; }
    int Type() const { return m_Type; }
    int SpecialValue() const { return m_SpecialValue; }
    int Target() const { return m_Target; }
    int Weight() const { return m_Weight; }

    bool ParseDataRow(std::string_view dataRowString, std::string& error) override;

private:
    int m_Id = 0;
    int m_BossId = 0;
    int m_Type = 0;
    int m_SpecialValue = 0;
    int m_Target = 0;
    int m_Weight = 0;

    // Row logic (RowLogic_DRChallengeTask.cpp).
public:
    // A task of boss `bossId` drawn by weight among those whose SpecialValue occurs in
    // `burgerIds` (burger and golden-burger tasks) or `starCounts` (star tasks); null
    // when none qualifies. Draws from `random`, or the scene's generator when null.
    static const DRChallengeTask* Pick(int bossId, const std::vector<int>& starCounts, const std::vector<int>& burgerIds,
                                       Engine::Random* random = nullptr);
};

} // namespace Tovaro
