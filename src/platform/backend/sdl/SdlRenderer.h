#pragma once
// Draws the engine's per-frame draw list with an SDL_Renderer: sprites rasterised from
// their SVG files (tint, alpha, rotation, flips, sub-rectangles, scrolling texture offsets,
// radial fills, glow), solid quads, and text. Presenting is left to the caller so the same
// renderer serves a window and an off-screen surface.
#include <cstddef>
#include <memory>
#include <string>

#include "platform/backend/sdl/SvgTextureCache.h"
#include "platform/backend/sdl/TextRenderer.h"
#include "platform/engine/Renderer.h"

struct SDL_Renderer;

namespace Tovaro::Framework { class IAssetFileSystem; }

namespace Tovaro::Backend {

class SdlRenderer final : public Engine::IRenderer {
public:
    // `assets` supplies the picture files; it must outlive the renderer.
    SdlRenderer(SDL_Renderer* renderer, const Framework::IAssetFileSystem& assets);
    ~SdlRenderer() override;

    void Render(const Engine::DrawList& list) override;

    TextRenderer& Text() { return m_Text; }
    SvgTextureCache& Textures() { return m_Textures; }

    struct Stats {
        std::size_t Sprites = 0;
        std::size_t Texts = 0;
        std::size_t Skipped = 0; // items with nothing to show (missing picture, empty text)
    };
    const Stats& LastFrame() const { return m_Stats; }

private:
    void DrawSprite(const Engine::DrawItem& item, float screenHeight);
    void DrawSolid(const Engine::DrawItem& item, float screenHeight);
    void DrawRadial(const Engine::DrawItem& item, const SvgTextureCache::Entry& texture, float screenHeight);
    void DrawText(const Engine::DrawItem& item, float screenHeight);

    SDL_Renderer* m_Renderer;
    SvgTextureCache m_Textures;
    TextRenderer m_Text;
    Stats m_Stats;
};

} // namespace Tovaro::Backend
