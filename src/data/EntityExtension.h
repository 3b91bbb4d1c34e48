#pragma once
// One path for showing the game's entities: entity table lookup, asset path, group and
// priority, and the run-wide negative entity ids.
//
// The Show* helpers are templates so this header needs only declarations of the entity
// classes; a caller includes the logic and data classes it shows.
#include <memory>
#include <optional>
#include <string_view>

#include "platform/framework/EntityLogic.h"
#include "platform/framework/Log.h"
#include "platform/framework/UserData.h"
#include "shell/Constant.h"

namespace Tovaro::Framework {
class EntityComponent;
}

namespace Tovaro {

class EntityData;
class GameBackground;
class Plate;
class HamBurgResourceBase;
class HamburgTop;
class HamburgBottom;
class Flag;
class Customer;
class Boss;

// The kinds of behaviour entities are shown with; the kind picks the asset sub-folder.
enum class EntityLogicKind {
    GameBackground,
    Plate,
    HamBurgResourceBase,
    HamburgTop,
    HamburgBottom,
    Flag,
    Customer,
    Boss,
};

class EntityExtension {
public:
    static constexpr std::string_view Group_Background = "BackgroundGroup";
    static constexpr std::string_view HamburgGroup = "HamburgGroup";
    static constexpr std::string_view CustomerGroup = "Customer";
    static constexpr std::string_view Group_Path = "Path";

    // -1, -2, -3, ... for the whole run.
    static int GenerateSerialId(Framework::EntityComponent* entityComponent = nullptr);

    // 101 -> HamburgTop, 100 -> HamburgBottom, any other ingredient -> HamBurgResourceBase.
    static EntityLogicKind GetHamburgResourceType(int typeId);
    // "Item/" for ingredients, plates and flags, "Boss/" for bosses, none otherwise.
    static std::optional<std::string_view> GetPathByLogicType(EntityLogicKind logicKind);

    // Looks up the entity row `typeId` and shows entity `entityId` from its asset (under the
    // kind's sub-folder) with `userData` as the show argument. A missing row is logged.
    static void ShowEntity(Framework::EntityComponent& entityComponent, const Framework::EntityLogicType& logicType,
                           EntityLogicKind logicKind, std::string_view entityGroup, int priority, int entityId,
                           int typeId, Framework::UserData userData);

    // The show argument reaches the logic as std::shared_ptr<Argument> (the entity data base).
    template <typename Logic, typename Argument = EntityData, typename Data>
    static void ShowEntity(Framework::EntityComponent& entityComponent, EntityLogicKind logicKind,
                           std::string_view entityGroup, int priority, std::shared_ptr<Data> data) {
        if (!data) {
            Framework::Log::Warning("Data is invalid.");
            return;
        }
        const int id = data->Id();
        const int typeId = data->TypeId();
        std::shared_ptr<Argument> argument = std::move(data);
        ShowEntity(entityComponent, Framework::EntityLogicType::Of<Logic>(), logicKind, entityGroup, priority, id, typeId,
                   Framework::UserData(std::move(argument)));
    }

    template <typename Logic = GameBackground, typename Argument = EntityData, typename Data>
    static void ShowGameBackground(Framework::EntityComponent& c, std::shared_ptr<Data> data) {
        ShowEntity<Logic, Argument>(c, EntityLogicKind::GameBackground, Group_Background, kPriority, std::move(data));
    }
    template <typename Logic = Plate, typename Argument = EntityData, typename Data>
    static void ShowPlate(Framework::EntityComponent& c, std::shared_ptr<Data> data) {
        ShowEntity<Logic, Argument>(c, EntityLogicKind::Plate, HamburgGroup, kPriority, std::move(data));
    }
    template <typename Top = HamburgTop, typename Bottom = HamburgBottom, typename Base = HamBurgResourceBase,
              typename Argument = EntityData, typename Data>
    static void ShowHamburgResource(Framework::EntityComponent& c, std::shared_ptr<Data> data) {
        if (!data) {
            Framework::Log::Warning("Data is invalid.");
            return;
        }
        switch (GetHamburgResourceType(data->TypeId())) {
        case EntityLogicKind::HamburgTop: ShowEntity<Top, Argument>(c, EntityLogicKind::HamburgTop, HamburgGroup, kPriority, std::move(data)); break;
        case EntityLogicKind::HamburgBottom: ShowEntity<Bottom, Argument>(c, EntityLogicKind::HamburgBottom, HamburgGroup, kPriority, std::move(data)); break;
        default: ShowEntity<Base, Argument>(c, EntityLogicKind::HamBurgResourceBase, HamburgGroup, kPriority, std::move(data)); break;
        }
    }
    template <typename Top = HamburgTop, typename Bottom = HamburgBottom, typename Base = HamBurgResourceBase,
              typename Argument = EntityData, typename Data>
    static void ShowPlateHamburgRes(Framework::EntityComponent& c, std::shared_ptr<Data> data) {
        ShowHamburgResource<Top, Bottom, Base, Argument>(c, std::move(data));
    }
    template <typename Logic = Flag, typename Argument = EntityData, typename Data>
    static void ShowFlag(Framework::EntityComponent& c, std::shared_ptr<Data> data) {
        ShowEntity<Logic, Argument>(c, EntityLogicKind::Flag, HamburgGroup, kPriority, std::move(data));
    }
    template <typename Logic = Customer, typename Argument = EntityData, typename Data>
    static void ShowCustomer(Framework::EntityComponent& c, std::shared_ptr<Data> data) {
        if (data) data->UseNativePosition = true;
        ShowEntity<Logic, Argument>(c, EntityLogicKind::Customer, CustomerGroup, kPriority, std::move(data));
    }
    template <typename Logic = Boss, typename Argument = EntityData, typename Data>
    static void ShowBoss(Framework::EntityComponent& c, std::shared_ptr<Data> data) {
        if (data) data->UseNativePosition = true;
        ShowEntity<Logic, Argument>(c, EntityLogicKind::Boss, CustomerGroup, kPriority, std::move(data));
    }

private:
    static constexpr int kPriority = Constant::AssetPriority::CommonAsset;
    static inline int s_SerialId = 0;
};

} // namespace Tovaro
