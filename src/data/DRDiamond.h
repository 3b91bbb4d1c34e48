/*
 * Plain record of one diamond offer, filled by ParseDataRow and read through const getters.
 */
#pragma once
// Diamond offers.
#include <string>
#include <string_view>

#include "platform/framework/DataRowBase.h"

namespace Tovaro {

class DRDiamond : public Framework::DataRowBase {
public:
    int Id() const override { return m_Id; }
    const std::string& Icon() const { return m_Icon; }
    int Base() const { return m_Base; }
    int Free() const { return m_Free; }
    int Flag() const { return m_Flag; }
    // Read from its own column and not built from Free, so changing the number in the table does
    // not change this text.
    const std::string& FreeLabel() const { return m_FreeLabel; }
    int Times() const { return m_Times; }

    bool ParseDataRow(std::string_view dataRowString, std::string& error) override;

private:
    int m_Id = 0;
    std::string m_Icon;
    int m_Base = 0;
    int m_Free = 0;
    int m_Flag = 0;
    std::string m_FreeLabel;
    int m_Times = 0;
};

} // namespace Tovaro
