/*
 * Passes straight through to ProcedurePreload: entering stores the splash scene's asset name for
 * later procedures, and the first update changes state without waiting for a load or a timer.
 */
#include "shell/procedure/ProcedureSplash.h"

#include "data/AssetUtility.h"
#include "shell/Constant.h"
#include "shell/procedure/ProcedurePreload.h"

namespace Tovaro {

void ProcedureSplash::OnEnter(ProcedureOwner& owner) {
    ProcedureBase::OnEnter(owner);
    SetCurrentSceneName(owner, AssetUtility::GetSceneAsset(Constant::ProcedureData::SplashSceneName));
}

void ProcedureSplash::OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) {
    ProcedureBase::OnUpdate(owner, elapseSeconds, realElapseSeconds);
    ChangeState<ProcedurePreload>(owner);
}

} // namespace Tovaro
