// The level chains of the shop's super-burger and VIP levels.
#include "data/DRSuperBurgerLevel.h"
#include "data/DRVipLevel.h"
#include "platform/framework/DataTableComponent.h"
#include "shell/GameEntry.h"

namespace Tovaro {

namespace {

template <typename T>
const T* RowById(int id) {
    auto* tables = GameEntry::DataTable();
    const auto* table = tables ? tables->GetDataTable<T>() : nullptr;
    return table ? table->GetDataRow(id) : nullptr;
}

} // namespace

const DRSuperBurgerLevel* DRSuperBurgerLevel::NextLevel() const { return RowById<DRSuperBurgerLevel>(m_Id + 1); }

const DRVipLevel* DRVipLevel::NextLevel() const { return RowById<DRVipLevel>(m_Id + 1); }

} // namespace Tovaro
