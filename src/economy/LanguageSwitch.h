#pragma once
// Switching the language while the game runs. The localisation component holds one
// language's strings; the keys of the old language are forgotten (all languages share one
// key set, listed by the Chinese (Simplified) file) and the new language's dictionary
// "Default" is loaded. Once it has loaded, the language is stored in the settings, the
// owner relabels itself and ChangeLanguage tells the rest of the game.
//
// The settings form owns one; it sets the new language (LangItem) and calls Start().
#include <functional>
#include <memory>
#include <string_view>

#include "platform/framework/EventComponent.h"

namespace Tovaro::Framework {
class LocalizationComponent;
}

namespace Tovaro {

class LanguageSwitch {
public:
    static constexpr std::string_view kKeyListLanguage = "ChineseSimplified";
    static constexpr std::string_view kDictionaryName = "Default";

    explicit LanguageSwitch(std::function<void()> relabel = {});
    ~LanguageSwitch();
    LanguageSwitch(const LanguageSwitch&) = delete;
    LanguageSwitch& operator=(const LanguageSwitch&) = delete;

    // Reads the key list, forgets its keys, then loads the current language's dictionary.
    void Start();

    // Removes from `localization` the raw string of every "String" key of each
    // "Dictionary", and of the element name of any other child of "Dictionaries".
    // False (nothing removed) when the text is not such a file.
    static bool ForgetKeys(Framework::LocalizationComponent& localization, std::string_view keyListXml);

private:
    void OnLoadSuccess(const Framework::GameEventArgs& e);
    void OnLoadFailure(const Framework::GameEventArgs& e);

    std::function<void()> m_Relabel;
    Framework::EventToken m_SuccessToken = 0;
    Framework::EventToken m_FailureToken = 0;
    // Cleared on destruction, so a load answered after the owner closed does nothing.
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

} // namespace Tovaro
