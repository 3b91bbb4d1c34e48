/*
 * Loads data tables from text assets and reports each outcome as an event. The lookup by row type
 * name ends in the same Load as the template version in the header. Load keeps only the table's
 * key while the asset is being fetched, and the callbacks parse the text and fire one success or
 * failure event.
 */
#include "platform/framework/DataTableComponent.h"

#include "platform/framework/EventComponent.h"
#include "platform/framework/FrameworkEvents.h"
#include "platform/framework/Log.h"
#include "platform/framework/ResourceComponent.h"

namespace Tovaro::Framework {

bool DataTableComponent::LoadDataTable(const std::string& rowTypeName, const std::string& dataTableName,
                                       const std::string& dataTableAssetName, int priority, UserData userData,
                                       const std::string& tableName) {
    auto it = m_RowTypes.find(rowTypeName);
    // No event is fired for an unknown row type; the return value is the only sign.
    if (it == m_RowTypes.end()) return false;
    // The registered function returns the existing table or creates it, so Load always gets a live
    // one.
    Load(it->second(tableName), dataTableName, dataTableAssetName, priority, std::move(userData));
    return true;
}

void DataTableComponent::Load(DataTableBase& table, const std::string& dataTableName, const std::string& assetName,
                              int priority, UserData userData) {
    // The table may be destroyed while its text loads; find it again by type and name.
    std::type_index type = table.RowType();
    std::string tableName = table.Name();
    auto fail = [this, dataTableName](const std::string& asset, const std::string& message, const UserData& ud) {
        auto* e = AcquireEvent<LoadDataTableFailureEventArgs>();
        e->DataTableName = dataTableName;
        e->DataTableAssetName = asset;
        e->ErrorMessage = message;
        e->UserData = ud;
        m_Events.Fire(this, e);
    };
    LoadAssetCallbacks callbacks;
    callbacks.success = [this, type, tableName, dataTableName, fail](const std::string& asset, const Asset& loaded,
                                                                      float duration, const UserData& ud) {
        // The key may by now belong to a table created again under the same type and name; that
        // one then receives the rows.
        auto it = m_Tables.find(Key{type, tableName});
        if (it == m_Tables.end()) {
            fail(asset, "Data table '" + dataTableName + "' was destroyed while loading.", ud);
            return;
        }
        std::string error;
        // On a parse error the table keeps its earlier rows, and the message already names the
        // asset and line.
        if (!it->second->ParseData(loaded.Text(), asset, error)) {
            fail(asset, error, ud);
            return;
        }
        auto* e = AcquireEvent<LoadDataTableSuccessEventArgs>();
        e->DataTableName = dataTableName;
        e->DataTableAssetName = asset;
        e->Duration = duration;
        e->UserData = ud;
        m_Events.Fire(this, e);
    };
    callbacks.failure = [fail](const std::string& asset, LoadResourceStatus, const std::string& message, const UserData& ud) {
        fail(asset, message, ud);
    };
    m_Resource.LoadAsset(assetName, AssetKind::Text, priority, std::move(callbacks), std::move(userData));
}

} // namespace Tovaro::Framework
