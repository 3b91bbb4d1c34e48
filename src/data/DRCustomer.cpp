/*
 * Fills a customer row from its eleven columns, stopping at the first failed read.
 */
#include "data/DRCustomer.h"

#include "data/DataRowReader.h"

namespace Tovaro {

bool DRCustomer::ParseDataRow(std::string_view dataRowString, std::string& error) {
    DataRowReader r(dataRowString, error);
    // The order follows the table, not the class: BurgerCount is column 5 and VipSpeed column 6,
    // though the class declares them the other way round.
    return r.Int(1, "Id", m_Id)
        && r.Bool(2, "IsVip", m_IsVip)
        && r.Text(3, "ImagePath", m_ImagePath)
        && r.Float(4, "MakingTime", m_MakingTime)
        && r.Int(5, "BurgerCount", m_BurgerCount)
        && r.Float(6, "VipSpeed", m_VipSpeed)
        && r.Int(7, "EntityId", m_EntityId)
        && r.Text(8, "EatAnimation", m_EatAnimation)
        && r.Text(9, "GetPtAnimation", m_GetPtAnimation)
        && r.Int(10, "ShowFlag", m_ShowFlag)
        && r.Int(11, "AchieveNum", m_AchieveNum);
}

} // namespace Tovaro
