#pragma once
// Languages by their English names; the name is also the folder of a language's
// dictionaries ("Assets/Game/Localization/English/...").
#include <optional>
#include <string>
#include <string_view>

namespace Tovaro::Framework {

enum class Language {
    Unspecified = 0,
    Afrikaans, Albanian, Arabic, Basque, Belarusian, Bulgarian, Catalan,
    ChineseSimplified, ChineseTraditional, Croatian, Czech, Danish, Dutch, English,
    Estonian, Faroese, Finnish, French, Georgian, German, Greek, Hebrew, Hungarian,
    Icelandic, Indonesian, Italian, Japanese, Korean, Latvian, Lithuanian, Macedonian,
    Malayalam, Norwegian, Persian, Polish, PortugueseBrazil, PortuguesePortugal,
    Romanian, Russian, SerboCroatian, SerbianCyrillic, SerbianLatin, Slovak, Slovenian,
    Spanish, Swedish, Thai, Turkish, Ukrainian, Vietnamese,
};

const char* LanguageName(Language language);
// Exact, case-sensitive name ("English"); nullopt for anything else.
std::optional<Language> ParseLanguage(std::string_view name);
// A POSIX locale text such as "zh_CN.UTF-8", "pt_BR", "de" -> the language; Unspecified
// for "C", "POSIX", empty or unknown.
Language LanguageFromLocale(std::string_view locale);

} // namespace Tovaro::Framework
