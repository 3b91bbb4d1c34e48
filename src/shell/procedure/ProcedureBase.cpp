/*
 * Keeps the values that procedures hand to each other in the procedure owner, and unloads an old
 * scene on a later update than the request. OnEnter notes the name of the current scene,
 * UnloadPreviousScene raises a flag, and OnUpdate acts on both. A derived class that overrides
 * OnEnter or OnUpdate must call the base method, or the noted name goes stale and the unload does
 * not happen.
 */
#include "shell/procedure/ProcedureBase.h"

#include "shell/Constant.h"
#include "shell/SceneAccess.h"

namespace Tovaro {

namespace PD = Constant::ProcedureData;

int ProcedureBase::GetIntValue(ProcedureOwner& owner, std::string_view key, int defaultValue) {
    return owner.GetInt(std::string(key), defaultValue);
}
void ProcedureBase::SetIntValue(ProcedureOwner& owner, std::string_view key, int value) {
    owner.SetInt(std::string(key), value);
}
std::optional<std::string> ProcedureBase::GetStringValue(ProcedureOwner& owner, std::string_view key) {
    return owner.GetString(std::string(key));
}
void ProcedureBase::SetStringValue(ProcedureOwner& owner, std::string_view key, std::string value) {
    owner.SetString(std::string(key), std::move(value));
}
bool ProcedureBase::GetBoolValue(ProcedureOwner& owner, std::string_view key, bool defaultValue) {
    return owner.GetBool(std::string(key), defaultValue);
}
void ProcedureBase::SetBoolValue(ProcedureOwner& owner, std::string_view key, bool value) {
    owner.SetBool(std::string(key), value);
}

void ProcedureBase::SetNextSceneId(ProcedureOwner& owner, int sceneId) { SetIntValue(owner, PD::NextSceneId, sceneId); }
// An unset id reads as 0, which ProcedureChangeScene takes as the menu.
int ProcedureBase::GetNextSceneId(ProcedureOwner& owner) { return GetIntValue(owner, PD::NextSceneId, 0); }
void ProcedureBase::SetCurrentSceneName(ProcedureOwner& owner, std::string name) {
    SetStringValue(owner, PD::CurrentSceneName, std::move(name));
}
std::optional<std::string> ProcedureBase::GetCurrentSceneName(ProcedureOwner& owner) {
    return GetStringValue(owner, PD::CurrentSceneName);
}

void ProcedureBase::OnEnter(ProcedureOwner& owner) {
    Framework::ProcedureBase::OnEnter(owner);
    ShouldUnloadPreviousScene = false;
    previousSceneName = GetCurrentSceneName(owner).value_or(std::string());
}

void ProcedureBase::OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) {
    Framework::ProcedureBase::OnUpdate(owner, elapseSeconds, realElapseSeconds);
    if (!ShouldUnloadPreviousScene || previousSceneName.empty()) return;
    const std::string current = GetCurrentSceneName(owner).value_or(std::string());
    // If entry noted scene A and the current name is now B, A is unloaded; if the name is still A,
    // the request is dropped and A stays.
    if (current != previousSceneName && SceneAccess::IsLoaded(previousSceneName))
        SceneAccess::Unload(previousSceneName);
    // Clearing both makes the unload happen once per entry; PreviousSceneName() is empty from here
    // on.
    previousSceneName.clear();
    ShouldUnloadPreviousScene = false;
}

} // namespace Tovaro
