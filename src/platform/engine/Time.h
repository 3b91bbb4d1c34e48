#pragma once
// Game time of the running scene. Game time = real frame time x time scale; pausing sets
// the scale to 0. `Time` gives game code static access to the current scene's clock.
#include <cstdint>

namespace Tovaro::Engine {

class GameTime {
public:
    static constexpr double kFixedDeltaTime = 1.0 / 60.0;

    float DeltaTime() const { return static_cast<float>(m_Delta); }
    float UnscaledDeltaTime() const { return static_cast<float>(m_Unscaled); }
    float FixedDeltaTime() const { return static_cast<float>(kFixedDeltaTime); }
    float TimeScale() const { return m_Scale; }
    void SetTimeScale(float scale) { m_Scale = scale < 0 ? 0 : scale; }
    // Scaled seconds since start (double inside so long sessions keep their precision).
    double TimeSinceStart() const { return m_Time; }
    double UnscaledTimeSinceStart() const { return m_UnscaledTime; }
    std::int64_t FrameCount() const { return m_Frame; }
    bool InFixedStep() const { return m_InFixed; }

    // Used by the loop.
    void BeginFrame(double realDelta);
    void SetInFixedStep(bool v) { m_InFixed = v; }

private:
    double m_Delta = 0, m_Unscaled = 0, m_Time = 0, m_UnscaledTime = 0;
    float m_Scale = 1;
    std::int64_t m_Frame = 0;
    bool m_InFixed = false;
};

// Static facade over the current scene's GameTime.
struct Time {
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static double time();
    static double unscaledTime();
    static std::int64_t frameCount();
};

} // namespace Tovaro::Engine
