/*
 * Converts between Language values, their names and system locale strings. Names and enum values
 * are linked by position in one table, while locales are reduced to a language and a country part
 * and matched against a code table after three special cases.
 */
#include "platform/framework/Language.h"

#include <array>
#include <cctype>
#include <utility>

namespace Tovaro::Framework {

namespace {
// Indexed by the enum's numeric value, so the order must follow the Language declaration.
constexpr std::array kNames = {
    "Unspecified", "Afrikaans", "Albanian", "Arabic", "Basque", "Belarusian", "Bulgarian", "Catalan",
    "ChineseSimplified", "ChineseTraditional", "Croatian", "Czech", "Danish", "Dutch", "English",
    "Estonian", "Faroese", "Finnish", "French", "Georgian", "German", "Greek", "Hebrew", "Hungarian",
    "Icelandic", "Indonesian", "Italian", "Japanese", "Korean", "Latvian", "Lithuanian", "Macedonian",
    "Malayalam", "Norwegian", "Persian", "Polish", "PortugueseBrazil", "PortuguesePortugal",
    "Romanian", "Russian", "SerboCroatian", "SerbianCyrillic", "SerbianLatin", "Slovak", "Slovenian",
    "Spanish", "Swedish", "Thai", "Turkish", "Ukrainian", "Vietnamese",
};
// Catches a missing or extra name, but not two names that have changed places.
static_assert(kNames.size() == static_cast<std::size_t>(Language::Vietnamese) + 1);

struct Code {
    const char* code;
    Language language;
};
// Searched from the top with lower-case codes. Several codes may share a language, as "nb", "nn"
// and "no" do. Chinese, Portuguese and Serbian are absent because LanguageFromLocale decides them
// by country or script.
constexpr Code kCodes[] = {
    {"af", Language::Afrikaans}, {"sq", Language::Albanian}, {"ar", Language::Arabic}, {"eu", Language::Basque},
    {"be", Language::Belarusian}, {"bg", Language::Bulgarian}, {"ca", Language::Catalan}, {"hr", Language::Croatian},
    {"cs", Language::Czech}, {"da", Language::Danish}, {"nl", Language::Dutch}, {"en", Language::English},
    {"et", Language::Estonian}, {"fo", Language::Faroese}, {"fi", Language::Finnish}, {"fr", Language::French},
    {"ka", Language::Georgian}, {"de", Language::German}, {"el", Language::Greek}, {"he", Language::Hebrew},
    {"iw", Language::Hebrew}, {"hu", Language::Hungarian}, {"is", Language::Icelandic}, {"id", Language::Indonesian},
    {"it", Language::Italian}, {"ja", Language::Japanese}, {"ko", Language::Korean}, {"lv", Language::Latvian},
    {"lt", Language::Lithuanian}, {"mk", Language::Macedonian}, {"ml", Language::Malayalam}, {"nb", Language::Norwegian},
    {"nn", Language::Norwegian}, {"no", Language::Norwegian}, {"fa", Language::Persian}, {"pl", Language::Polish},
    {"ro", Language::Romanian}, {"ru", Language::Russian}, {"sh", Language::SerboCroatian}, {"sk", Language::Slovak},
    {"sl", Language::Slovenian}, {"es", Language::Spanish}, {"sv", Language::Swedish}, {"th", Language::Thai},
    {"tr", Language::Turkish}, {"uk", Language::Ukrainian}, {"vi", Language::Vietnamese},
};
} // namespace

// A value outside the table gives "Unspecified" instead of reading past its end.
const char* LanguageName(Language language) {
    auto i = static_cast<std::size_t>(language);
    return i < kNames.size() ? kNames[i] : "Unspecified";
}

// Matches case exactly, so "english" gives no value. "Unspecified" is itself a valid name and
// returns that language, not an empty result.
std::optional<Language> ParseLanguage(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (name == kNames[i]) return static_cast<Language>(i);
    }
    return std::nullopt;
}

// "pt_BR.UTF-8" is cut to "pt_BR", splits into "pt" and "BR", and gives PortugueseBrazil.
Language LanguageFromLocale(std::string_view locale) {
    // "ll_CC.encoding@modifier"
    auto cut = locale.find_first_of(".@");
    // Must happen before the split: in "en.UTF-8" the hyphen of the encoding would otherwise be
    // taken as the separator and the language would become "en.UTF".
    if (cut != std::string_view::npos) locale = locale.substr(0, cut);
    std::string_view lang = locale, country;
    auto sep = locale.find_first_of("_-");
    if (sep != std::string_view::npos) {
        lang = locale.substr(0, sep);
        country = locale.substr(sep + 1);
    }
    std::string l(lang), c(country);
    // The cast to unsigned char is required because tolower and toupper are undefined for negative
    // char values.
    for (auto& ch : l) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    for (auto& ch : c) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    if (l == "zh") {
        // The second part may be a region or the script "Hant"; plain "zh" falls to Simplified.
        bool traditional = c == "TW" || c == "HK" || c == "MO" || c == "HANT";
        return traditional ? Language::ChineseTraditional : Language::ChineseSimplified;
    }
    // Without a country, "pt" means Portugal and, below, "sr" means Cyrillic.
    if (l == "pt") return c == "BR" ? Language::PortugueseBrazil : Language::PortuguesePortugal;
    if (l == "sr") return c == "LATN" ? Language::SerbianLatin : Language::SerbianCyrillic;
    // The country no longer matters here: "de_AT" and "de_DE" are both German. Empty input and the
    // "C" locale match nothing and end as Unspecified.
    for (auto& code : kCodes) {
        if (l == code.code) return code.language;
    }
    return Language::Unspecified;
}

} // namespace Tovaro::Framework
