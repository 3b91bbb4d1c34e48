/*
 * Supplies the four big amounts of a player level, filled by ParseDataRow and read by reference
 * through the getters.
 */
#pragma once
// One row per player level.
#include <string>
#include <string_view>

#include "economy/BigInteger.h"
#include "platform/framework/DataRowBase.h"

namespace Tovaro {

class DRPlayerLevel : public Framework::DataRowBase {
public:
    int Id() const override { return m_Id; }
    const BigInteger& Target() const { return m_Target; }
    const BigInteger& Reward() const { return m_Reward; }
    const BigInteger& OfflineReward() const { return m_OfflineReward; }
    const BigInteger& SuperBurger() const { return m_SuperBurger; }

    bool ParseDataRow(std::string_view dataRowString, std::string& error) override;

private:
    int m_Id = 0;
    // Has no initializer here, unlike m_Id, so before a parse it holds whatever BigInteger's
    // default constructor gives.
    BigInteger m_Target;
    BigInteger m_Reward;
    BigInteger m_OfflineReward;
    BigInteger m_SuperBurger;
};

} // namespace Tovaro
