/*
 * Holds the data of one ingredient or bun; a DRBurger names such rows by the ids in its
 * MaterailIds list.
 */
#pragma once
// Ingredients and buns.
#include <string>
#include <string_view>

#include "economy/BigInteger.h"
#include "platform/framework/DataRowBase.h"

namespace Tovaro {

class DRMaterail : public Framework::DataRowBase {
public:
    int Id() const override { return m_Id; }
    int Type() const { return m_Type; }
    const std::string& Name() const { return m_Name; }
    const std::string& Image() const { return m_Image; }
    int Level() const { return m_Level; }
    // Returned by reference, so take a copy if the value must outlive the row or a later parse of
    // it.
    const BigInteger& Price() const { return m_Price; }

    bool ParseDataRow(std::string_view dataRowString, std::string& error) override;

private:
    int m_Id = 0;
    int m_Type = 0;
    std::string m_Name;
    std::string m_Image;
    int m_Level = 0;
    BigInteger m_Price;
};

} // namespace Tovaro
