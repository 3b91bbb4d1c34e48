/*
 * Reads the id from column 1 and the asset name from column 3, passing over column 2.
 */
#include "data/DREntity.h"

#include "data/DataRowReader.h"

namespace Tovaro {

bool DREntity::ParseDataRow(std::string_view dataRowString, std::string& error) {
    DataRowReader r(dataRowString, error);
    return r.Int(1, "Id", m_Id)
        && r.Text(3, "AssetName", m_AssetName);
}

} // namespace Tovaro
