/*
 * Holds one form row, filled by ParseDataRow and read through getters; the text getters return
 * references into the row, valid only while it lives.
 */
#pragma once
// User-interface forms.
#include <string>
#include <string_view>

#include "platform/framework/DataRowBase.h"

namespace Tovaro {

class DRUIForm : public Framework::DataRowBase {
public:
    int Id() const override { return m_Id; }
    const std::string& AssetName() const { return m_AssetName; }
    const std::string& UIGroupName() const { return m_UIGroupName; }
    bool PauseCoveredUIForm() const { return m_PauseCoveredUIForm; }

    bool ParseDataRow(std::string_view dataRowString, std::string& error) override;

private:
    int m_Id = 0;
    std::string m_AssetName;
    std::string m_UIGroupName;
    // Becomes true only when the parsed cell reads "true", in any letter case.
    bool m_PauseCoveredUIForm = false;
};

} // namespace Tovaro
