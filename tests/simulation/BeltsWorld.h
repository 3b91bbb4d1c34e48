/*
 * Builds a running game world for simulation tests and takes it down again. The constructor
 * redirects the log, starts the host and GameEntry, then steps the loop until tables, atlases and
 * the level template have arrived, so a test body begins with them in place. Tests move time with
 * Frames or FramesUntil, reach level objects through Find and watch events through On. The log
 * sink, atlas manager, prefab helper and Global counters are shared by the whole process, so they
 * are reset in the constructor or the destructor.
 */
#pragma once
// The real engine loop and framework over the shipped assets and data tables, an
// in-memory player record, a main camera and the scene-1 level template as plain scene
// objects, so belts, stations and plates can be attached and driven without the level.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/DataTableExtension.h"
#include "data/ItemResourceHelper.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameLoop.h"
#include "platform/engine/Input.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Template.h"
#include "platform/framework/AssetFileSystem.h"
#include "platform/framework/DataTableComponent.h"
#include "platform/framework/EntityComponent.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/FrameworkHost.h"
#include "platform/framework/Log.h"
#include "platform/store/InMemoryPreferenceStore.h"
#include "playerdata/PersistentDataComponent.h"
#include "shell/GameEntry.h"
#include "shell/Global.h"
#include "shell/procedure/ProcedurePreload.h"
#include "simulation/SimulationComponents.h"

namespace Tovaro::Testing {

// The log sink and the level callback capture this, so a world has to stay at the address where it
// was built.
struct BeltsWorld {
    // Declared ahead of the loop, which takes a reference to it.
    Engine::Scene scene;
    Engine::GameLoop loop{scene};
    Engine::ScriptedInputSource input;
    std::unique_ptr<Framework::FrameworkHost> host;
    Framework::InMemoryPreferenceStore store;
    std::unique_ptr<PersistentDataComponent> record;
    // Texts logged at Error level or above since the constructor began; a test can assert that it
    // is empty.
    std::vector<std::string> errors;
    Framework::Log::Sink previousSink;
    Engine::SceneObject* level = nullptr;
    Engine::Camera* camera = nullptr;

    BeltsWorld() {
        // Installed before anything else starts, so errors from start-up are collected too.
        previousSink = Framework::Log::SetSink([this](Framework::LogLevel severity, std::string_view text) {
            if (severity >= Framework::LogLevel::Error) errors.emplace_back(text);
        });
        Framework::FrameworkHostOptions options;
        options.assets = std::make_shared<Framework::DirectoryAssetFileSystem>();
        // Entities are shown into a group by name; the boss tests, for example, use Customer.
        options.entityGroups = {{"HamburgGroup", 64}, {"Customer", 16}, {"BackgroundGroup", 2}};
        host = std::make_unique<Framework::FrameworkHost>(loop, std::move(options));
        loop.SetInputSource(&input);
        // Needs the host's event and table components, so it can only be made after the host, and
        // it has to exist before GameEntry receives it.
        record = std::make_unique<PersistentDataComponent>(store, &host->Event(), &host->DataTable());
        GameEntry::Start(*host, nullptr, record.get(), nullptr);
        SimulationComponents::Register();
        // These are statics that an earlier test may have changed, so each world starts them from
        // zero.
        Global::InChallenge = false;
        Global::TaskCommonUserRealCnt = 0;
        Global::TaskProductCnt.clear();
        for (auto name : ProcedurePreload::DataTableNames)
            DataTableExtension::LoadDataTable(host->DataTable(), name, Framework::UserData());
        // The loop above only asks for the tables; they arrive as frames run. The count equals the
        // list size once every table exists, and 200 frames is the limit.
        FramesUntil([this] { return host->DataTable().Count() == ProcedurePreload::DataTableNames.size(); }, 200);
        // EXPECT and not ASSERT, because gtest's fatal assertions cannot be used in a constructor.
        // After a failure the constructor goes on.
        EXPECT_EQ(host->DataTable().Count(), ProcedurePreload::DataTableNames.size());

        // Sizes come from the sprites, so the atlases the level uses are loaded up front.
        for (const char* atlas : {"Scene", "Conveyor", "Burger"}) GameEntry::RequestAtlas(atlas);
        FramesUntil([] {
            return Engine::SpriteAtlasManager::Get("Scene") && Engine::SpriteAtlasManager::Get("Conveyor") &&
                   Engine::SpriteAtlasManager::Get("Burger");
        }, 100);

        auto* cameraObject = scene.CreateObject("Main Camera");
        cameraObject->transform().SetPosition({0, 0, -10});
        camera = cameraObject->AddComponent<Engine::Camera>();

        // The level is set from a callback, so it may still be null when this call returns. The
        // wait below steps frames until it is there; a failed load leaves it null.
        ItemResourceHelper::SharedInstance().LoadPrefab("Assets/Game/Entities/GameBackground_1.tresol",
                                                        [this](ItemResourceHelper::Prefab prefab) {
                                                            if (prefab) level = Engine::Instantiate(*prefab, nullptr);
                                                        });
        FramesUntil([this] { return level != nullptr; }, 100);
        EXPECT_NE(level, nullptr);
    }
    // The host shuts down while GameEntry is still set up, and GameEntry lets go before the host
    // is destroyed. The old sink comes back last, so errors logged during teardown still go into
    // the errors list, which is alive until the destructor body ends.
    ~BeltsWorld() {
        host->Shutdown();
        ItemResourceHelper::SharedInstance().Clear();
        GameEntry::Shutdown();
        host.reset();
        Engine::SpriteAtlasManager::Clear();
        Framework::Log::SetSink(std::move(previousSink));
    }

    // Gives null both for an unknown path and when the level did not load.
    Engine::SceneObject* Find(const std::string& path) const { return level ? level->Find(path) : nullptr; }
    void Frames(int n) { loop.StepFrames(n); }
    // Tests the condition before each step, so one that already holds costs no frame. A last check
    // follows the final step: with a limit of 2 the sequence is check, step, check, step, check.
    bool FramesUntil(const std::function<bool()>& done, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    std::int64_t Frame() const { return scene.time().FrameCount(); }

    // Calls `f(sender, event)` for every delivered event of type E.
    template <typename E, typename F>
    void On(F f) {
        // The handler is copied into the subscription and nothing here removes it, so whatever it
        // refers to must last as long as events can be delivered. The cast is valid because only
        // events with E's id reach it.
        host->Event().Subscribe(E::EventId(), [f](void* sender, const Framework::GameEventArgs& e) {
            f(sender, static_cast<const E&>(e));
        });
    }
    // Screen pixel of a world point through the main camera.
    Engine::Vector2 ScreenOf(Engine::Vector3 world) const { return camera->WorldToScreenPoint(world).xy(); }
};

} // namespace Tovaro::Testing
