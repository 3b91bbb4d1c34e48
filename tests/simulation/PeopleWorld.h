/*
 * Gives tests a running game in which customers can be shown, seated and watched. The constructor
 * starts the host, loads the data tables and shows the level; tests then call ShowCustomer and
 * step frames, because loading, showing and events advance only as the loop runs. GameEntry,
 * Global, the prefab cache, the sprite atlases and the log sink are shared by the whole process,
 * so the constructor sets what it relies on, the destructor clears up after it, and only one
 * PeopleWorld should exist at a time.
 */
#pragma once
// The real engine loop and framework over the shipped assets and data tables, an
// in-memory player record, and a stand-in level entity that seats whoever attaches to it
// the way the level does (customers are told to go to their seat).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/DataTableExtension.h"
#include "data/ItemResourceHelper.h"
#include "platform/engine/GameLoop.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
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
#include "shell/events/LevelEvents.h"
#include "shell/procedure/ProcedurePreload.h"
#include "simulation/Customer.h"
#include "simulation/Entity.h"
#include "simulation/SimulationComponents.h"

namespace Tovaro::Testing {

class StandInLevel : public Entity {
public:
    // In order of attachment. Nothing here removes an entry, so it is a history and may still hold
    // children that have left.
    std::vector<Framework::EntityLogic*> attached;
    void OnAttached(Framework::EntityLogic* child, Engine::Transform* parentTransform,
                    const Framework::UserData& userData) override {
        Entity::OnAttached(child, parentTransform, userData);
        attached.push_back(child);
        // A VIP's tagPos is written before GoSeat, so it is in place when the customer is sent
        // off.
        if (auto* customer = dynamic_cast<Customer*>(child)) {
            if (customer->IsVip()) customer->tagPos = 4.5f;
            customer->GoSeat();
        }
    }
};

struct PeopleWorld {
    static constexpr int kLevelId = 9000;

    // The loop is bound to the scene and the record to the store, so scene and store must be
    // declared first: members are built in this order and destroyed in reverse.
    Engine::Scene scene;
    Engine::GameLoop loop{scene};
    std::unique_ptr<Framework::FrameworkHost> host;
    Framework::InMemoryPreferenceStore store;
    std::unique_ptr<PersistentDataComponent> record;
    std::vector<std::string> errors;
    Framework::Log::Sink previousSink;

    PeopleWorld() {
        // Installed first so that errors during start-up are collected too. The handler captures
        // this, so it must be replaced before the object is gone.
        previousSink = Framework::Log::SetSink([this](Framework::LogLevel level, std::string_view text) {
            if (level >= Framework::LogLevel::Error) errors.emplace_back(text);
        });
        Framework::FrameworkHostOptions options;
        options.assets = std::make_shared<Framework::DirectoryAssetFileSystem>();
        // The names must match those passed to ShowEntity for the level and in ShowCustomer.
        options.entityGroups = {{"Customer", 16}, {"BackgroundGroup", 2}};
        host = std::make_unique<Framework::FrameworkHost>(loop, std::move(options));
        record = std::make_unique<PersistentDataComponent>(store, &host->Event(), &host->DataTable());
        GameEntry::Start(*host, nullptr, record.get(), nullptr);
        SimulationComponents::Register();
        // These are statics that outlive a test, so values left by an earlier one would otherwise
        // carry over.
        Global::customerCnt = 0;
        Global::InChallenge = false;
        Global::TaskCommonUserRealCnt = 0;
        for (auto name : ProcedurePreload::DataTableNames)
            DataTableExtension::LoadDataTable(host->DataTable(), name, Framework::UserData());
        // Tables finish loading while frames run. The loop stops as soon as all are in, or after
        // 200 frames, and the check below then reports the gap; it is an EXPECT because ASSERT
        // cannot be used in a constructor.
        for (int i = 0; i < 200 && host->DataTable().Count() < ProcedurePreload::DataTableNames.size(); ++i) Frames(1);
        EXPECT_EQ(host->DataTable().Count(), ProcedurePreload::DataTableNames.size());
        // Any shipped template serves as the level's object.
        host->Entity().ShowEntity<StandInLevel>(kLevelId, "Assets/Game/Entities/Effect/Burger_Demand.tresol",
                                                "BackgroundGroup", 0, Framework::UserData(std::make_shared<EntityData>(kLevelId, 12)));
        FramesUntil([this] { return Level() != nullptr; });
    }
    ~PeopleWorld() {
        // The host shuts down while GameEntry and the caches still exist, since entities being
        // hidden may use them. The log sink goes back last, so errors raised during the teardown
        // still land in errors while that member is alive.
        host->Shutdown();
        ItemResourceHelper::SharedInstance().Clear();
        GameEntry::Shutdown();
        host.reset();
        Engine::SpriteAtlasManager::Clear();
        Framework::Log::SetSink(std::move(previousSink));
    }

    StandInLevel* Level() const { return host->Entity().GetEntityLogic<StandInLevel>(kLevelId); }
    void Frames(int n) { loop.StepFrames(n); }
    // Steps until `done` holds (at most `limit` frames); false if it never did.
    bool FramesUntil(const std::function<bool()>& done, int limit = 600) {
        // The condition is tested before each step, so one that already holds costs no frame, and
        // once more after the last step.
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }

    // Collects the sender of every E fired from now on. The handler shares ownership of the list,
    // so the list stays valid even if the caller drops its pointer.
    template <typename E>
    std::shared_ptr<std::vector<void*>> Record() {
        auto senders = std::make_shared<std::vector<void*>>();
        host->Event().Subscribe(E::EventId(), [senders](void* sender, const Framework::GameEventArgs&) { senders->push_back(sender); });
        return senders;
    }

    // Steps frames until the customer exists and returns null if it never does. vip is not worked
    // out from typeId, so the caller must pass a matching pair; task is handed on as a bare
    // pointer and has to outlive its use.
    Customer* ShowCustomer(int entityId, int typeId, int seat, bool vip = false, int rowId = 1,
                           const DRChallengeTask* task = nullptr) {
        auto data = std::make_shared<CustomerData>(entityId, typeId, kLevelId, vip, rowId, seat);
        data->ChallengeTask = task;
        data->UseNativePosition = true;
        // Types 30 and 34 have templates of their own; any other number goes into the file name,
        // so 31 loads VipCustomer_31.tresol.
        const std::string asset = "Assets/Game/Entities/Customer/" +
                                  std::string(typeId == 30 ? "ShortCustomer" : typeId == 34 ? "TallCustomer" : "VipCustomer_" + std::to_string(typeId)) +
                                  ".tresol";
        // Converted to a pointer to the base EntityData, so that UserData holds the same pointer
        // type as for the level above.
        host->Entity().ShowEntity<Customer>(entityId, asset, "Customer", 0, Framework::UserData(std::shared_ptr<EntityData>(data)));
        FramesUntil([&] { return host->Entity().GetEntityLogic<Customer>(entityId) != nullptr; });
        return host->Entity().GetEntityLogic<Customer>(entityId);
    }
};

} // namespace Tovaro::Testing
