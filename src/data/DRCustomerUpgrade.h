#pragma once
// Customer upgrade steps, one per scene and level.
#include <string>
#include <string_view>

#include "economy/BigInteger.h"
#include "platform/framework/DataRowBase.h"

namespace Tovaro {

class DRCustomerUpgrade : public Framework::DataRowBase {
public:
    int Id() const override { return m_Id; }
    int SceneId() const { return m_SceneId; }
    int Level() const { return m_Level; }
    const BigInteger& Price() const { return m_Price; }
    float IdleCustomerFactor() const { return m_IdleCustomerFactor; }
    int CustomerSpace() const { return m_CustomerSpace; }
    float UpgradePercentage() const { return m_UpgradePercentage; }

    bool ParseDataRow(std::string_view dataRowString, std::string& error) override;

private:
    int m_Id = 0;
    int m_SceneId = 0;
    int m_Level = 0;
    BigInteger m_Price;
    float m_IdleCustomerFactor = 0.0f;
    int m_CustomerSpace = 0;
    float m_UpgradePercentage = 0.0f;
};

} // namespace Tovaro
