// Dictionary files from hostile text. The parse must never crash; it succeeds exactly when
// the file is well-formed XML with a "Dictionaries" root whose matching "String" entries all
// have a fresh, non-empty key and both attributes; on success the component holds exactly
// those entries, on a refused entry the ones read before it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "platform/framework/AssetFileSystem.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/Language.h"
#include "platform/framework/LocalizationComponent.h"
#include "platform/framework/Log.h"
#include "platform/framework/ResourceComponent.h"

#if __has_include("economy/XmlLocalizationHelper.h")
#include "economy/XmlLocalizationHelper.h"
#define TOVARO_HAVE_XML_HELPER 1
#endif

using namespace Tovaro::Framework;

namespace {

[[noreturn]] void Die(const char* what, std::string_view detail) {
    std::fprintf(stderr, "Dictionary fuzz: %s: %.*s\n", what, static_cast<int>(detail.size()), detail.data());
    std::abort();
}

// What a file means, read independently: the entries of the dictionaries of `language`, in
// file order; nullopt when the parse must fail (bad XML, no root, a refused key — in which
// case `before` holds the entries added before the refusal).
std::optional<std::map<std::string, std::string>> Expected(std::string_view text, const std::string& language,
                                                           std::map<std::string, std::string>& before) {
    pugi::xml_document doc;
    if (!doc.load_buffer(text.data(), text.size())) return std::nullopt;
    pugi::xml_node root = doc.child("Dictionaries");
    if (!root) return std::nullopt;
    std::map<std::string, std::string> entries;
    auto refuse = [&] {
        before = entries;
        return std::nullopt;
    };
    for (pugi::xml_node dictionary : root.children("Dictionary")) {
        // A missing attribute is an error of the file, not an empty value.
        if (!dictionary.attribute("Language")) return refuse();
        if (language != dictionary.attribute("Language").value()) continue;
        for (pugi::xml_node entry : dictionary.children("String")) {
            if (!entry.attribute("Key") || !entry.attribute("Value")) return refuse();
            const std::string key = entry.attribute("Key").value();
            if (key.empty() || entries.count(key)) return refuse();
            entries.emplace(key, entry.attribute("Value").value());
        }
    }
    return entries;
}

#ifndef TOVARO_HAVE_XML_HELPER
// Until the game's own parser is in, the component is fed through its parser seam with the
// same reading as above.
bool SeamParser(LocalizationComponent& owner, std::string_view text, const UserData&) {
    std::map<std::string, std::string> before;
    const auto entries = Expected(text, LanguageName(owner.CurrentLanguage()), before);
    for (const auto& [key, value] : entries ? *entries : before) owner.AddRawString(key, value);
    return entries.has_value();
}
#endif

struct Components {
    EventComponent events;
    ResourceComponent resource{std::make_shared<DirectoryAssetFileSystem>(), &events};
    LocalizationComponent localization{resource, events};
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::SetSink([](LogLevel, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || size > 16384) return 0;
    static const Language kLanguages[] = {Language::English, Language::ChineseSimplified, Language::ChineseTraditional,
                                          Language::French, Language::German, Language::Japanese,
                                          Language::PortugueseBrazil};
    const Language language = kLanguages[data[0] % 7];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    Components c;
    c.localization.SetLanguage(language);
#ifdef TOVARO_HAVE_XML_HELPER
    c.localization.SetDictionaryParser(&Tovaro::XmlLocalizationHelper::ParseDictionary);
#else
    c.localization.SetDictionaryParser(&SeamParser);
#endif
    const bool ok = c.localization.ParseData(text);

    std::map<std::string, std::string> before;
    const auto expected = Expected(text, LanguageName(language), before);
    if (ok != expected.has_value()) Die(ok ? "accepted a bad dictionary" : "refused a good dictionary", text);
#ifdef TOVARO_HAVE_XML_HELPER
    // A refusal says why, and where when it has a place: a line and column inside the text.
    const auto& error = c.localization.LastParseError();
    if (ok != !error.has_value()) Die(ok ? "an accepted dictionary left an error" : "a refusal without a reason", text);
    if (error) {
        if (error->reason.empty()) Die("an empty reason", text);
        if (error->line < 0 || (error->line == 0) != (error->column == 0)) Die("a half place", error->reason);
        // Not past the end of the text.
        const auto [lastLine, lastColumn] =
            Tovaro::XmlLocalizationHelper::LineAndColumn(text, static_cast<std::ptrdiff_t>(text.size()));
        if (error->line > lastLine || (error->line == lastLine && error->column > lastColumn))
            Die("a place past the end", error->reason);
    }
#endif
    const auto& entries = ok ? *expected : before;
    if (ok && c.localization.DictionaryCount() != entries.size()) Die("entry count", text);
    for (const auto& [key, value] : entries)
        if (c.localization.GetRawString(key) != value) Die("entry differs", key);

    // Switching language forgets keys listed in a file: that must hold for any key.
    for (const auto& [key, value] : entries) c.localization.RemoveRawString(key);
    if (ok && c.localization.DictionaryCount() != 0) Die("entries left after removing all", text);
    return 0;
}
