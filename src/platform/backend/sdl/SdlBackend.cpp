/*
 * Opens SDL for the game and drives its loop. Create builds either a memory surface with a
 * software renderer or a window with its own renderer, then gives the loop raw pointers to the
 * drawing and input objects, which the destructor takes back before it frees anything. Run paces
 * frames by the clock and StepFrames runs them back to back; both sync the screen size, run the
 * loop's frame and present, in that order. Off-screen work has a surface and no window, and the
 * other methods branch on that.
 */
#include "platform/backend/sdl/SdlBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "platform/engine/GameLoop.h"
#include "platform/engine/Scene.h"
#include "platform/framework/AssetFileSystem.h"
#include "platform/framework/Log.h"

namespace Tovaro::Backend {
using Framework::Log;

std::unique_ptr<SdlBackend> SdlBackend::Create(Engine::GameLoop& loop, const Framework::IAssetFileSystem& assets,
                                               const Options& options, std::string& error) {
    // Every early return below destroys this half-built object, so the destructor must cope with
    // handles that are still null. It also detaches the loop from whatever renderer and input
    // source it had.
    std::unique_ptr<SdlBackend> backend(new SdlBackend(loop));
    const int width = std::max(1, options.Width), height = std::max(1, options.Height);
    // SDL reads this hint when a texture is created, so it has to be set before any picture is
    // loaded.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1"); // linear filtering of scaled pictures
    if (options.Offscreen) {
        // A software renderer over a memory surface needs no video driver at all.
        backend->m_Surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (backend->m_Surface == nullptr) {
            error = std::string("can not create the off-screen surface: ") + SDL_GetError();
            return nullptr;
        }
        backend->m_SdlRenderer = SDL_CreateSoftwareRenderer(backend->m_Surface);
    } else {
        // Video that is already running belongs to someone else: m_StartedVideo stays false and
        // the destructor leaves it on.
        if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
            if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
                error = std::string("can not open a window: ") + SDL_GetError();
                return nullptr;
            }
            backend->m_StartedVideo = true;
        }
        backend->m_Window = SDL_CreateWindow(options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                             height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (backend->m_Window == nullptr) {
            error = std::string("can not open a window: ") + SDL_GetError();
            return nullptr;
        }
        // 180 x 320 keeps the 9:16 shape of the default 540 x 960 window.
        SDL_SetWindowMinimumSize(backend->m_Window, 180, 320);
        backend->m_SdlRenderer = SDL_CreateRenderer(backend->m_Window, -1, SDL_RENDERER_ACCELERATED);
        if (backend->m_SdlRenderer == nullptr) {
            Log::Info("No accelerated renderer ({0}); drawing in software.", SDL_GetError());
            backend->m_SdlRenderer = SDL_CreateRenderer(backend->m_Window, -1, SDL_RENDERER_SOFTWARE);
        }
    }
    // Catches both branches: a failed software renderer off-screen, and a window for which the
    // accelerated and the software attempt both failed.
    if (backend->m_SdlRenderer == nullptr) {
        error = std::string("can not create a renderer: ") + SDL_GetError();
        return nullptr;
    }

    SDL_RendererInfo info{};
    SDL_GetRendererInfo(backend->m_SdlRenderer, &info);
    if (backend->m_Window != nullptr) {
        Log::Info("Window {0} x {1} on the '{2}' video driver, '{3}' renderer.", width, height,
                  SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "?", info.name ? info.name : "?");
    }
    backend->m_Renderer = std::make_unique<SdlRenderer>(backend->m_SdlRenderer, assets);
    std::string fontError;
    // A missing main font is only logged; creation goes on without it.
    if (auto font = assets.Read(kMainFontAsset, fontError)) {
        backend->m_Renderer->Text().SetMainFont(std::move(*font), kMainFontAsset);
    } else {
        Log::Warning("Can not read the main font '{0}': {1}", kMainFontAsset, fontError);
    }
    if (!options.FallbackFont.empty()) backend->m_Renderer->Text().SetFallbackFontFile(options.FallbackFont, options.FallbackFace);

    // Off-screen m_Window is null, which makes the input source's Poll return at once.
    backend->m_Input = std::make_unique<SdlInputSource>(backend->m_Window);
    if (options.Audio) backend->m_Audio = std::make_shared<SdlAudioOutput>();

    // The loop is attached last, when nothing can fail any more, and the scene learns its size
    // before the first frame.
    loop.SetRenderer(backend->m_Renderer.get());
    loop.SetInputSource(backend->m_Input.get());
    backend->SyncScreenSize();
    return backend;
}

SdlBackend::~SdlBackend() {
    // The loop holds plain pointers to these objects, so they are withdrawn before the objects go.
    m_Loop.SetRenderer(nullptr);
    m_Loop.SetInputSource(nullptr);
    // Drops only this reference: a holder of SharedAudio() keeps the audio output alive beyond the
    // back end.
    m_Audio.reset();
    m_Renderer.reset(); // its textures belong to the SDL renderer
    // SDL's renderer goes before the window or surface it draws into, and the video subsystem goes
    // last.
    if (m_SdlRenderer != nullptr) SDL_DestroyRenderer(m_SdlRenderer);
    if (m_Window != nullptr) SDL_DestroyWindow(m_Window);
    if (m_Surface != nullptr) SDL_FreeSurface(m_Surface);
    if (m_StartedVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlBackend::SyncScreenSize() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_SdlRenderer, &w, &h);
    // A zero size is ignored, so the scene keeps its last usable one. The stored size starts at 0
    // x 0, so the first real size always gets through; later calls do nothing until it changes.
    if (w <= 0 || h <= 0 || (w == m_ScreenW && h == m_ScreenH)) return;
    m_ScreenW = w;
    m_ScreenH = h;
    m_Loop.scene().SetScreenSize({static_cast<float>(w), static_cast<float>(h)});
}

void SdlBackend::Present() {
    if (m_Window != nullptr) SDL_RenderPresent(m_SdlRenderer);
    // A surface renderer draws straight into the surface; nothing to show.
}

std::int64_t SdlBackend::Run(double maxSeconds) {
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const Uint64 start = SDL_GetPerformanceCounter();
    Uint64 last = start;
    std::int64_t frames = 0;
    while (!m_Loop.QuitRequested()) {
        const Uint64 now = SDL_GetPerformanceCounter();
        // Time from the start of the previous frame to the start of this one, so it includes the
        // sleep in between.
        const double delta = static_cast<double>(now - last) / frequency;
        last = now;
        SyncScreenSize();
        // The first delta would be almost zero because `last` starts at `start`, so that frame is
        // given a full interval instead.
        m_Loop.Frame(frames == 0 ? m_Loop.FrameInterval() : delta);
        Present();
        ++frames;
        if (m_Loop.scene().input().QuitRequested()) break;
        if (maxSeconds > 0 && static_cast<double>(SDL_GetPerformanceCounter() - start) / frequency >= maxSeconds) break;

        // Pace to the frame rate: sleep most of what is left, then yield to the exact moment.
        const double interval = m_Loop.FrameInterval();
        // Time is measured from the frame's start, so its own work counts. With an interval of
        // 33.3 ms and 10 ms spent, 23.3 ms are left: it sleeps 22 ms, then yields with
        // SDL_Delay(0) for the last stretch. Stopping 1 ms early leaves room for a sleep that runs
        // long.
        for (;;) {
            const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
            const double left = interval - spent;
            if (left <= 0) break;
            if (left > 0.002) SDL_Delay(static_cast<Uint32>((left - 0.001) * 1000.0));
            else SDL_Delay(0);
        }
    }
    return frames;
}

std::int64_t SdlBackend::StepFrames(std::int64_t frames) {
    std::int64_t done = 0;
    while (done < frames && !m_Loop.QuitRequested()) {
        SyncScreenSize();
        // The time passed in is fixed at 1/30 s however long the frame really took, so runs do not
        // depend on the machine's speed.
        m_Loop.Frame(1.0 / 30.0);
        Present();
        ++done;
    }
    return done;
}

bool SdlBackend::SaveScreenshot(const std::string& path, std::string& error) {
    SDL_Surface* shot = nullptr;
    bool owned = false;
    // The off-screen surface is borrowed and must survive the call; only the copy made for a
    // window is freed, which `owned` keeps track of.
    if (m_Surface != nullptr) {
        shot = m_Surface;
    } else {
        // A window's back buffer is undefined after presenting: draw the last frame again.
        m_Renderer->Render(m_Loop.LastDrawList());
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(m_SdlRenderer, &w, &h);
        shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        // The null test comes first so that shot->pixels is never read without a surface. The
        // pixels are read before any present, while the redrawn frame is still in the back buffer.
        if (shot == nullptr || SDL_RenderReadPixels(m_SdlRenderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) != 0) {
            error = std::string("can not read the picture back: ") + SDL_GetError();
            if (shot != nullptr) SDL_FreeSurface(shot);
            return false;
        }
        owned = true;
    }
    const int result = IMG_SavePNG(shot, path.c_str());
    if (owned) SDL_FreeSurface(shot);
    if (result != 0) {
        error = "can not write '" + path + "': " + IMG_GetError();
        return false;
    }
    return true;
}

} // namespace Tovaro::Backend
