#pragma once
// The task list.
#include <string>
#include <string_view>

#include "economy/BigInteger.h"
#include "platform/framework/DataRowBase.h"

namespace Tovaro {

class DRTask : public Framework::DataRowBase {
public:
    int Id() const override { return m_Id; }
    int TaskType() const { return m_TaskType; }
    int ConditionType() const { return m_ConditionType; }
    int ConditionValue() const { return m_ConditionValue; }
    int TaskTagType() const { return m_TaskTagType; }
    int TaskTagValue() const { return m_TaskTagValue; }
    const std::string& TaskDesc() const { return m_TaskDesc; }
    const std::string& TaskIcon() const { return m_TaskIcon; }
    int RewardType() const { return m_RewardType; }
    const BigInteger& RewardAmount() const { return m_RewardAmount; }
    const std::string& SceneIcon() const { return m_SceneIcon; }

    bool ParseDataRow(std::string_view dataRowString, std::string& error) override;

private:
    int m_Id = 0;
    int m_TaskType = 0;
    int m_ConditionType = 0;
    int m_ConditionValue = 0;
    int m_TaskTagType = 0;
    int m_TaskTagValue = 0;
    std::string m_TaskDesc;
    std::string m_TaskIcon;
    int m_RewardType = 0;
    BigInteger m_RewardAmount;
    std::string m_SceneIcon;

    // Row logic (RowLogic_DRTask.cpp).
public:
    // The halves of TaskTagType (scene id × 10 + function type); function tasks only,
    // other task types throw std::logic_error.
    int SceneId() const;
    int FunctionType() const;
    // The task of the same type with the next greater / smaller id, or null.
    const DRTask* NextTask() const;
    const DRTask* PrevTask() const;
};

} // namespace Tovaro
