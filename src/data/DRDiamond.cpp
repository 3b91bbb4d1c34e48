/*
 * Fills a diamond offer from seven columns; the reads write straight into the members, so a failed
 * parse can leave the row half updated.
 */
#include "data/DRDiamond.h"

#include "data/DataRowReader.h"

namespace Tovaro {

bool DRDiamond::ParseDataRow(std::string_view dataRowString, std::string& error) {
    DataRowReader r(dataRowString, error);
    return r.Int(1, "Id", m_Id)
        && r.Text(2, "Icon", m_Icon)
        && r.Int(3, "Base", m_Base)
        && r.Int(4, "Free", m_Free)
        && r.Int(5, "Flag", m_Flag)
        && r.Text(6, "FreeLabel", m_FreeLabel)
        && r.Int(7, "Times", m_Times);
}

} // namespace Tovaro
