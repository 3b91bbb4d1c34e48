#pragma once
// Data tables by row class and name. A load reads the text asset through the resource
// component (asynchronously) and replaces the table's rows only when every row parsed;
// success or failure is reported with LoadDataTableSuccess/FailureEventArgs.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

#include "platform/framework/DataTable.h"
#include "platform/framework/UserData.h"

namespace Tovaro::Framework {

class EventComponent;
class ResourceComponent;

class DataTableComponent {
public:
    DataTableComponent(ResourceComponent& resource, EventComponent& events) : m_Resource(resource), m_Events(events) {}

    template <typename T>
    DataTable<T>& CreateDataTable(const std::string& name = {}) {
        if (auto existing = GetDataTable<T>(name)) return *existing;
        auto table = std::make_unique<DataTable<T>>(name);
        auto& ref = *table;
        m_Tables[Key{typeid(T), name}] = std::move(table);
        return ref;
    }
    template <typename T>
    DataTable<T>* GetDataTable(const std::string& name = {}) const {
        auto it = m_Tables.find(Key{typeid(T), name});
        return it == m_Tables.end() ? nullptr : static_cast<DataTable<T>*>(it->second.get());
    }
    template <typename T>
    bool HasDataTable(const std::string& name = {}) const { return GetDataTable<T>(name) != nullptr; }
    template <typename T>
    bool DestroyDataTable(const std::string& name = {}) { return m_Tables.erase(Key{typeid(T), name}) != 0; }
    std::size_t Count() const { return m_Tables.size(); }

    // Creates the table when needed and loads it. `dataTableName` is reported in the
    // events (e.g. "Scene"); `tableName` is the name within the row class ("" normally).
    template <typename T>
    void LoadDataTable(const std::string& dataTableName, const std::string& dataTableAssetName, int priority,
                       UserData userData = {}, const std::string& tableName = {}) {
        Load(CreateDataTable<T>(tableName), dataTableName, dataTableAssetName, priority, std::move(userData));
    }

    // Row classes by name, so a table can be created from a name found in data
    // ("Scene" -> DRScene). Registered by the game.
    template <typename T>
    void RegisterRowType(const std::string& typeName) {
        m_RowTypes[typeName] = [this](const std::string& tableName) -> DataTableBase& { return CreateDataTable<T>(tableName); };
    }
    bool HasRowType(const std::string& typeName) const { return m_RowTypes.count(typeName) != 0; }
    // False when the row type is not registered.
    bool LoadDataTable(const std::string& rowTypeName, const std::string& dataTableName,
                       const std::string& dataTableAssetName, int priority, UserData userData = {},
                       const std::string& tableName = {});

    // Parses text into the table at once (tools and tests). False with `error` on a bad row.
    bool ParseData(DataTableBase& table, std::string_view text, const std::string& assetName, std::string& error) {
        return table.ParseData(text, assetName, error);
    }

private:
    void Load(DataTableBase& table, const std::string& dataTableName, const std::string& assetName, int priority,
              UserData userData);

    struct Key {
        std::type_index type;
        std::string name;
        bool operator<(const Key& o) const { return type != o.type ? type < o.type : name < o.name; }
    };
    ResourceComponent& m_Resource;
    EventComponent& m_Events;
    std::map<Key, std::unique_ptr<DataTableBase>> m_Tables;
    std::map<std::string, std::function<DataTableBase&(const std::string&)>> m_RowTypes;
};

} // namespace Tovaro::Framework
