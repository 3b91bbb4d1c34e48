/*
 * Fills a part row from six columns; column 5 alone feeds two members, since ImagePair is handed
 * both m_Image and m_SecondImage.
 */
#include "data/DRParts.h"

#include "data/DataRowReader.h"

namespace Tovaro {

bool DRParts::ParseDataRow(std::string_view dataRowString, std::string& error) {
    DataRowReader r(dataRowString, error);
    return r.Int(1, "Id", m_Id)
        && r.Int(2, "PartCategory", m_PartCategory)
        && r.Int(3, "Sex", m_Sex)
        && r.Int(4, "SceneId", m_SceneId)
        && r.ImagePair(5, "Image", m_Image, m_SecondImage)
        && r.Text(6, "ChangedImage", m_ChangedImage);
}

} // namespace Tovaro
