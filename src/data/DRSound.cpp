/*
 * Reads a sound effect row from column 1 and columns 3 to 8.
 */
#include "data/DRSound.h"

#include "data/DataRowReader.h"

namespace Tovaro {

bool DRSound::ParseDataRow(std::string_view dataRowString, std::string& error) {
    DataRowReader r(dataRowString, error);
    // Column 2 is not read; renumbering to close the gap would feed the members after Id from the
    // wrong columns.
    return r.Int(1, "Id", m_Id)
        && r.Text(3, "AssetName", m_AssetName)
        && r.Int(4, "Priority", m_Priority)
        && r.Bool(5, "Loop", m_Loop)
        && r.Float(6, "Volume", m_Volume)
        && r.Float(7, "SpatialBlend", m_SpatialBlend)
        && r.Float(8, "MaxDistance", m_MaxDistance);
}

} // namespace Tovaro
