/*
 * Fills a restaurant row from fifteen columns of table text, stopping at the first read that
 * returns false.
 */
#include "data/DRScene.h"

#include "data/DataRowReader.h"

namespace Tovaro {

bool DRScene::ParseDataRow(std::string_view dataRowString, std::string& error) {
    DataRowReader r(dataRowString, error);
    // Each read names its column, so inserting a column in the table means renumbering the reads
    // after it. DiamondUnlockCost is taken as text, although the unlock columns around it are
    // ints.
    return r.Int(1, "Id", m_Id)
        && r.Int(2, "Level", m_Level)
        && r.Big(3, "Price", m_Price)
        && r.Text(4, "PlateImage", m_PlateImage)
        && r.Text(5, "FlagImage", m_FlagImage)
        && r.Int(6, "BackgroundId", m_BackgroundId)
        && r.Text(7, "Name", m_Name)
        && r.Int(8, "DiamondUnlockLevel", m_DiamondUnlockLevel)
        && r.Text(9, "DiamondUnlockCost", m_DiamondUnlockCost)
        && r.Int(10, "AdUnlockLevel", m_AdUnlockLevel)
        && r.Int(11, "AdUnlockTimes", m_AdUnlockTimes)
        && r.Int(12, "BurgerDiamondReward", m_BurgerDiamondReward)
        && r.Text(13, "BackgroundImage", m_BackgroundImage)
        && r.Text(14, "ShadingColor", m_ShadingColor)
        && r.Text(15, "LabelColor", m_LabelColor);
}

} // namespace Tovaro
