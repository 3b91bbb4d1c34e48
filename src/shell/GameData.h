#pragma once
// Shortcuts for game code that runs after start-up: the loaded tables and the player record.
#include "platform/framework/DataTableComponent.h"
#include "shell/GameEntry.h"

namespace Tovaro {

// The loaded table of row type T, or null when it is not loaded.
template <typename T>
const Framework::DataTable<T>* Table() {
    auto* tables = GameEntry::DataTable();
    return tables ? tables->GetDataTable<T>() : nullptr;
}

// The player record; throws std::logic_error when the game has none (a wiring fault).
PersistentDataComponent& Record();

} // namespace Tovaro
