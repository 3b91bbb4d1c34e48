#pragma once
// The current language and the raw strings (key -> text) of the loaded dictionaries.
// Dictionary files are parsed by a parser the game supplies (the file format is the
// game's); it adds strings with AddRawString and returns false on bad content, telling
// where and why through ReportParseError so the failure names the place to fix.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/framework/Language.h"
#include "platform/framework/UserData.h"

namespace Tovaro::Framework {

class EventComponent;
class ResourceComponent;
class LocalizationComponent;

// Why a parser refused a text; line and column are 1-based, 0 when the fault has no place.
struct DictionaryParseError {
    int line = 0;
    int column = 0;
    std::string reason;
};

using DictionaryParser = std::function<bool(LocalizationComponent& owner, std::string_view dictionaryText, const UserData& userData)>;

class LocalizationComponent {
public:
    LocalizationComponent(ResourceComponent& resource, EventComponent& events);

    Language CurrentLanguage() const { return m_Language; }
    void SetLanguage(Language language) { m_Language = language; }
    // The device's language: LC_ALL, LC_MESSAGES, then LANG; Unspecified when none names one.
    Language SystemLanguage() const { return m_SystemLanguage; }
    void SetSystemLanguage(Language language) { m_SystemLanguage = language; }
    // Reads the language from an environment lookup (getenv by default).
    static Language DetectSystemLanguage(const std::function<const char*(const char*)>& getEnv = {});

    void SetDictionaryParser(DictionaryParser parser) { m_Parser = std::move(parser); }
    // Loads a text asset and hands it to the parser; reports LoadDictionarySuccess/Failure.
    void LoadDictionary(const std::string& dictionaryName, const std::string& dictionaryAssetName, int priority,
                        UserData userData = {});
    // Parses at once; false, with one warning saying where and why, when there is no
    // parser or it refuses the text.
    bool ParseData(std::string_view dictionaryText, const UserData& userData = {});

    // For the parser: the reason it is about to refuse the text (the last report wins).
    void ReportParseError(int line, int column, std::string reason);
    // What the last parse reported; none after a parse that reported nothing.
    const std::optional<DictionaryParseError>& LastParseError() const { return m_ParseError; }
    // "Can not parse dictionary 'name' at line 3, column 7: reason" (name and place when known).
    static std::string DescribeParseError(std::string_view dictionaryAssetName, const DictionaryParseError& error);

    // False for an empty key or one that exists already.
    bool AddRawString(const std::string& key, std::string value);
    bool RemoveRawString(const std::string& key) { return m_Strings.erase(key) != 0; }
    void RemoveAllRawStrings() { m_Strings.clear(); }
    bool HasRawString(const std::string& key) const { return m_Strings.count(key) != 0; }
    std::optional<std::string> GetRawString(const std::string& key) const;
    // The text of `key`, or the key itself when missing.
    std::string GetString(const std::string& key) const;
    std::size_t DictionaryCount() const { return m_Strings.size(); }

private:
    bool Parse(std::string_view dictionaryText, const UserData& userData);

    ResourceComponent& m_Resource;
    EventComponent& m_Events;
    Language m_Language = Language::Unspecified;
    Language m_SystemLanguage = Language::Unspecified;
    DictionaryParser m_Parser;
    std::map<std::string, std::string> m_Strings;
    std::optional<DictionaryParseError> m_ParseError;
};

} // namespace Tovaro::Framework
