/*
 * Turns an entity type id into a request to show its asset. ShowEntity finds the entity row, puts
 * the folder of the logic kind before the asset name and passes the result to the entity
 * component. The Show templates in the header end here, having taken the entity id and type id
 * from the data object.
 */
#include "data/EntityExtension.h"

#include <string>

#include "data/AssetUtility.h"
#include "data/DREntity.h"
#include "platform/framework/DataTableComponent.h"
#include "platform/framework/EntityComponent.h"
#include "shell/GameEntry.h"

namespace Tovaro {

// Decrements before returning, so the first id is -1, not 0; the component argument is unused.
int EntityExtension::GenerateSerialId(Framework::EntityComponent*) { return --s_SerialId; }

EntityLogicKind EntityExtension::GetHamburgResourceType(int typeId) {
    switch (typeId) {
    case Constant::EntityData::HamburgTop: return EntityLogicKind::HamburgTop;
    case Constant::EntityData::HamburgBottom: return EntityLogicKind::HamburgBottom;
    default: return EntityLogicKind::HamBurgResourceBase;
    }
}

std::optional<std::string_view> EntityExtension::GetPathByLogicType(EntityLogicKind logicKind) {
    switch (logicKind) {
    case EntityLogicKind::HamBurgResourceBase:
    case EntityLogicKind::HamburgTop:
    case EntityLogicKind::HamburgBottom:
    case EntityLogicKind::Plate:
    case EntityLogicKind::Flag:
        return "Item/";
    case EntityLogicKind::Boss:
        return "Boss/";
    default:
        return std::nullopt;
    }
}

void EntityExtension::ShowEntity(Framework::EntityComponent& entityComponent, const Framework::EntityLogicType& logicType,
                                 EntityLogicKind logicKind, std::string_view entityGroup, int priority, int entityId,
                                 int typeId, Framework::UserData userData) {
    // Stays null if the component, the table or the row is absent; the one warning covers all
    // three.
    const DREntity* row = nullptr;
    if (auto* tables = GameEntry::DataTable())
        if (auto* table = tables->GetDataTable<DREntity>()) row = table->GetDataRow(typeId);
    if (row == nullptr) {
        Framework::Log::Warning("Can not load entity id '{0}' from data table.", typeId);
        return;
    }
    // Kinds without a folder, such as Customer, get an empty prefix; a Boss row with asset name
    // "X" gives "Boss/X".
    std::string name(GetPathByLogicType(logicKind).value_or(std::string_view{}));
    name += row->AssetName();
    entityComponent.ShowEntity(entityId, logicType, AssetUtility::GetEntityAsset(name), std::string(entityGroup), priority,
                               std::move(userData));
}

} // namespace Tovaro
