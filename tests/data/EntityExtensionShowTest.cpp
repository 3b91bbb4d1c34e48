/*
 * Follows a show request from its type id to the asset path it asks for, without real templates.
 * The Show functions look up the type id in a small DREntity table, build the path from the row
 * and the logic kind, and pass it to the EntityComponent. As the file system is empty, the load
 * fails, and the failure event carries the path into failedAssets. Frames() has to run before that
 * list is read, whereas warnings are logged during the call itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/DREntity.h"
#include "data/EntityExtension.h"
#include "platform/engine/Scene.h"
#include "platform/framework/DataTableComponent.h"
#include "platform/framework/EntityComponent.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/FrameworkEvents.h"
#include "platform/framework/Log.h"
#include "platform/framework/ObjectPoolComponent.h"
#include "platform/framework/ResourceComponent.h"
#include "shell/GameEntry.h"

namespace Tovaro {
namespace {

// Minimal show argument and logic standing in for the level's entity classes.
class TestData {
public:
    // id is the entity's serial id, negative in these tests, and typeId selects the row in the
    // DREntity table.
    TestData(int id, int typeId) : m_Id(id), m_TypeId(typeId) {}
    int Id() const { return m_Id; }
    int TypeId() const { return m_TypeId; }
    bool UseNativePosition = false;

private:
    int m_Id, m_TypeId;
};

class TestLogic : public Framework::EntityLogic {};

struct ShowFixture : ::testing::Test {
    // The components hold on to one another, so they are declared in order of dependence and
    // destroyed in reverse.
    std::shared_ptr<Framework::MemoryAssetFileSystem> files = std::make_shared<Framework::MemoryAssetFileSystem>();
    Framework::EventComponent events;
    Framework::ResourceComponent resource{files, &events};
    Framework::DataTableComponent tables{resource, events};
    Framework::ObjectPoolComponent pools;
    Engine::Scene scene;
    Framework::EntityComponent entities{scene, resource, events, pools};
    std::vector<std::string> failedAssets, warnings;
    Framework::Log::Sink previous;

    void SetUp() override {
        GameEntryComponents c;
        c.DataTable = &tables;
        c.Event = &events;
        c.Resource = &resource;
        c.Entity = &entities;
        // Start receives pointers to members of the fixture, so TearDown must call Shutdown before
        // the fixture is destroyed.
        GameEntry::Start(c);
        for (const char* g : {"BackgroundGroup", "HamburgGroup", "Customer"}) entities.AddEntityGroup(g);
        auto& table = tables.CreateDataTable<DREntity>();
        std::string error;
        // Each row is an empty leading cell, the id, a description that is skipped and the asset
        // name, so type 102 resolves to "PlateP". Type 13 is left out for the missing-row test.
        ASSERT_TRUE(tables.ParseData(table, "\t102\tplate\tPlateP\n\t30\tcustomer\tShortCustomer\n\t501\tbun\tCuiPi\n", "Entity", error)) << error;
        events.Subscribe(Framework::ShowEntityFailureEventArgs::EventId(), [this](void*, const Framework::GameEventArgs& e) {
            // The downcast is valid because the handler is subscribed under this event's own id.
            failedAssets.push_back(static_cast<const Framework::ShowEntityFailureEventArgs&>(e).EntityAssetName);
        });
        previous = Framework::Log::SetSink([this](Framework::LogLevel level, std::string_view text) {
            if (level == Framework::LogLevel::Warning) warnings.emplace_back(text);
        });
    }
    void TearDown() override {
        // The sink captures this, so the previous one goes back before the fixture dies; otherwise
        // later log output would call into a destroyed object.
        Framework::Log::SetSink(previous);
        entities.Shutdown();
        GameEntry::Shutdown();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            // Resources are updated before events, so that an event raised by a finished load can
            // be handled in the same pass.
            resource.BeginFrame();
            resource.Update();
            events.Update();
        }
    }
};

TEST_F(ShowFixture, AssetPathFollowsTheLogicKind) {
    EntityExtension::ShowPlate<TestLogic, TestData>(entities, std::make_shared<TestData>(-1, 102));
    // 501 is neither 100 nor 101, so it takes the base kind, whose folder is "Item/".
    EntityExtension::ShowHamburgResource<TestLogic, TestLogic, TestLogic, TestData>(entities, std::make_shared<TestData>(-2, 501));
    auto customer = std::make_shared<TestData>(-3, 30);
    EntityExtension::ShowCustomer<TestLogic, TestData>(entities, customer);
    // ShowCustomer sets this flag on the caller's data. Customers have no folder, hence the
    // expected path directly under Entities.
    EXPECT_TRUE(customer->UseNativePosition);
    Frames(3); // no template files: each show fails naming the asset it asked for
    EXPECT_EQ(failedAssets, (std::vector<std::string>{"Assets/Game/Entities/Item/PlateP.tresol",
                                                      "Assets/Game/Entities/Item/CuiPi.tresol",
                                                      "Assets/Game/Entities/ShortCustomer.tresol"}));
}

TEST_F(ShowFixture, MissingRowOrDataIsLoggedAndShowsNothing) {
    EntityExtension::ShowFlag<TestLogic, TestData>(entities, std::make_shared<TestData>(-4, 13));
    EntityExtension::ShowPlate<TestLogic, TestData>(entities, std::shared_ptr<TestData>());
    // Checked before any frame runs, and in call order: first the type without a row, then the
    // null data.
    EXPECT_EQ(warnings, (std::vector<std::string>{"Can not load entity id '13' from data table.", "Data is invalid."}));
    Frames(3);
    EXPECT_TRUE(failedAssets.empty());
    // Together with the empty failure list this shows that no load was started, not merely that
    // none has failed yet.
    EXPECT_TRUE(entities.GetAllLoadingEntityIds().empty());
}

} // namespace
} // namespace Tovaro
