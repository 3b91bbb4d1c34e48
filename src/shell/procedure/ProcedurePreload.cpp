/*
 * Requests the game's basic assets and holds the game until they are loaded. PreloadResources
 * starts the loads, and each one first puts a lowered flag into m_LoadedFlag. Configs, data tables
 * and dictionaries report back through framework events, while atlases and the font report through
 * callbacks. OnUpdate polls the flags and, when none is down, stores the next scene id and changes
 * procedure. The handlers must be subscribed before the loads start, and OnLeave takes them off
 * again.
 */
#include "shell/procedure/ProcedurePreload.h"

#include <fmt/format.h>

#include "data/AssetUtility.h"
#include "data/ConfigExtension.h"
#include "data/DataTableExtension.h"
#include "data/ItemResourceHelper.h"
#include "data/LocalizationExtension.h"
#include "economy/LocalizeFormatHelper.h"
#include "platform/framework/ConfigComponent.h"
#include "platform/framework/FrameworkEvents.h"
#include "platform/framework/Log.h"
#include "platform/framework/ResourceComponent.h"
#include "shell/Constant.h"
#include "shell/GameEntry.h"
#include "shell/procedure/ProcedureChangeScene.h"

namespace Tovaro {

using Framework::Log;

// Wraps a member function as an event handler and keeps its token for OnLeave. The map holds one
// token per event id, so each id may be subscribed only once per entry; a second token would
// replace the first, which could then no longer be removed.
void ProcedurePreload::Subscribe(int id, void (ProcedurePreload::*handler)(const Framework::GameEventArgs&)) {
    if (auto* events = GameEntry::Event())
        m_Subscriptions[id] = events->Subscribe(id, [this, handler](void*, const Framework::GameEventArgs& e) { (this->*handler)(e); });
}

void ProcedurePreload::OnEnter(ProcedureOwner& owner) {
    ProcedureBase::OnEnter(owner);
    Subscribe(Framework::LoadConfigSuccessEventArgs::EventId(), &ProcedurePreload::OnLoadConfigSuccess);
    Subscribe(Framework::LoadConfigFailureEventArgs::EventId(), &ProcedurePreload::OnLoadConfigFailure);
    Subscribe(Framework::LoadDataTableSuccessEventArgs::EventId(), &ProcedurePreload::OnLoadDataTableSuccess);
    Subscribe(Framework::LoadDataTableFailureEventArgs::EventId(), &ProcedurePreload::OnLoadDataTableFailure);
    Subscribe(Framework::LoadDictionarySuccessEventArgs::EventId(), &ProcedurePreload::OnLoadDictionarySuccess);
    Subscribe(Framework::LoadDictionaryFailureEventArgs::EventId(), &ProcedurePreload::OnLoadDictionaryFailure);
    // Flags from an earlier entry must go before the new loads add theirs, or OnUpdate could take
    // old results for new ones.
    m_LoadedFlag.clear();
    PreloadResources();
}

void ProcedurePreload::OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) {
    ProcedureBase::OnUpdate(owner, elapseSeconds, realElapseSeconds);
    // An empty map would count as finished, so this relies on OnEnter having registered the loads
    // first. One lowered flag is enough to wait for another update.
    for (const auto& [key, loaded] : m_LoadedFlag)
        if (!loaded) return;
    auto* config = GameEntry::Config();
    // Read only now because the value comes from the config that has just been loaded. Without a
    // config component the id is 0.
    SetNextSceneId(owner, config ? config->GetInt("Scene.Main") : 0);
    ChangeState<ProcedureChangeScene>(owner);
}

void ProcedurePreload::OnLeave(ProcedureOwner& owner, bool isShutdown) {
    // The handlers capture this procedure, so they are taken off the event component before the
    // tokens are forgotten.
    if (auto* events = GameEntry::Event())
        for (const auto& [id, token] : m_Subscriptions) events->Unsubscribe(id, token);
    m_Subscriptions.clear();
    ProcedureBase::OnLeave(owner, isShutdown);
}

// The order here is only the order of the requests. Nothing waits for the load before it, as
// completion is judged from the flags alone.
void ProcedurePreload::PreloadResources() {
    LoadConfig("DefaultConfig");
    for (auto atlas : {AssetUtility::SpriteAtlas_Burger, AssetUtility::SpriteAtlas_Customer,
                       AssetUtility::SpriteAtlas_Scene, AssetUtility::SpriteAtlas_UI})
        LoadSpriteAtlas(atlas);
    for (auto name : DataTableNames) LoadDataTable(name);
    LoadDictionary("Default");
    LoadFont("ARLRDBD");
}

void ProcedurePreload::LoadConfig(std::string_view configName) {
    // The flag goes down before the request, so a load that completes at once is not overwritten.
    // If the component is absent the flag stays down and the preload keeps waiting. The key must
    // be built exactly as in OnLoadConfigSuccess, for example "Config.DefaultConfig".
    m_LoadedFlag[fmt::format("Config.{0}", configName)] = false;
    if (auto* config = GameEntry::Config()) ConfigExtension::LoadConfig(*config, configName, this);
}

void ProcedurePreload::LoadSpriteAtlas(std::string_view atlasName) {
    // The callback may run after the string_view's text is gone, so it captures an owned copy.
    // Atlas keys carry no prefix, unlike the other kinds.
    const std::string key(atlasName);
    m_LoadedFlag[key] = false;
    ItemResourceHelper::SharedInstance().LoadSpriteAtlas(atlasName, [this, key](ItemResourceHelper::Atlas) {
        m_LoadedFlag[key] = true;
    });
}

void ProcedurePreload::LoadDataTable(std::string_view dataTableName) {
    m_LoadedFlag[fmt::format("DataTable.{0}", dataTableName)] = false;
    // Passing this as user data lets the event handlers tell this procedure's loads from those of
    // others.
    if (auto* tables = GameEntry::DataTable()) DataTableExtension::LoadDataTable(*tables, dataTableName, this);
}

void ProcedurePreload::LoadDictionary(std::string_view dictionaryName) {
    m_LoadedFlag[fmt::format("Dictionary.{0}", dictionaryName)] = false;
    if (auto* localization = GameEntry::Localization())
        LocalizationExtension::LoadDictionary(*localization, dictionaryName, this);
}

void ProcedurePreload::LoadFont(std::string_view fontName) {
    const std::string key = fmt::format("Font.{0}", fontName);
    m_LoadedFlag[key] = false;
    auto* resource = GameEntry::Resource();
    // Returning here leaves the font's flag down, so the preload does not finish without a
    // resource component.
    if (resource == nullptr) return;
    const std::string name(fontName);
    Framework::LoadAssetCallbacks callbacks;
    // The font has no event handlers of its own, so its flag is raised here. The name is also
    // handed to LocalizeFormatHelper, so the main font is set before this procedure can move on.
    callbacks.success = [this, key, name](const std::string&, const Framework::Asset&, float, const Framework::UserData&) {
        m_LoadedFlag[key] = true;
        LocalizeFormatHelper::SetMainFont(name);
        Log::Info("Load font '{0}' OK.", name);
    };
    // Only logs. The flag stays down, which keeps OnUpdate from leaving.
    callbacks.failure = [name](const std::string& assetName, Framework::LoadResourceStatus, const std::string& error,
                               const Framework::UserData&) {
        Log::Error("Can not load font '{0}' from '{1}' with error message '{2}'.", name, assetName, error);
    };
    resource->LoadAsset(AssetUtility::GetFontAsset(fontName), Framework::AssetKind::Font,
                        Constant::AssetPriority::FontAsset, std::move(callbacks), this);
}

void ProcedurePreload::OnLoadConfigSuccess(const Framework::GameEventArgs& e) {
    // The cast relies on OnEnter having subscribed this handler under the matching event id.
    const auto& args = static_cast<const Framework::LoadConfigSuccessEventArgs&>(e);
    // Events reach every subscriber, so a config requested by someone else must not raise a flag
    // here.
    if (!args.UserData.Is(this)) return;
    m_LoadedFlag[fmt::format("Config.{0}", args.ConfigName)] = true;
    Log::Info("Load config '{0}' OK.", args.ConfigName);
}

void ProcedurePreload::OnLoadConfigFailure(const Framework::GameEventArgs& e) {
    const auto& args = static_cast<const Framework::LoadConfigFailureEventArgs&>(e);
    // Failures of other requesters are ignored too, so the log only names loads started here.
    if (!args.UserData.Is(this)) return;
    Log::Error("Can not load config '{0}' from '{1}' with error message '{2}'.", args.ConfigName,
               args.ConfigAssetName, args.ErrorMessage);
}

void ProcedurePreload::OnLoadDataTableSuccess(const Framework::GameEventArgs& e) {
    const auto& args = static_cast<const Framework::LoadDataTableSuccessEventArgs&>(e);
    if (!args.UserData.Is(this)) return;
    // Rebuilds the key that LoadDataTable lowered, such as "DataTable.Scene". A different spelling
    // would add a new entry and leave the old one down.
    m_LoadedFlag[fmt::format("DataTable.{0}", args.DataTableName)] = true;
    Log::Info("Load data table '{0}' OK.", args.DataTableName);
}

void ProcedurePreload::OnLoadDataTableFailure(const Framework::GameEventArgs& e) {
    const auto& args = static_cast<const Framework::LoadDataTableFailureEventArgs&>(e);
    if (!args.UserData.Is(this)) return;
    Log::Error("Can not load data table '{0}' from '{1}' with error message '{2}'.", args.DataTableName,
               args.DataTableAssetName, args.ErrorMessage);
}

void ProcedurePreload::OnLoadDictionarySuccess(const Framework::GameEventArgs& e) {
    const auto& args = static_cast<const Framework::LoadDictionarySuccessEventArgs&>(e);
    if (!args.UserData.Is(this)) return;
    // Must match the key from LoadDictionary, here "Dictionary.Default".
    m_LoadedFlag[fmt::format("Dictionary.{0}", args.DictionaryName)] = true;
    Log::Info("Load dictionary '{0}' OK.", args.DictionaryName);
}

void ProcedurePreload::OnLoadDictionaryFailure(const Framework::GameEventArgs& e) {
    const auto& args = static_cast<const Framework::LoadDictionaryFailureEventArgs&>(e);
    if (!args.UserData.Is(this)) return;
    Log::Error("Can not load dictionary '{0}' from '{1}' with error message '{2}'.", args.DictionaryName,
               args.DictionaryAssetName, args.ErrorMessage);
}

} // namespace Tovaro
