/*
 * Boots the real game without a window for a set number of game seconds, then checks the
 * procedures it went through and that equal seeds draw equal frames. BootHeadless builds the host
 * and backend, runs them, and returns plain values that outlive both.
 */
#include "app/GameHost.h"

#include <gtest/gtest.h>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/engine/GameLoop.h"
#include "platform/framework/Log.h"

namespace Tovaro::App {
namespace {

struct Boot {
    std::vector<std::string> procedures; // each procedure once, in the order entered
    std::uint64_t fingerprint = 0;
    std::int64_t frames = 0;
};

Boot BootHeadless(std::uint64_t seed, double seconds) {
    // Log output is dropped for the whole run. The old sink returns only after the inner scope has
    // destroyed the backend and host, so anything logged during their teardown is dropped too.
    auto previous = Framework::Log::SetSink([](Framework::LogLevel, std::string_view) {});
    Boot boot;
    {
        GameHostOptions options;
        options.Seed = seed;
        GameHost host(options);
        Backend::HeadlessBackend backend(host.Loop());
        host.SetAudioOutput(backend.SharedAudio());
        host.Loop().AddSystem(Engine::FrameStage::Update, "watch", [&](float, float) {
            const std::string name = host.CurrentProcedureName();
            // Only a change from the last name is recorded, so many frames in one procedure give
            // one entry.
            if (boot.procedures.empty() || boot.procedures.back() != name) boot.procedures.push_back(name);
        });
        EXPECT_TRUE(host.Start());
        boot.frames = backend.RunSeconds(seconds);
        boot.fingerprint = backend.Renderer().RunFingerprint();
    }
    Framework::Log::SetSink(previous);
    return boot;
}

TEST(GameHost, HeadlessBootWalksTheStartUpChain) {
    const Boot boot = BootHeadless(1, 5.0);
    // 5 seconds at 30 frames per second make 150 frames.
    EXPECT_EQ(boot.frames, 150);
    // The real assets, the real components: the whole chain into the game.
    EXPECT_EQ(boot.procedures, (std::vector<std::string>{"ProcedureLaunch", "ProcedureSplash", "ProcedurePreload",
                                                         "ProcedureChangeScene", "ProcedureMain"}));
}

TEST(GameHost, SameSeedBootsToTheSameFrames) {
    const Boot a = BootHeadless(42, 3.0);
    const Boot b = BootHeadless(42, 3.0);
    EXPECT_EQ(a.procedures, b.procedures);
    EXPECT_EQ(a.fingerprint, b.fingerprint);
}

} // namespace
} // namespace Tovaro::App
