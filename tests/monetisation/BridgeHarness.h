#pragma once
// The bridge's components (BridgeComponents.h) on an in-memory player record, with data
// tables filled from row text and the log's warnings kept.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "BridgeComponents.h"
#include "data/DRUIForm.h"
#include "platform/framework/DataTableComponent.h"
#include "platform/framework/Log.h"
#include "platform/store/InMemoryPreferenceStore.h"
#include "playerdata/PersistentDataComponent.h"
#include "progression/AchievementInstance.h"
#include "shell/GameEntry.h"
#include "shell/Global.h"

namespace Tovaro::Testing {

struct BridgeHarness : BridgeComponents<Framework::InMemoryPreferenceStore> {
    std::vector<std::string> warnings;
    Framework::Log::Sink previousSink;

    BridgeHarness() {
        previousSink = Framework::Log::SetSink([this](Framework::LogLevel level, std::string_view text) {
            if (level >= Framework::LogLevel::Warning) warnings.emplace_back(text);
        });
        Global::OfflineFormShown = false;
        Global::IntAdShowTime = {};
        ui.AddUIGroup("Tip");
        ui.AddUIGroup("Main");
        StartGameEntry();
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
