#pragma once
// A table of rows of one row class, filled from a tab-separated text asset. Rows keep
// file order; lookups by id use an index. Read-only after a load.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/framework/DataRowBase.h"

namespace Tovaro::Framework {

class DataTableBase {
public:
    DataTableBase(std::string name, std::type_index rowType) : m_Name(std::move(name)), m_RowType(rowType) {}
    virtual ~DataTableBase() = default;

    const std::string& Name() const { return m_Name; }
    std::type_index RowType() const { return m_RowType; }
    virtual std::size_t Count() const = 0;
    virtual bool HasDataRow(int id) const = 0;

    // Parses the whole text. Lines that are empty or start with '#' are skipped. The
    // table changes only when every row parsed: on the first bad row it returns false
    // with `error` naming the asset, the line and the row's own message (the column).
    bool ParseData(std::string_view text, const std::string& assetName, std::string& error);

protected:
    virtual std::unique_ptr<DataRowBase> NewRow() const = 0;
    virtual void Replace(std::vector<std::unique_ptr<DataRowBase>> rows) = 0;

private:
    std::string m_Name;
    std::type_index m_RowType;
};

template <typename T>
class DataTable final : public DataTableBase {
    static_assert(std::is_base_of_v<DataRowBase, T>, "rows derive from DataRowBase");

public:
    explicit DataTable(std::string name) : DataTableBase(std::move(name), typeid(T)) {}

    std::size_t Count() const override { return m_Rows.size(); }
    bool HasDataRow(int id) const override { return m_ById.count(id) != 0; }

    const T* GetDataRow(int id) const {
        auto it = m_ById.find(id);
        return it == m_ById.end() ? nullptr : it->second;
    }
    const T* GetDataRow(const std::function<bool(const T&)>& condition) const {
        for (auto& r : m_Rows) {
            if (condition(*r)) return r.get();
        }
        return nullptr;
    }
    std::vector<const T*> GetDataRows(const std::function<bool(const T&)>& condition) const {
        std::vector<const T*> out;
        for (auto& r : m_Rows) {
            if (condition(*r)) out.push_back(r.get());
        }
        return out;
    }
    std::vector<const T*> GetAllDataRows() const {
        std::vector<const T*> out;
        out.reserve(m_Rows.size());
        for (auto& r : m_Rows) out.push_back(r.get());
        return out;
    }
    // Rows in file order, for range-for without a copy.
    const std::vector<std::unique_ptr<T>>& Rows() const { return m_Rows; }

    // Adds one row parsed by the caller (tools and tests); false on a duplicate id.
    bool AddDataRow(std::unique_ptr<T> row) {
        if (!row || m_ById.count(row->Id())) return false;
        m_ById.emplace(row->Id(), row.get());
        m_Rows.push_back(std::move(row));
        return true;
    }

protected:
    std::unique_ptr<DataRowBase> NewRow() const override { return std::make_unique<T>(); }
    void Replace(std::vector<std::unique_ptr<DataRowBase>> rows) override {
        m_Rows.clear();
        m_ById.clear();
        for (auto& r : rows) {
            T* typed = static_cast<T*>(r.release());
            m_ById.emplace(typed->Id(), typed);
            m_Rows.emplace_back(typed);
        }
    }

private:
    std::vector<std::unique_ptr<T>> m_Rows;
    std::unordered_map<int, const T*> m_ById;
};

} // namespace Tovaro::Framework
