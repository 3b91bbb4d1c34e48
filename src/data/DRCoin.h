/*
 * Pairs an id with two BigInteger amounts, filled by ParseDataRow and read through getters.
 */
#pragma once
// Coin packs by player level.
#include <string>
#include <string_view>

#include "economy/BigInteger.h"
#include "platform/framework/DataRowBase.h"

namespace Tovaro {

class DRCoin : public Framework::DataRowBase {
public:
    int Id() const override { return m_Id; }
    // The row does not check that Lower is at most Higher; that order rests on the table.
    const BigInteger& Lower() const { return m_Lower; }
    const BigInteger& Higher() const { return m_Higher; }

    bool ParseDataRow(std::string_view dataRowString, std::string& error) override;

private:
    int m_Id = 0;
    BigInteger m_Lower;
    BigInteger m_Higher;
};

} // namespace Tovaro
