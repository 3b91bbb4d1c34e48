/*
 * Collects the figures of a level run and writes them out as JSON. Starting balances are copied at
 * construction, sales and departures are counted from events while the object lives, and closing
 * balances are read from the player record when the text is made. It must therefore exist before
 * the first sale, and both the event component and the record must outlive it.
 */
#include "simulation/LevelReport.h"

#include <nlohmann/json.hpp>

#include "data/DRBurger.h"
#include "playerdata/PersistentDataComponent.h"
#include "shell/events/BurgerEvents.h"
#include "shell/events/ProgressionEvents.h"
#include "simulation/Customer.h"

namespace Tovaro {

LevelReport::LevelReport(Framework::EventComponent& events, PersistentDataComponent& record)
    : m_Events(events), m_Record(record) {
    m_CoinsBefore = record.GetCoinCount();
    m_ScoreBefore = record.GetScore();
    m_DiamondsBefore = record.GetDiamondCount();
    m_CheckOutToken = events.Subscribe(BurgerCheckOutEvent::EventId(), [this](void*, const Framework::GameEventArgs& e) {
        const auto& sale = static_cast<const BurgerCheckOutEvent&>(e);
        // A sale without a burger is left out entirely, even from the golden count.
        if (sale.Burger == nullptr) return;
        ++m_BurgersSold[sale.Burger->Id()];
        if (sale.IsGolden) ++m_Golden;
    });
    m_LeaveToken = events.Subscribe(AchievementSystemEvent::EventId(), [this](void*, const Framework::GameEventArgs& e) {
        const auto& a = static_cast<const AchievementSystemEvent&>(e);
        if (a.Type != AchievementEventType::CustomerLeave) return;
        // The pointer form of any_cast gives null instead of throwing when the payload is of
        // another type. Such a departure still counts as a customer, just never as a VIP.
        Person* const* person = std::any_cast<Person*>(&a.Data);
        auto* customer = person ? dynamic_cast<Customer*>(*person) : nullptr;
        ++m_Customers;
        if (customer && customer->IsVip()) ++m_Vips;
    });
}

// Both handlers capture `this`, so they have to be removed before the counters go away.
LevelReport::~LevelReport() {
    m_Events.Unsubscribe(BurgerCheckOutEvent::EventId(), m_CheckOutToken);
    m_Events.Unsubscribe(AchievementSystemEvent::EventId(), m_LeaveToken);
}

// Burger ids become text because JSON keys are strings. Two sales of burger 3 and one of burger 5
// give {"3":2,"5":1} and a total of 3. The ordered JSON type keeps the fields in the order written
// here.
std::string LevelReport::ToJson(std::int64_t frames, double gameSeconds) const {
    nlohmann::ordered_json j;
    j["game_seconds"] = gameSeconds;
    j["frames"] = frames;
    nlohmann::ordered_json sold = nlohmann::ordered_json::object();
    std::int64_t total = 0;
    for (const auto& [id, n] : m_BurgersSold) {
        sold[std::to_string(id)] = n;
        total += n;
    }
    j["burgers_sold"] = sold;
    j["burgers_total"] = total;
    j["golden_burgers"] = m_Golden;
    j["customers_served"] = m_Customers;
    j["vips_served"] = m_Vips;
    // Coins and score outgrow 64 bits: decimal text.
    j["coins_before"] = m_CoinsBefore.ToString();
    j["coins_after"] = m_Record.GetCoinCount().ToString();
    j["score_before"] = m_ScoreBefore.ToString();
    j["score_after"] = m_Record.GetScore().ToString();
    j["diamonds_before"] = m_DiamondsBefore;
    j["diamonds_after"] = static_cast<std::int64_t>(m_Record.GetDiamondCount());
    return j.dump();
}

} // namespace Tovaro
