/*
 * Holds one treasure row: ParseDataRow writes the fields and the getters only read them, so a new
 * object reports zeros until a line is parsed.
 */
#pragma once
// Treasure boxes of the map.
#include <string>
#include <string_view>

#include "platform/framework/DataRowBase.h"

namespace Tovaro {

class DRTreasure : public Framework::DataRowBase {
public:
    int Id() const override { return m_Id; }
    int SceneId() const { return m_SceneId; }
    int TreasureType() const { return m_TreasureType; }
    int RewardType() const { return m_RewardType; }
    int RewardValue() const { return m_RewardValue; }

    // Returns false with error filled when a cell is missing or not an int.
    bool ParseDataRow(std::string_view dataRowString, std::string& error) override;

private:
    int m_Id = 0;
    int m_SceneId = 0;
    int m_TreasureType = 0;
    int m_RewardType = 0;
    int m_RewardValue = 0;
};

} // namespace Tovaro
