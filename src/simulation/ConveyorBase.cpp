/*
 * Switches the belt's speed override: 8 without a customer row, the row's own speed for a VIP, and
 * 1 for none.
 */
#include "simulation/ConveyorBase.h"

#include "data/DRCustomer.h"

namespace Tovaro {

void ConveyorBase::Start() { VipSpeed = 1.0f; }

void ConveyorBase::VipShown(const DRCustomer* customer) {
    if (customer == nullptr) VipSpeed = 8.0f;
    else if (customer->IsVip()) VipSpeed = customer->VipSpeed();
}

void ConveyorBase::VipLeave() { VipSpeed = 1.0f; }

} // namespace Tovaro
