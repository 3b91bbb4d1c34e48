/*
 * Reads a coin row: the integer id, then the two BigInteger amounts, in column order.
 */
#include "data/DRCoin.h"

#include "data/DataRowReader.h"

namespace Tovaro {

bool DRCoin::ParseDataRow(std::string_view dataRowString, std::string& error) {
    DataRowReader r(dataRowString, error);
    return r.Int(1, "Id", m_Id)
        && r.Big(2, "Lower", m_Lower)
        && r.Big(3, "Higher", m_Higher);
}

} // namespace Tovaro
