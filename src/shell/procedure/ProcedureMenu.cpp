/*
 * Holds the game at the menu until StartGame() raises a flag, which the next OnUpdate turns into a
 * change to ProcedureChangeScene. OnEnter lowers the flag again, so a request made before entry is
 * dropped.
 */
#include "shell/procedure/ProcedureMenu.h"

#include "platform/framework/FrameworkEvents.h"
#include "shell/GameEntry.h"
#include "shell/procedure/ProcedureChangeScene.h"

namespace Tovaro {

void ProcedureMenu::OnEnter(ProcedureOwner& owner) {
    ProcedureBase::OnEnter(owner);
    if (auto* events = GameEntry::Event())
        m_OpenUIFormSuccessToken = events->Subscribe(Framework::OpenUIFormSuccessEventArgs::EventId(),
                                                     [](void*, const Framework::GameEventArgs&) {});
    m_StartGame = false;
}

void ProcedureMenu::OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) {
    ProcedureBase::OnUpdate(owner, elapseSeconds, realElapseSeconds);
    if (m_StartGame) ChangeState<ProcedureChangeScene>(owner);
}

void ProcedureMenu::OnLeave(ProcedureOwner& owner, bool isShutdown) {
    ProcedureBase::OnLeave(owner, isShutdown);
    // Token 0 means nothing was subscribed, which is the case when there was no event component on
    // entry.
    if (auto* events = GameEntry::Event(); events && m_OpenUIFormSuccessToken != 0)
        events->Unsubscribe(Framework::OpenUIFormSuccessEventArgs::EventId(), m_OpenUIFormSuccessToken);
    m_OpenUIFormSuccessToken = 0;
}

} // namespace Tovaro
