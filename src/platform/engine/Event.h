#pragma once
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Tovaro::Engine {

// A list of listeners, called in the order added.
template <typename... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;
    std::uint64_t AddListener(Listener l) { m_List.push_back({++m_Next, std::move(l)}); return m_Next; }
    void RemoveListener(std::uint64_t id) { std::erase_if(m_List, [id](auto& e) { return e.first == id; }); }
    void RemoveAllListeners() { m_List.clear(); }
    std::size_t Count() const { return m_List.size(); }
    void Invoke(Args... args) const {
        auto copy = m_List; // a listener may change the list
        for (auto& [id, l] : copy) l(args...);
    }

private:
    std::vector<std::pair<std::uint64_t, Listener>> m_List;
    std::uint64_t m_Next = 0;
};

} // namespace Tovaro::Engine
