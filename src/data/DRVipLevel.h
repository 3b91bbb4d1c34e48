#pragma once
// VIP levels bought in the shop.
#include "data/ShopLevelRow.h"

namespace Tovaro {

class DRVipLevel : public ShopLevelRow<DRVipLevel> {};

} // namespace Tovaro
