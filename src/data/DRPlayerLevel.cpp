/*
 * Reads a level row: an integer id followed by four BigInteger columns, in the same order as the
 * class declares its members.
 */
#include "data/DRPlayerLevel.h"

#include "data/DataRowReader.h"

namespace Tovaro {

bool DRPlayerLevel::ParseDataRow(std::string_view dataRowString, std::string& error) {
    DataRowReader r(dataRowString, error);
    return r.Int(1, "Id", m_Id)
        && r.Big(2, "Target", m_Target)
        && r.Big(3, "Reward", m_Reward)
        && r.Big(4, "OfflineReward", m_OfflineReward)
        && r.Big(5, "SuperBurger", m_SuperBurger);
}

} // namespace Tovaro
