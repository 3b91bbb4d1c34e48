// Cost of one physics step of an ingredient belt carrying a full row, and of one frame of
// the vertical serving belt carrying 20 plates; both should allocate nothing per step.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "data/DataTableExtension.h"
#include "data/EntityExtension.h"
#include "data/ItemResourceHelper.h"
#include "platform/engine/GameLoop.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/framework/AssetFileSystem.h"
#include "platform/framework/DataTableComponent.h"
#include "platform/framework/EntityComponent.h"
#include "platform/framework/FrameworkHost.h"
#include "platform/framework/Log.h"
#include "platform/store/InMemoryPreferenceStore.h"
#include "playerdata/PersistentDataComponent.h"
#include "shell/GameEntry.h"
#include "shell/procedure/ProcedurePreload.h"
#include "simulation/LineConveyor.h"
#include "simulation/MainConveyor.h"
#include "simulation/Plate.h"

namespace {
// Times two conveyor updates inside a loaded game level and counts heap allocations through a
// replaced global operator new. Each benchmark builds a World, adds a conveyor component to an
// object found in the level, steps frames to get the belt populated, and moves the target out to
// 1e9 so that the timed loop sees no arrivals. The counter is read after that setup and again
// after the loop, and the difference is divided by the number of passes.
std::atomic<long> g_Allocations{0};
}

// Replaces the allocator for the whole program, so containers, make_shared and the default array
// new, which calls this one, are counted too. Relaxed order is enough because only the total
// matters.
void* operator new(std::size_t n) {
    g_Allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like exhausted memory here, so a zero-byte
    // request asks for one byte.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace Tovaro {
namespace {

struct World {
    Engine::Scene scene;
    // The loop is built from the scene, so scene has to stay declared above it.
    Engine::GameLoop loop{scene};
    std::unique_ptr<Framework::FrameworkHost> host;
    Framework::InMemoryPreferenceStore store;
    std::unique_ptr<PersistentDataComponent> record;
    Engine::SceneObject* level = nullptr;

    World() {
        Framework::Log::SetSink([](Framework::LogLevel, std::string_view) {});
        Framework::FrameworkHostOptions options;
        options.assets = std::make_shared<Framework::DirectoryAssetFileSystem>(std::string(TOVARO_SOURCE_DIR) + "/assets");
        options.entityGroups = {{"HamburgGroup", 64}};
        host = std::make_unique<Framework::FrameworkHost>(loop, std::move(options));
        record = std::make_unique<PersistentDataComponent>(store, &host->Event(), &host->DataTable());
        GameEntry::Start(*host, nullptr, record.get(), nullptr);
        for (auto name : ProcedurePreload::DataTableNames)
            DataTableExtension::LoadDataTable(host->DataTable(), name, Framework::UserData());
        // A null prefab leaves level null, which makes the benchmarks skip.
        ItemResourceHelper::SharedInstance().LoadPrefab("Assets/Game/Entities/GameBackground_1.tresol",
                                                        [this](ItemResourceHelper::Prefab p) { if (p) level = Engine::Instantiate(*p, nullptr); });
        // Steps frames until the level exists and the data tables are counted in, giving up after
        // 200 so that a failed load cannot keep the run waiting.
        for (int i = 0; i < 200 && (level == nullptr || host->DataTable().Count() < ProcedurePreload::DataTableNames.size()); ++i)
            loop.StepFrames(1);
    }
    // The item helper, GameEntry and the atlas manager hold shared state that outlives a World, so
    // it is cleared here before the next benchmark builds its own.
    ~World() {
        host->Shutdown();
        ItemResourceHelper::SharedInstance().Clear();
        GameEntry::Shutdown();
        host.reset();
        Engine::SpriteAtlasManager::Clear();
    }
};

void BM_LineConveyorStep(benchmark::State& state) {
    World w;
    if (w.level == nullptr) {
        state.SkipWithError("level template did not load");
        return;
    }
    auto* line = w.level->Find("Line1/Left/ConveyorTable/Convoyer")->AddComponent<LineConveyor>();
    line->SetDirection(ConveyorDirection::LeftToRight);
    line->Speed = 0.6f;
    w.loop.StepFrames(1);
    std::vector<std::pair<int, int>> items;
    for (int m : {100, 10202, 10201, 20201, 20301, 20302, 101}) items.emplace_back(EntityExtension::GenerateSerialId(), m);
    line->PrePutResource(items, 1.5f);
    for (int i = 0; i < 60 && !line->preMoving; ++i) w.loop.StepFrames(1);
    // Working phase towards an end point that is never reached: a steady full belt.
    line->preMoving = false;
    line->moving = true;
    line->tagPos = {1e9f, line->tagPos.y, line->tagPos.z};
    const long before = g_Allocations.load();
    long steps = 0;
    for (auto _ : state) {
        // Called directly rather than through the loop, so the rest of the scene stays out of the
        // timing.
        line->FixedUpdate();
        ++steps;
    }
    state.counters["allocs_per_step"] = static_cast<double>(g_Allocations.load() - before) / static_cast<double>(steps);
}
BENCHMARK(BM_LineConveyorStep);

void BM_MainConveyorFrame(benchmark::State& state) {
    World w;
    if (w.level == nullptr) {
        state.SkipWithError("level template did not load");
        return;
    }
    auto* belt = w.level->Find("MainConvoyer/Convoyer_Vertical_Main")->AddComponent<MainConveyor>();
    belt->SetDirection(ConveyorDirection::DownToUp);
    w.loop.StepFrames(1);
    belt->targetPos = {0.0f, 1e9f, 0.0f};
    std::vector<int> ids;
    for (int i = 0; i < 20; ++i) {
        auto data = std::make_shared<PlateData>(EntityExtension::GenerateSerialId(), Plate::kTypeId, 0, false);
        // Plates start 0.5 apart from y = -8, so the last one, i = 19, sits at 1.5.
        data->SetPosition({0.0f, -8.0f + 0.5f * static_cast<float>(i), 0.0f});
        ids.push_back(data->Id());
        EntityExtension::ShowPlate(w.host->Entity(), std::move(data));
    }
    for (int i = 0; i < 60; ++i) w.loop.StepFrames(1);
    // A plate whose entity has not appeared within the 60 frames gives null and is left out, so
    // the plates counter shows how many the belt really holds.
    for (int id : ids)
        if (auto* plate = w.host->Entity().GetEntityLogic<Plate>(id)) belt->QueuePlate(plate, true);
    const long before = g_Allocations.load();
    long frames = 0;
    for (auto _ : state) {
        belt->Update();
        ++frames;
    }
    state.counters["plates"] = static_cast<double>(belt->plates.size());
    state.counters["allocs_per_frame"] = static_cast<double>(g_Allocations.load() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_MainConveyorFrame);

} // namespace
} // namespace Tovaro
