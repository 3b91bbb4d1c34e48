/*
 * Drives a scene through one frame per call, passing time, input events and the draw list between
 * the scene, the plugged-in systems and the back end. The clock is advanced first because the
 * later steps take their delta from it. Unused fixed-step time and the quit flag carry over to the
 * next frame.
 */
#include "platform/engine/GameLoop.h"

#include <algorithm>

#include "platform/engine/Diagnostics.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/Scene.h"

namespace Tovaro::Engine {

GameLoop::GameLoop(Scene& scene) : m_Scene(scene) { scene.MakeCurrent(); }

namespace {
// A failing system is reported and the frame goes on, as for components.
void RunGuarded(const std::string& name, const GameLoop::System& update, float dt, float udt) {
    try {
        update(dt, udt);
    } catch (const std::exception& e) {
        Diagnostics::Error("System '" + name + "' failed: " + e.what());
    }
}
} // namespace

void GameLoop::AddSystem(FrameStage stage, std::string name, System update) {
    m_Systems.push_back({stage, std::move(name), std::move(update)});
}

bool GameLoop::RemoveSystem(const std::string& name) {
    // Names are not checked for uniqueness when added, so this removes every entry with the name,
    // in either stage.
    return std::erase_if(m_Systems, [&](const Entry& e) { return e.name == name; }) > 0;
}

void GameLoop::AddFocusListener(std::function<void(bool)> listener) { m_FocusListeners.push_back(std::move(listener)); }

void GameLoop::StepFrames(int frames) {
    // A quit request lets the current frame run to its end and only prevents the next one.
    for (int i = 0; i < frames && !m_Quit; ++i) Frame(FrameInterval());
}

void GameLoop::Frame(double realDeltaSeconds) {
    Scene& s = m_Scene;
    s.MakeCurrent();
    // A negative interval, such as from a clock set back, counts as 0.
    realDeltaSeconds = std::clamp(realDeltaSeconds, 0.0, kMaxDeltaTime);
    GameTime& time = s.time();
    time.BeginFrame(realDeltaSeconds);

    // 1. Input.
    m_Events.clear();
    if (m_Input) m_Input->Poll(m_Events);
    s.input().BeginFrame(m_Events);
    if (s.input().ResizedThisFrame()) s.SetScreenSize(s.input().ReportedScreenSize());
    if (s.input().QuitRequested()) m_Quit = true;
    for (bool focus : s.input().FocusChanges())
        for (auto& l : m_FocusListeners) l(focus);

    // 2. Fixed steps of scaled time.
    m_FixedStepsLastFrame = 0;
    // The remainder carries over: with 1/60 s steps, a 0.025 s frame runs one step and leaves
    // about 0.0083; the next such frame reaches 0.0333 and runs two.
    m_FixedAccumulator += time.DeltaTime();
    constexpr double kStep = GameTime::kFixedDeltaTime;
    // The small tolerance lets a sum that rounding left just short still count as a full step. The
    // subtraction can then end slightly below zero, which the reset after the loop removes.
    while (m_FixedAccumulator + 1e-9 >= kStep) {
        m_FixedAccumulator -= kStep;
        time.SetInFixedStep(true);
        s.RunFixedUpdate();
        time.SetInFixedStep(false);
        ++m_FixedStepsLastFrame;
    }
    if (m_FixedAccumulator < 0) m_FixedAccumulator = 0;

    const float dt = time.DeltaTime();
    const float udt = time.UnscaledDeltaTime();
    // 3. Event delivery (framework).
    for (std::size_t i = 0; i < m_Systems.size(); ++i)
        if (m_Systems[i].stage == FrameStage::Events) RunGuarded(m_Systems[i].name, m_Systems[i].update, dt, udt);

    // 4. UI pointer (clicks), framework updates (entities, forms), components.
    EventSystem::Process(s);
    for (std::size_t i = 0; i < m_Systems.size(); ++i)
        if (m_Systems[i].stage == FrameStage::Update) RunGuarded(m_Systems[i].name, m_Systems[i].update, dt, udt);
    // Runs after the pointer step, so components see the effects of a click in the same frame.
    s.RunUpdate();

    // 5. Routines.
    s.RunRoutines();

    // 6. End of frame: routines, tweens, clips, particles; deferred destruction.
    s.RunEndOfFrame();

    // 7. Render.
    if (m_Renderer || m_AlwaysBuild) {
        // With neither a renderer nor the always-build flag this block is skipped, and
        // LastDrawList keeps its earlier content.
        m_DrawList.Clear();
        s.BuildDrawList(m_DrawList);
        if (m_Renderer) m_Renderer->Render(m_DrawList);
    }
}

} // namespace Tovaro::Engine
