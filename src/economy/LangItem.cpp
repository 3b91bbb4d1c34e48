/*
 * Shows one language and applies it when tapped. SetData turns the name into mKey, the label and
 * the tick; OnMark later passes mKey to the localisation component and announces the change.
 */
#include "economy/LangItem.h"

#include "economy/LocalizeFormatHelper.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/LocalizationComponent.h"
#include "platform/framework/Log.h"
#include "platform/framework/ReferencePool.h"
#include "shell/GameEntry.h"
#include "shell/events/PlatformEvents.h"

namespace Tovaro {

void LangItem::Register() {
    // The check lets Register run repeatedly without registering the name twice.
    if (!Engine::ComponentRegistry::IsRegistered("LangItem")) Engine::ComponentRegistry::Register<LangItem>("LangItem");
}

void LangItem::Awake() { FindViews(); }

void LangItem::FindViews() {
    auto* self = gameObject();
    if (self == nullptr) return;
    // Only null views are looked up, so views assigned beforehand stay. SetData calls this again
    // because it may run before Awake.
    if (LangText == nullptr)
        if (auto* o = self->FindDescendant("LangText")) LangText = o->GetComponent<Engine::Text>();
    if (ImgCheck == nullptr)
        if (auto* o = self->FindDescendant("ImgCheck")) ImgCheck = o->GetComponent<Engine::Image>();
}

bool LangItem::IsChecked() const {
    // A missing image counts as unticked, so OnMark still switches the language.
    return ImgCheck != nullptr && ImgCheck->gameObject() != nullptr && ImgCheck->gameObject()->activeSelf();
}

void LangItem::ShowCheck(bool shown) {
    if (ImgCheck != nullptr && ImgCheck->gameObject() != nullptr) ImgCheck->gameObject()->SetActive(shown);
}

void LangItem::SetData(std::string_view key) {
    FindViews();
    auto language = Framework::ParseLanguage(key);
    if (!language) Framework::Log::Warning("Language '{0}' is invalid.", key);
    // An unknown name leaves Unspecified, yet the label is still looked up by the text given.
    mKey = language.value_or(Framework::Language::Unspecified);
    auto* localization = GameEntry::Localization();
    ShowCheck(localization != nullptr && key == Framework::LanguageName(localization->CurrentLanguage()));
    if (LangText != nullptr) LangText->text = LocalizeFormatHelper::GetLocalizedString(key);
}

void LangItem::OnMark() {
    if (IsChecked()) return;
    ShowCheck(true);
    // Set before the event is fired, so its handlers find the new language in place.
    if (auto* localization = GameEntry::Localization()) localization->SetLanguage(mKey);
    if (auto* events = GameEntry::Event()) events->Fire(this, Framework::ReferencePool::Acquire<LangItemEvent>());
}

} // namespace Tovaro
