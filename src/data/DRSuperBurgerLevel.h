#pragma once
// Super-burger levels bought in the shop.
#include <string>
#include <string_view>

#include "platform/framework/DataRowBase.h"

namespace Tovaro {

class DRSuperBurgerLevel : public Framework::DataRowBase {
public:
    int Id() const override { return m_Id; }
    int Quantity() const { return m_Quantity; }
    int Cost() const { return m_Cost; }
    const std::string& Icon() const { return m_Icon; }

    bool ParseDataRow(std::string_view dataRowString, std::string& error) override;

private:
    int m_Id = 0;
    int m_Quantity = 0;
    int m_Cost = 0;
    std::string m_Icon;

    // Row logic (RowLogic_DRLevels.cpp).
public:
    // The row of the next level (Id + 1), or null.
    const DRSuperBurgerLevel* NextLevel() const;
};

} // namespace Tovaro
