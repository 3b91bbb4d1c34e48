// Events fired and delivered per second through the event pool, with event objects
// recycled through the reference pool.
#include <benchmark/benchmark.h>

#include "platform/framework/EventComponent.h"

namespace {

using namespace Tovaro::Framework;

struct BenchEvent : GameEventArgsOf<BenchEvent> {
    int Value = 0;
};
struct OtherEvent : GameEventArgsOf<OtherEvent> {};

// state.range(0) events per frame, state.range(1) handlers for the event's id.
void BM_FireAndDeliver(benchmark::State& state) {
    EventComponent events;
    long long sum = 0;
    for (int h = 0; h < state.range(1); ++h) {
        events.Subscribe(BenchEvent::EventId(), [&sum](void*, const GameEventArgs& e) { sum += static_cast<const BenchEvent&>(e).Value; });
    }
    // Handlers of other ids must not slow the delivery.
    for (int h = 0; h < 32; ++h) events.Subscribe(OtherEvent::EventId(), [](void*, const GameEventArgs&) {});
    const int perFrame = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (int i = 0; i < perFrame; ++i) {
            auto* e = ReferencePool::Acquire<BenchEvent>();
            e->Value = i;
            events.Fire(nullptr, e);
        }
        events.Update();
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * perFrame);
    state.counters["pooled"] = static_cast<double>(ReferencePool::FreeCount<BenchEvent>());
}
BENCHMARK(BM_FireAndDeliver)->Args({1, 1})->Args({100, 1})->Args({1000, 1})->Args({1000, 4});

void BM_FireNow(benchmark::State& state) {
    EventComponent events;
    int seen = 0;
    events.Subscribe(BenchEvent::EventId(), [&seen](void*, const GameEventArgs&) { ++seen; });
    for (auto _ : state) events.FireNow(nullptr, ReferencePool::Acquire<BenchEvent>());
    benchmark::DoNotOptimize(seen);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FireNow);

} // namespace
