#pragma once
// Music tracks; 1 is the background music.
#include "data/AssetNameRow.h"

namespace Tovaro {

class DRMusic : public AssetNameRow {};

} // namespace Tovaro
