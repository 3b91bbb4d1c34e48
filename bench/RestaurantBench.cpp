// A full restaurant frame headless: every station unlocked, the counter filling up, plates
// in flight, and how fast the headless game plays compared with real time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "../tests/simulation/SimulationHarness.h"
#include "platform/framework/ReferencePool.h"
#include "playerdata/PersistentDataComponent.h"
#include "shell/events/CommonEvent.h"
#include "simulation/MainConveyor.h"

namespace {

using namespace Tovaro;

std::size_t PlatesInFlight(GameBackground* level) {
    std::size_t plates = level ? level->m_plateList.size() : 0;
    if (level)
        for (MainConveyor* c : {level->m_VerticalConvoyer, level->m_HorLeftConvoyer, level->m_HorRightConvoyer})
            if (c) plates += c->plates.size();
    return plates;
}

// Boots, opens all six stations, rebuilds the level and plays until it is busy: seven
// customers at the counter (the VIP among them) and about twenty plates in flight.
std::unique_ptr<Testing::SimulationHarness> BusyRestaurant() {
    Framework::Log::SetMinimumLevel(Framework::LogLevel::Error);
    auto h = std::make_unique<Testing::SimulationHarness>(5);
    if (!h->Boot()) return nullptr;
    // Six customer places (the last customer upgrade) and the VIP: seven seats taken.
    GameEntry::PersistentData()->SetCustomerUpgradeLevel(30, 1);
    h->OpenStations(GameBackground::kStationCount);
    if (GameBackground* level = h->Level()) level->ShowVipCustomer();
    // The game's own gap between plates caps them at about twelve with six stations, so the
    // belts are packed tighter: a fifth of the gap at a quarter of the speed.
    if (GameBackground* level = h->Level())
        for (MainConveyor* c : {level->m_VerticalConvoyer, level->m_HorLeftConvoyer, level->m_HorRightConvoyer})
            if (c) {
                c->Speed /= 4;
                c->PlateMinGap /= 5;
            }
    for (int second = 0; second < 900; ++second) {
        GameBackground* level = h->Level();
        if (level && level->m_Persons.size() >= 7 && PlatesInFlight(level) >= 20) break;
        if (level && !level->m_Persons.count(GameBackground::kVipSeat)) level->ShowVipCustomer();
        h->Play(1);
    }
    return h;
}

void BM_RestaurantFrame(benchmark::State& state) {
    auto h = BusyRestaurant();
    if (!h || !h->Level()) {
        state.SkipWithError("the level did not show");
        return;
    }
    double cpu = 0, persons = 0, plates = 0, platesMax = 0;
    for (auto _ : state) {
        GameBackground* level = h->Level();
        // A VIP who has eaten walks off: the next one keeps all seven seats taken.
        if (level && !level->m_Persons.count(GameBackground::kVipSeat)) level->ShowVipCustomer();
        const auto t0 = std::chrono::steady_clock::now();
        h->Frames(1);
        cpu += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        level = h->Level();
        persons += level ? static_cast<double>(level->m_Persons.size()) : 0;
        const double inFlight = static_cast<double>(PlatesInFlight(level));
        plates += inFlight;
        platesMax = std::max(platesMax, inFlight);
    }
    const double n = static_cast<double>(state.iterations());
    GameBackground* level = h->Level();
    state.counters["budget_fraction_pct"] = 100.0 * (cpu / n) / (1.0 / 30);
    state.counters["stations"] = level ? static_cast<double>(level->UnlockedWorkStationCount()) : 0;
    state.counters["persons_avg"] = persons / n;
    state.counters["plates_avg"] = plates / n;
    state.counters["plates_max"] = platesMax;
}
BENCHMARK(BM_RestaurantFrame)->Unit(benchmark::kMicrosecond);

void BM_HeadlessPlaySpeed(benchmark::State& state) {
    auto h = BusyRestaurant();
    if (!h) {
        state.SkipWithError("the game did not start");
        return;
    }
    double real = 0, game = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        game += static_cast<double>(h->Play(60)) / 30;
        real += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    state.counters["x_realtime"] = real > 0 ? game / real : 0;
}
BENCHMARK(BM_HeadlessPlaySpeed)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
