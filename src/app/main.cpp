// tovaro: the game. A window by default; --headless plays game time as fast as possible
// and prints a report; --screenshot renders off-screen and writes a PNG.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "app/AdInputGate.h"
#include "app/AdOverlayRenderer.h"
#include "app/CommandLine.h"
#include "app/GameHost.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/headless/VirtualClock.h"
#include "platform/engine/GameLoop.h"
#include "platform/engine/Scene.h"
#include "platform/framework/FrameworkHost.h"
#include "platform/framework/Log.h"
#include "shell/GameEntry.h"
#include "simulation/LevelReport.h"

#ifdef TOVARO_HAVE_SDL
#include "platform/backend/sdl/SdlBackend.h"
#endif

namespace {
using namespace Tovaro;

void PrintReport(const char* mode, std::int64_t frames, double gameSeconds, const App::GameHost& host, std::uint64_t seed) {
    std::printf("Tovaro %s run\n", mode);
    std::printf("frames: %lld\n", static_cast<long long>(frames));
    std::printf("game seconds: %.3f\n", gameSeconds);
    std::printf("seed: %llu\n", static_cast<unsigned long long>(seed));
    std::printf("procedure: %s\n", host.CurrentProcedureName().c_str());
    std::fflush(stdout);
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "tovaro: %s\n", message.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    const App::ParseResult parsed = App::ParseCommandLine(argc, argv);
    if (!parsed.Ok) {
        std::fprintf(stderr, "tovaro: %s\n%s", parsed.Error.c_str(), App::UsageText().c_str());
        return 2;
    }
    const App::AppOptions& o = parsed.Options;
    if (o.Help) {
        std::fputs(App::UsageText().c_str(), stdout);
        return 0;
    }

    std::string dataDir = o.DataDir.empty() ? App::DefaultDataDir() : o.DataDir;
    if (dataDir.empty()) return Fail("no data directory: set HOME or XDG_DATA_HOME, or give --data-dir");
    std::string error;
    if (!App::EnsureDirectory(dataDir, error)) return Fail(error);

    const std::string assetRoot = o.Assets.empty() ? std::string(TOVARO_ASSET_ROOT) : o.Assets;
    std::error_code ec;
    if (!std::filesystem::is_directory(std::filesystem::path(assetRoot) / "Assets" / "Game", ec)) {
        return Fail("no game assets in '" + assetRoot + "' (expected the folder Assets/Game there)");
    }

    const bool screenshot = !o.Screenshot.empty();
    const bool headless = o.Headless && !screenshot;
    // Runs without a window are repeatable: the same seed plays the same game.
    std::uint64_t seed = 0x5eed1234u;
    if (o.Seed) seed = *o.Seed;
    else if (!headless && !screenshot) seed = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());

    App::GameHostOptions hostOptions;
    hostOptions.AssetRoot = assetRoot;
    hostOptions.DataDir = dataDir;
    hostOptions.Seed = seed;
    hostOptions.AdsFail = o.AdsFail;
    // Nobody plays a headless run: its saves need to survive a killed process, not a power
    // cut, and syncing each one to the disk would cost it more time than the playing.
    if (headless) hostOptions.StoreSync = Framework::StoreSync::Normal;
    App::GameHost host(hostOptions);
    Framework::Log::Info("Data directory is '{0}', random seed {1}.", dataDir, seed);

    if (headless) {
        // Nobody looks at a headless run, so no draw list is built: the report counts what
        // was played, and the frames go faster.
        Backend::HeadlessBackend backend(host.Loop(), {false, false});
        host.SetAudioOutput(backend.SharedAudio());
        App::AdInputGate gate(backend.Input(), [&host] { return host.AdShowing(); });
        host.Loop().SetInputSource(&gate);
        if (!host.Start()) return Fail("the game could not start");
        // The record's defaults come from the tables, so the "before" figures are taken once
        // the main procedure has started; no burger can be sold before that.
        const std::int64_t wanted = Backend::VirtualClock::FramesFor(o.SecondsOrDefault());
        std::int64_t frames = 0;
        backend.RunUntil([&] { return ++frames, host.CurrentProcedureName() == "ProcedureMain"; }, wanted);
        std::unique_ptr<LevelReport> level;
        if (GameEntry::PersistentData() != nullptr) level = std::make_unique<LevelReport>(host.Framework().Event(), *GameEntry::PersistentData());
        frames += backend.StepFrames(wanted - frames);
        const double gameSeconds = static_cast<double>(frames) / Backend::VirtualClock::kFramesPerSecond;
        PrintReport("headless", frames, gameSeconds, host, seed);
        // The run ends with one JSON object of what was played.
        if (level) std::printf("%s\n", level->ToJson(frames, gameSeconds).c_str());
        std::fflush(stdout);
        return 0;
    }

#ifdef TOVARO_HAVE_SDL
    Backend::SdlBackend::Options sdlOptions;
    sdlOptions.Offscreen = screenshot;
    sdlOptions.Audio = !screenshot;
    auto backend = Backend::SdlBackend::Create(host.Loop(), host.Assets(), sdlOptions, error);
    if (!backend) {
        return Fail(error + (screenshot ? "" : " (without a display, use --headless or --screenshot FILE)"));
    }
    if (backend->Audio() != nullptr) host.SetAudioOutput(backend->SharedAudio());
    App::AdOverlayRenderer overlay(backend->Renderer(), [&host] { return host.AdShowing(); });
    App::AdInputGate gate(backend->InputSource(), [&host] { return host.AdShowing(); });
    host.Loop().SetRenderer(&overlay);
    host.Loop().SetInputSource(&gate);
    // Chinese, Japanese and Korean texts take the glyph shapes of their language.
    host.Loop().AddSystem(Engine::FrameStage::Update, "TextFace",
                          [text = &backend->Renderer().Text(), localization = &host.Framework().Localization()](float, float) {
                              if (text->HasFallbackFont()) text->SetFallbackFace(Backend::TextRenderer::CjkFaceFor(localization->CurrentLanguage()));
                          });
    if (!host.Start()) return Fail("the game could not start");

    if (screenshot) {
        const std::int64_t wanted = std::max<std::int64_t>(1, Backend::VirtualClock::FramesFor(o.SecondsOrDefault()));
        const std::int64_t frames = backend->StepFrames(wanted);
        if (!backend->SaveScreenshot(o.Screenshot, error)) return Fail(error);
        PrintReport("screenshot", frames, static_cast<double>(frames) / Backend::VirtualClock::kFramesPerSecond, host, seed);
        std::printf("screenshot: %s\n", o.Screenshot.c_str());
        return 0;
    }
    const auto started = std::chrono::steady_clock::now();
    const std::int64_t frames = backend->Run(o.Seconds ? *o.Seconds : 0.0);
    const double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    Framework::Log::Info("Window closed after {0} frames in {1:.1f} s.", frames, real);
    return 0;
#else
    (void)screenshot;
    return Fail("this build has no window; use --headless");
#endif
}
