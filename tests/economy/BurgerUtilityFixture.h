#pragma once
// A small world for the formulas: real data tables filled from a few hand-written rows,
// the real player record over an in-memory store, and a hand-moved clock, all wired into
// GameEntry. Rows are written in the table text format (a leading empty column).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/DRParam.h"
#include "economy/BurgerUtility.h"
#include "platform/engine/Clock.h"
#include "platform/framework/AssetFileSystem.h"
#include "platform/framework/DataTableComponent.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/Log.h"
#include "platform/framework/ResourceComponent.h"
#include "platform/store/InMemoryPreferenceStore.h"
#include "playerdata/PersistentDataComponent.h"
#include "shell/GameEntry.h"
#include "shell/Global.h"

namespace Tovaro::Testing {

class FormulaWorld : public ::testing::Test {
protected:
    std::shared_ptr<Framework::MemoryAssetFileSystem> files = std::make_shared<Framework::MemoryAssetFileSystem>();
    Framework::EventComponent events;
    Framework::ResourceComponent resource{files, &events};
    Framework::DataTableComponent tables{resource, events};
    Framework::InMemoryPreferenceStore store;
    PersistentDataComponent record{store, &events, &tables};
    std::shared_ptr<Engine::FixedClock> clock = std::make_shared<Engine::FixedClock>(Engine::LocalDateTime{2024, 5, 1, 12, 0, 0});
    std::vector<std::string> warnings;
    Framework::Log::Sink previousSink;

    void SetUp() override {
        Engine::LocalClock::Set(clock);
        previousSink = Framework::Log::SetSink([this](Framework::LogLevel level, std::string_view text) {
            if (level >= Framework::LogLevel::Warning) warnings.emplace_back(text);
        });
        GameEntryComponents c;
        c.DataTable = &tables;
        c.Event = &events;
        c.Resource = &resource;
        c.PersistentData = &record;
        Wire(c);
        GameEntry::Start(c);
        ResetGlobals();
    }
    void TearDown() override {
        GameEntry::Shutdown();
        ResetGlobals();
        Engine::LocalClock::Set(nullptr);
        Framework::Log::SetSink(std::move(previousSink));
    }
    // Lets a test add components before GameEntry starts.
    virtual void Wire(GameEntryComponents&) {}

    // Back to the values the process starts with.
    static void ResetGlobals() {
        BurgerUtility::SetCoinTimes(0);
        BurgerUtility::SetLobbyFactor(1);
        BurgerUtility::SetAdEarning(1);
        Global::InChallenge = false;
        Global::OfflineFormShown = false;
        Global::customerCnt = 0;
    }

    template <typename Row>
    void Rows(std::string_view text) {
        std::string error;
        ASSERT_TRUE(tables.ParseData(tables.CreateDataTable<Row>(), text, "test", error)) << error;
    }
    // Parameter rows (name, value) with ids from 1.
    void Params(std::initializer_list<std::pair<const char*, const char*>> params) {
        std::string text;
        int id = 1;
        for (const auto& [name, value] : params) text += "\t" + std::to_string(id++) + "\t" + name + "\t" + value + "\n";
        Rows<DRParam>(text);
    }
};

} // namespace Tovaro::Testing
