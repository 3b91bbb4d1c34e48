#pragma once
// Components the game reaches through GameEntry but barely uses on desktop.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/framework/Fsm.h"
#include "platform/framework/UserData.h"

namespace Tovaro::Framework {

class EventComponent;

// Named values in a flat tree of '.'-separated paths ("Player.Name").
class DataNodeComponent {
public:
    void SetData(const std::string& path, FsmValue value) { m_Values[path] = std::move(value); }
    const FsmValue* GetData(const std::string& path) const {
        auto it = m_Values.find(path);
        return it == m_Values.end() ? nullptr : &it->second;
    }
    bool HasData(const std::string& path) const { return m_Values.count(path) != 0; }
    bool RemoveData(const std::string& path) { return m_Values.erase(path) != 0; }
    void Clear() { m_Values.clear(); }

private:
    std::map<std::string, FsmValue> m_Values;
};

// The in-game debugger window; there is none, only its switch.
class DebuggerComponent {
public:
    bool ActiveWindow() const { return m_Active; }
    void SetActiveWindow(bool active) { m_Active = active; }

private:
    bool m_Active = false;
};

// Downloads are not part of this game; the component only exists for GameEntry.
class DownloadComponent {
public:
    std::size_t TotalAgentCount() const { return 0; }
};

// Network channels are not part of this game; the component only exists for GameEntry.
class NetworkComponent {
public:
    std::size_t NetworkChannelCount() const { return 0; }
};

// This build makes no web requests: every request fails in a later frame with
// WebRequestFailureEventArgs, so callers take their offline path.
class WebRequestComponent {
public:
    explicit WebRequestComponent(EventComponent& events) : m_Events(events) {}
    int AddWebRequest(const std::string& webRequestUri, UserData userData = {});
    void Update();

private:
    struct Request {
        int serialId;
        std::string uri;
        UserData userData;
        bool fresh = true;
    };
    EventComponent& m_Events;
    std::vector<Request> m_Requests;
    int m_Serial = 0;
};

} // namespace Tovaro::Framework
