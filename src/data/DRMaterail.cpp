/*
 * Fills an ingredient row from six columns; Price is read as a BigInteger, unlike Type and Level,
 * which are plain ints.
 */
#include "data/DRMaterail.h"

#include "data/DataRowReader.h"

namespace Tovaro {

bool DRMaterail::ParseDataRow(std::string_view dataRowString, std::string& error) {
    DataRowReader r(dataRowString, error);
    return r.Int(1, "Id", m_Id)
        && r.Int(2, "Type", m_Type)
        && r.Text(3, "Name", m_Name)
        && r.Text(4, "Image", m_Image)
        && r.Int(5, "Level", m_Level)
        && r.Big(6, "Price", m_Price);
}

} // namespace Tovaro
