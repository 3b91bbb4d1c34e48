/*
 * Turns a bare dictionary name into an asset path for the current language and passes it to the
 * localization component, refusing an empty name with a warning.
 */
#include "data/LocalizationExtension.h"

#include <string>

#include "data/AssetUtility.h"
#include "platform/framework/Language.h"
#include "platform/framework/LocalizationComponent.h"
#include "platform/framework/Log.h"
#include "shell/Constant.h"

namespace Tovaro::LocalizationExtension {

void LoadDictionary(Framework::LocalizationComponent& localizationComponent, std::string_view dictionaryName,
                    Framework::UserData userData) {
    if (dictionaryName.empty()) {
        Framework::Log::Warning("Dictionary name is invalid.");
        return;
    }
    // The language is read on each call, so a later change of language affects later loads, while
    // a dictionary already requested keeps the path built here.
    const std::string language = Framework::LanguageName(localizationComponent.CurrentLanguage());
    localizationComponent.LoadDictionary(std::string(dictionaryName),
                                         AssetUtility::GetDictionaryAsset(language, dictionaryName),
                                         Constant::AssetPriority::DictionaryAsset, std::move(userData));
}

} // namespace Tovaro::LocalizationExtension
