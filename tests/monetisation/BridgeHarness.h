#pragma once
// The components the bridge and the progression keepers talk to, wired into GameEntry:
// the event pool, data tables filled from row text, forms, an in-memory player record, a
// hand-moved clock and the recording plug-in.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/DRUIForm.h"
#include "monetisation/MobileSDKComponent.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Scene.h"
#include "platform/framework/AssetFileSystem.h"
#include "platform/framework/BaseComponent.h"
#include "platform/framework/DataTableComponent.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/LocalizationComponent.h"
#include "platform/framework/Log.h"
#include "platform/framework/ObjectPoolComponent.h"
#include "platform/framework/ResourceComponent.h"
#include "platform/framework/UIComponent.h"
#include "platform/native/RecordingNativePlugin.h"
#include "platform/store/InMemoryPreferenceStore.h"
#include "playerdata/PersistentDataComponent.h"
#include "progression/AchievementInstance.h"
#include "shell/GameEntry.h"
#include "shell/Global.h"

namespace Tovaro::Testing {

struct BridgeHarness {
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
    Framework::InMemoryPreferenceStore store;
    PersistentDataComponent data{store, &events, &tables};
    Framework::RecordingNativePlugin plugin;
    MobileSDKComponent sdk{&plugin};
    std::vector<std::string> warnings;
    Framework::Log::Sink previousSink;

    BridgeHarness() {
        Engine::LocalClock::Set(clock);
        previousSink = Framework::Log::SetSink([this](Framework::LogLevel level, std::string_view text) {
            if (level >= Framework::LogLevel::Warning) warnings.emplace_back(text);
        });
        Global::OfflineFormShown = false;
        Global::IntAdShowTime = {};
        ui.AddUIGroup("Tip");
        ui.AddUIGroup("Main");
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
        Rows<DRUIForm>("\t4\tTipMessageForm\tTipMessageForm\tTip\tFalse\n\t5\tOfflineForm\tOfflineForm\tMain\tFalse\n");
    }
    ~BridgeHarness() {
        AchievementInstance::Instance().Stop();
        ui.Shutdown();
        events.Shutdown();
        GameEntry::Shutdown();
        Engine::LocalClock::Set(nullptr);
        Framework::Log::SetSink(std::move(previousSink));
    }

    // Rows in the table text format: a leading empty column, then the row's columns.
    template <typename Row> void Rows(std::string_view text) {
        std::string error;
        ASSERT_TRUE(tables.ParseData(tables.CreateDataTable<Row>(), text, "test", error)) << error;
    }

    // The analytics events sent so far, as (name, JSON), and forgets every recorded call.
    std::vector<std::pair<std::string, std::string>> TakeAnalytics() {
        std::vector<std::pair<std::string, std::string>> out;
        for (auto& call : plugin.TakeCalls())
            if (call.method == "customEvent" && call.args.size() == 2) out.emplace_back(call.args[0], call.args[1]);
        return out;
    }
};

} // namespace Tovaro::Testing
