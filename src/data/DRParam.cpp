/*
 * Reads the id, name and value of a parameter, leaving the value as text.
 */
#include "data/DRParam.h"

#include "data/DataRowReader.h"

namespace Tovaro {

bool DRParam::ParseDataRow(std::string_view dataRowString, std::string& error) {
    DataRowReader r(dataRowString, error);
    return r.Int(1, "Id", m_Id)
        && r.Text(2, "Name", m_Name)
        && r.Text(3, "Value", m_Value);
}

} // namespace Tovaro
