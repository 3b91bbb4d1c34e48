/*
 * Owns a full set of components by value, hands their addresses to GameEntry and tears them down
 * in a fixed order. Tests add files, start a procedure, then drive time by hand with Step for one
 * source, Procedures for events and procedure logic, or Frame for both. Loads run before events,
 * and events before the procedure, so what finishes in a frame can be acted on in that same frame.
 */
#pragma once
// The framework components the start-up chain needs, wired into GameEntry, over files in
// memory. Config, data tables and the dictionary each load through their own resource
// component so a test can choose which kind of load completes first.
#include <memory>
#include <string>

#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/framework/BaseComponent.h"
#include "platform/framework/ConfigComponent.h"
#include "platform/framework/DataTableComponent.h"
#include "platform/framework/EntityComponent.h"
#include "platform/framework/EngineAssets.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/LocalizationComponent.h"
#include "platform/framework/ObjectPoolComponent.h"
#include "platform/framework/ProcedureComponent.h"
#include "platform/framework/ResourceComponent.h"
#include "platform/framework/SceneComponent.h"
#include "platform/framework/SettingComponent.h"
#include "platform/framework/SoundComponent.h"
#include "platform/framework/UIComponent.h"
#include "shell/GameEntry.h"

namespace Tovaro::Testing {

// Members are built in the order written and later ones take references to earlier ones, so files
// and events have to stay ahead of the resource components, and those ahead of what loads through
// them.
struct ShellHarness {
    // Shared by all four resource components: a file added once is visible to whichever of them
    // asks for it.
    std::shared_ptr<Framework::MemoryAssetFileSystem> files = std::make_shared<Framework::MemoryAssetFileSystem>();
    Framework::EventComponent events;
    Framework::ResourceComponent resource{files, &events};       // atlases, font, sounds
    Framework::ResourceComponent configResource{files, &events};
    Framework::ResourceComponent tableResource{files, &events};
    Framework::ResourceComponent dictionaryResource{files, &events};
    Framework::ConfigComponent config{configResource, events};
    Framework::DataTableComponent tables{tableResource, events};
    Framework::LocalizationComponent localization{dictionaryResource, events};
    Framework::SettingComponent setting; // in memory
    Framework::SoundComponent sound{resource, events};
    Framework::BaseComponent base;
    Framework::ProcedureComponent procedure;
    Engine::Scene engineScene;
    Framework::ObjectPoolComponent pools;
    Framework::SceneComponent scene{engineScene, resource, events};
    Framework::EntityComponent entity{engineScene, resource, events, pools};
    Framework::UIComponent ui{engineScene, resource, events, pools};

    ShellHarness() {
        // Without these groups, names such as Music and UISound would be treated as invalid by the
        // sound calls.
        sound.AddSoundGroups(Framework::SoundComponent::DefaultGroups());
        Framework::RegisterEngineDecoders(resource);
        // Accepts any dictionary text unread, so a dictionary load succeeds as soon as its file is
        // found.
        localization.SetDictionaryParser([](Framework::LocalizationComponent&, std::string_view, const Framework::UserData&) { return true; });
        GameEntryComponents c;
        c.Base = &base;
        c.Config = &config;
        c.DataTable = &tables;
        c.Event = &events;
        c.Localization = &localization;
        c.Procedure = &procedure;
        c.Resource = &resource;
        c.Setting = &setting;
        c.Sound = &sound;
        c.Scene = &scene;
        c.Entity = &entity;
        c.UI = &ui;
        c.ObjectPool = &pools;
        GameEntry::Start(c);
        GameEntry::RegisterProcedures(procedure);
    }
    // The procedure stops first, while the components it works with are still running. The atlas
    // manager is static, so it is emptied here to keep one test's atlases out of the next.
    ~ShellHarness() {
        procedure.Shutdown();
        ui.Shutdown();
        entity.Shutdown();
        scene.Shutdown();
        sound.Shutdown();
        GameEntry::Shutdown();
        Engine::SpriteAtlasManager::Clear();
    }

    // Frames of one source until it has answered everything it was asked (lower
    // priorities come a frame after higher ones).
    static void Step(Framework::ResourceComponent& r) {
        // The limit of 16 keeps a load that never completes from hanging the test. The pending
        // count is read after the update, so even an idle source gets one frame.
        for (int frame = 0; frame < 16; ++frame) {
            r.BeginFrame();
            r.Update();
            if (r.PendingCount() == 0) break;
        }
    }
    // Events go out before the procedure updates, so it decides on current flags. Each call
    // advances a thirtieth of a second, so 30 calls make one second.
    void Procedures() {
        events.Update();
        procedure.Update(1.0f / 30, 1.0f / 30);
    }
    void Frame() {
        for (auto* r : {&resource, &configResource, &tableResource, &dictionaryResource}) Step(*r);
        Procedures();
    }
};

} // namespace Tovaro::Testing
