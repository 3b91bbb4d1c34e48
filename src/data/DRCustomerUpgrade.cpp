/*
 * Reads a customer upgrade step: id, scene, level and price come first, then the two customer
 * factors, and UpgradePercentage closes the row as column 7.
 */
#include "data/DRCustomerUpgrade.h"

#include "data/DataRowReader.h"

namespace Tovaro {

bool DRCustomerUpgrade::ParseDataRow(std::string_view dataRowString, std::string& error) {
    DataRowReader r(dataRowString, error);
    return r.Int(1, "Id", m_Id)
        && r.Int(2, "SceneId", m_SceneId)
        && r.Int(3, "Level", m_Level)
        && r.Big(4, "Price", m_Price)
        && r.Float(5, "IdleCustomerFactor", m_IdleCustomerFactor)
        && r.Int(6, "CustomerSpace", m_CustomerSpace)
        && r.Float(7, "UpgradePercentage", m_UpgradePercentage);
}

} // namespace Tovaro
