#pragma once
// Two values carried together: event payloads, earning data, reward lists.
#include <any>
#include <utility>

namespace Tovaro {

// A value pair of two known types, e.g. Pair<float, int> for the challenge clock or
// Pair<RewardType, BigInteger> for a challenge reward.
template <typename A, typename B>
struct Pair {
    A First{};
    B Second{};

    Pair() = default;
    Pair(A first, B second) : First(std::move(first)), Second(std::move(second)) {}

    bool operator==(const Pair&) const = default;
};

// A pair of values of any type, for payloads whose types depend on the case (map cards).
// Read a member with std::any_cast of the type the sender stored, or with FirstAs/SecondAs.
struct ObjectPair {
    std::any First;
    std::any Second;

    ObjectPair() = default;
    ObjectPair(std::any first, std::any second) : First(std::move(first)), Second(std::move(second)) {}

    // The member as a T when it holds exactly a T, else null.
    template <typename T> const T* FirstAs() const { return std::any_cast<T>(&First); }
    template <typename T> const T* SecondAs() const { return std::any_cast<T>(&Second); }
};

} // namespace Tovaro
