#pragma once
// What a headless run played: burgers sold per burger id, golden burgers, customers and
// VIPs served, and coins, score and diamonds before and after, as one JSON object.
#include <cstdint>
#include <map>
#include <string>

#include "economy/BigInteger.h"
#include "platform/framework/EventComponent.h"

namespace Tovaro {

class PersistentDataComponent;

class LevelReport {
public:
    // Takes the "before" figures now and counts from here on.
    LevelReport(Framework::EventComponent& events, PersistentDataComponent& record);
    ~LevelReport();
    LevelReport(const LevelReport&) = delete;
    LevelReport& operator=(const LevelReport&) = delete;

    const std::map<int, std::int64_t>& BurgersSold() const { return m_BurgersSold; }
    std::int64_t GoldenBurgers() const { return m_Golden; }
    std::int64_t CustomersServed() const { return m_Customers; }
    std::int64_t VipsServed() const { return m_Vips; }

    // One line of JSON; keys in a fixed order so equal runs give equal text.
    std::string ToJson(std::int64_t frames, double gameSeconds) const;

private:
    Framework::EventComponent& m_Events;
    PersistentDataComponent& m_Record;
    Framework::EventToken m_CheckOutToken = 0;
    Framework::EventToken m_LeaveToken = 0;
    std::map<int, std::int64_t> m_BurgersSold;
    std::int64_t m_Golden = 0, m_Customers = 0, m_Vips = 0;
    BigInteger m_CoinsBefore, m_ScoreBefore;
    std::int64_t m_DiamondsBefore = 0;
};

} // namespace Tovaro
