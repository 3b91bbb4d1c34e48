/*
 * Keeps one item row as five integers and three texts, which ParseDataRow fills and const getters
 * return unchanged.
 */
#pragma once
// Consumable properties.
#include <string>
#include <string_view>

#include "platform/framework/DataRowBase.h"

namespace Tovaro {

class DRChallengeItem : public Framework::DataRowBase {
public:
    int Id() const override { return m_Id; }
    // A plain int, to which the row applies no range check of its own, so code that switches on it
    // must cope with unknown values.
    int Type() const { return m_Type; }
    int Effect() const { return m_Effect; }
    int Cost() const { return m_Cost; }
    int CDTime() const { return m_CDTime; }
    const std::string& Name() const { return m_Name; }
    const std::string& Desc() const { return m_Desc; }
    const std::string& Icon() const { return m_Icon; }

    bool ParseDataRow(std::string_view dataRowString, std::string& error) override;

private:
    int m_Id = 0;
    int m_Type = 0;
    int m_Effect = 0;
    int m_Cost = 0;
    int m_CDTime = 0;
    std::string m_Name;
    std::string m_Desc;
    std::string m_Icon;
};

} // namespace Tovaro
