/*
 * Keeps the game's key-to-text table and the detected device language, and fills the table through
 * a parser supplied from outside. LoadDictionary fetches a text asset through the
 * ResourceComponent and tells the outcome by event, while ParseData takes text already in hand and
 * logs a refusal. Both run Parse, and a parser that refuses can leave its reason in m_ParseError
 * through ReportParseError. A parser has to be set before either can succeed.
 */
#include "platform/framework/LocalizationComponent.h"

#include <cstdlib>

#include <fmt/format.h>

#include "platform/framework/EventComponent.h"
#include "platform/framework/FrameworkEvents.h"
#include "platform/framework/Log.h"
#include "platform/framework/ResourceComponent.h"

namespace Tovaro::Framework {

LocalizationComponent::LocalizationComponent(ResourceComponent& resource, EventComponent& events)
    : m_Resource(resource), m_Events(events), m_SystemLanguage(DetectSystemLanguage()) {
    m_Language = m_SystemLanguage;
}

Language LocalizationComponent::DetectSystemLanguage(const std::function<const char*(const char*)>& getEnv) {
    auto get = getEnv ? getEnv : [](const char* name) -> const char* { return std::getenv(name); };
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = get(name);
        // An empty variable counts as unset. With LC_ALL empty, LC_MESSAGES unset and LANG set to
        // "de", the loop moves on to LANG; with LC_ALL set to "C" it stops there and the result is
        // Unspecified, whatever LANG holds.
        if (value == nullptr || *value == '\0') continue;
        // The first variable that is set decides, as for the C library.
        return LanguageFromLocale(value);
    }
    return Language::Unspecified;
}

void LocalizationComponent::LoadDictionary(const std::string& dictionaryName, const std::string& dictionaryAssetName,
                                           int priority, UserData userData) {
    // Copies the name because the load finishes after this call has returned. The captured this
    // means the component must outlive the pending load.
    auto fail = [this, dictionaryName](const std::string& asset, const std::string& message, const UserData& ud) {
        auto* e = AcquireEvent<LoadDictionaryFailureEventArgs>();
        e->DictionaryName = dictionaryName;
        e->DictionaryAssetName = asset;
        e->ErrorMessage = message;
        e->UserData = ud;
        m_Events.Fire(this, e);
    };
    LoadAssetCallbacks callbacks;
    callbacks.success = [this, dictionaryName, fail](const std::string& asset, const Asset& loaded, float duration,
                                                      const UserData& ud) {
        // Checked when the text arrives, so the parser may still be set after LoadDictionary was
        // called.
        if (!m_Parser) {
            fail(asset, "No dictionary parser is set.", ud);
            return;
        }
        // The failure event carries the one message about it; the receiver logs it.
        if (!Parse(loaded.Text(), ud)) {
            fail(asset, DescribeParseError(asset, m_ParseError.value_or(DictionaryParseError{0, 0, "The parser refused the text"})),
                 ud);
            return;
        }
        auto* e = AcquireEvent<LoadDictionarySuccessEventArgs>();
        e->DictionaryName = dictionaryName;
        e->DictionaryAssetName = asset;
        e->Duration = duration;
        e->UserData = ud;
        m_Events.Fire(this, e);
    };
    callbacks.failure = [fail](const std::string& asset, LoadResourceStatus, const std::string& message, const UserData& ud) {
        fail(asset, message, ud);
    };
    m_Resource.LoadAsset(dictionaryAssetName, AssetKind::Text, priority, std::move(callbacks), std::move(userData));
}

bool LocalizationComponent::Parse(std::string_view dictionaryText, const UserData& userData) {
    // Cleared first, so a refusal without a report is not explained by the reason of an earlier
    // text; callers then fall back to a general message.
    m_ParseError.reset();
    if (!m_Parser) {
        m_ParseError = DictionaryParseError{0, 0, "No dictionary parser is set"};
        return false;
    }
    return m_Parser(*this, dictionaryText, userData);
}

bool LocalizationComponent::ParseData(std::string_view dictionaryText, const UserData& userData) {
    if (Parse(dictionaryText, userData)) return true;
    Log::Warning("{0}", DescribeParseError({}, m_ParseError.value_or(DictionaryParseError{0, 0, "The parser refused the text"})));
    return false;
}

void LocalizationComponent::ReportParseError(int line, int column, std::string reason) {
    m_ParseError = DictionaryParseError{line, column, std::move(reason)};
}

std::string LocalizationComponent::DescribeParseError(std::string_view dictionaryAssetName,
                                                       const DictionaryParseError& error) {
    std::string text = "Can not parse dictionary";
    if (!dictionaryAssetName.empty()) text += fmt::format(" '{0}'", dictionaryAssetName);
    if (error.line > 0) text += fmt::format(" at line {0}, column {1}", error.line, error.column);
    return text + ": " + error.reason;
}

bool LocalizationComponent::AddRawString(const std::string& key, std::string value) {
    if (key.empty()) return false;
    // emplace keeps the text already stored under the key, so the first dictionary to add a key
    // wins until the key is removed.
    return m_Strings.emplace(key, std::move(value)).second;
}

std::optional<std::string> LocalizationComponent::GetRawString(const std::string& key) const {
    auto it = m_Strings.find(key);
    if (it == m_Strings.end()) return std::nullopt;
    return it->second;
}

std::string LocalizationComponent::GetString(const std::string& key) const {
    auto it = m_Strings.find(key);
    return it == m_Strings.end() ? key : it->second;
}

} // namespace Tovaro::Framework
