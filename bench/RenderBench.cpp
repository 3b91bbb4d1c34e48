// CPU time to draw one frame of ~200 sprites and some text with the SDL software renderer
// off-screen at the default window size (540 x 960). The budget of a frame is 1/30 s; the
// "budget_pct" counter is the share of it one frame takes, in per cent of CPU time.
#include <benchmark/benchmark.h>

#ifdef TOVARO_HAVE_SDL
#include <SDL.h>

#include <ctime>
#include <string>
#include <vector>

#include "../tests/simulation/SimulationHarness.h"
#include "platform/backend/sdl/SdlRenderer.h"
#include "platform/engine/Scene.h"
#include "platform/framework/AssetFileSystem.h"
#include "platform/framework/Log.h"
#include "playerdata/PersistentDataComponent.h"

namespace {
using namespace Tovaro;

constexpr int kWidth = 540, kHeight = 960;

Engine::DrawList MakeFrame(int frame) {
    // A restaurant-like frame: a background, belts scrolling, burgers on plates, customers,
    // coins, buttons and a few labels.
    struct Pic { const char* file; int w, h; };
    const Pic pics[] = {
        {"Assets/Game/SpriteAtlas/Burger/plate.svg", 200, 60},   {"Assets/Game/SpriteAtlas/Burger/bun_bottom.svg", 170, 50},
        {"Assets/Game/SpriteAtlas/Burger/beef.svg", 176, 36},    {"Assets/Game/SpriteAtlas/Burger/cheese.svg", 176, 34},
        {"Assets/Game/SpriteAtlas/Burger/lettuce.svg", 180, 30}, {"Assets/Game/SpriteAtlas/Burger/bun_top.svg", 170, 80},
        {"Assets/Game/SpriteAtlas/UI/coin.svg", 72, 72},         {"Assets/Game/SpriteAtlas/Customer/customer_short.svg", 160, 220},
    };
    const float s = kWidth / 1080.0f; // design pixels to screen pixels
    Engine::DrawList list;
    list.screenWidth = kWidth;
    list.screenHeight = kHeight;
    Engine::DrawItem bg;
    bg.rect = {0, 0, float(kWidth), float(kHeight)};
    bg.file = "Assets/Game/SpriteAtlas/Scene/background.svg";
    bg.textureWidth = 1080;
    bg.textureHeight = 1920;
    list.items.push_back(bg);
    for (int row = 0; row < 6; ++row) {
        for (int i = 0; i < 6; ++i) {
            Engine::DrawItem belt;
            belt.rect = {i * 200 * s, (300 + row * 220) * s, 200 * s, 124 * s};
            belt.file = "Assets/Game/SpriteAtlas/Scene/belt.svg";
            belt.textureWidth = 200;
            belt.textureHeight = 124;
            belt.textureOffset = {frame * 0.02f, 0};
            list.items.push_back(belt);
        }
    }
    for (int i = 0; list.items.size() < 200; ++i) {
        const Pic& p = pics[i % 8];
        Engine::DrawItem item;
        const float x = float((i * 137) % 1000) * s, y = float((i * 251) % 1800) * s;
        item.rect = {x, y, p.w * s, p.h * s};
        item.pivot = {x + p.w * s / 2, y + p.h * s / 2};
        item.angle = (i % 5 == 0) ? float((frame * 3 + i) % 360) : 0.0f;
        item.file = p.file;
        item.textureWidth = p.w;
        item.textureHeight = p.h;
        item.color = {1, 1, 1, (i % 7 == 0) ? 0.6f : 1.0f};
        list.items.push_back(item);
    }
    const char* labels[] = {"12.5K", "Level 7", "x2", "Upgrade", "345.6M", "Boss"};
    for (int i = 0; i < 12; ++i) {
        Engine::DrawItem text;
        text.kind = Engine::DrawKind::Text;
        text.rect = {float((i % 3) * 180), float(kHeight - 60 - (i / 3) * 50), 180, 50};
        text.text = labels[i % 6];
        text.fontSize = 32;
        text.alignment = Engine::TextAlignment::MiddleCenter;
        list.items.push_back(text);
    }
    return list;
}

// Renders `frames` in turn with the software renderer at 540 x 960 and reports the CPU time
// of one frame as a share of the frame budget.
void RenderFrames(benchmark::State& state, const std::vector<Engine::DrawList>& frames) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (sdl == nullptr || frames.empty()) {
        state.SkipWithError(sdl ? "no frames to draw" : "SDL cannot make a software renderer");
        if (surface) SDL_FreeSurface(surface);
        return;
    }
    Framework::DirectoryAssetFileSystem assets;
    {
        Backend::SdlRenderer renderer(sdl, assets);
        std::string error;
        if (auto font = assets.Read("Assets/Game/Localization/Fonts/ARLRDBD.TTF", error)) renderer.Text().SetMainFont(*font, "main");
        // Warm the caches: rasterising and text are paid once, not per frame.
        for (int f = 0; f < 3; ++f) renderer.Render(frames[static_cast<std::size_t>(f) % frames.size()]);
        std::size_t n = 0;
        double cpuSeconds = 0;
        for (auto _ : state) {
            const std::clock_t start = std::clock();
            renderer.Render(frames[n++ % frames.size()]);
            benchmark::ClobberMemory();
            cpuSeconds += static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
        }
        state.counters["items"] = static_cast<double>(frames[0].items.size());
        // Per cent of the 33.3 ms a frame may take at 30 frames per second.
        state.counters["budget_pct"] = state.iterations() > 0 ? 100.0 * (cpuSeconds / state.iterations()) * 30.0 : 0.0;
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}

void BM_RenderFrameSoftware540x960(benchmark::State& state) {
    Framework::Log::SetMinimumLevel(Framework::LogLevel::Error);
    std::vector<Engine::DrawList> frames;
    for (int f = 0; f < 30; ++f) frames.push_back(MakeFrame(f));
    RenderFrames(state, frames);
}
BENCHMARK(BM_RenderFrameSoftware540x960)->Unit(benchmark::kMillisecond)->UseRealTime();

// The game's own frames: the first restaurant with all six stations open, the counter full
// and plates riding, as the engine hands them to the window's renderer.
void BM_RenderRestaurantFrame540x960(benchmark::State& state) {
    Framework::Log::SetMinimumLevel(Framework::LogLevel::Error);
    std::vector<Engine::DrawList> frames;
    {
        Testing::SimulationHarness h(5, true);
        h.host->Loop().scene().SetScreenSize({float(kWidth), float(kHeight)});
        if (h.Boot()) {
            GameEntry::PersistentData()->SetCustomerUpgradeLevel(30, 1);
            GameBackground* level = h.OpenStations(GameBackground::kStationCount);
            for (int second = 0; second < 300 && level && level->m_Persons.size() < 7; ++second) {
                if (!level->m_Persons.count(GameBackground::kVipSeat)) level->ShowVipCustomer();
                h.Play(1);
                level = h.Level();
            }
            for (int f = 0; f < 30; ++f) {
                h.Frames(1);
                frames.push_back(h.backend->Renderer().LastList());
            }
        }
    }
    RenderFrames(state, frames);
}
BENCHMARK(BM_RenderRestaurantFrame540x960)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
#endif
