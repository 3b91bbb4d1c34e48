#pragma once
// Draws the engine's per-frame draw list with an SDL_Renderer: sprites rasterised from
// their SVG files (tint, alpha, rotation, flips, sub-rectangles, scrolling texture offsets,
// radial fills, glow), solid quads, and text. Presenting is left to the caller so the same
// renderer serves a window and an off-screen surface.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/backend/sdl/SvgTextureCache.h"
#include "platform/backend/sdl/TextRenderer.h"
#include "platform/engine/Renderer.h"

struct SDL_Renderer;
struct SDL_FRect;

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
        std::size_t Tinted = 0;  // sprites drawn from a cached tinted copy
    };
    const Stats& LastFrame() const { return m_Stats; }
    // Tinted copies held now.
    std::size_t TintedCopies() const;

private:
    // Tinting and fading while blending is the software renderer's slowest path, several
    // times a plain blend; pictures and labels that keep one tint (dimmed panels, coloured
    // text) are tinted once into a copy. A copy is dropped when it has not been drawn for a while.
    struct TintedEntry {
        SDL_Texture* Texture = nullptr;
        std::int64_t LastFrame = 0;
        std::size_t Bytes = 0;
    };
    struct TintKey {
        SDL_Texture* Base;
        std::uint32_t Rgba;
        bool operator==(const TintKey& o) const { return Base == o.Base && Rgba == o.Rgba; }
    };
    struct TintKeyHash {
        std::size_t operator()(const TintKey& k) const {
            return std::hash<const void*>()(k.Base) ^ (static_cast<std::size_t>(k.Rgba) * 0x9E3779B97F4A7C15ull);
        }
    };
    using TintedMap = std::unordered_map<TintKey, TintedEntry, TintKeyHash>;

    const SvgTextureCache::Entry& TextureFor(const Engine::DrawItem& item, float width, float height);
    // Index of the first item that can show: past an opaque full-screen picture, or 0 and
    // the screen needs clearing (the list's size is returned then).
    std::size_t FirstVisible(const Engine::DrawList& list, float screenWidth, float screenHeight);
    void DrawSprite(const Engine::DrawItem& item, float screenHeight);
    void DrawSolid(const Engine::DrawItem& item, float screenHeight);
    void DrawRadial(const Engine::DrawItem& item, const SvgTextureCache::Entry& texture, float screenHeight);
    // Draws a whole picture 1:1 at `dst`: its solid band copied, the rest blended.
    void DrawBanded(SDL_Texture* picture, const SvgTextureCache::Entry& texture, const SDL_FRect& dst, int flip);
    void DrawText(const Engine::DrawItem& item, float screenHeight);
    // A copy of `base` with the tint and alpha applied, once the same tint has been asked for
    // on two frames running; null until then, or over budget (the caller tints while drawing).
    SDL_Texture* TintedCopy(TintedMap& copies, SDL_Texture* base, int width, int height, std::uint32_t rgba);
    // Drops copies not drawn for a while, or all of them.
    void DropStaleCopies(TintedMap& copies, bool all = false);

    SDL_Renderer* m_Renderer;
    SvgTextureCache m_Textures;
    TextRenderer m_Text;
    Stats m_Stats;
    TintedMap m_Tinted;     // of pictures
    TintedMap m_TintedText; // of text textures, which come and go with the text cache
    std::size_t m_TintedBytes = 0;
    std::int64_t m_Frame = 0;
    std::size_t m_TexturesGeneration = 0;
    std::size_t m_TextGeneration = 0;
    static constexpr std::size_t kTintedBudgetBytes = 32u << 20;
    static constexpr std::size_t kExactBudgetBytes = 96u << 20;
    // Below this a band saves less than the extra copies cost.
    static constexpr int kMinBandRows = 16;
    // Picture sizes drawn lately (a hash of file and pixel size -> frame), to tell steady
    // sizes from zooms.
    std::unordered_map<std::uint64_t, std::int64_t> m_SizesSeen;
    static constexpr std::int64_t kTintedKeepFrames = 90;
};

} // namespace Tovaro::Backend
