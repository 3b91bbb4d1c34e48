/*
 * Turns GameEntry's nullable player record into a reference, so callers need no null check.
 */
#include "shell/GameData.h"

#include <stdexcept>

namespace Tovaro {

PersistentDataComponent& Record() {
    auto* data = GameEntry::PersistentData();
    if (data == nullptr) throw std::logic_error("The player record is not available.");
    return *data;
}

} // namespace Tovaro
