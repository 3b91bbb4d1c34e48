#pragma once
// The dictionary file format: XML with the root "Dictionaries", children "Dictionary"
// (attribute "Language") and entries "String" ("Key", "Value"). One file may hold several
// languages; only the current language's strings are loaded.
#include <cstddef>
#include <string_view>
#include <utility>

#include "platform/framework/UserData.h"

namespace Tovaro::Framework {
class LocalizationComponent;
}

namespace Tovaro {

class XmlLocalizationHelper {
public:
    // Adds the current language's strings to `localization`. False on a malformed file or
    // a key the component refuses (empty or duplicate), with the line, column and reason
    // reported to the component; strings read before that point stay.
    static bool ParseDictionary(Framework::LocalizationComponent& localization, std::string_view dictionaryText,
                                const Framework::UserData& userData = {});
    // Makes this the component's dictionary parser.
    static void Install(Framework::LocalizationComponent& localization);

    // 1-based line and column of a byte offset, as an editor shows them: lines end at "\n",
    // columns count characters (UTF-8 sequences; a tab is one; a leading byte-order mark
    // none). Offsets past the end clamp to it.
    static std::pair<int, int> LineAndColumn(std::string_view text, std::ptrdiff_t offset);
};

} // namespace Tovaro
