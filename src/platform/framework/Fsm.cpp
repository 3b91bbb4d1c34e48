/*
 * Runs a state machine whose states are looked up by class. Start initialises the states and
 * enters one, Update drives it, ChangeState swaps it, and Shutdown leaves it and destroys them
 * all. State callbacks may call back into the machine, so flags and the current pointer are set
 * before the callbacks that could read them. Named data is separate from the states and survives
 * Shutdown.
 */
#include "platform/framework/Fsm.h"

#include <cxxabi.h>

#include <cstdlib>

#include "platform/framework/Log.h"

namespace Tovaro::Framework {

namespace {
// Keeps what follows the last "::": "Tovaro::Framework::Fsm" is cut after position 17 and gives
// "Fsm". The demangler allocates its result with malloc, hence the free; if it fails, the raw name
// is used.
std::string ShortName(const char* mangled) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled) ? demangled : mangled;
    std::free(demangled);
    auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}
} // namespace

std::string ShortTypeName(const std::type_info& type) { return ShortName(type.name()); }
std::string ShortTypeName(std::type_index type) { return ShortName(type.name()); }

Fsm::Fsm(std::string name) : m_Name(std::move(name)) {}

Fsm::~Fsm() { Shutdown(); }

// A rejected state is destroyed on return. Once the machine has started, a new state gets its
// OnInit here, because Start will not visit it again.
bool Fsm::AddStateOf(std::type_index type, std::unique_ptr<FsmState> state) {
    if (!state) {
        Log::Error("FSM '{0}' state is invalid.", m_Name);
        return false;
    }
    if (FindState(type) != nullptr) {
        Log::Error("FSM '{0}' already has a state of type '{1}'.", m_Name, ShortTypeName(type));
        return false;
    }
    m_States.push_back(Entry{type, std::move(state), false});
    if (m_Started) {
        m_States.back().initialised = true;
        m_States.back().state->OnInit(*this);
    }
    return true;
}

FsmState* Fsm::FindState(std::type_index type) const {
    for (auto& e : m_States) {
        if (e.type == type) return e.state.get();
    }
    return nullptr;
}

// OnInit may add states and so reallocate m_States, which is why the loop uses an index and
// rereads the size. With m_Started already set, such states are initialised by AddStateOf and
// skipped here. ChangeState is refused during OnInit because m_Current is still null.
bool Fsm::Start(std::type_index type) {
    if (m_Current != nullptr) {
        Log::Error("FSM '{0}' is already running.", m_Name);
        return false;
    }
    FsmState* state = FindState(type);
    if (state == nullptr) {
        Log::Error("FSM '{0}' can not start state '{1}' which is not exist.", m_Name, ShortTypeName(type));
        return false;
    }
    m_Started = true;
    for (std::size_t i = 0; i < m_States.size(); ++i) {
        if (!m_States[i].initialised) {
            m_States[i].initialised = true;
            m_States[i].state->OnInit(*this);
        }
    }
    m_Current = state;
    m_CurrentType = type;
    m_CurrentStateTime = 0;
    m_Current->OnEnter(*this);
    return true;
}

// The target is looked up before OnLeave, so an unknown type leaves the current state untouched.
// Changing to the current class leaves and re-enters it. When called from OnUpdate, the rest of
// that OnUpdate still runs after the new state has been entered.
void Fsm::ChangeState(std::type_index type) {
    if (m_Current == nullptr) {
        Log::Error("FSM '{0}' is not running; can not change state.", m_Name);
        return;
    }
    FsmState* next = FindState(type);
    if (next == nullptr) {
        Log::Error("FSM '{0}' can not change state to '{1}' which is not exist.", m_Name, ShortTypeName(type));
        return;
    }
    m_Current->OnLeave(*this, false);
    m_Current = next;
    m_CurrentType = type;
    m_CurrentStateTime = 0;
    m_Current->OnEnter(*this);
}

std::string Fsm::CurrentStateName() const {
    if (m_Current == nullptr) return {};
    // Uses the object's dynamic type, which can be a subclass of the type it was added under.
    return ShortTypeName(typeid(*m_Current));
}

void Fsm::Update(float elapseSeconds, float realElapseSeconds) {
    if (m_Current == nullptr) return;
    // Time is added first, so a state entered before a 0.5 step sees 0.5, not 0, in its first
    // OnUpdate.
    m_CurrentStateTime += elapseSeconds;
    m_Current->OnUpdate(*this, elapseSeconds, realElapseSeconds);
}

void Fsm::Shutdown() {
    if (m_Current != nullptr) {
        FsmState* current = m_Current;
        // Cleared before OnLeave so that a ChangeState call made there is refused.
        m_Current = nullptr;
        current->OnLeave(*this, true);
    }
    for (auto& e : m_States) {
        if (e.initialised) e.state->OnDestroy(*this);
    }
    m_States.clear();
    m_Started = false;
}

const FsmValue* Fsm::GetData(const std::string& name) const {
    auto it = m_Data.find(name);
    return it == m_Data.end() ? nullptr : &it->second;
}

// The stored type must match exactly: a float or bool under this name yields the default.
int Fsm::GetInt(const std::string& name, int defaultValue) const {
    auto v = GetData(name);
    if (v && std::holds_alternative<int>(*v)) return std::get<int>(*v);
    return defaultValue;
}

bool Fsm::GetBool(const std::string& name, bool defaultValue) const {
    auto v = GetData(name);
    if (v && std::holds_alternative<bool>(*v)) return std::get<bool>(*v);
    return defaultValue;
}

float Fsm::GetFloat(const std::string& name, float defaultValue) const {
    auto v = GetData(name);
    if (v && std::holds_alternative<float>(*v)) return std::get<float>(*v);
    // Integers are accepted as well, so a stored 3 reads as 3.0; above 16777216 a float can no
    // longer hold every integer.
    if (v && std::holds_alternative<int>(*v)) return static_cast<float>(std::get<int>(*v));
    return defaultValue;
}

// An empty result means absent or not a string, which keeps it distinct from a stored empty
// string.
std::optional<std::string> Fsm::GetString(const std::string& name) const {
    auto v = GetData(name);
    if (v && std::holds_alternative<std::string>(*v)) return std::get<std::string>(*v);
    return std::nullopt;
}

std::string Fsm::GetString(const std::string& name, const std::string& defaultValue) const {
    auto s = GetString(name);
    return s ? *s : defaultValue;
}

} // namespace Tovaro::Framework
