#pragma once
// The dictionary file format: XML with the root "Dictionaries", children "Dictionary"
// (attribute "Language") and entries "String" ("Key", "Value"). One file may hold several
// languages; only the current language's strings are loaded.
#include <string_view>

#include "platform/framework/UserData.h"

namespace Tovaro::Framework {
class LocalizationComponent;
}

namespace Tovaro {

class XmlLocalizationHelper {
public:
    // Adds the current language's strings to `localization`. False, with a warning, on a
    // malformed file or a key the component refuses (empty or duplicate); strings read
    // before that point stay.
    static bool ParseDictionary(Framework::LocalizationComponent& localization, std::string_view dictionaryText,
                                const Framework::UserData& userData = {});
    // Makes this the component's dictionary parser.
    static void Install(Framework::LocalizationComponent& localization);
};

} // namespace Tovaro
