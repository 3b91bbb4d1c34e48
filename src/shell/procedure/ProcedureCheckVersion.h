#pragma once
// Checks the game version against a version service. No procedure changes into it; it
// moves on to the preload once resources are initialised.
#include <map>

#include "platform/framework/EventComponent.h"
#include "shell/procedure/ProcedureBase.h"

namespace Tovaro {

class ProcedureCheckVersion : public ProcedureBase {
public:
    bool UseNativeDialog() const override { return true; }

protected:
    void OnEnter(ProcedureOwner& owner) override;
    void OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(ProcedureOwner& owner, bool isShutdown) override;

private:
    // The service and its request are not defined; nothing is sent.
    void RequestVersion() {}
    void InitResources();
    void OnWebRequestSuccess(const Framework::GameEventArgs& e);
    void OnWebRequestFailure(const Framework::GameEventArgs& e);

    bool m_InitResourcesComplete = false;
    std::map<int, Framework::EventToken> m_Subscriptions;
};

} // namespace Tovaro
