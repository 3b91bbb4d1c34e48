/*
 * Holds one map entry as read-only data: its scene, type, icon and a reference id.
 */
#pragma once
// Entries of the map, read per scene.
#include <string>
#include <string_view>

#include "platform/framework/DataRowBase.h"

namespace Tovaro {

class DRMap : public Framework::DataRowBase {
public:
    int Id() const override { return m_Id; }
    int SceneId() const { return m_SceneId; }
    int Type() const { return m_Type; }
    const std::string& Icon() const { return m_Icon; }
    // A bare id that the row neither looks up nor checks, so the reader has to resolve it.
    int RefId() const { return m_RefId; }

    bool ParseDataRow(std::string_view dataRowString, std::string& error) override;

private:
    int m_Id = 0;
    int m_SceneId = 0;
    int m_Type = 0;
    std::string m_Icon;
    int m_RefId = 0;
};

} // namespace Tovaro
