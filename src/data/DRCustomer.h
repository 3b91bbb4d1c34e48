/*
 * Describes one customer kind as plain data: ParseDataRow fills the members from a table line, and
 * the getters return them without conversion.
 */
#pragma once
// Customer kinds.
#include <string>
#include <string_view>

#include "platform/framework/DataRowBase.h"

namespace Tovaro {

class DRCustomer : public Framework::DataRowBase {
public:
    int Id() const override { return m_Id; }
    bool IsVip() const { return m_IsVip; }
    const std::string& ImagePath() const { return m_ImagePath; }
    float MakingTime() const { return m_MakingTime; }
    float VipSpeed() const { return m_VipSpeed; }
    int BurgerCount() const { return m_BurgerCount; }
    int EntityId() const { return m_EntityId; }
    const std::string& EatAnimation() const { return m_EatAnimation; }
    const std::string& GetPtAnimation() const { return m_GetPtAnimation; }
    int ShowFlag() const { return m_ShowFlag; }
    int AchieveNum() const { return m_AchieveNum; }

    bool ParseDataRow(std::string_view dataRowString, std::string& error) override;

private:
    int m_Id = 0;
    bool m_IsVip = false;
    std::string m_ImagePath;
    // In a fresh row these initial values are what the getters return until a parse reaches the
    // column.
    float m_MakingTime = 0.0f;
    // Comes from column 6, after BurgerCount. Reordering members does not affect parsing, because
    // each read names its column number.
    float m_VipSpeed = 0.0f;
    int m_BurgerCount = 0;
    int m_EntityId = 0;
    std::string m_EatAnimation;
    std::string m_GetPtAnimation;
    int m_ShowFlag = 0;
    int m_AchieveNum = 0;
};

} // namespace Tovaro
