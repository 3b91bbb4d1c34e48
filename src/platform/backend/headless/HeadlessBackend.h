#pragma once
// The back end without a window: a virtual clock of exactly 1/30 s per frame, a renderer
// that draws nothing but fingerprints the draw lists, silent audio that records what it was
// asked to play, and input that code scripts (taps at screen or world positions). Frames
// run back to back, as fast as the machine allows.
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/backend/headless/RecordingRenderer.h"
#include "platform/backend/headless/VirtualClock.h"
#include "platform/engine/Input.h"
#include "platform/engine/Math.h"
#include "platform/framework/AudioOutput.h"

namespace Tovaro::Engine { class GameLoop; }

namespace Tovaro::Backend {

class HeadlessBackend {
public:
    struct Options {
        // Build and fingerprint a draw list every frame (costs a little time per frame).
        bool RecordDrawLists = true;
        // Keep the last draw list for inspection.
        bool KeepLastDrawList = false;
    };

    // Plugs its input source and renderer into `loop`; the loop must outlive this object.
    explicit HeadlessBackend(Engine::GameLoop& loop);
    HeadlessBackend(Engine::GameLoop& loop, Options options);
    ~HeadlessBackend();
    HeadlessBackend(const HeadlessBackend&) = delete;
    HeadlessBackend& operator=(const HeadlessBackend&) = delete;

    Engine::ScriptedInputSource& Input() { return m_Input; }
    RecordingRenderer& Renderer() { return m_Renderer; }
    // Hand SharedAudio() to the sound component so what the game plays is recorded here.
    Framework::RecordingAudioOutput& Audio() { return *m_Audio; }
    std::shared_ptr<Framework::RecordingAudioOutput> SharedAudio() { return m_Audio; }
    const VirtualClock& Clock() const { return m_Clock; }

    // Runs frames until `frames` have run or the game asked to quit; returns frames run.
    std::int64_t StepFrames(std::int64_t frames);
    // Plays `seconds` of game time at 30 frames per second.
    std::int64_t RunSeconds(double seconds);
    // Runs until `done` holds after a frame (true) or `maxFrames` have run (false).
    bool RunUntil(const std::function<bool()>& done, std::int64_t maxFrames);

    // A tap: pointer down at the next frame, up the frame after.
    void TapScreen(Engine::Vector2 screen);
    // A tap at a world position seen through the main camera; false without a camera.
    bool TapWorld(Engine::Vector3 world);

private:
    Engine::GameLoop& m_Loop;
    Options m_Options;
    Engine::ScriptedInputSource m_Input;
    RecordingRenderer m_Renderer;
    std::shared_ptr<Framework::RecordingAudioOutput> m_Audio = std::make_shared<Framework::RecordingAudioOutput>();
    VirtualClock m_Clock;
};

} // namespace Tovaro::Backend
