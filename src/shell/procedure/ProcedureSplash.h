#pragma once
// Records the splash scene as the current scene and moves on at the first update.
#include "shell/procedure/ProcedureBase.h"

namespace Tovaro {

class ProcedureSplash : public ProcedureBase {
public:
    bool UseNativeDialog() const override { return true; }

protected:
    void OnEnter(ProcedureOwner& owner) override;
    void OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) override;
};

} // namespace Tovaro
