#pragma once
// Reached only when the configured main scene id is 0; waits for StartGame().
#include "platform/framework/EventComponent.h"
#include "shell/procedure/ProcedureBase.h"

namespace Tovaro {

class ProcedureMenu : public ProcedureBase {
public:
    void StartGame() { m_StartGame = true; }

protected:
    void OnEnter(ProcedureOwner& owner) override;
    void OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(ProcedureOwner& owner, bool isShutdown) override;

private:
    bool m_StartGame = false;
    Framework::EventToken m_OpenUIFormSuccessToken = 0;
};

} // namespace Tovaro
