#pragma once
// The game itself: the last procedure, it never changes to another one.
#include "shell/procedure/ProcedureBase.h"

namespace Tovaro {

class ProcedureMain : public ProcedureBase {
protected:
    void OnEnter(ProcedureOwner& owner) override;
};

} // namespace Tovaro
