/*
 * Produces repeatable random numbers from a four-word state that Seed fills from one value.
 * NextU64 advances that state, and the int and float ranges are built on it, so equal seeds give
 * equal results only if the calls come in the same order. The static functions use the current
 * scene's generator, or one shared fallback when there is no scene.
 */
#include "platform/engine/Random.h"

#include "platform/engine/Scene.h"

namespace Tovaro::Engine {

// xoshiro256** seeded through splitmix64: fast, good enough and identical on every platform.
static std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

void Random::Seed(std::uint64_t seed) {
    for (auto& s : m_S) s = SplitMix(seed);
}

std::uint64_t Random::NextU64() {
    auto rotl = [](std::uint64_t v, int k) { return (v << k) | (v >> (64 - k)); };
    const std::uint64_t result = rotl(m_S[1] * 5, 7) * 9;
    const std::uint64_t t = m_S[1] << 17;
    m_S[2] ^= m_S[0];
    m_S[3] ^= m_S[1];
    m_S[1] ^= m_S[2];
    m_S[0] ^= m_S[3];
    m_S[2] ^= t;
    m_S[3] = rotl(m_S[3], 45);
    return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened before subtracting, as the distance between two ints may not fit in an int.
    // Range(-2, 3) has span 5, and remainders 0 to 4 map to -2 to 2.
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps the distribution even.
    std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t r;
    // May use up more than one number, so a call does not always advance the state by one step.
    do r = NextU64(); while (r >= limit);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(r % span));
}

// Keeps the top 24 bits, which a float holds exactly. Dividing by the largest such value makes 1
// reachable; the variant below divides by one more and stays under 1.
float Random::Value() { return static_cast<float>((NextU64() >> 40) / double((1ull << 24) - 1)); }
float Random::Value01Exclusive() { return static_cast<float>((NextU64() >> 40) / double(1ull << 24)); }

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

static Random& Shared() {
    static Random fallback;
    Scene* s = Scene::Current();
    return s ? s->random() : fallback;
}

int Random::RangeInt(int minInclusive, int maxExclusive) { return Shared().Range(minInclusive, maxExclusive); }
float Random::RangeFloat(float minInclusive, float maxInclusive) { return Shared().Range(minInclusive, maxInclusive); }
void Random::InitState(std::uint64_t seed) { Shared().Seed(seed); }

} // namespace Tovaro::Engine
