#pragma once
// While the desktop stand-in shows an advertisement, the cover eats the pointer: taps and
// touches do not reach the game underneath. Keys, focus, resizes and quitting still pass.
#include <functional>
#include <vector>

#include "platform/engine/Input.h"

namespace Tovaro::App {

class AdInputGate final : public Engine::IInputSource {
public:
    // `inner` must outlive the gate.
    AdInputGate(Engine::IInputSource& inner, std::function<bool()> covering)
        : m_Inner(inner), m_Covering(std::move(covering)) {}

    void Poll(std::vector<Engine::InputEvent>& events) override;

private:
    Engine::IInputSource& m_Inner;
    std::function<bool()> m_Covering;
    std::vector<Engine::InputEvent> m_Frame;
};

} // namespace Tovaro::App
