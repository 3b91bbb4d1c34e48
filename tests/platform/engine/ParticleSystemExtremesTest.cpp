// Particle settings far outside what an artist would author (they come from template files):
// the system stays within its particle budget and a frame stays a frame.
#include <gtest/gtest.h>

#include "platform/engine/GameLoop.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Scene.h"

using namespace Tovaro::Engine;

TEST(ParticleSystemExtremes, HugeRatesAndTinyCyclesStayWithinTheBudget) {
    const struct {
        float rate;
        float duration;
    } cases[] = {{1e30f, 1.0f}, {1e9f, 1e-30f}, {0.0f, 1e-30f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate);
        Scene scene;
        GameLoop loop(scene);
        auto* ps = scene.CreateObject("P")->AddComponent<ParticleSystem>();
        ps->looping = true;
        ps->duration = c.duration;
        ps->rateOverTime = c.rate;
        ps->bursts = {{0, 3}};
        ps->maxParticles = 50;
        ps->startLifetime = 1;
        ps->Play();
        loop.StepFrames(5);
        EXPECT_LE(ps->particleCount(), 50);
        EXPECT_GT(ps->particleCount(), 0);
    }
}
