#pragma once
// One step of a HUD upgrade (price, speed, customers): the three tables share every column
// but the two factors in columns 5 and 6, which each row class reads itself.
#include <string>
#include <string_view>

#include "data/DataRowReader.h"
#include "economy/BigInteger.h"
#include "platform/framework/DataRowBase.h"

namespace Tovaro {

class UpgradeStepRow : public Framework::DataRowBase {
public:
    int Id() const override { return m_Id; }
    int SceneId() const { return m_SceneId; }
    int Level() const { return m_Level; }
    const BigInteger& Price() const { return m_Price; }
    float UpgradePercentage() const { return m_UpgradePercentage; }

    bool ParseDataRow(std::string_view dataRowString, std::string& error) final {
        DataRowReader r(dataRowString, error);
        return r.Int(1, "Id", m_Id) && r.Int(2, "SceneId", m_SceneId) && r.Int(3, "Level", m_Level)
            && r.Big(4, "Price", m_Price) && ParseFactors(r) && r.Float(7, "UpgradePercentage", m_UpgradePercentage);
    }

protected:
    // Columns 5 and 6.
    virtual bool ParseFactors(DataRowReader& r) = 0;

private:
    int m_Id = 0;
    int m_SceneId = 0;
    int m_Level = 0;
    BigInteger m_Price;
    float m_UpgradePercentage = 0.0f;
};

} // namespace Tovaro
