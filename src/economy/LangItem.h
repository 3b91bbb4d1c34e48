#pragma once
// One row of the language list in the settings form: the language's name, localised, and
// a tick on the current language. Tapping an unticked row switches the localisation
// component to that language and fires LangItemEvent; the settings form then reloads the
// dictionary (LanguageSwitch).
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/framework/Language.h"

namespace Tovaro::Engine {
class Image;
class Text;
} // namespace Tovaro::Engine

namespace Tovaro {

class LangItem : public Engine::Component {
public:
    // Views; found among the children named "LangText" and "ImgCheck" when not set.
    Engine::Text* LangText = nullptr;
    Engine::Image* ImgCheck = nullptr;
    Framework::Language mKey = Framework::Language::Unspecified;

    LangItem() = default;
    // A copy (a list row instantiated from its template) finds its own views again.
    LangItem(const LangItem& other) : Component(other), mKey(other.mKey) {}

    // Makes "LangItem" usable in templates.
    static void Register();

    void Awake() override;

    // `key` is a language name ("English"), which is also its dictionary key.
    void SetData(std::string_view key);
    // The row was tapped.
    void OnMark();

    bool IsChecked() const;

private:
    void FindViews();
    void ShowCheck(bool shown);
};

} // namespace Tovaro
