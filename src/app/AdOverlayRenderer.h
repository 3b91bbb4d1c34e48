#pragma once
// The desktop's stand-in for a rewarded video: while the plug-in substitute "plays" an
// advertisement, every frame is drawn with a dimmed cover and the word "Advertisement"
// over the game. Wraps whichever renderer the back end brought.
#include <functional>

#include "platform/engine/Renderer.h"

namespace Tovaro::App {

class AdOverlayRenderer final : public Engine::IRenderer {
public:
    // `inner` must outlive this renderer.
    AdOverlayRenderer(Engine::IRenderer& inner, std::function<bool()> showing)
        : m_Inner(inner), m_Showing(std::move(showing)) {}

    void Render(const Engine::DrawList& list) override;

    // Appends the cover to a frame (on top of everything in it).
    static void AddOverlay(Engine::DrawList& list);
    static constexpr const char* kText = "Advertisement";

private:
    Engine::IRenderer& m_Inner;
    std::function<bool()> m_Showing;
    Engine::DrawList m_Frame;
};

} // namespace Tovaro::App
