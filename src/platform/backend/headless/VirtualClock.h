#pragma once
// Frame time of the headless run: exactly 1/30 s per frame, whatever the machine does,
// so a run with the same seed and the same script plays the same frames.
#include <cstdint>

namespace Tovaro::Backend {

class VirtualClock {
public:
    static constexpr int kFramesPerSecond = 30;
    static constexpr double kFrameSeconds = 1.0 / kFramesPerSecond;

    // Advances one frame and returns its length.
    double Step() { ++m_Frames; return kFrameSeconds; }
    std::int64_t Frames() const { return m_Frames; }
    // Counted in frames, so no rounding builds up over long runs.
    double Seconds() const { return static_cast<double>(m_Frames) / kFramesPerSecond; }
    // Frames needed to cover `seconds` of game time (a partial frame counts as one).
    static std::int64_t FramesFor(double seconds);

private:
    std::int64_t m_Frames = 0;
};

} // namespace Tovaro::Backend
