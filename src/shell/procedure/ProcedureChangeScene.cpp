/*
 * Drives a scene change from entry to the next procedure. OnEnter subscribes to the scene load
 * events, clears out old scenes and requests the main scene; the success event sets a flag, and
 * OnUpdate waits for that flag before it tidies up and changes state. The load carries this object
 * as user data, and each handler ignores events that carry anything else. OnLeave drops the
 * subscriptions.
 */
#include "shell/procedure/ProcedureChangeScene.h"

#include <fmt/format.h>

#include "data/AssetUtility.h"
#include "platform/framework/BaseComponent.h"
#include "platform/framework/FrameworkEvents.h"
#include "platform/framework/Log.h"
#include "platform/framework/SoundComponent.h"
#include "shell/Constant.h"
#include "shell/GameEntry.h"
#include "shell/SceneAccess.h"
#include "shell/SoundExtension.h"
#include "shell/procedure/ProcedureMain.h"
#include "shell/procedure/ProcedureMenu.h"

namespace Tovaro {

using Framework::Log;

void ProcedureChangeScene::OnEnter(ProcedureOwner& owner) {
    ProcedureBase::OnEnter(owner);
    // Reset before the load is requested, so a flag left from an earlier pass can not end this one
    // at once.
    m_IsChangeSceneComplete = false;

    if (auto* events = GameEntry::Event()) {
        // The inner lambda outlives OnEnter, so it captures this and the handler by value; only
        // the helper itself captures by reference. Tokens are stored by event id for OnLeave.
        auto sub = [&](int id, void (ProcedureChangeScene::*handler)(const Framework::GameEventArgs&)) {
            m_Subscriptions[id] = events->Subscribe(id, [this, handler](void*, const Framework::GameEventArgs& e) { (this->*handler)(e); });
        };
        sub(Framework::LoadSceneSuccessEventArgs::EventId(), &ProcedureChangeScene::OnLoadSceneSuccess);
        sub(Framework::LoadSceneFailureEventArgs::EventId(), &ProcedureChangeScene::OnLoadSceneFailure);
        sub(Framework::LoadSceneUpdateEventArgs::EventId(), &ProcedureChangeScene::OnLoadSceneUpdate);
        sub(Framework::LoadSceneDependencyAssetEventArgs::EventId(), &ProcedureChangeScene::OnLoadSceneDependencyAsset);
    }

    // The scene that was current stays loaded; on the first pass that is the splash.
    for (const auto& name : SceneAccess::LoadedSceneNames())
        if (previousSceneName.empty() || name != previousSceneName) SceneAccess::Unload(name);

    if (auto* base = GameEntry::Base()) base->ResetNormalGameSpeed();

    // Decided once on entry; a later change of the next scene id does not affect this pass.
    m_ChangeToMenu = GetNextSceneId(owner) == MenuSceneId;

    const std::string mainScene = AssetUtility::GetSceneAsset(Constant::ProcedureData::MainSceneName);
    // When the main scene was already current, the loop above left it loaded. No load is requested
    // then, so no success event would arrive and the flag is set directly.
    if (mainScene != previousSceneName)
        SceneAccess::Load(mainScene, Constant::AssetPriority::SceneAsset, this);
    else
        m_IsChangeSceneComplete = true;
    m_BackgroundMusicId = 1;
}

void ProcedureChangeScene::OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) {
    // The base update may carry out a requested unload and clear previousSceneName, in which case
    // the block below is skipped.
    ProcedureBase::OnUpdate(owner, elapseSeconds, realElapseSeconds);
    if (!m_IsChangeSceneComplete) return;

    if (!previousSceneName.empty()) {
        SceneAccess::HideAllEntities();
        SceneAccess::CloseAllForms();
        // With nothing stored the previous id is 0, so music 1 starts and 1 is stored. On the next
        // pass 1 equals 1, and the music plays on without a restart.
        const int previousMusic = GetIntValue(owner, Constant::ProcedureData::PreviousBackgroundMusicId, 0);
        if (m_BackgroundMusicId >= 1 && m_BackgroundMusicId != previousMusic) {
            if (auto* sound = GameEntry::Sound()) {
                // Both stops come before PlayMusic; in the other order they would also cut off the
                // new track.
                sound->StopAllLoadingSounds();
                sound->StopAllLoadedSounds();
                SoundExtension::PlayMusic(*sound, m_BackgroundMusicId);
            }
            SetIntValue(owner, Constant::ProcedureData::PreviousBackgroundMusicId, m_BackgroundMusicId);
        }
    }

    if (m_ChangeToMenu)
        ChangeState<ProcedureMenu>(owner);
    else
        ChangeState<ProcedureMain>(owner);
}

// The subscribed lambdas hold this, so they must be removed before the procedure goes inactive.
// Clearing the map lets the next OnEnter start with fresh tokens.
void ProcedureChangeScene::OnLeave(ProcedureOwner& owner, bool isShutdown) {
    if (auto* events = GameEntry::Event())
        for (const auto& [id, token] : m_Subscriptions) events->Unsubscribe(id, token);
    m_Subscriptions.clear();
    ProcedureBase::OnLeave(owner, isShutdown);
}

void ProcedureChangeScene::OnLoadSceneSuccess(const Framework::GameEventArgs& e) {
    // The cast relies on OnEnter pairing each handler with the event id of its own argument type.
    const auto& args = static_cast<const Framework::LoadSceneSuccessEventArgs&>(e);
    if (!args.UserData.Is(this)) return;
    Log::Info("Load scene '{0}' OK.", args.SceneAssetName);
    m_IsChangeSceneComplete = true;
}

void ProcedureChangeScene::OnLoadSceneFailure(const Framework::GameEventArgs& e) {
    const auto& args = static_cast<const Framework::LoadSceneFailureEventArgs&>(e);
    if (!args.UserData.Is(this)) return;
    Log::Error("Load scene '{0}' failure, error message '{1}'.", args.SceneAssetName, args.ErrorMessage);
}

void ProcedureChangeScene::OnLoadSceneUpdate(const Framework::GameEventArgs& e) {
    const auto& args = static_cast<const Framework::LoadSceneUpdateEventArgs&>(e);
    if (!args.UserData.Is(this)) return;
    // Progress is a fraction, so 0.5 is logged as "50.00 %".
    Log::Info("Load scene '{0}' update, progress '{1}'.", args.SceneAssetName,
              fmt::format("{:.2f} %", static_cast<double>(args.Progress) * 100.0));
}

void ProcedureChangeScene::OnLoadSceneDependencyAsset(const Framework::GameEventArgs& e) {
    const auto& args = static_cast<const Framework::LoadSceneDependencyAssetEventArgs&>(e);
    if (!args.UserData.Is(this)) return;
    Log::Info("Load scene '{0}' dependency asset '{1}', count '{2}/{3}'.", args.SceneAssetName,
              args.DependencyAssetName, args.LoadedCount, args.TotalCount);
}

} // namespace Tovaro
