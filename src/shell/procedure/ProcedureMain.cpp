#include "shell/procedure/ProcedureMain.h"

#include "platform/framework/Log.h"

namespace Tovaro {

void ProcedureMain::OnEnter(ProcedureOwner& owner) {
    ProcedureBase::OnEnter(owner);
    Framework::Log::Info("Enter main procedure.");
}

} // namespace Tovaro
