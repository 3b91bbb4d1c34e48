#pragma once
// A real engine loop with the framework host over in-memory assets.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/GameLoop.h"
#include "platform/engine/Scene.h"
#include "platform/framework/FrameworkHost.h"

namespace Tovaro::Framework::Testing {

struct HostFixture {
    std::shared_ptr<MemoryAssetFileSystem> files = std::make_shared<MemoryAssetFileSystem>();
    Engine::Scene scene;
    Engine::GameLoop loop{scene};
    std::unique_ptr<FrameworkHost> host;

    explicit HostFixture(FrameworkHostOptions options = {}) {
        options.assets = files;
        host = std::make_unique<FrameworkHost>(loop, std::move(options));
    }
    ~HostFixture() { host.reset(); }
    void Frames(int n = 1) { loop.StepFrames(n); }

    // Records the error messages of failure events of type E.
    template <typename E>
    std::shared_ptr<std::vector<std::string>> Failures() {
        auto out = std::make_shared<std::vector<std::string>>();
        host->Event().Subscribe(E::EventId(), [out](void*, const GameEventArgs& e) {
            out->push_back(static_cast<const E&>(e).ErrorMessage);
        });
        return out;
    }
};

} // namespace Tovaro::Framework::Testing
