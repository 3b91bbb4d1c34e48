#pragma once
// One level of a shop-bought chain (super burgers, VIPs): both tables have the same
// columns and both chains step by Id + 1.
#include <string>
#include <string_view>

#include "data/DataRowReader.h"
#include "platform/framework/DataRowBase.h"
#include "platform/framework/DataTableComponent.h"
#include "shell/GameEntry.h"

namespace Tovaro {

template <typename Derived>
class ShopLevelRow : public Framework::DataRowBase {
public:
    int Id() const override { return m_Id; }
    int Quantity() const { return m_Quantity; }
    int Cost() const { return m_Cost; }
    const std::string& Icon() const { return m_Icon; }

    bool ParseDataRow(std::string_view dataRowString, std::string& error) override {
        DataRowReader r(dataRowString, error);
        return r.Int(1, "Id", m_Id) && r.Int(2, "Quantity", m_Quantity) && r.Int(3, "Cost", m_Cost)
            && r.Text(4, "Icon", m_Icon);
    }

    // The row of the next level (Id + 1), or null.
    const Derived* NextLevel() const {
        auto* tables = GameEntry::DataTable();
        const auto* table = tables ? tables->GetDataTable<Derived>() : nullptr;
        return table ? table->GetDataRow(m_Id + 1) : nullptr;
    }

private:
    int m_Id = 0;
    int m_Quantity = 0;
    int m_Cost = 0;
    std::string m_Icon;
};

} // namespace Tovaro
