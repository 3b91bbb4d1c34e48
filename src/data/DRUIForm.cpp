/*
 * Fills a form row from one table line.
 */
#include "data/DRUIForm.h"

#include "data/DataRowReader.h"

namespace Tovaro {

bool DRUIForm::ParseDataRow(std::string_view dataRowString, std::string& error) {
    DataRowReader r(dataRowString, error);
    // Column 2 is skipped but must still exist in the line, since later cells are found by
    // position.
    return r.Int(1, "Id", m_Id)
        && r.Text(3, "AssetName", m_AssetName)
        && r.Text(4, "UIGroupName", m_UIGroupName)
        && r.Bool(5, "PauseCoveredUIForm", m_PauseCoveredUIForm);
}

} // namespace Tovaro
