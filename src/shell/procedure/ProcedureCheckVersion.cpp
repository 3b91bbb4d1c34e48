/*
 * Initialises the resources and then moves on to the preload. OnEnter subscribes to the web
 * request events and starts the initialisation; its callback sets a flag, and OnUpdate changes
 * state when it sees the flag. Web replies are accepted only if they carry this object as user
 * data.
 */
#include "shell/procedure/ProcedureCheckVersion.h"

#include <string>

#include "platform/framework/FrameworkEvents.h"
#include "platform/framework/Log.h"
#include "platform/framework/ResourceComponent.h"
#include "shell/BuildDataComponent.h"
#include "shell/BuildInfo.h"
#include "shell/GameEntry.h"
#include "shell/procedure/ProcedurePreload.h"

namespace Tovaro {

using Framework::Log;

void ProcedureCheckVersion::OnEnter(ProcedureOwner& owner) {
    ProcedureBase::OnEnter(owner);
    // Must come before InitResources: if the callback ran during that call, a later reset would
    // wipe out its result and OnUpdate would wait on.
    m_InitResourcesComplete = false;
    if (auto* events = GameEntry::Event()) {
        m_Subscriptions[Framework::WebRequestSuccessEventArgs::EventId()] = events->Subscribe(
            Framework::WebRequestSuccessEventArgs::EventId(),
            [this](void*, const Framework::GameEventArgs& e) { OnWebRequestSuccess(e); });
        m_Subscriptions[Framework::WebRequestFailureEventArgs::EventId()] = events->Subscribe(
            Framework::WebRequestFailureEventArgs::EventId(),
            [this](void*, const Framework::GameEventArgs& e) { OnWebRequestFailure(e); });
    }
    InitResources();
}

void ProcedureCheckVersion::OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) {
    ProcedureBase::OnUpdate(owner, elapseSeconds, realElapseSeconds);
    // The state change is made here and not in the callback, which has no owner to pass to
    // ChangeState.
    if (m_InitResourcesComplete) ChangeState<ProcedurePreload>(owner);
}

// Removes the lambdas that hold this, then empties the map so that a new entry stores fresh
// tokens.
void ProcedureCheckVersion::OnLeave(ProcedureOwner& owner, bool isShutdown) {
    if (auto* events = GameEntry::Event())
        for (const auto& [id, token] : m_Subscriptions) events->Unsubscribe(id, token);
    m_Subscriptions.clear();
    ProcedureBase::OnLeave(owner, isShutdown);
}

void ProcedureCheckVersion::InitResources() {
    auto* resource = GameEntry::Resource();
    // Without a resource component the flag stays false, so the procedure does not advance.
    if (resource == nullptr) return;
    resource->InitResources([this] {
        m_InitResourcesComplete = true;
        Log::Info("Init resources complete.");
    });
}

void ProcedureCheckVersion::OnWebRequestSuccess(const Framework::GameEventArgs& e) {
    const auto& args = static_cast<const Framework::WebRequestSuccessEventArgs&>(e);
    if (!args.UserData.Is(this)) return;
    const auto& bytes = args.GetWebResponseBytes();
    // Built from the byte range, so the response needs no terminating zero.
    const std::string text(bytes.begin(), bytes.end());
    const auto info = VersionInfo::FromJson(text);
    if (!info) {
        Log::Error("Parse VersionInfo failure.");
        return;
    }
    // Stays empty when there is no build data component or no build info; it is used for the log
    // line only and decides nothing.
    std::string localVersion;
    if (auto* buildData = GameEntry::BuildData(); buildData && buildData->BuildInfo())
        localVersion = buildData->BuildInfo()->GameVersion;
    Log::Info("Latest game version is '{0}', local game version is '{1}'.", info->LatestGameVersion, localVersion);
    // A forced update ends the handling here, without starting the initialisation from this reply.
    if (info->ForceGameUpdate) return;
    InitResources();
}

void ProcedureCheckVersion::OnWebRequestFailure(const Framework::GameEventArgs& e) {
    const auto& args = static_cast<const Framework::WebRequestFailureEventArgs&>(e);
    if (!args.UserData.Is(this)) return;
    Log::Warning("Check version failure.");
    // A failed check is only a warning: initialisation goes ahead as it does after a reply that
    // forces no update.
    InitResources();
}

} // namespace Tovaro
