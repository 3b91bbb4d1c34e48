/*
 * Carries the game from start to the splash scene. Entering subscribes to the scene events,
 * applies the stored settings and then starts resource initialisation. From there control runs
 * through callbacks: resources ready leads to the sprite atlas, the atlas to the scene load, and
 * the success event to a flag that the next update turns into a change to ProcedureSplash. The
 * resource variant is derived from the current language, so the language has to be settled first.
 * Leaving drops both subscriptions.
 */
#include "shell/procedure/ProcedureLaunch.h"

#include <string>

#include "data/AssetUtility.h"
#include "data/ItemResourceHelper.h"
#include "platform/framework/FrameworkEvents.h"
#include "platform/framework/Language.h"
#include "platform/framework/LocalizationComponent.h"
#include "platform/framework/Log.h"
#include "platform/framework/ResourceComponent.h"
#include "platform/framework/SettingComponent.h"
#include "platform/framework/SoundComponent.h"
#include "shell/BuildDataComponent.h"
#include "shell/Constant.h"
#include "shell/GameEntry.h"
#include "shell/SceneAccess.h"
#include "shell/SoundExtension.h"
#include "shell/procedure/ProcedureSplash.h"

namespace Tovaro {

using Framework::Language;
using Framework::Log;

namespace {

// Keep this list in step with VariantOf: a language accepted here without a case there gets the
// "zh-cn" variant.
bool IsSupported(Language language) {
    switch (language) {
    case Language::ChineseSimplified:
    case Language::ChineseTraditional:
    case Language::English:
    case Language::French:
    case Language::German:
    case Language::Japanese:
    case Language::PortugueseBrazil:
        return true;
    default:
        return false;
    }
}

// ChineseSimplified has no case of its own and takes the default.
const char* VariantOf(Language language) {
    switch (language) {
    case Language::English: return "en-us";
    case Language::ChineseTraditional: return "zh-tw";
    case Language::French: return "fr-fr";
    case Language::German: return "de-de";
    case Language::Japanese: return "ja-jp";
    case Language::PortugueseBrazil: return "pt-br";
    default: return "zh-cn";
    }
}

} // namespace

void ProcedureLaunch::OnEnter(ProcedureOwner& owner) {
    ProcedureBase::OnEnter(owner);
    // Cleared so that a value left by an earlier entry cannot trigger a change on the first
    // update.
    splashLoaded = false;
    if (auto* events = GameEntry::Event())
        m_LoadSceneSuccessToken = events->Subscribe(Framework::LoadSceneSuccessEventArgs::EventId(),
                                                    [this](void*, const Framework::GameEventArgs& e) { OnLoadSceneSuccess(e); });
    // A broken splash scene leaves the game waiting here; it must say why.
    if (auto* events = GameEntry::Event())
        m_LoadSceneFailureToken = events->Subscribe(Framework::LoadSceneFailureEventArgs::EventId(),
                                                    [this](void*, const Framework::GameEventArgs& e) { OnLoadSceneFailure(e); });
    if (auto* buildData = GameEntry::BuildData()) buildData->InitBuildInfo();
    // Must stay ahead of InitCurrentVariant, which asks the localization component for the
    // language set here.
    InitLanguageSettings();
    InitCurrentVariant();
    InitQualitySettings();
    InitSoundSettings();
    // Comes last, so settings and subscriptions are in place even if the callback runs at once.
    if (auto* resource = GameEntry::Resource()) resource->InitResources([this] { OnResourceInitComplete(); });
}

void ProcedureLaunch::OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) {
    ProcedureBase::OnUpdate(owner, elapseSeconds, realElapseSeconds);
    // The success handler has no owner to change state with, so it only raises the flag and the
    // change waits for this update.
    if (!splashLoaded) return;
    splashLoaded = false;
    ChangeState<ProcedureSplash>(owner);
}

void ProcedureLaunch::OnLeave(ProcedureOwner& owner, bool isShutdown) {
    // A token of 0 means no subscription was made.
    if (auto* events = GameEntry::Event(); events && m_LoadSceneSuccessToken != 0)
        events->Unsubscribe(Framework::LoadSceneSuccessEventArgs::EventId(), m_LoadSceneSuccessToken);
    m_LoadSceneSuccessToken = 0;
    if (auto* events = GameEntry::Event(); events && m_LoadSceneFailureToken != 0)
        events->Unsubscribe(Framework::LoadSceneFailureEventArgs::EventId(), m_LoadSceneFailureToken);
    m_LoadSceneFailureToken = 0;
    ProcedureBase::OnLeave(owner, isShutdown);
}

// A stored language beats the current one, and the system language is asked only when the current
// one is Unspecified. With nothing stored and a French system, an Unspecified language becomes
// French; a stored German would win over both.
void ProcedureLaunch::InitLanguageSettings() {
    auto* localization = GameEntry::Localization();
    if (localization == nullptr) return;
    Language language = localization->CurrentLanguage();
    if (language == Language::Unspecified) language = localization->SystemLanguage();

    auto* setting = GameEntry::Setting();
    if (setting != nullptr) {
        const std::string stored = setting->GetString(std::string(Constant::Setting::Language));
        if (!stored.empty()) {
            // Text that does not parse keeps the language found above.
            if (auto parsed = Framework::ParseLanguage(stored)) language = *parsed;
        }
    }
    // Only this fallback is written back. A supported system language is not stored, so the next
    // start works it out again.
    if (!IsSupported(language)) {
        language = Language::English;
        if (setting != nullptr) {
            setting->SetString(std::string(Constant::Setting::Language), Framework::LanguageName(Language::English));
            setting->Save();
        }
    }
    localization->SetLanguage(language);
    Log::Info("Init language settings complete, current language is '{0}'.", Framework::LanguageName(language));
}

void ProcedureLaunch::InitCurrentVariant() {
    auto* localization = GameEntry::Localization();
    auto* resource = GameEntry::Resource();
    if (localization == nullptr || resource == nullptr) return;
    resource->SetCurrentVariant(VariantOf(localization->CurrentLanguage()));
    Log::Info("Init current variant complete.");
}

void ProcedureLaunch::InitQualitySettings() {
    // The default 5 equals the field's initial value, so the level is the same with no stored
    // value and with no setting component.
    if (auto* setting = GameEntry::Setting())
        s_QualityLevel = setting->GetInt(std::string(Constant::Setting::QualityLevel), 5);
    Log::Info("Init quality settings complete.");
}

// Without stored values nothing is muted, music plays at 0.3 and the other two groups at 1.0.
// "UISound" gets a volume but no mute flag here.
void ProcedureLaunch::InitSoundSettings() {
    auto* sound = GameEntry::Sound();
    auto* setting = GameEntry::Setting();
    if (sound == nullptr || setting == nullptr) return;
    namespace S = Constant::Setting;
    SoundExtension::Mute(*sound, "Music", setting->GetBool(std::string(S::MusicMuted), false));
    SoundExtension::SetVolume(*sound, "Music", setting->GetFloat(std::string(S::MusicVolume), 0.3f));
    SoundExtension::Mute(*sound, "Sound", setting->GetBool(std::string(S::SoundMuted), false));
    SoundExtension::SetVolume(*sound, "Sound", setting->GetFloat(std::string(S::SoundVolume), 1.0f));
    SoundExtension::SetVolume(*sound, "UISound", setting->GetFloat(std::string(S::UISoundVolume), 1.0f));
    setting->Save();
    Log::Info("Init sound settings complete.");
}

void ProcedureLaunch::OnResourceInitComplete() {
    // The atlas passed to the callback is not used; its arrival is just the signal to start the
    // scene load.
    ItemResourceHelper::SharedInstance().LoadSpriteAtlas(AssetUtility::SpriteAtlas_Action, [this](ItemResourceHelper::Atlas) {
        // The user data marks this load as ours; both scene handlers compare against the same
        // ProcedureBase pointer.
        SceneAccess::Load(AssetUtility::GetSceneAsset(Constant::ProcedureData::SplashSceneName),
                          Constant::AssetPriority::SceneAsset, static_cast<ProcedureBase*>(this));
    });
}

void ProcedureLaunch::OnLoadSceneSuccess(const Framework::GameEventArgs& e) {
    const auto& args = static_cast<const Framework::LoadSceneSuccessEventArgs&>(e);
    // The event is raised for other scene loads too, so those without our mark are skipped.
    if (!args.UserData.Is(static_cast<ProcedureBase*>(this))) return;
    splashLoaded = true;
    Log::Info("Load scene '{0}' OK.", args.SceneAssetName);
}

void ProcedureLaunch::OnLoadSceneFailure(const Framework::GameEventArgs& e) {
    const auto& args = static_cast<const Framework::LoadSceneFailureEventArgs&>(e);
    // Same filter as on success. The flag stays down, so no state change follows a failure.
    if (!args.UserData.Is(static_cast<ProcedureBase*>(this))) return;
    Log::Error("Load scene '{0}' failure, error message '{1}'.", args.SceneAssetName, args.ErrorMessage);
}

} // namespace Tovaro
