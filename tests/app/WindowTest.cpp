// The window path end to end: SDL's display-less video driver, the real game, and mouse
// clicks pushed into SDL's own event queue as a player's would arrive.
#include <gtest/gtest.h>

#ifdef TOVARO_HAVE_SDL
#include <SDL.h>

#include <cstdlib>

#include "app/GameHost.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameLoop.h"
#include "platform/engine/Scene.h"
#include "platform/framework/Entity.h"
#include "platform/framework/EntityComponent.h"
#include "platform/framework/Log.h"
#include "shell/GameEntry.h"
#include "simulation/GameBackground.h"
#include "simulation/LineConveyor.h"

namespace Tovaro::App {
namespace {

GameBackground* ShownLevel() {
    auto* entities = GameEntry::Entity();
    if (entities == nullptr) return nullptr;
    for (Framework::Entity* e : entities->GetAllLoadedEntities())
        if (auto* level = e ? e->LogicAs<GameBackground>() : nullptr; level && level->Available() && !level->m_LineConvoyers.empty())
            return level;
    return nullptr;
}

void Click(int x, int y) {
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
}

TEST(Window, AMouseClickOnTheFirstLineSpeedsItUp) {
    auto previous = Framework::Log::SetSink([](Framework::LogLevel, std::string_view) {});
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // Drawn in software: no GL driver gets loaded.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    {
        GameHostOptions options;
        options.Seed = 3;
        GameHost host(options);
        Backend::SdlBackend::Options window;
        window.Audio = false;
        std::string error;
        auto backend = Backend::SdlBackend::Create(host.Loop(), host.Assets(), window, error);
        unsetenv("SDL_VIDEODRIVER");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "");
        if (!backend) {
            Framework::Log::SetSink(previous);
            GTEST_SKIP() << "no offscreen video driver: " << error;
        }
        ASSERT_TRUE(host.Start());
        GameBackground* level = nullptr;
        for (int frame = 0; frame < 900 && level == nullptr; ++frame) {
            backend->StepFrames(1);
            level = ShownLevel();
        }
        ASSERT_NE(level, nullptr);
        backend->StepFrames(30); // the level's opening tweens settle
        LineConveyor* line = level->m_LineConvoyers[0];
        ASSERT_NE(line, nullptr);
        EXPECT_FALSE(line->clicked);

        const Engine::Camera* camera = host.Loop().scene().mainCamera();
        ASSERT_NE(camera, nullptr);
        const Engine::Vector3 screen = camera->WorldToScreenPoint(line->transform().position());
        const Engine::Vector2 size = host.Loop().scene().screenSize();
        // Screen pixels count from the bottom left, window pixels from the top left.
        Click(static_cast<int>(screen.x * window.Width / size.x), static_cast<int>((size.y - screen.y) * window.Height / size.y));
        backend->StepFrames(3);
        EXPECT_TRUE(line->clicked);
    }
    Framework::Log::SetSink(previous);
}

} // namespace
} // namespace Tovaro::App
#endif
