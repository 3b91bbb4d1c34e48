/*
 * Drives table loads from a name to typed rows, and checks how a load that cannot succeed is
 * reported. Frames() pumps the resource component and then the event component, whose success and
 * failure events fill the vectors the tests compare. A bad name or an unknown row class is refused
 * at once with a warning and starts no load, while a missing asset or a malformed row comes back
 * as a failure event.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/DRParam.h"
#include "data/DRScene.h"
#include "data/DataTableExtension.h"
#include "platform/framework/DataTableComponent.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/FrameworkEvents.h"
#include "platform/framework/Log.h"
#include "platform/framework/ResourceComponent.h"

namespace Tovaro {
namespace {

using namespace Framework;

struct TableFixture : ::testing::Test {
    std::shared_ptr<MemoryAssetFileSystem> files = std::make_shared<MemoryAssetFileSystem>();
    EventComponent events;
    ResourceComponent resource{files, &events};
    DataTableComponent tables{resource, events};
    std::vector<std::string> succeeded, failed, warnings;
    Log::Sink previous;

    void SetUp() override {
        // The sink captures this fixture, so TearDown() must put the previous sink back before the
        // fixture is destroyed; a later log call would otherwise reach a dead object.
        previous = Log::SetSink([this](LogLevel level, std::string_view text) {
            if (level == LogLevel::Warning) warnings.emplace_back(text);
        });
        events.Subscribe(LoadDataTableSuccessEventArgs::EventId(), [this](void*, const GameEventArgs& e) {
            auto& s = static_cast<const LoadDataTableSuccessEventArgs&>(e);
            // The test passes this as user data when it starts a load, and the filter keeps only
            // events that carry it back.
            if (s.UserData.Is(this)) succeeded.push_back(s.DataTableName + "@" + s.DataTableAssetName);
        });
        events.Subscribe(LoadDataTableFailureEventArgs::EventId(), [this](void*, const GameEventArgs& e) {
            auto& f = static_cast<const LoadDataTableFailureEventArgs&>(e);
            if (f.UserData.Is(this)) failed.push_back(f.ErrorMessage);
        });
    }
    void TearDown() override { Log::SetSink(previous); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            resource.BeginFrame();
            resource.Update();
            events.Update();
        }
    }
};

TEST_F(TableFixture, LoadsRowsOfTheNamedClassFromTheTableAsset) {
    // Both lines starting with # are skipped, leaving two rows. The second row also shows that
    // quotes around a cell are stripped and that a \r before the newline does no harm.
    files->Add("Assets/Game/DataTables/Param.txt",
               "#\tId\tName\tValue\n"
               "#\tint\tstring\tstring\n"
               "\t1\tConveyer_Speed\t1.5\n"
               "\t\"2\"\t\"Offline_Reward\"\t\"120\"\r\n");
    DataTableExtension::LoadDataTable(tables, "Param", this);
    Frames(3);
    ASSERT_EQ(succeeded, (std::vector<std::string>{"Param@Assets/Game/DataTables/Param.txt"}));
    auto* table = tables.GetDataTable<DRParam>();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->Count(), 2u);
    EXPECT_EQ(table->GetDataRow(2)->Name(), "Offline_Reward");
    EXPECT_EQ(table->GetDataRow(2)->Value(), "120");
}

TEST_F(TableFixture, MalformedRowFailsTheWholeLoad) {
    // Splitting at tabs makes the empty text before the first tab column 0, so the two 1s are
    // columns 1 and 2 and the bad cell is column 3, the number expected in the message.
    files->Add("Assets/Game/DataTables/Scene.txt", "\t1\t1\tnot-a-number\tp\tf\t12\tn\t1\t1\t1\t1\t1\tb\tc\tl\n");
    DataTableExtension::LoadDataTable(tables, "Scene", this);
    Frames(3);
    EXPECT_TRUE(succeeded.empty());
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_NE(failed[0].find("column 3 (Price)"), std::string::npos) << failed[0];
    // The table object exists even though its load failed, so a caller has to look at the row
    // count or the failure event, not just at the pointer.
    ASSERT_NE(tables.GetDataTable<DRScene>(), nullptr);
    EXPECT_EQ(tables.GetDataTable<DRScene>()->Count(), 0u);
}

TEST_F(TableFixture, InvalidNamesAreLoggedAndLoadNothing) {
    struct Case { const char* name; const char* warning; };
    for (const Case& c : {Case{"", "Data table name is invalid."}, Case{"A_B_C", "Data table name is invalid."},
                          Case{"Nope", "Can not get data row type with class name 'Tovaro.DRNope'."}}) {
        warnings.clear();
        DataTableExtension::LoadDataTable(tables, c.name, this);
        EXPECT_EQ(warnings, (std::vector<std::string>{c.warning})) << c.name;
    }
    Frames(3);
    EXPECT_TRUE(succeeded.empty());
    EXPECT_TRUE(failed.empty());
    EXPECT_EQ(resource.LoadingCount(), 0u);
}

TEST_F(TableFixture, MissingAssetIsReportedAsAFailure) {
    DataTableExtension::LoadDataTable(tables, "Scene", this);
    Frames(3);
    EXPECT_TRUE(succeeded.empty());
    EXPECT_EQ(failed.size(), 1u);
}

} // namespace
} // namespace Tovaro
