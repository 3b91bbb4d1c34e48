#pragma once
// The top bun (material 101): behaves like any ingredient; the plate tells it apart by class.
#include "simulation/HamBurgResourceBase.h"

namespace Tovaro {

class HamburgTop : public HamBurgResourceBase {
public:
    HamburgTop() = default;
    HamburgTop(const HamburgTop& other) : HamBurgResourceBase(other) {}
};

} // namespace Tovaro
