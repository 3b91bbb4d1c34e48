/*
 * Carries one boost's multiple, time, diamond cost and icon from the table to its readers.
 */
#pragma once
// Earning boosts sold in the shop.
#include <string>
#include <string_view>

#include "platform/framework/DataRowBase.h"

namespace Tovaro {

class DREarning : public Framework::DataRowBase {
public:
    int Id() const override { return m_Id; }
    int Multiple() const { return m_Multiple; }
    // Returned just as read, with no unit conversion, so callers and the table must agree on the
    // unit.
    int Time() const { return m_Time; }
    int DiamondCost() const { return m_DiamondCost; }
    const std::string& Icon() const { return m_Icon; }

    bool ParseDataRow(std::string_view dataRowString, std::string& error) override;

private:
    int m_Id = 0;
    int m_Multiple = 0;
    int m_Time = 0;
    int m_DiamondCost = 0;
    std::string m_Icon;
};

} // namespace Tovaro
