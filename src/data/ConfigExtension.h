#pragma once
#include <string_view>

#include "platform/framework/UserData.h"

namespace Tovaro::Framework {
class ConfigComponent;
}

namespace Tovaro::ConfigExtension {

// Loads "Assets/Game/Configs/{name}.txt" with priority 100; the result arrives as the
// framework's load-config events carrying `userData`.
void LoadConfig(Framework::ConfigComponent& configComponent, std::string_view configName, Framework::UserData userData);

} // namespace Tovaro::ConfigExtension
