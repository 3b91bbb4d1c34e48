#pragma once
// The headless renderer: draws nothing. It counts frames and folds every draw list into a
// fingerprint, so two runs can be compared frame by frame; tests may keep the last list.
#include <cstdint>
#include <vector>

#include "platform/engine/Renderer.h"

namespace Tovaro::Backend {

class RecordingRenderer final : public Engine::IRenderer {
public:
    explicit RecordingRenderer(bool keepLastList = false) : m_Keep(keepLastList) {}

    void Render(const Engine::DrawList& list) override;

    std::int64_t Frames() const { return m_Frames; }
    // Fingerprint of each frame's draw list, in frame order (kept when recording is on).
    const std::vector<std::uint64_t>& FrameFingerprints() const { return m_Fingerprints; }
    void SetRecordFingerprints(bool on) { m_RecordAll = on; }
    // Fingerprint over all frames so far.
    std::uint64_t RunFingerprint() const { return m_Run; }
    const Engine::DrawList& LastList() const { return m_Last; }

    static std::uint64_t Fingerprint(const Engine::DrawList& list);

private:
    bool m_Keep;
    bool m_RecordAll = false;
    std::int64_t m_Frames = 0;
    std::uint64_t m_Run = 14695981039346656037ull;
    std::vector<std::uint64_t> m_Fingerprints;
    Engine::DrawList m_Last;
};

} // namespace Tovaro::Backend
