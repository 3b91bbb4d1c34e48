/*
 * Spawns, moves and ages the particles of one emitter on a clock that starts at Play. Animate and
 * Simulate both feed Step, which ages the live particles first and then, while playing, turns the
 * elapsed time into spawns from the rate and the bursts. Those go through Emit, which holds the
 * maxParticles limit, to Spawn, which draws the varying start values from m_Random. PlaySelf
 * resets the clock, the fractional carry and the burst position that Step works from. Particles
 * outlive a plain stop, because ageing does not depend on m_Playing.
 */
#include "platform/engine/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"

namespace Tovaro::Engine {

namespace {
constexpr float kGravity = 9.81f;
// A maximum that is negative or not above lo means a constant: lo comes back and no random number
// is used up, so switching a field between the two forms shifts the later draws.
float Between(Random& r, float lo, float hi) { return hi < 0 || hi <= lo ? lo : r.Range(lo, hi); }
} // namespace

Color Particle::color() const {
    if (!fadeColor || startLifetime <= 0) return startColor;
    float t = Mathf::Clamp01(age() / startLifetime);
    return startColor * Color::Lerp(Color{1, 1, 1, 1}, endColor, t);
}

// The end factor scales the start size: 0.2 with endSizeFactor 0.5 is 0.2 * 0.75 = 0.15 at half
// life.
float Particle::size() const {
    if (startLifetime <= 0) return startSize;
    float t = Mathf::Clamp01(age() / startLifetime);
    return startSize * Mathf::Lerp(1.0f, endSizeFactor, t);
}

void ParticleSystem::Awake() {
    if (!m_Seeded) {
        // Drawing the seed from the scene advances the scene's generator, so the order in which
        // systems awake affects the results.
        std::uint64_t seed = randomSeed ? randomSeed : (scene() ? scene()->random().NextU64() : 1);
        m_Random.Seed(seed);
        m_Seeded = true;
    }
}

// Like the engines this design follows, "play on awake" also replays on re-activation.
void ParticleSystem::OnEnable() {
    if (playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
    m_Particles.clear();
    m_Playing = false;
}

template <typename F> static void ForChildSystems(ParticleSystem& self, F&& f) {
    if (!self.gameObject()) return;
    for (const auto& child : self.gameObject()->children())
        for (auto* ps : child->GetComponentsInChildren<ParticleSystem>(true)) f(*ps);
}

void ParticleSystem::Play() {
    PlaySelf();
    ForChildSystems(*this, [](ParticleSystem& ps) { ps.PlaySelf(); });
}

void ParticleSystem::Stop(bool clear) {
    StopSelf(clear);
    ForChildSystems(*this, [clear](ParticleSystem& ps) { ps.StopSelf(clear); });
}

void ParticleSystem::PlaySelf() {
    if (m_Playing && !m_StopRequested) return;
    // Covers a Play that comes before Awake; m_Seeded then keeps Awake from seeding again.
    if (!m_Seeded) { m_Random.Seed(randomSeed ? randomSeed : 1); m_Seeded = true; }
    m_Playing = true;
    m_StopRequested = false;
    m_Time = 0;
    m_EmitCarry = 0;
    m_NextBurst = 0;
    m_Cycle = 0;
    // Step walks the bursts forward and stops at the first one not yet due, so they must be in
    // time order. Equal times keep their listed order.
    std::stable_sort(bursts.begin(), bursts.end(), [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; });
}

void ParticleSystem::StopSelf(bool clear) {
    m_Playing = false;
    m_StopRequested = true;
    if (clear) m_Particles.clear();
}

// Also true during the start delay, before the first automatic spawn.
bool ParticleSystem::isEmitting() const {
    if (!m_Playing || m_StopRequested) return false;
    return looping || m_Time < startDelay + duration;
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count && static_cast<int>(m_Particles.size()) < maxParticles; ++i) Spawn();
}

void ParticleSystem::Spawn() {
    Particle p;
    float a = (m_Random.Range(-angle, angle)) * Mathf::Deg2Rad;
    Vector3 d = direction.Magnitude() > 0 ? direction / direction.Magnitude() : Vector3{0, 1, 0};
    Vector3 dir{d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a), 0};
    // The square root spreads points evenly over the disc's area: a value of 0.25 gives half the
    // radius, and the inner half holds a quarter of the area.
    float r = radius > 0 ? radius * std::sqrt(m_Random.Value()) : 0;
    float phi = m_Random.Range(0.0f, 2 * Mathf::PI);
    Vector3 offset{r * std::cos(phi), r * std::sin(phi), 0};
    float speed = Between(m_Random, startSpeed, startSpeedMax);
    // World-space particles take the object's transform once, here, so moving the object later
    // leaves them behind.
    if (simulationSpaceLocal || !gameObject()) {
        p.position = offset;
        p.velocity = dir * speed;
    } else {
        const Transform& t = gameObject()->transform();
        p.position = t.TransformPoint(offset);
        p.velocity = t.rotation() * (dir * speed);
    }
    // The floor keeps the lifetime above zero, since color() and size() divide by it.
    p.startLifetime = p.remainingLifetime = std::max(0.001f, Between(m_Random, startLifetime, startLifetimeMax));
    p.startSize = Between(m_Random, startSize, startSizeMax);
    p.startColor = startColor;
    p.fadeColor = colorOverLifetime;
    p.endColor = endColor;
    p.endSizeFactor = sizeOverLifetimeEnd;
    m_Particles.push_back(p);
}

void ParticleSystem::Step(float dt) {
    if (dt <= 0) return;
    // Age and move.
    for (auto& p : m_Particles) {
        p.remainingLifetime -= dt;
        // Velocity changes before position, so this step's gravity already counts in this step's
        // movement.
        p.velocity.y -= gravityModifier * kGravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(m_Particles, [](const Particle& p) { return p.remainingLifetime <= 0; });

    if (!m_Playing) return;
    const float before = m_Time;
    m_Time += dt;
    // The previous step already reached the end, so nothing is left to emit. A step that merely
    // crosses the end goes on and emits its last part.
    if (!isEmitting() && !looping && before >= startDelay + duration) {
        if (m_Particles.empty()) m_Playing = false;
        return;
    }
    // Only time after the delay counts. With startDelay 0.5, before 0.4 and dt 0.2, from is 0 and
    // to is 0.1; a rate of 25 then adds 2.5, which spawns 2 and carries 0.5.
    float from = std::max(0.0f, before - startDelay);
    float to = m_Time - startDelay;
    if (to <= 0) return;
    if (!looping) to = std::min(to, duration);
    float active = std::max(0.0f, to - from);
    // Rate over time.
    m_EmitCarry += rateOverTime * active;
    // Never more than fit at once; a huge rate must not overflow the count.
    int n = m_EmitCarry >= static_cast<float>(maxParticles) ? maxParticles : static_cast<int>(m_EmitCarry);
    // At the cap the remainder is dropped, so no backlog builds up to burst out later.
    m_EmitCarry = n == maxParticles ? 0.0f : m_EmitCarry - static_cast<float>(n);
    Emit(n);
    // Bursts, once per cycle.
    if (duration > 0) {
        // Catch up at most a bounded number of cycles per step: a tiny duration must neither
        // overflow the count nor stall the frame.
        constexpr int kMaxCyclesPerStep = 64;
        const float cycles = to / duration;
        // With duration 2 and to 5, cycles is 2.5 and cycle is 2: the loop below fires what is
        // left of cycles 0 and 1, then bursts up to time 1 of cycle 2 follow.
        int cycle = cycles >= static_cast<float>(m_Cycle + kMaxCyclesPerStep) ? m_Cycle + kMaxCyclesPerStep
                                                                              : static_cast<int>(cycles);
        if (!looping) cycle = 0;
        while (m_Cycle < cycle) {
            for (; m_NextBurst < bursts.size(); ++m_NextBurst) Emit(bursts[m_NextBurst].count);
            ++m_Cycle;
            m_NextBurst = 0;
        }
        float inCycle = looping ? to - cycle * duration : to;
        while (m_NextBurst < bursts.size() && bursts[m_NextBurst].time <= inCycle + 1e-6f) Emit(bursts[m_NextBurst++].count);
    }
    if (!looping && m_Time >= startDelay + duration && m_Particles.empty()) m_Playing = false;
}

void ParticleSystem::Simulate(float seconds) {
    // Long spans are cut into frame-sized steps so movement and emission resemble normal play;
    // 0.04 s runs as two full steps and a shorter rest.
    const float step = 1.0f / 60.0f;
    while (seconds > 1e-6f) {
        float dt = std::min(step, seconds);
        Step(dt);
        seconds -= dt;
    }
}

void ParticleSystem::Animate(float dt, float unscaledDt) { Step(ignoreTimeScale ? unscaledDt : dt); }

// An empty vector is sized to fit everything; otherwise its size is the limit, and entries past
// the returned count keep their old contents.
int ParticleSystem::GetParticles(std::vector<Particle>& out) const {
    if (out.empty()) out.resize(m_Particles.size());
    std::size_t n = std::min(out.size(), m_Particles.size());
    std::copy_n(m_Particles.begin(), n, out.begin());
    return static_cast<int>(n);
}

// A negative count takes the whole input. Dead particles are dropped, so fewer than count may
// remain.
void ParticleSystem::SetParticles(const std::vector<Particle>& in, int count) {
    std::size_t n = count < 0 ? in.size() : std::min(in.size(), static_cast<std::size_t>(count));
    m_Particles.assign(in.begin(), in.begin() + static_cast<std::ptrdiff_t>(n));
    std::erase_if(m_Particles, [](const Particle& p) { return p.remainingLifetime <= 0; });
}

void ParticleSystem::ReadFields(const FieldReader& f) {
    f.Read("duration", duration);
    f.Read("looping", looping);
    f.Read("playOnAwake", playOnAwake);
    f.Read("startDelay", startDelay);
    f.Read("startLifetime", startLifetime);
    f.Read("startLifetimeMax", startLifetimeMax);
    f.Read("startSpeed", startSpeed);
    f.Read("startSpeedMax", startSpeedMax);
    f.Read("startSize", startSize);
    f.Read("startSizeMax", startSizeMax);
    f.Read("startColor", startColor);
    f.Read("gravityModifier", gravityModifier);
    f.Read("maxParticles", maxParticles);
    f.Read("simulationSpaceLocal", simulationSpaceLocal);
    f.Read("ignoreTimeScale", ignoreTimeScale);
    f.Read("rateOverTime", rateOverTime);
    for (const FieldReader& b : f.Objects("bursts")) {
        ParticleBurst burst;
        b.Read("time", burst.time);
        b.Read("count", burst.count);
        if (burst.count < 0) b.Fail("count", "must not be negative");
        bursts.push_back(burst);
    }
    f.Read("direction", direction);
    f.Read("angle", angle);
    f.Read("radius", radius);
    f.Read("colorOverLifetime", colorOverLifetime);
    f.Read("endColor", endColor);
    f.Read("sizeOverLifetimeEnd", sizeOverLifetimeEnd);
    std::string ref;
    if (f.Read("sprite", ref)) sprite = SpriteRef(ref);
    f.Read("sortingLayer", sortingLayerName);
    f.Read("sortingOrder", sortingOrder);
    int seed = 0;
    // Read as a signed int, so a negative seed wraps: -1 becomes 4294967295.
    if (f.Read("randomSeed", seed)) randomSeed = static_cast<std::uint32_t>(seed);
    // Checked after reading, so the defaults are covered as well. Step divides by duration.
    if (duration <= 0) f.Fail("duration", "must be above 0");
    if (maxParticles < 0) f.Fail("maxParticles", "must not be negative");
    if (rateOverTime < 0) f.Fail("rateOverTime", "must not be negative");
}

} // namespace Tovaro::Engine
