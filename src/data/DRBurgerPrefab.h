/*
 * Ties a burger id and a level to a prefab text; ParseDataRow fills the fields and the getters
 * hand them out.
 */
#pragma once
// Looks of a burger by burger level.
#include <string>
#include <string_view>

#include "platform/framework/DataRowBase.h"

namespace Tovaro {

class DRBurgerPrefab : public Framework::DataRowBase {
public:
    int Id() const override { return m_Id; }
    int BurgerId() const { return m_BurgerId; }
    int Level() const { return m_Level; }
    // Refers into the row, so it must not outlive it.
    const std::string& Prefab() const { return m_Prefab; }

    bool ParseDataRow(std::string_view dataRowString, std::string& error) override;

private:
    int m_Id = 0;
    int m_BurgerId = 0;
    int m_Level = 0;
    std::string m_Prefab;
};

} // namespace Tovaro
