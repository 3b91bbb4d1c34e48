/*
 * Links a row id to a product id and a price.
 */
#pragma once
// Store products.
#include <string>
#include <string_view>

#include "platform/framework/DataRowBase.h"

namespace Tovaro {

class DRIAP : public Framework::DataRowBase {
public:
    int Id() const override { return m_Id; }
    const std::string& ProductId() const { return m_ProductId; }
    // A float cannot hold most decimal prices exactly, for example 0.99, so avoid testing it for
    // equality.
    float Price() const { return m_Price; }

    bool ParseDataRow(std::string_view dataRowString, std::string& error) override;

private:
    int m_Id = 0;
    std::string m_ProductId;
    float m_Price = 0.0f;
};

} // namespace Tovaro
