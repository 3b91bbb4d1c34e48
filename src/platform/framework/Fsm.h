#pragma once
// A finite state machine: states are objects of distinct classes, one of them current.
// ChangeState<T>() switches at once (OnLeave of the old state, then OnEnter of the new);
// states call it from their OnUpdate. The machine keeps named typed data that lives as
// long as the machine, across state changes.
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

namespace Tovaro::Framework {

class Fsm;

class FsmState {
public:
    virtual ~FsmState() = default;
    virtual void OnInit(Fsm& owner) {}
    virtual void OnEnter(Fsm& owner) {}
    virtual void OnUpdate(Fsm& owner, float elapseSeconds, float realElapseSeconds) {}
    virtual void OnLeave(Fsm& owner, bool isShutdown) {}
    virtual void OnDestroy(Fsm& owner) {}

protected:
    template <typename T>
    void ChangeState(Fsm& owner);
};

using FsmValue = std::variant<int, bool, std::string, float>;

class Fsm {
public:
    explicit Fsm(std::string name = {});
    ~Fsm();
    Fsm(const Fsm&) = delete;
    Fsm& operator=(const Fsm&) = delete;

    const std::string& Name() const { return m_Name; }

    // Adds a state (one per class). Returns it; null when a state of that class exists.
    template <typename T>
    T* AddState(std::unique_ptr<T> state) {
        T* raw = state.get();
        return AddStateOf(typeid(T), std::move(state)) ? raw : nullptr;
    }
    template <typename T, typename... Args>
    T* AddState(Args&&... args) { return AddState(std::make_unique<T>(std::forward<Args>(args)...)); }

    template <typename T> T* GetState() const { return static_cast<T*>(FindState(typeid(T))); }
    template <typename T> bool HasState() const { return FindState(typeid(T)) != nullptr; }
    std::size_t StateCount() const { return m_States.size(); }

    // Calls OnInit of every state not yet initialised and enters T.
    template <typename T> bool Start() { return Start(typeid(T)); }
    bool Start(std::type_index type);
    bool IsRunning() const { return m_Current != nullptr; }

    template <typename T> void ChangeState() { ChangeState(typeid(T)); }
    void ChangeState(std::type_index type);

    FsmState* CurrentState() const { return m_Current; }
    // Class name of the current state without namespaces ("ProcedureMain"), or "".
    std::string CurrentStateName() const;
    float CurrentStateTime() const { return m_CurrentStateTime; }
    template <typename T> bool IsIn() const { return m_Current != nullptr && m_CurrentType == std::type_index(typeid(T)); }

    void Update(float elapseSeconds, float realElapseSeconds);
    // Leaves the current state (isShutdown = true) and destroys every state.
    void Shutdown();

    // Named data.
    bool HasData(const std::string& name) const { return m_Data.count(name) != 0; }
    const FsmValue* GetData(const std::string& name) const;
    void SetData(const std::string& name, FsmValue value) { m_Data[name] = std::move(value); }
    bool RemoveData(const std::string& name) { return m_Data.erase(name) != 0; }

    int GetInt(const std::string& name, int defaultValue = 0) const;
    bool GetBool(const std::string& name, bool defaultValue = false) const;
    float GetFloat(const std::string& name, float defaultValue = 0.0f) const;
    std::optional<std::string> GetString(const std::string& name) const;
    std::string GetString(const std::string& name, const std::string& defaultValue) const;
    void SetInt(const std::string& name, int value) { SetData(name, value); }
    void SetBool(const std::string& name, bool value) { SetData(name, value); }
    void SetFloat(const std::string& name, float value) { SetData(name, value); }
    void SetString(const std::string& name, std::string value) { SetData(name, std::move(value)); }

private:
    bool AddStateOf(std::type_index type, std::unique_ptr<FsmState> state);
    FsmState* FindState(std::type_index type) const;

    struct Entry {
        std::type_index type;
        std::unique_ptr<FsmState> state;
        bool initialised = false;
    };
    std::string m_Name;
    std::vector<Entry> m_States; // insertion order, for OnInit/OnDestroy
    FsmState* m_Current = nullptr;
    std::type_index m_CurrentType{typeid(void)};
    float m_CurrentStateTime = 0;
    bool m_Started = false;
    std::unordered_map<std::string, FsmValue> m_Data;
};

template <typename T>
void FsmState::ChangeState(Fsm& owner) { owner.ChangeState<T>(); }

// Demangled class name without namespaces.
std::string ShortTypeName(const std::type_info& type);
std::string ShortTypeName(std::type_index type);

} // namespace Tovaro::Framework
