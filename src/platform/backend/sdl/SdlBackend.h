#pragma once
// The SDL back end: a resizable portrait window (or an off-screen surface for
// screenshots and benchmarks), the renderer, pointer input and audio, and the pacing of
// the loop at its frame rate.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/backend/sdl/SdlAudioOutput.h"
#include "platform/backend/sdl/SdlInputSource.h"
#include "platform/backend/sdl/SdlRenderer.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace Tovaro::Engine { class GameLoop; }
namespace Tovaro::Framework { class IAssetFileSystem; }

namespace Tovaro::Backend {

class SdlBackend {
public:
    static constexpr const char* kMainFontAsset = "Assets/Game/Localization/Fonts/ARLRDBD.TTF";

    struct Options {
        int Width = 540;
        int Height = 960;
        std::string Title = "Tovaro";
        // Draw into a memory surface with the software renderer: no display needed.
        bool Offscreen = false;
        bool Audio = true;
        std::string FallbackFont = TextRenderer::kDefaultCjkFont;
        int FallbackFace = 2; // Simplified Chinese shapes until told the language
    };

    // Null with `error` set when SDL cannot give a window (or surface) and renderer.
    // The loop and the assets must outlive the back end.
    static std::unique_ptr<SdlBackend> Create(Engine::GameLoop& loop, const Framework::IAssetFileSystem& assets,
                                              const Options& options, std::string& error);
    ~SdlBackend();
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // Window: runs frames at the loop's frame rate until the window is closed or the game
    // quits; `maxSeconds` > 0 stops after that much real time. Returns frames run.
    std::int64_t Run(double maxSeconds = 0);
    // Runs frames of exactly one frame interval back to back (off-screen use); returns frames run.
    std::int64_t StepFrames(std::int64_t frames);

    // Writes the last frame as a PNG; false with `error` set on failure.
    bool SaveScreenshot(const std::string& path, std::string& error);

    SdlRenderer& Renderer() { return *m_Renderer; }
    Engine::IInputSource& InputSource() { return *m_Input; }
    // Null when audio was not asked for.
    SdlAudioOutput* Audio() { return m_Audio.get(); }
    std::shared_ptr<SdlAudioOutput> SharedAudio() { return m_Audio; }
    SDL_Renderer* NativeRenderer() { return m_SdlRenderer; }
    bool Offscreen() const { return m_Surface != nullptr; }

private:
    SdlBackend(Engine::GameLoop& loop) : m_Loop(loop) {}
    void SyncScreenSize();
    void Present();

    Engine::GameLoop& m_Loop;
    bool m_StartedVideo = false;
    SDL_Window* m_Window = nullptr;
    SDL_Surface* m_Surface = nullptr;
    SDL_Renderer* m_SdlRenderer = nullptr;
    std::unique_ptr<SdlRenderer> m_Renderer;
    std::unique_ptr<SdlInputSource> m_Input;
    std::shared_ptr<SdlAudioOutput> m_Audio;
    int m_ScreenW = 0, m_ScreenH = 0;
};

} // namespace Tovaro::Backend
