#pragma once
// Seeded, deterministic random numbers with the ranges game code expects:
// Range(int min, int max) excludes max, Range(float min, float max) includes both.
#include <cstdint>

namespace Tovaro::Engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 0x5eed1234u) { Seed(seed); }
    void Seed(std::uint64_t seed);
    std::uint64_t NextU64();
    int Range(int minInclusive, int maxExclusive);      // returns min when max <= min
    float Range(float minInclusive, float maxInclusive);
    float Value();                                      // [0, 1]
    float Value01Exclusive();                           // [0, 1)

    // The current scene's generator (seeded by the loop); game code uses these.
    static int RangeInt(int minInclusive, int maxExclusive);
    static float RangeFloat(float minInclusive, float maxInclusive);
    static void InitState(std::uint64_t seed);

private:
    std::uint64_t m_S[4]{};
};

} // namespace Tovaro::Engine
