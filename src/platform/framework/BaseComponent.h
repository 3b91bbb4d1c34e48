#pragma once
// Frame rate and game speed. The game speed is the engine's time scale; pausing sets it
// to 0 and remembers the speed to resume with.
#include <functional>

namespace Tovaro::Framework {

class BaseComponent {
public:
    // `applyTimeScale` and `applyFrameRate` push the values into the engine (may be empty).
    BaseComponent(std::function<void(float)> applyTimeScale = {}, std::function<void(int)> applyFrameRate = {})
        : m_ApplyTimeScale(std::move(applyTimeScale)), m_ApplyFrameRate(std::move(applyFrameRate)) {}
    void Bind(std::function<void(float)> applyTimeScale, std::function<void(int)> applyFrameRate);

    int FrameRate() const { return m_FrameRate; }
    void SetFrameRate(int fps);

    float GameSpeed() const { return m_GameSpeed; }
    void SetGameSpeed(float speed);
    bool IsGamePaused() const { return m_GameSpeed <= 0.0f; }
    bool IsNormalGameSpeed() const { return m_GameSpeed == 1.0f; }
    void PauseGame();
    void ResumeGame();
    void ResetNormalGameSpeed() { SetGameSpeed(1.0f); }

private:
    std::function<void(float)> m_ApplyTimeScale;
    std::function<void(int)> m_ApplyFrameRate;
    int m_FrameRate = 30;
    float m_GameSpeed = 1.0f;
    float m_GameSpeedBeforePause = 1.0f;
};

} // namespace Tovaro::Framework
