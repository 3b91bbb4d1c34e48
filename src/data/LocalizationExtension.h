#pragma once
#include <string_view>

#include "platform/framework/UserData.h"

namespace Tovaro::Framework {
class LocalizationComponent;
}

namespace Tovaro::LocalizationExtension {

// Loads "Assets/Game/Localization/{current language}/Dictionaries/{name}.xml" with
// priority 100; the result arrives as the framework's load-dictionary events.
void LoadDictionary(Framework::LocalizationComponent& localizationComponent, std::string_view dictionaryName,
                    Framework::UserData userData);

} // namespace Tovaro::LocalizationExtension
