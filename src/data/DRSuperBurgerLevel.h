#pragma once
// Super-burger levels bought in the shop.
#include "data/ShopLevelRow.h"

namespace Tovaro {

class DRSuperBurgerLevel : public ShopLevelRow<DRSuperBurgerLevel> {};

} // namespace Tovaro
