/*
 * Starts the load of a config by its short name, adding the asset path and the priority before
 * handing it to the config component.
 */
#include "data/ConfigExtension.h"

#include <string>

#include "data/AssetUtility.h"
#include "platform/framework/ConfigComponent.h"
#include "platform/framework/Log.h"
#include "shell/Constant.h"

namespace Tovaro::ConfigExtension {

void LoadConfig(Framework::ConfigComponent& configComponent, std::string_view configName, Framework::UserData userData) {
    // An empty name stops here with a warning, and no load is requested.
    if (configName.empty()) {
        Framework::Log::Warning("Config name is invalid.");
        return;
    }
    configComponent.LoadConfig(std::string(configName), AssetUtility::GetConfigAsset(configName),
                               Constant::AssetPriority::ConfigAsset, std::move(userData));
}

} // namespace Tovaro::ConfigExtension
