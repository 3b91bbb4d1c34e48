#pragma once

namespace Tovaro {

// The engine's quality levels by index.
enum class QualityLevelType : int {
    Fastest = 0,
    Fast = 1,
    Simple = 2,
    Good = 3,
    Beautiful = 4,
    Fantastic = 5,
};

} // namespace Tovaro
