#include "platform/backend/headless/VirtualClock.h"

#include <cmath>

namespace Tovaro::Backend {

std::int64_t VirtualClock::FramesFor(double seconds) {
    if (!(seconds > 0.0)) return 0;
    // Tolerate the rounding of decimal inputs such as 0.1 x 30.
    const double frames = std::ceil(seconds * kFramesPerSecond - 1e-9);
    // Beyond this a run would not end anyway; keep the conversion defined.
    constexpr double kMost = 9.0e18;
    return frames >= kMost ? static_cast<std::int64_t>(kMost) : static_cast<std::int64_t>(frames);
}

} // namespace Tovaro::Backend
