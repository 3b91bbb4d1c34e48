#pragma once
// The game's row classes by class name ("Tovaro.DRScene"), so that a table can be loaded
// from its name alone.
#include <string_view>

namespace Tovaro::Framework {
class DataTableComponent;
}

namespace Tovaro::DataRowTypes {

// Registers every row class with the component under "Tovaro.DR" + table name.
void RegisterAll(Framework::DataTableComponent& dataTableComponent);

} // namespace Tovaro::DataRowTypes
