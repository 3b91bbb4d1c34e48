#include "app/AdInputGate.h"

namespace Tovaro::App {
using Engine::InputEventType;

void AdInputGate::Poll(std::vector<Engine::InputEvent>& events) {
    m_Frame.clear();
    m_Inner.Poll(m_Frame);
    const bool covering = m_Covering && m_Covering();
    for (const Engine::InputEvent& e : m_Frame) {
        const bool pointer = e.type == InputEventType::PointerDown || e.type == InputEventType::TouchDown;
        // Releases still pass, so a press begun before the cover does not stick.
        if (covering && pointer) continue;
        events.push_back(e);
    }
}

} // namespace Tovaro::App
