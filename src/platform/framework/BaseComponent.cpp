/*
 * Holds frame rate and game speed and pushes each change to the bound callbacks. Bind pushes the
 * current values at once, so values set before binding still reach the engine.
 */
#include "platform/framework/BaseComponent.h"

namespace Tovaro::Framework {

void BaseComponent::Bind(std::function<void(float)> applyTimeScale, std::function<void(int)> applyFrameRate) {
    m_ApplyTimeScale = std::move(applyTimeScale);
    m_ApplyFrameRate = std::move(applyFrameRate);
    if (m_ApplyTimeScale) m_ApplyTimeScale(m_GameSpeed);
    if (m_ApplyFrameRate) m_ApplyFrameRate(m_FrameRate);
}

void BaseComponent::SetFrameRate(int fps) {
    m_FrameRate = fps > 0 ? fps : 30;
    if (m_ApplyFrameRate) m_ApplyFrameRate(m_FrameRate);
}

void BaseComponent::SetGameSpeed(float speed) {
    m_GameSpeed = speed < 0 ? 0 : speed;
    if (m_ApplyTimeScale) m_ApplyTimeScale(m_GameSpeed);
}

void BaseComponent::PauseGame() {
    // A second pause would otherwise store 0 as the speed to resume with.
    if (IsGamePaused()) return;
    m_GameSpeedBeforePause = m_GameSpeed;
    SetGameSpeed(0);
}

void BaseComponent::ResumeGame() {
    if (!IsGamePaused()) return;
    // Speed 2 paused and resumed returns to 2.
    SetGameSpeed(m_GameSpeedBeforePause > 0 ? m_GameSpeedBeforePause : 1.0f);
}

} // namespace Tovaro::Framework
