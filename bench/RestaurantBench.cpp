// A full restaurant frame headless: every station unlocked, the counter filling up, plates
// in flight, and how fast the headless game plays compared with real time.
#include <benchmark/benchmark.h>

#include <chrono>

#include "../tests/simulation/SimulationHarness.h"
#include "platform/framework/ReferencePool.h"
#include "playerdata/PersistentDataComponent.h"
#include "shell/events/CommonEvent.h"
#include "simulation/MainConveyor.h"

namespace {

using namespace Tovaro;

// Boots, opens all six stations, rebuilds the level and plays until it is busy.
std::unique_ptr<Testing::SimulationHarness> BusyRestaurant() {
    Framework::Log::SetMinimumLevel(Framework::LogLevel::Error);
    auto h = std::make_unique<Testing::SimulationHarness>(5);
    if (!h->Boot()) return nullptr;
    // Six customer places (the last customer upgrade) and the VIP: seven seats taken.
    GameEntry::PersistentData()->SetCustomerUpgradeLevel(30, 1);
    h->OpenStations(GameBackground::kStationCount);
    if (GameBackground* level = h->Level()) level->ShowVipCustomer();
    h->Play(120);
    return h;
}

void BM_RestaurantFrame(benchmark::State& state) {
    auto h = BusyRestaurant();
    if (!h || !h->Level()) {
        state.SkipWithError("the level did not show");
        return;
    }
    double cpu = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        h->Frames(1);
        cpu += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    GameBackground* level = h->Level();
    state.counters["budget_fraction_pct"] = 100.0 * (cpu / static_cast<double>(state.iterations())) / (1.0 / 30);
    state.counters["stations"] = level ? static_cast<double>(level->UnlockedWorkStationCount()) : 0;
    state.counters["persons"] = level ? static_cast<double>(level->m_Persons.size()) : 0;
    std::size_t plates = level ? level->m_plateList.size() : 0;
    if (level)
        for (MainConveyor* c : {level->m_VerticalConvoyer, level->m_HorLeftConvoyer, level->m_HorRightConvoyer})
            if (c) plates += c->plates.size();
    state.counters["plates_in_flight"] = static_cast<double>(plates);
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
