#pragma once
// Particle effects, simulated on the CPU from the seeded random so runs repeat exactly.
// Stopping ends emission; the system counts as stopped once its last particle has died
// (Stop(true) clears at once). Non-looping systems stop emitting after `duration`.
#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Random.h"
#include "platform/engine/Sprite.h"

namespace Tovaro::Engine {

struct Particle {
    Vector3 position;          // world space (or local, see simulationSpaceLocal)
    Vector3 velocity;          // units per second
    float startLifetime = 1;
    float remainingLifetime = 1;
    Color startColor;
    float startSize = 1;       // world units
    float rotation = 0;        // degrees
    Color color() const;       // colour over lifetime applied
    float size() const;        // size over lifetime applied
    float age() const { return startLifetime - remainingLifetime; }
    // Engine use: lifetime curves.
    Color endColor{1, 1, 1, 1};
    float endSizeFactor = 1;
    bool fadeColor = false;
};

struct ParticleBurst {
    float time = 0;
    int count = 1;
};

class ParticleSystem : public Component {
public:
    // Main.
    float duration = 1;
    bool looping = true;
    bool playOnAwake = true;
    float startDelay = 0;
    float startLifetime = 1, startLifetimeMax = -1;  // max < 0 = constant
    float startSpeed = 1, startSpeedMax = -1;
    float startSize = 0.2f, startSizeMax = -1;
    Color startColor;
    float gravityModifier = 0;                       // x 9.81 down
    int maxParticles = 1000;
    bool simulationSpaceLocal = false;
    bool ignoreTimeScale = false;
    // Emission.
    float rateOverTime = 10;
    std::vector<ParticleBurst> bursts;
    // Shape: directions within `angle` degrees (each side) of `direction`, from a circle.
    Vector3 direction{0, 1, 0};
    float angle = 25;
    float radius = 0;
    // Over lifetime.
    bool colorOverLifetime = false;
    Color endColor{1, 1, 1, 0};
    float sizeOverLifetimeEnd = 1;                   // size factor at death
    // Looks.
    SpriteRef sprite;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    std::uint32_t randomSeed = 0;                    // 0 = from the scene's generator

    // Like the engines this follows, Play and Stop act on the particle systems below too.
    void Play();
    void Stop(bool clear = false);
    void Clear() { m_Particles.clear(); }
    void Emit(int count);
    // Runs the simulation forward (editor-style preview, tests).
    void Simulate(float seconds);

    bool isPlaying() const { return m_Playing; }
    bool isEmitting() const;
    bool isStopped() const { return !m_Playing && m_Particles.empty(); }
    bool isPaused() const { return false; }
    int particleCount() const { return static_cast<int>(m_Particles.size()); }
    float time() const { return m_Time; }

    // Copies up to out.size() particles (all when out is empty after resize by the caller).
    int GetParticles(std::vector<Particle>& out) const;
    void SetParticles(const std::vector<Particle>& in, int count = -1);
    const std::vector<Particle>& particles() const { return m_Particles; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Animate(float dt, float unscaledDt) override;
    void ReadFields(const FieldReader& f) override;
    void OnCopied() override { m_Particles.clear(); m_Playing = false; m_StopRequested = false; m_Seeded = false; }

private:
    void PlaySelf();
    void StopSelf(bool clear);
    void Step(float dt);
    void Spawn();
    std::vector<Particle> m_Particles;
    Random m_Random;
    bool m_Seeded = false;
    bool m_Playing = false;
    bool m_StopRequested = false;
    float m_Time = 0;          // since Play, includes the delay
    float m_EmitCarry = 0;
    std::size_t m_NextBurst = 0;
    int m_Cycle = 0;
};

} // namespace Tovaro::Engine
