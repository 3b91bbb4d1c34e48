#pragma once
// The procedure machine: the game's phases as states of one Fsm. The owner handed to
// every hook is that Fsm, so procedures read and write its named data through it.
#include <memory>

#include "platform/framework/Fsm.h"

namespace Tovaro::Framework {

using ProcedureOwner = Fsm;

class ProcedureBase : public FsmState {};

class FsmComponent;

class ProcedureComponent {
public:
    ProcedureComponent() : m_Fsm("Procedure") {}

    template <typename T, typename... Args>
    T* AddProcedure(Args&&... args) { return m_Fsm.AddState<T>(std::forward<Args>(args)...); }
    template <typename T> T* GetProcedure() const { return m_Fsm.GetState<T>(); }
    template <typename T> bool HasProcedure() const { return m_Fsm.HasState<T>(); }

    template <typename T> void SetEntranceProcedure() { m_Entrance = typeid(T); m_HasEntrance = true; }
    bool HasEntranceProcedure() const { return m_HasEntrance; }
    // Starts at the entrance procedure; false when there is none or it was not added.
    bool Start();
    template <typename T> bool StartProcedure() { return m_Fsm.Start<T>(); }

    ProcedureBase* CurrentProcedure() const { return static_cast<ProcedureBase*>(m_Fsm.CurrentState()); }
    std::string CurrentProcedureName() const { return m_Fsm.CurrentStateName(); }
    float CurrentProcedureTime() const { return m_Fsm.CurrentStateTime(); }
    template <typename T> bool IsIn() const { return m_Fsm.IsIn<T>(); }

    ProcedureOwner& Owner() { return m_Fsm; }
    void Update(float elapseSeconds, float realElapseSeconds) { m_Fsm.Update(elapseSeconds, realElapseSeconds); }
    void Shutdown() { m_Fsm.Shutdown(); }

private:
    Fsm m_Fsm;
    std::type_index m_Entrance{typeid(void)};
    bool m_HasEntrance = false;
};

// Machines other than the procedure machine, by name.
class FsmComponent {
public:
    Fsm& CreateFsm(const std::string& name);
    Fsm* GetFsm(const std::string& name) const;
    bool HasFsm(const std::string& name) const { return GetFsm(name) != nullptr; }
    bool DestroyFsm(const std::string& name);
    std::size_t Count() const { return m_Fsms.size(); }
    void Update(float elapseSeconds, float realElapseSeconds);
    void Shutdown();

private:
    std::vector<std::unique_ptr<Fsm>> m_Fsms;
};

} // namespace Tovaro::Framework
