#pragma once
// The components the bridge and the progression keepers talk to — the event pool, data
// tables, forms, a player record on `Store`, a hand-moved clock and the recording plug-in —
// and their wiring into GameEntry. Shared by the bridge tests and the callback fuzz target,
// so it leans on no test framework.
#include <memory>

#include "monetisation/MobileSDKComponent.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Scene.h"
#include "platform/framework/AssetFileSystem.h"
#include "platform/framework/BaseComponent.h"
#include "platform/framework/DataTableComponent.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/LocalizationComponent.h"
#include "platform/framework/ObjectPoolComponent.h"
#include "platform/framework/ResourceComponent.h"
#include "platform/framework/UIComponent.h"
#include "platform/native/RecordingNativePlugin.h"
#include "playerdata/PersistentDataComponent.h"
#include "shell/GameEntry.h"

namespace Tovaro::Testing {

template <typename Store>
struct BridgeComponents {
    std::shared_ptr<Engine::FixedClock> clock =
        std::make_shared<Engine::FixedClock>(Engine::LocalDateTime{2024, 5, 6, 10, 0, 0});
    std::shared_ptr<Framework::MemoryAssetFileSystem> files = std::make_shared<Framework::MemoryAssetFileSystem>();
    Framework::EventComponent events;
    Framework::ResourceComponent resource{files, &events};
    Framework::DataTableComponent tables{resource, events};
    Framework::LocalizationComponent localization{resource, events};
    Framework::BaseComponent base;
    Engine::Scene scene;
    Framework::ObjectPoolComponent pools;
    Framework::UIComponent ui{scene, resource, events, pools};
    Store store;
    PersistentDataComponent data{store, &events, &tables};
    Framework::RecordingNativePlugin plugin;
    MobileSDKComponent sdk{&plugin};

    // Sets the clock and makes the components the game's own.
    void StartGameEntry() {
        Engine::LocalClock::Set(clock);
        GameEntryComponents c;
        c.Base = &base;
        c.DataTable = &tables;
        c.Event = &events;
        c.Localization = &localization;
        c.Resource = &resource;
        c.UI = &ui;
        c.ObjectPool = &pools;
        c.PersistentData = &data;
        c.MobileSDK = &sdk;
        GameEntry::Start(c);
    }
};

} // namespace Tovaro::Testing
