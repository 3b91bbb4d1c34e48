#include "economy/XmlLocalizationHelper.h"

#include <stdexcept>
#include <string>

#include <fmt/format.h>
#include <pugixml.hpp>

#include "platform/framework/Language.h"
#include "platform/framework/LocalizationComponent.h"
#include "platform/framework/Log.h"

namespace Tovaro {

namespace {

// Where a read failed, in place of a stack trace.
class ParseError : public std::runtime_error {
public:
    ParseError(const std::string& message, std::string where) : std::runtime_error(message), Where(std::move(where)) {}
    std::string Where;
};

const char* RequiredAttribute(const pugi::xml_node& node, const char* name) {
    const pugi::xml_attribute a = node.attribute(name);
    if (!a) throw ParseError(fmt::format("Element '{0}' has no attribute '{1}'.", node.name(), name),
                             fmt::format("at element '{0}', offset {1}", node.name(), node.offset_debug()));
    return a.value();
}

} // namespace

bool XmlLocalizationHelper::ParseDictionary(Framework::LocalizationComponent& localization,
                                            std::string_view dictionaryText, const Framework::UserData&) {
    try {
        const std::string language = Framework::LanguageName(localization.CurrentLanguage());
        pugi::xml_document document;
        const pugi::xml_parse_result result = document.load_buffer(dictionaryText.data(), dictionaryText.size());
        if (!result)
            throw ParseError(result.description(), fmt::format("at offset {0}", static_cast<long long>(result.offset)));
        const pugi::xml_node root = document.child("Dictionaries");
        if (!root) throw ParseError("The root element 'Dictionaries' is missing.", "at the document");

        for (const pugi::xml_node& dictionary : root.children()) {
            if (dictionary.type() != pugi::node_element || std::string_view(dictionary.name()) != "Dictionary") continue;
            if (language != RequiredAttribute(dictionary, "Language")) continue;
            for (const pugi::xml_node& entry : dictionary.children()) {
                if (entry.type() != pugi::node_element || std::string_view(entry.name()) != "String") continue;
                const std::string key = RequiredAttribute(entry, "Key");
                std::string value = RequiredAttribute(entry, "Value");
                if (!localization.AddRawString(key, std::move(value))) {
                    Framework::Log::Warning("Can not add raw string with key '{0}' which may be invalid or duplicate.", key);
                    return false;
                }
            }
        }
        return true;
    } catch (const ParseError& e) {
        Framework::Log::Warning("Can not parse dictionary '{0}' with exception '{1}'.", dictionaryText,
                                fmt::format("{0}\n{1}", e.what(), e.Where));
    } catch (const std::exception& e) {
        Framework::Log::Warning("Can not parse dictionary '{0}' with exception '{1}'.", dictionaryText,
                                fmt::format("{0}\n{1}", e.what(), ""));
    }
    return false;
}

void XmlLocalizationHelper::Install(Framework::LocalizationComponent& localization) {
    localization.SetDictionaryParser(&XmlLocalizationHelper::ParseDictionary);
}

} // namespace Tovaro
