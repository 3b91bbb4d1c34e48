// Engine hot paths: routine resumptions and a full frame over many objects.
#include <benchmark/benchmark.h>

#include "platform/engine/GameLoop.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Sprite.h"

using namespace Tovaro::Engine;

namespace {

Routine EveryFrame(long* counter) {
    for (;;) {
        ++*counter;
        co_await NextFrame();
    }
}

Routine EverySeconds(long* counter) {
    for (;;) {
        ++*counter;
        co_await WaitForSeconds(1.0 / 30.0); // due every frame
    }
}

template <Routine (*Make)(long*)>
void BM_RoutineResumes(benchmark::State& state) {
    Scene scene;
    GameLoop loop(scene);
    long resumes = 0;
    const int n = static_cast<int>(state.range(0));
    std::vector<SceneObject*> owners;
    for (int i = 0; i < n; ++i) {
        SceneObject* o = scene.CreateObject("R");
        o->StartRoutine(Make(&resumes));
    }
    resumes = 0;
    for (auto _ : state) loop.StepFrames(1);
    state.counters["resumes/s"] = benchmark::Counter(static_cast<double>(resumes), benchmark::Counter::kIsRate);
}

struct Mover : Component {
    float speed = 1;
    void Update() override {
        Vector3 p = transform().localPosition();
        p.x += speed * Time::deltaTime();
        if (p.x > 5) p.x = -5;
        transform().SetLocalPosition(p);
    }
};

void BM_FrameOfObjects(benchmark::State& state) {
    SpriteAtlasManager::Clear();
    SpriteAtlasManager::Add(SpriteAtlas::Parse(
        R"({"name": "Bench", "sprites": {"s": {"file": "s.svg", "width": 64, "height": 64}}})", "Assets/Bench.spriteatlas"));
    Scene scene;
    GameLoop loop(scene);
    SceneObject* cam = scene.CreateObject("Main Camera");
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<Camera>();
    const int n = static_cast<int>(state.range(0));
    SceneObject* parent = nullptr;
    for (int i = 0; i < n; ++i) {
        // Groups of four deep, like entity trees.
        if (i % 4 == 0) parent = nullptr;
        SceneObject* o = scene.CreateObject("O", parent);
        parent = o;
        o->AddComponent<Mover>()->speed = 0.1f * (i % 7);
        auto* sr = o->AddComponent<SpriteRenderer>();
        sr->SetSprite("Bench/s");
        sr->sortingOrder = i % 10;
    }
    loop.SetAlwaysBuildDrawList(true);
    for (auto _ : state) {
        loop.StepFrames(1);
        benchmark::DoNotOptimize(loop.LastDrawList().items.size());
    }
    state.counters["objects"] = n;
    SpriteAtlasManager::Clear();
}

// A headless frame of a UI-heavy scene: thousands of components that do nothing per frame
// (layout, images, texts, hidden forms) around a few that move. The steps should cost what
// the movers cost, not what the whole tree holds.
struct Idle : Component {
    int value = 0;
};

void BM_FrameOfIdleComponents(benchmark::State& state) {
    Scene scene;
    GameLoop loop(scene);
    const int n = static_cast<int>(state.range(0));
    SceneObject* hidden = scene.CreateObject("Hidden form");
    hidden->SetActive(false);
    for (int i = 0; i < n; ++i) {
        SceneObject* o = scene.CreateObject("Item", i % 2 ? hidden : nullptr);
        o->AddComponent<Idle>();
        o->AddComponent<Idle>();
        if (i % 100 == 0) o->AddComponent<Mover>();
    }
    loop.StepFrames(2); // Start, and the steps learn who takes part
    for (auto _ : state) loop.StepFrames(1);
    state.counters["components"] = 2.0 * n + n / 100.0;
}

} // namespace

BENCHMARK(BM_FrameOfIdleComponents)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RoutineResumes<EveryFrame>)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RoutineResumes<EverySeconds>)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameOfObjects)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
