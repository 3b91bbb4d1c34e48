/*
 * Reads a speed upgrade step from seven columns; the conveyor factor in column 5 is a float, while
 * the burger space factor in column 6 is an int.
 */
#include "data/DRSpeedUpgrade.h"

#include "data/DataRowReader.h"

namespace Tovaro {

bool DRSpeedUpgrade::ParseDataRow(std::string_view dataRowString, std::string& error) {
    DataRowReader r(dataRowString, error);
    return r.Int(1, "Id", m_Id)
        && r.Int(2, "SceneId", m_SceneId)
        && r.Int(3, "Level", m_Level)
        && r.Big(4, "Price", m_Price)
        && r.Float(5, "ConveyorSpeedFactor", m_ConveyorSpeedFactor)
        && r.Int(6, "BurgerSpaceFactor", m_BurgerSpaceFactor)
        && r.Float(7, "UpgradePercentage", m_UpgradePercentage);
}

} // namespace Tovaro
