/*
 * Reads a dictionary file into the localisation component and reports the place where a bad file
 * goes wrong. Install hands ParseDictionary to the component as its parser. Inside it every
 * failure, whether found directly, thrown as a Refusal or raised as a standard exception, ends in
 * one lambda that turns a byte offset into line and column, reports it and returns false. The
 * component's current language picks the sections to read, so it has to be set before the parse.
 */
#include "economy/XmlLocalizationHelper.h"

#include <algorithm>
#include <exception>
#include <string>
#include <tuple>

#include <fmt/format.h>
#include <pugixml.hpp>

#include "platform/framework/Language.h"
#include "platform/framework/LocalizationComponent.h"

namespace Tovaro {

namespace {

// A refusal at a place in the file; pugixml places nodes by byte offset.
struct Refusal {
    std::ptrdiff_t offset = -1; // -1: no place
    std::string reason;
};

// Where an element starts: pugixml places it at its name, an editor at its "<".
std::ptrdiff_t ElementOffset(const pugi::xml_node& node) {
    // One byte back is the "<". A 0, or pugixml's negative value for an unknown place, is passed
    // on unchanged.
    const std::ptrdiff_t name = node.offset_debug();
    return name > 0 ? name - 1 : name;
}

// An attribute that is present but empty is accepted here. The returned text belongs to the
// document, so it is copied or compared while the document lives.
const char* RequiredAttribute(const pugi::xml_node& node, const char* name) {
    const pugi::xml_attribute a = node.attribute(name);
    if (!a) throw Refusal{ElementOffset(node), fmt::format("Element '{0}' has no attribute '{1}'", node.name(), name)};
    return a.value();
}

} // namespace

std::pair<int, int> XmlLocalizationHelper::LineAndColumn(std::string_view text, std::ptrdiff_t offset) {
    // Clamped while still signed, so a negative offset becomes 0 instead of a huge unsigned
    // number.
    const std::size_t end = static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(offset, 0, static_cast<std::ptrdiff_t>(text.size())));
    int line = 1;
    int column = 1;
    // An editor does not show the byte-order mark.
    const std::size_t start = text.substr(0, 3) == "\xEF\xBB\xBF" && end >= 3 ? 3 : 0;
    for (std::size_t i = start; i < end; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            ++line;
            column = 1;
        } else if ((c & 0xC0) != 0x80) {
            // Continuation bytes belong to the character before them.
            ++column;
        }
    }
    return {line, column};
}

bool XmlLocalizationHelper::ParseDictionary(Framework::LocalizationComponent& localization,
                                            std::string_view dictionaryText, const Framework::UserData&) {
    auto refuse = [&](const Refusal& r) {
        int line = 0, column = 0;
        // Without a place 0, 0 is reported, which no real position can be, as those start at 1.
        if (r.offset >= 0) std::tie(line, column) = LineAndColumn(dictionaryText, r.offset);
        localization.ReportParseError(line, column, r.reason);
        return false;
    };
    try {
        const std::string language = Framework::LanguageName(localization.CurrentLanguage());
        pugi::xml_document document;
        const pugi::xml_parse_result result = document.load_buffer(dictionaryText.data(), dictionaryText.size());
        if (!result) return refuse({result.offset, result.description()});
        const pugi::xml_node root = document.child("Dictionaries");
        if (!root) {
            const pugi::xml_node other = document.document_element();
            return refuse({other ? ElementOffset(other) : -1, "The root element 'Dictionaries' is missing"});
        }

        for (const pugi::xml_node& dictionary : root.children()) {
            if (dictionary.type() != pugi::node_element || std::string_view(dictionary.name()) != "Dictionary") continue;
            // Sections in other languages are passed over before their entries are read, so a
            // faulty entry there does not stop the load. A section without the attribute does,
            // whatever its language. Several sections in the current language are all read.
            if (language != RequiredAttribute(dictionary, "Language")) continue;
            for (const pugi::xml_node& entry : dictionary.children()) {
                if (entry.type() != pugi::node_element || std::string_view(entry.name()) != "String") continue;
                const std::string key = RequiredAttribute(entry, "Key");
                std::string value = RequiredAttribute(entry, "Value");
                if (!localization.AddRawString(key, std::move(value)))
                    return refuse({ElementOffset(entry),
                                   fmt::format("The key '{0}' is empty or used before", key)});
            }
        }
        // A file with no section in the current language also ends here, with nothing added.
        return true;
    } catch (const Refusal& r) {
        return refuse(r);
    } catch (const std::exception& e) {
        return refuse({-1, e.what()});
    }
}

void XmlLocalizationHelper::Install(Framework::LocalizationComponent& localization) {
    localization.SetDictionaryParser(&XmlLocalizationHelper::ParseDictionary);
}

} // namespace Tovaro
