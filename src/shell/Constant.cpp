#include "shell/Constant.h"

namespace Tovaro::Constant::Layer {

// The engine keeps object layers as plain numbers; these are the numbers the game's
// templates use for the three named layers.
int DefaultLayerId() { return 0; }
int UILayerId() { return 5; }
int TargetableObjectLayerId() { return 8; }

} // namespace Tovaro::Constant::Layer
