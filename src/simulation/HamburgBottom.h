#pragma once
// The bottom bun (material 100): stays at the foot of the stack on a plate.
#include "simulation/HamBurgResourceBase.h"

namespace Tovaro {

class HamburgBottom : public HamBurgResourceBase {
public:
    HamburgBottom() = default;
    HamburgBottom(const HamburgBottom& other) : HamBurgResourceBase(other) {}
};

} // namespace Tovaro
