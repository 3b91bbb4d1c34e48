#pragma once
// Entity type id to the entity's asset name.
#include "data/AssetNameRow.h"

namespace Tovaro {

class DREntity : public AssetNameRow {};

} // namespace Tovaro
