/*
 * Starts the procedure machine at its entrance and keeps the other machines in a list searched by
 * name, with one machine per name.
 */
#include "platform/framework/ProcedureComponent.h"

#include <algorithm>

#include "platform/framework/Log.h"

namespace Tovaro::Framework {

bool ProcedureComponent::Start() {
    if (!m_HasEntrance) {
        Log::Error("Entrance procedure is invalid.");
        return false;
    }
    // SetEntranceProcedure only records a type, so it may be called before the procedure is added,
    // but both must precede this call.
    return m_Fsm.Start(m_Entrance);
}

Fsm& FsmComponent::CreateFsm(const std::string& name) {
    if (Fsm* existing = GetFsm(name)) {
        Log::Warning("FSM '{0}' already exists.", name);
        return *existing;
    }
    // Each machine is held by pointer, so references handed out stay valid when the vector grows,
    // until the machine is destroyed.
    m_Fsms.push_back(std::make_unique<Fsm>(name));
    return *m_Fsms.back();
}

Fsm* FsmComponent::GetFsm(const std::string& name) const {
    for (auto& f : m_Fsms) {
        if (f->Name() == name) return f.get();
    }
    return nullptr;
}

bool FsmComponent::DestroyFsm(const std::string& name) {
    auto it = std::find_if(m_Fsms.begin(), m_Fsms.end(), [&](auto& f) { return f->Name() == name; });
    if (it == m_Fsms.end()) return false;
    m_Fsms.erase(it);
    return true;
}

void FsmComponent::Update(float elapseSeconds, float realElapseSeconds) {
    // Index loop: a state may create another machine while updating.
    for (std::size_t i = 0; i < m_Fsms.size(); ++i) m_Fsms[i]->Update(elapseSeconds, realElapseSeconds);
}

void FsmComponent::Shutdown() { m_Fsms.clear(); }

} // namespace Tovaro::Framework
