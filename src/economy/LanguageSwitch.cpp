/*
 * Replaces the loaded dictionary after a language change, in two asynchronous steps. Start loads a
 * key list, and its callback removes those keys and requests the dictionary. The outcome arrives
 * as a framework event: success saves the language, relabels and fires ChangeLanguage, while
 * failure is only logged. This object's address travels as user data to pick out its own request,
 * and the m_Alive flag stops callbacks that outlive the object.
 */
#include "economy/LanguageSwitch.h"

#include <string>

#include <pugixml.hpp>

#include "data/AssetUtility.h"
#include "data/LocalizationExtension.h"
#include "platform/framework/FrameworkEvents.h"
#include "platform/framework/Language.h"
#include "platform/framework/LocalizationComponent.h"
#include "platform/framework/Log.h"
#include "platform/framework/ReferencePool.h"
#include "platform/framework/ResourceComponent.h"
#include "platform/framework/SettingComponent.h"
#include "shell/Constant.h"
#include "shell/GameEntry.h"
#include "shell/events/CommonEvent.h"

namespace Tovaro {

using Framework::Log;

LanguageSwitch::LanguageSwitch(std::function<void()> relabel) : m_Relabel(std::move(relabel)) {
    if (auto* events = GameEntry::Event()) {
        // The handlers capture this directly, so the tokens are kept for the destructor to
        // unsubscribe with.
        m_SuccessToken = events->Subscribe(Framework::LoadDictionarySuccessEventArgs::EventId(),
                                           [this](void*, const Framework::GameEventArgs& e) { OnLoadSuccess(e); });
        m_FailureToken = events->Subscribe(Framework::LoadDictionaryFailureEventArgs::EventId(),
                                           [this](void*, const Framework::GameEventArgs& e) { OnLoadFailure(e); });
    }
}

LanguageSwitch::~LanguageSwitch() {
    *m_Alive = false;
    // Asset callbacks are not cancelled here; they see the cleared flag and return before touching
    // the object. The event handlers have no such check and must be removed.
    if (auto* events = GameEntry::Event()) {
        events->Unsubscribe(Framework::LoadDictionarySuccessEventArgs::EventId(), m_SuccessToken);
        events->Unsubscribe(Framework::LoadDictionaryFailureEventArgs::EventId(), m_FailureToken);
    }
}

bool LanguageSwitch::ForgetKeys(Framework::LocalizationComponent& localization, std::string_view keyListXml) {
    pugi::xml_document document;
    // Both failure exits come before the first removal, so false means that no string was touched.
    if (!document.load_buffer(keyListXml.data(), keyListXml.size())) return false;
    const pugi::xml_node root = document.child("Dictionaries");
    if (!root) return false;
    for (const pugi::xml_node& child : root.children()) {
        // Skips comments and text between the elements, which name no key.
        if (child.type() != pugi::node_element) continue;
        // Two layouts are accepted. A child with any other name is itself the key, so an element
        // Foo removes "Foo"; a Dictionary element instead lists its keys in the Key attributes of
        // its String children.
        if (std::string_view(child.name()) != "Dictionary") {
            localization.RemoveRawString(child.name());
            continue;
        }
        for (const pugi::xml_node& entry : child.children("String"))
            localization.RemoveRawString(entry.attribute("Key").value());
    }
    return true;
}

void LanguageSwitch::Start() {
    auto* resource = GameEntry::Resource();
    auto* localization = GameEntry::Localization();
    if (resource == nullptr || localization == nullptr) return;
    // The list always comes from the dictionary of kKeyListLanguage, whatever language is current;
    // only its keys are used, not its texts.
    const std::string keyList = AssetUtility::GetDictionaryAsset(kKeyListLanguage, kDictionaryName);
    Framework::LoadAssetCallbacks callbacks;
    callbacks.success = [this, alive = m_Alive](const std::string& assetName, const Framework::Asset& asset, float,
                                                const Framework::UserData&) {
        if (!*alive) return;
        // Looked up again because the asset may arrive much later, when the component from Start
        // could be gone.
        auto* localization = GameEntry::Localization();
        if (localization == nullptr) return;
        if (!ForgetKeys(*localization, asset.Text())) {
            // Loading over the old strings would only collide with them.
            Log::Error("Can not read the dictionary keys from '{0}'.", assetName);
            return;
        }
        // Must follow the removal, so that the new strings find their keys free. Passing this lets
        // OnLoadSuccess and OnLoadFailure recognise the request.
        LocalizationExtension::LoadDictionary(*localization, kDictionaryName, this);
    };
    callbacks.failure = [alive = m_Alive](const std::string& assetName, Framework::LoadResourceStatus,
                                          const std::string& error, const Framework::UserData&) {
        if (!*alive) return;
        Log::Error("Can not load dictionary keys from '{0}' with error message '{1}'.", assetName, error);
    };
    resource->LoadAsset(keyList, Framework::AssetKind::Text, Constant::AssetPriority::DictionaryAsset,
                        std::move(callbacks), this);
}

void LanguageSwitch::OnLoadSuccess(const Framework::GameEventArgs& e) {
    const auto& args = static_cast<const Framework::LoadDictionarySuccessEventArgs&>(e);
    // Other dictionary loads raise the same event, so anything not requested by this object is
    // ignored.
    if (!args.UserData.Is(this)) return;
    // The language is stored only now, so a failed load leaves the previously saved choice in the
    // settings.
    if (auto* setting = GameEntry::Setting()) {
        if (auto* localization = GameEntry::Localization())
            setting->SetString(std::string(Constant::Setting::Language),
                               Framework::LanguageName(localization->CurrentLanguage()));
        setting->Save();
    }
    // Runs before ChangeLanguage is fired, so the owner's labels are already renewed when other
    // listeners react.
    if (m_Relabel) m_Relabel();
    if (auto* events = GameEntry::Event()) {
        auto* common = Framework::ReferencePool::Acquire<CommonEvent>();
        common->EventType = CommonEventType::ChangeLanguage;
        // The event comes from a pool, so its fields are set explicitly rather than relied on to
        // be fresh.
        common->ExtraData.reset();
        events->Fire(this, common);
    }
    Log::Info("Load dictionary '{0}' OK.", args.DictionaryName);
}

void LanguageSwitch::OnLoadFailure(const Framework::GameEventArgs& e) {
    const auto& args = static_cast<const Framework::LoadDictionaryFailureEventArgs&>(e);
    // Filtered like the success event; a failure neither saves, relabels nor fires ChangeLanguage.
    if (!args.UserData.Is(this)) return;
    Log::Error("Can not load dictionary '{0}' from '{1}' with error message '{2}'.", args.DictionaryName,
               args.DictionaryAssetName, args.ErrorMessage);
}

} // namespace Tovaro
