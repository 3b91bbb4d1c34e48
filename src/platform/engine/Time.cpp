/*
 * Advances a scene's clock once per frame and answers static time queries from whichever scene is
 * current at the moment of the call.
 */
#include "platform/engine/Time.h"

#include "platform/engine/Scene.h"

namespace Tovaro::Engine {

void GameTime::BeginFrame(double realDelta) {
    // A negative delta counts as zero, so neither clock runs backwards.
    if (realDelta < 0) realDelta = 0;
    m_Unscaled = realDelta;
    m_Delta = realDelta * m_Scale;
    m_Time += m_Delta;
    m_UnscaledTime += realDelta;
    ++m_Frame;
}

// Without a current scene, one static clock answers instead.
static GameTime& Current() {
    static GameTime none;
    Scene* s = Scene::Current();
    return s ? s->time() : none;
}

// Inside a fixed step this is 1/60, whatever the scale.
float Time::deltaTime() { return Current().InFixedStep() ? Current().FixedDeltaTime() : Current().DeltaTime(); }
float Time::unscaledDeltaTime() { return Current().UnscaledDeltaTime(); }
float Time::fixedDeltaTime() { return Current().FixedDeltaTime(); }
float Time::timeScale() { return Current().TimeScale(); }
void Time::SetTimeScale(float scale) { Current().SetTimeScale(scale); }
double Time::time() { return Current().TimeSinceStart(); }
double Time::unscaledTime() { return Current().UnscaledTimeSinceStart(); }
std::int64_t Time::frameCount() { return Current().FrameCount(); }

} // namespace Tovaro::Engine
