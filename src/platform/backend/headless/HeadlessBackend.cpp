/*
 * Drives a game loop from code. The constructor plugs the scripted input and, if draw lists are
 * wanted, the recording renderer into the loop, and the destructor unplugs them. Each step
 * advances the virtual clock and hands the frame's length to the loop, so game time depends only
 * on the number of frames run.
 */
#include "platform/backend/headless/HeadlessBackend.h"

#include "platform/engine/Camera.h"
#include "platform/engine/GameLoop.h"
#include "platform/engine/Scene.h"

namespace Tovaro::Backend {

HeadlessBackend::HeadlessBackend(Engine::GameLoop& loop) : HeadlessBackend(loop, Options{}) {}

HeadlessBackend::HeadlessBackend(Engine::GameLoop& loop, Options options)
    : m_Loop(loop), m_Options(options), m_Renderer(options.KeepLastDrawList) {
    m_Loop.SetInputSource(&m_Input);
    m_Loop.SetRenderer(options.RecordDrawLists || options.KeepLastDrawList ? &m_Renderer : nullptr);
}

HeadlessBackend::~HeadlessBackend() {
    // The loop outlives this object, so it must not keep pointers to members about to be
    // destroyed.
    m_Loop.SetInputSource(nullptr);
    m_Loop.SetRenderer(nullptr);
}

std::int64_t HeadlessBackend::StepFrames(std::int64_t frames) {
    std::int64_t done = 0;
    while (done < frames && !m_Loop.QuitRequested()) {
        m_Loop.Frame(m_Clock.Step());
        ++done;
    }
    return done;
}

std::int64_t HeadlessBackend::RunSeconds(double seconds) { return StepFrames(VirtualClock::FramesFor(seconds)); }

bool HeadlessBackend::RunUntil(const std::function<bool()>& done, std::int64_t maxFrames) {
    // The condition is asked only after a frame, so one that already holds still costs a frame; a
    // quit request ends the run with false.
    for (std::int64_t i = 0; i < maxFrames && !m_Loop.QuitRequested(); ++i) {
        m_Loop.Frame(m_Clock.Step());
        if (done()) return true;
    }
    return false;
}

void HeadlessBackend::TapScreen(Engine::Vector2 screen) { m_Input.Tap(screen); }

bool HeadlessBackend::TapWorld(Engine::Vector3 world) {
    const Engine::Camera* camera = m_Loop.scene().mainCamera();
    if (camera == nullptr) return false;
    const Engine::Vector3 screen = camera->WorldToScreenPoint(world);
    m_Input.Tap({screen.x, screen.y});
    return true;
}

} // namespace Tovaro::Backend
