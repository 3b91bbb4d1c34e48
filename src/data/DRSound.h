/*
 * Carries the asset name and playback settings of one sound effect from the table to its readers.
 */
#pragma once
// Sound effects.
#include <string>
#include <string_view>

#include "platform/framework/DataRowBase.h"

namespace Tovaro {

class DRSound : public Framework::DataRowBase {
public:
    int Id() const override { return m_Id; }
    const std::string& AssetName() const { return m_AssetName; }
    int Priority() const { return m_Priority; }
    bool Loop() const { return m_Loop; }
    // Returned as read; the row does no clamping.
    float Volume() const { return m_Volume; }
    float SpatialBlend() const { return m_SpatialBlend; }
    float MaxDistance() const { return m_MaxDistance; }

    bool ParseDataRow(std::string_view dataRowString, std::string& error) override;

private:
    int m_Id = 0;
    std::string m_AssetName;
    int m_Priority = 0;
    bool m_Loop = false;
    // Starts at 0, so a fresh row whose parse stops before column 6 keeps volume 0.
    float m_Volume = 0.0f;
    float m_SpatialBlend = 0.0f;
    float m_MaxDistance = 0.0f;
};

} // namespace Tovaro
