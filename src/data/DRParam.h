#pragma once
// Named game parameters; readers parse Value as they need.
#include <string>
#include <string_view>

#include "platform/framework/DataRowBase.h"

namespace Tovaro {

class DRParam : public Framework::DataRowBase {
public:
    int Id() const override { return m_Id; }
    const std::string& Name() const { return m_Name; }
    const std::string& Value() const { return m_Value; }

    bool ParseDataRow(std::string_view dataRowString, std::string& error) override;

private:
    int m_Id = 0;
    std::string m_Name;
    std::string m_Value;
};

} // namespace Tovaro
