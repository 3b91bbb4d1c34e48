#pragma once
// Speed upgrade steps, one per scene and level.
#include <string>
#include <string_view>

#include "economy/BigInteger.h"
#include "platform/framework/DataRowBase.h"

namespace Tovaro {

class DRSpeedUpgrade : public Framework::DataRowBase {
public:
    int Id() const override { return m_Id; }
    int SceneId() const { return m_SceneId; }
    int Level() const { return m_Level; }
    const BigInteger& Price() const { return m_Price; }
    float ConveyorSpeedFactor() const { return m_ConveyorSpeedFactor; }
    int BurgerSpaceFactor() const { return m_BurgerSpaceFactor; }
    float UpgradePercentage() const { return m_UpgradePercentage; }

    bool ParseDataRow(std::string_view dataRowString, std::string& error) override;

private:
    int m_Id = 0;
    int m_SceneId = 0;
    int m_Level = 0;
    BigInteger m_Price;
    float m_ConveyorSpeedFactor = 0.0f;
    int m_BurgerSpaceFactor = 0;
    float m_UpgradePercentage = 0.0f;
};

} // namespace Tovaro
