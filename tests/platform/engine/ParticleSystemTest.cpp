/*
 * Checks a particle system's life from burst to rest: emission, stopping, seeded repeatability,
 * writing particles back, child systems, and deactivation. Tests start from a stopped system made
 * by one helper, call Play, and step the loop in frames of 1/30 s. Emitting and being stopped are
 * separate states: a system that has ended emission does not count as stopped until its last
 * particle has died.
 */
#include <gtest/gtest.h>

#include "platform/engine/GameLoop.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Scene.h"

using namespace Tovaro::Engine;

namespace {

// Makes a system that emits 8 particles at time 0 and nothing more unless a test raises the rate.
ParticleSystem* MakeBurst(Scene& scene, bool looping) {
    SceneObject* o = scene.CreateObject("P_Touch");
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->looping = looping;
    ps->duration = 0.5f;
    ps->rateOverTime = 0;
    ps->bursts = {{0, 8}};
    ps->startLifetime = 0.4f;
    ps->startSpeed = 2;
    ps->startSpeedMax = 4;
    // A fixed seed makes the random speeds between 2 and 4 repeat from run to run.
    ps->randomSeed = 42;
    // Leaves the system stopped, so each test decides when it starts.
    ps->Stop(true);
    return ps;
}

TEST(ParticleSystemTest, BurstEmitsThenStopsOnItsOwn) {
    Scene scene;
    GameLoop loop(scene);
    auto* ps = MakeBurst(scene, false);
    EXPECT_TRUE(ps->isStopped());
    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    loop.StepFrames(1);
    EXPECT_EQ(ps->particleCount(), 8);
    // Still emitting although the burst is out, because the 0.5 s duration has not passed yet.
    EXPECT_TRUE(ps->isEmitting());
    loop.StepFrames(3);
    std::vector<Particle> buf;
    ps->GetParticles(buf);
    ASSERT_EQ(buf.size(), 8u);
    for (const auto& p : buf) {
        // Even the slowest particle, at 2 units per second, covers 0.2 units in these three
        // frames.
        EXPECT_GT(p.position.Magnitude(), 0.1f) << "particles move";
        EXPECT_LT(p.remainingLifetime, 0.4f);
    }
    // One more second outlasts both the 0.5 s duration and the 0.4 s lifetime.
    loop.StepFrames(30);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isStopped()) << "a finished one-shot effect is reusable";
}

TEST(ParticleSystemTest, StopEndsEmissionButLetsParticlesLive) {
    Scene scene;
    GameLoop loop(scene);
    auto* ps = MakeBurst(scene, true);
    ps->rateOverTime = 30;
    ps->startLifetime = 1;
    ps->Play();
    loop.StepFrames(15);
    int count = ps->particleCount();
    // Half a second at 30 per second adds to the 8 from the burst, and with a lifetime of 1 s none
    // has died yet.
    EXPECT_GT(count, 8);
    ps->Stop();
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_FALSE(ps->isStopped()) << "live particles remain";
    loop.StepFrames(1);
    EXPECT_LE(ps->particleCount(), count);
    // 40 frames are 1.33 s, longer than the 1 s lifetime, so the last particle is gone.
    loop.StepFrames(40);
    EXPECT_TRUE(ps->isStopped());
}

TEST(ParticleSystemTest, SameSeedSameParticlesAndSetParticles) {
    // Each run builds its own scene and loop, so the seed is what the two results have in common.
    auto run = [] {
        Scene scene;
        GameLoop loop(scene);
        auto* ps = MakeBurst(scene, false);
        ps->Play();
        loop.StepFrames(2);
        std::vector<Particle> out;
        ps->GetParticles(out);
        return out;
    };
    auto a = run(), b = run();
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].velocity, b[i].velocity);

    Scene scene;
    GameLoop loop(scene);
    auto* ps = MakeBurst(scene, false);
    a[0].position = {7, 7, 0};
    a[1].remainingLifetime = 0; // dead particles are dropped
    // Takes the first three of the eight. The second is dead, which leaves two, and the moved one
    // stays in front.
    ps->SetParticles(a, 3);
    EXPECT_EQ(ps->particleCount(), 2);
    EXPECT_EQ(ps->particles()[0].position, (Vector3{7, 7, 0}));
}

TEST(ParticleSystemTest, PlayAndStopReachChildSystems) {
    Scene scene;
    GameLoop loop(scene);
    auto* parent = MakeBurst(scene, true);
    auto* child = MakeBurst(scene, true);
    // Parenting has to come before Play, which reaches other systems through the object hierarchy.
    child->gameObject()->SetParent(parent->gameObject());
    parent->Play();
    EXPECT_TRUE(child->isPlaying());
    parent->Stop(true);
    EXPECT_TRUE(child->isStopped());
}

TEST(ParticleSystemTest, DeactivationClearsAndReactivationReplays) {
    Scene scene;
    GameLoop loop(scene);
    auto* ps = MakeBurst(scene, false);
    // Set because no further call to Play follows: reactivating the object has to restart the
    // effect by itself.
    ps->playOnAwake = true;
    ps->Play();
    loop.StepFrames(1);
    ps->gameObject()->SetActive(false);
    EXPECT_TRUE(ps->isStopped());
    ps->gameObject()->SetActive(true);
    EXPECT_TRUE(ps->isPlaying());
}

} // namespace
