/*
 * Reads a price upgrade step from seven columns: three integers for id, scene and level, the
 * BigInteger price, then three floats ending with UpgradePercentage.
 */
#include "data/DRPriceUpgrade.h"

#include "data/DataRowReader.h"

namespace Tovaro {

bool DRPriceUpgrade::ParseDataRow(std::string_view dataRowString, std::string& error) {
    DataRowReader r(dataRowString, error);
    return r.Int(1, "Id", m_Id)
        && r.Int(2, "SceneId", m_SceneId)
        && r.Int(3, "Level", m_Level)
        && r.Big(4, "Price", m_Price)
        && r.Float(5, "PriceFactor", m_PriceFactor)
        && r.Float(6, "GoldenBurger", m_GoldenBurger)
        && r.Float(7, "UpgradePercentage", m_UpgradePercentage);
}

} // namespace Tovaro
