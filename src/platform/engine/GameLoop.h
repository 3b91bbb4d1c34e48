#pragma once
// The frame loop. Every frame runs these steps, in this order, for every back end:
//   1. input: the input source's events become this frame's Input state;
//   2. fixed steps: as many 1/60 s steps (FixedUpdate) as scaled game time requires;
//      none while paused (time scale 0);
//   3. frame systems of stage Events (the framework's event pool delivers queued events);
//   4. UI pointer handling (presses, drags, clicks), frame systems of stage Update
//      (entities, forms, ...), then components: pending Start, Update, LateUpdate;
//   5. routines resume (waits of scaled seconds, next frame, n frames, conditions);
//   6. end-of-frame routines, then tweens, animation clips and particles; objects
//      destroyed during the frame are deleted;
//   7. render: the draw list goes to the renderer (when one is set).
// Game time = real frame time x time scale. A real frame longer than kMaxDeltaTime counts
// as kMaxDeltaTime, so a stall does not burst into hundreds of fixed steps.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Input.h"
#include "platform/engine/Renderer.h"

namespace Tovaro::Engine {

class Scene;

enum class FrameStage { Events = 3, Update = 4 };

class GameLoop {
public:
    static constexpr double kMaxDeltaTime = 1.0 / 3.0;
    using System = std::function<void(float deltaTime, float unscaledDeltaTime)>;

    explicit GameLoop(Scene& scene);

    Scene& scene() { return m_Scene; }
    void SetInputSource(IInputSource* source) { m_Input = source; }
    void SetRenderer(IRenderer* renderer) { m_Renderer = renderer; }

    // Per-frame work plugged in at step 3 or 4, run in the order added.
    void AddSystem(FrameStage stage, std::string name, System update);
    bool RemoveSystem(const std::string& name);

    // Window focus changes seen in step 1 (false = the player left).
    void AddFocusListener(std::function<void(bool hasFocus)> listener);

    int TargetFrameRate() const { return m_TargetFrameRate; }
    void SetTargetFrameRate(int fps) { m_TargetFrameRate = fps > 0 ? fps : 30; }
    double FrameInterval() const { return 1.0 / m_TargetFrameRate; }

    // One frame that took `realDeltaSeconds` of real time.
    void Frame(double realDeltaSeconds);
    // Headless: `frames` frames of exactly one frame interval each (virtual clock).
    void StepFrames(int frames = 1);

    bool QuitRequested() const { return m_Quit; }
    void RequestQuit() { m_Quit = true; }
    int FixedStepsLastFrame() const { return m_FixedStepsLastFrame; }
    const DrawList& LastDrawList() const { return m_DrawList; }
    // Builds the draw list even without a renderer (screenshots, tests).
    void SetAlwaysBuildDrawList(bool v) { m_AlwaysBuild = v; }

private:
    struct Entry { FrameStage stage; std::string name; System update; };
    Scene& m_Scene;
    IInputSource* m_Input = nullptr;
    IRenderer* m_Renderer = nullptr;
    std::vector<Entry> m_Systems;
    std::vector<std::function<void(bool)>> m_FocusListeners;
    std::vector<InputEvent> m_Events;
    DrawList m_DrawList;
    double m_FixedAccumulator = 0;
    int m_TargetFrameRate = 30;
    int m_FixedStepsLastFrame = 0;
    bool m_Quit = false;
    bool m_AlwaysBuild = false;
};

} // namespace Tovaro::Engine
