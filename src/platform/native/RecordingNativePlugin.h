#pragma once
// A plug-in that only remembers what it was asked, and answers when told to. For tests.
#include <string>
#include <utility>
#include <vector>

#include "platform/native/NativePlugin.h"

namespace Tovaro::Framework {

class RecordingNativePlugin final : public NativePlugin {
public:
    struct RecordedCall {
        std::string method;
        std::vector<std::string> args;
        bool operator==(const RecordedCall&) const = default;
    };

    void Call(std::string_view method, const std::vector<std::string>& args) override {
        m_Calls.push_back({std::string(method), args});
    }
    void Update(float) override { ++m_Updates; }

    const std::vector<RecordedCall>& Calls() const { return m_Calls; }
    std::vector<RecordedCall> TakeCalls() { return std::exchange(m_Calls, {}); }
    int Updates() const { return m_Updates; }

    // Answers as the plug-in would, at once.
    void Answer(const std::string& objectName, std::string_view method, const std::string& argument = {}) const {
        SendCallback(objectName, method, argument);
    }

private:
    std::vector<RecordedCall> m_Calls;
    int m_Updates = 0;
};

} // namespace Tovaro::Framework
