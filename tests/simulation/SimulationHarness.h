#pragma once
// The whole game headless on the real assets: in-memory progress, a virtual clock of 1/30 s
// per frame, a fixed seed. Boots into the main procedure, then lets a test play game time,
// tap, record events and read the level.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/GameHost.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/engine/GameLoop.h"
#include "platform/engine/Random.h"
#include "platform/framework/Entity.h"
#include "platform/framework/EntityComponent.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/FrameworkHost.h"
#include "platform/framework/Log.h"
#include "progression/AchievementInstance.h"
#include "progression/GuideInstance.h"
#include "playerdata/PersistentDataComponent.h"
#include "shell/GameEntry.h"
#include "shell/Global.h"
#include "platform/framework/ReferencePool.h"
#include "shell/events/CommonEvent.h"
#include "simulation/GameBackground.h"

namespace Tovaro::Testing {

struct SimulationHarness {
    // Before the host: the state of a previous test must not leak into this one.
    struct ResetStatics {
        ResetStatics() {
            Global::InChallenge = false;
            Global::BurgerFormOpened = false;
            Global::GameStartEventSent = false;
            Global::PlayDaySent = false;
            // The keepers outlive a game; each harness starts them on its own event pool.
            if (AchievementInstance::Instance().Started()) AchievementInstance::Instance().Stop();
            if (GuideInstance::Instance().Started()) GuideInstance::Instance().Stop();
        }
    } resetStatics;
    std::vector<std::string> errors;
    Framework::Log::Sink previousSink;
    std::unique_ptr<App::GameHost> host;
    std::unique_ptr<Backend::HeadlessBackend> backend;

    // Draw lists are a rendering matter; the restaurant runs the same without them.
    // `keepDrawList` builds them and keeps the last one (backend->Renderer().LastList()).
    explicit SimulationHarness(std::uint64_t seed = 7, bool keepDrawList = false) {
        previousSink = Framework::Log::SetSink([this](Framework::LogLevel level, std::string_view text) {
            if (level >= Framework::LogLevel::Error) errors.emplace_back(text);
        });
        App::GameHostOptions options;
        options.Seed = seed;
        host = std::make_unique<App::GameHost>(options);
        Backend::HeadlessBackend::Options backendOptions;
        backendOptions.RecordDrawLists = false;
        backendOptions.KeepLastDrawList = keepDrawList;
        backend = std::make_unique<Backend::HeadlessBackend>(host->Loop(), backendOptions);
        host->SetAudioOutput(backend->SharedAudio());
    }
    ~SimulationHarness() {
        // The keepers hold the event pool that goes with the host.
        if (AchievementInstance::Instance().Started()) AchievementInstance::Instance().Stop();
        if (GuideInstance::Instance().Started()) GuideInstance::Instance().Stop();
        backend.reset();
        host.reset();
        Framework::Log::SetSink(previousSink);
    }

    // Boots into the main procedure and waits until the level is built.
    bool Boot(int maxFrames = 900) {
        if (!host->Start()) return false;
        return backend->RunUntil([this] { return Level() != nullptr; }, maxFrames);
    }

    // The shown level, or null.
    GameBackground* Level() const {
        auto* entities = GameEntry::Entity();
        if (entities == nullptr) return nullptr;
        for (Framework::Entity* e : entities->GetAllLoadedEntities())
            if (auto* level = e ? e->LogicAs<GameBackground>() : nullptr; level && level->Available()) return level;
        return nullptr;
    }

    // Opens stations 1..count-1 of `scene` the way a player would reach them (player level
    // high enough, then the unlock), and rebuilds the level.
    GameBackground* OpenStations(int count, int scene = 1) {
        auto* rec = GameEntry::PersistentData();
        if (rec->GetPlayerLevel() < 50) rec->SetPlayerLevel(50);
        for (int i = 1; i < count; ++i) rec->UnlockWorkStation(i, scene);
        return SwitchScene(scene);
    }

    // Rebuilds the level of `scene` the way the map does (hide, show anew).
    GameBackground* SwitchScene(int scene) {
        GameBackground* old = Level();
        const int before = old ? old->Id() : 0;
        auto* e = Framework::ReferencePool::Acquire<CommonEvent>();
        e->EventType = CommonEventType::SwitchScene;
        e->ExtraData = scene;
        GameEntry::Event()->Fire(nullptr, e);
        backend->RunUntil([&] { GameBackground* l = Level(); return l != nullptr && l->Id() != before; }, 300);
        return Level();
    }

    std::int64_t Play(double seconds) { return backend->RunSeconds(seconds); }
    std::int64_t Frames(std::int64_t n) { return backend->StepFrames(n); }
    bool PlayUntil(const std::function<bool()>& done, double maxSeconds) {
        return backend->RunUntil(done, static_cast<std::int64_t>(maxSeconds * 30) + 1);
    }

    // Records every delivery of the event `T` (in delivery order) for the harness's life.
    template <typename T> void Record(std::function<void(void* sender, const T&)> onEvent) {
        GameEntry::Event()->Subscribe(T::EventId(), [onEvent](void* s, const Framework::GameEventArgs& e) {
            onEvent(s, static_cast<const T&>(e));
        });
    }
};

} // namespace Tovaro::Testing
