/*
 * Draws an engine draw list with SDL. Render finds the last picture that hides everything before
 * it, then walks the rest in order, setting clips and sending each item to the solid, sprite or
 * text path; partly filled pictures go on to DrawRadial. Costs are cut by remembering the previous
 * frame: a picture size or a tint seen two frames running earns an exact raster or a ready-tinted
 * copy. That bookkeeping hangs on m_Frame, which Render advances once per call before anything is
 * looked up.
 */
#include "platform/backend/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/framework/AssetFileSystem.h"
#include "platform/framework/Log.h"

namespace Tovaro::Backend {
using Engine::DrawItem;
using Engine::DrawKind;
using Engine::RadialFill;

namespace {

// Rounds to the nearest step and clamps first, so 0.5 gives 128 and 1.7 gives 255.
Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// One stretch of a repeating texture along one axis: the part of the picture [srcA, srcB]
// (fractions of the picture) lands on [dstA, dstB] (fractions of the destination).
struct Span { float srcA, srcB, dstA, dstB; };

// The spans that show picture range [from, to] shifted by `shift`, wrapping at whole pictures.
std::vector<Span> SplitRepeating(float from, float to, float shift) {
    // SDL's texture copies do not repeat, so a repeating range is cut at whole pictures. Range 0
    // to 1 shifted by 0.25 runs from 0.25 to 1.25 and gives two spans: source 0.25-1 on
    // destination 0-0.75, then source 0-0.25 on 0.75-1.
    std::vector<Span> spans;
    const float a = from + shift, b = to + shift, length = b - a;
    // Written as a negation so that a NaN length also returns empty.
    if (!(length > 1e-6f)) return spans;
    float cur = a;
    // At most 64 spans per axis, which also guarantees an end if rounding stops `cur` from
    // advancing.
    for (int guard = 0; cur < b - 1e-6f && guard < 64; ++guard) {
        // The small nudge moves a position that rounding left just below a whole number on to the
        // next picture, instead of cutting a useless sliver.
        const float k = std::floor(cur + 1e-6f);
        const float end = std::min(b, k + 1.0f);
        spans.push_back({std::clamp(cur - k, 0.0f, 1.0f), std::clamp(end - k, 0.0f, 1.0f), (cur - a) / length, (end - a) / length});
        cur = end;
    }
    return spans;
}

// Wraps negative values upwards as well: -0.25 gives 0.75, where fmod would keep the sign.
float Fraction(float v) { return v - std::floor(v); }

// Rotates (x, y) about (cx, cy) clockwise by `degrees` in y-down coordinates.
SDL_FPoint Rotate(float x, float y, float cx, float cy, float degrees) {
    // No turn returns the point untouched, free of rounding. With y down, 90 degrees takes a point
    // right of the centre to below it, which is clockwise on screen.
    if (degrees == 0.0f) return {x, y};
    const float r = degrees * static_cast<float>(M_PI) / 180.0f, c = std::cos(r), s = std::sin(r);
    const float dx = x - cx, dy = y - cy;
    return {cx + dx * c - dy * s, cy + dx * s + dy * c};
}

} // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, const Framework::IAssetFileSystem& assets)
    : m_Renderer(renderer),
      m_Textures(renderer,
                 [&assets](const std::string& path, std::string& bytes) {
                     // The reason for a failed read is dropped here; the texture cache only learns
                     // that there are no bytes.
                     std::string error;
                     auto content = assets.Read(path, error);
                     if (!content) return false;
                     bytes = std::move(*content);
                     return true;
                 }),
      m_Text(renderer) {}

// The copies are SDL textures, so this must run while the SDL renderer still exists; the back end
// destroys its SdlRenderer first for that reason.
SdlRenderer::~SdlRenderer() {
    DropStaleCopies(m_Tinted, true);
    DropStaleCopies(m_TintedText, true);
}

// Entries without a texture only record that a tint was seen, so they are not counted.
std::size_t SdlRenderer::TintedCopies() const {
    std::size_t n = 0;
    for (const auto* copies : {&m_Tinted, &m_TintedText})
        for (const auto& [key, entry] : *copies) n += entry.Texture != nullptr ? 1 : 0;
    return n;
}

// Returns a copy of `base` with the tint in its pixels, or null, on which the caller draws `base`
// with colour modulation instead. A tint first seen in frame 10 is drawn directly, baked in frame
// 11 and reused from then on. During a fade each frame brings a new key, so nothing is baked.
SDL_Texture* SdlRenderer::TintedCopy(TintedMap& copies, SDL_Texture* base, int width, int height, std::uint32_t rgba) {
    auto [it, added] = copies.try_emplace(TintKey{base, rgba});
    TintedEntry& entry = it->second;
    // The old frame number must be read before it is overwritten, since the test below compares it
    // with the previous frame.
    const std::int64_t last = entry.LastFrame;
    entry.LastFrame = m_Frame;
    if (entry.Texture != nullptr) return entry.Texture;
    // First sighting, or a tint that changes every frame (a fade in progress): draw directly.
    if (added || last != m_Frame - 1) return nullptr;
    // Counted at four bytes per pixel: 256 x 256 takes 262144. Over budget the entry stays without
    // a texture, so a later frame can try again once stale copies are dropped.
    const std::size_t bytes = static_cast<std::size_t>(width) * height * 4;
    if (m_TintedBytes + bytes > kTintedBudgetBytes) return nullptr;

    Uint32 format = 0;
    if (SDL_QueryTexture(base, &format, nullptr, nullptr, nullptr) != 0) return nullptr;
    SDL_Texture* copy = SDL_CreateTexture(m_Renderer, format, SDL_TEXTUREACCESS_TARGET, width, height);
    if (copy == nullptr) return nullptr;
    // This runs in the middle of a draw list, where an item's clip may be active, so target and
    // clip are remembered and put back below, on failure too.
    SDL_Texture* previous = SDL_GetRenderTarget(m_Renderer);
    SDL_Rect clip;
    const bool clipped = SDL_RenderIsClipEnabled(m_Renderer) == SDL_TRUE;
    if (clipped) SDL_RenderGetClipRect(m_Renderer, &clip);
    bool ok = SDL_SetRenderTarget(m_Renderer, copy) == 0;
    if (ok) {
        // Copy without blending, so the tint and alpha land in the copy's own pixels.
        SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_NONE);
        SDL_SetTextureBlendMode(base, SDL_BLENDMODE_NONE);
        // Red sits in the top byte and alpha in the lowest, as the callers pack it: 0xFF800040 is
        // red 255, green 128, blue 0, alpha 64.
        SDL_SetTextureColorMod(base, static_cast<Uint8>(rgba >> 24), static_cast<Uint8>(rgba >> 16), static_cast<Uint8>(rgba >> 8));
        SDL_SetTextureAlphaMod(base, static_cast<Uint8>(rgba));
        ok = SDL_RenderCopy(m_Renderer, base, nullptr, nullptr) == 0;
        // The base goes back to blending but keeps the tint as its modulation, so each drawing
        // path must set colour and alpha before using a texture.
        SDL_SetTextureBlendMode(base, SDL_BLENDMODE_BLEND);
        SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
    }
    SDL_SetRenderTarget(m_Renderer, previous);
    SDL_RenderSetClipRect(m_Renderer, clipped ? &clip : nullptr);
    if (!ok) {
        SDL_DestroyTexture(copy);
        return nullptr;
    }
    // The size is stored with the entry so that DropStaleCopies can give exactly this much back to
    // the budget.
    entry.Texture = copy;
    entry.Bytes = bytes;
    m_TintedBytes += bytes;
    return copy;
}

// Forgets entries not used for more than kTintedKeepFrames frames, or every entry when `all` is
// set. Mere sightings are erased too, so a tint that returns later has to be seen twice again.
void SdlRenderer::DropStaleCopies(TintedMap& copies, bool all) {
    for (auto it = copies.begin(); it != copies.end();) {
        if (all || m_Frame - it->second.LastFrame > kTintedKeepFrames) {
            if (it->second.Texture != nullptr) SDL_DestroyTexture(it->second.Texture);
            m_TintedBytes -= it->second.Bytes;
            it = copies.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlRenderer::Render(const Engine::DrawList& list) {
    m_Stats = {};
    // Advances before any lookup, because TextureFor and TintedCopy compare their records with
    // m_Frame - 1.
    ++m_Frame;
    // When the textures copies were made from are gone, their addresses may come back.
    if (m_Textures.Generation() != m_TexturesGeneration) {
        DropStaleCopies(m_Tinted, true);
        m_TexturesGeneration = m_Textures.Generation();
    }
    // Text has its own cache and generation, so a change there leaves the picture copies alone,
    // and the other way round.
    if (m_Text.Generation() != m_TextGeneration) {
        DropStaleCopies(m_TintedText, true);
        m_TextGeneration = m_Text.Generation();
    }
    if (m_Frame % 30 == 0) {
        DropStaleCopies(m_Tinted);
        DropStaleCopies(m_TintedText);
        // TextureFor only cares about a size seen in the previous frame, so forgetting older ones
        // costs nothing and keeps the map small.
        for (auto it = m_SizesSeen.begin(); it != m_SizesSeen.end();)
            it = m_Frame - it->second > 2 ? m_SizesSeen.erase(it) : std::next(it);
    }
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(m_Renderer, &outW, &outH);
    // A list without a size of its own uses the renderer's output size.
    const float screenHeight = static_cast<float>(list.screenHeight > 0 ? list.screenHeight : outH);

    // The loop below starts with `clipping` false, so no clip from earlier drawing may still be
    // set.
    SDL_RenderSetClipRect(m_Renderer, nullptr);
    const float screenWidth = static_cast<float>(list.screenWidth > 0 ? list.screenWidth : outW);
    // items.size() means that no picture covers the screen: the clear is needed and drawing starts
    // at 0. Otherwise the clear is left out and the hidden items before `first` only count as
    // skipped.
    const std::size_t first = FirstVisible(list, screenWidth, screenHeight);
    if (first == list.items.size()) {
        SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(m_Renderer, ToByte(list.clearColor.r), ToByte(list.clearColor.g), ToByte(list.clearColor.b), 255);
        SDL_RenderClear(m_Renderer);
    }
    m_Stats.Skipped += first == list.items.size() ? 0 : first;

    bool clipping = false;
    for (std::size_t index = first == list.items.size() ? 0 : first; index < list.items.size(); ++index) {
        const DrawItem& item = list.items[index];
        if (item.clipped) {
            // Clips have y upwards and SDL wants the top edge: with a screen height of 960, a clip
            // at y 100 and 200 high starts at 960 - 300 = 660.
            SDL_Rect clip{static_cast<int>(std::floor(item.clip.x)), static_cast<int>(std::floor(screenHeight - item.clip.yMax())),
                          static_cast<int>(std::ceil(item.clip.width)), static_cast<int>(std::ceil(item.clip.height))};
            // An empty clip skips the item and leaves the earlier clip in place; `clipping` still
            // tells of it, so the next drawn item replaces or removes it.
            if (clip.w <= 0 || clip.h <= 0) { ++m_Stats.Skipped; continue; }
            SDL_RenderSetClipRect(m_Renderer, &clip);
            clipping = true;
        } else if (clipping) {
            SDL_RenderSetClipRect(m_Renderer, nullptr);
            clipping = false;
        }
        // Tested before any lookup, so an invisible item never loads or rasterises a picture.
        if (item.color.a <= 0.0f) { ++m_Stats.Skipped; continue; }
        if (item.kind == DrawKind::Text) DrawText(item, screenHeight);
        else if (item.file.empty()) DrawSolid(item, screenHeight);
        else DrawSprite(item, screenHeight);
    }
    if (clipping) SDL_RenderSetClipRect(m_Renderer, nullptr);
}

void SdlRenderer::DrawSolid(const DrawItem& item, float screenHeight) {
    const auto tl = item.ToTopLeft(screenHeight);
    if (tl.w <= 0 || tl.h <= 0) { ++m_Stats.Skipped; return; }
    SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(m_Renderer, ToByte(item.color.r), ToByte(item.color.g), ToByte(item.color.b), ToByte(item.color.a));
    // Whole turns such as 360 or -720 count as upright and take the plain rectangle fill, which
    // cannot rotate.
    if (std::fmod(tl.angleClockwise, 360.0f) == 0.0f) {
        SDL_FRect r{tl.x, tl.y, tl.w, tl.h};
        SDL_RenderFillRectF(m_Renderer, &r);
    } else {
        const float cx = tl.x + tl.pivotX, cy = tl.y + tl.pivotY;
        const SDL_Color c{ToByte(item.color.r), ToByte(item.color.g), ToByte(item.color.b), ToByte(item.color.a)};
        const float xs[4] = {tl.x, tl.x + tl.w, tl.x + tl.w, tl.x};
        const float ys[4] = {tl.y, tl.y, tl.y + tl.h, tl.y + tl.h};
        // The corners run top-left, top-right, bottom-right, bottom-left, and two triangles share
        // the diagonal from 0 to 2.
        SDL_Vertex v[4];
        for (int i = 0; i < 4; ++i) v[i] = {Rotate(xs[i], ys[i], cx, cy, tl.angleClockwise), c, {0, 0}};
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(m_Renderer, nullptr, v, 4, indices, 6);
    }
    ++m_Stats.Sprites;
}

// Tries an exact raster that already exists, then makes one if this size was also wanted in the
// previous frame, and otherwise takes the nearest general size. The item's uv width and height
// must be above zero because they are divisors; both callers check that first.
const SvgTextureCache::Entry& SdlRenderer::TextureFor(const DrawItem& item, float width, float height) {
    // Rasterise for the size the whole picture would have on screen (a tiled picture is
    // smaller than the quad).
    const float tileX = item.textureScale.x > 0.0f ? item.textureScale.x : 1.0f;
    // Half a picture (uv width 0.5) on a 200 pixel quad means the whole is 400 wide; a full
    // picture tiled twice means 100.
    const float tileY = item.textureScale.y > 0.0f ? item.textureScale.y : 1.0f;
    const float fullW = width / (std::min(item.uv.width, 1.0f) * tileX), fullH = height / (std::min(item.uv.height, 1.0f) * tileY);
    // A picture drawn at the same pixel size two frames running is rasterised at exactly
    // that size: scaled blits are several times slower than 1:1 ones. Zooming pictures
    // (a new size every frame) take the nearest half-octave instead.
    const int pixelW = static_cast<int>(std::lround(fullW)), pixelH = static_cast<int>(std::lround(fullH));
    if (pixelW > 0 && pixelH > 0 && pixelW <= SvgTextureCache::kMaxSide && pixelH <= SvgTextureCache::kMaxSide) {
        if (const auto* exact = m_Textures.FindExact(item.file, pixelW, pixelH)) return *exact;
        // The key only steers when an exact raster is made. If two pictures share a key, one may
        // get its raster a frame early, but never the wrong picture, as the caches are asked by
        // file and size.
        const std::uint64_t key = std::hash<std::string>()(item.file) ^ (static_cast<std::uint64_t>(pixelW) << 40) ^
                                  (static_cast<std::uint64_t>(pixelH) << 20);
        auto [seen, added] = m_SizesSeen.try_emplace(key, m_Frame);
        const std::int64_t last = seen->second;
        seen->second = m_Frame;
        // The budget stops only new exact rasters; those already made were returned above.
        if (!added && last == m_Frame - 1 && m_Textures.ExactBytes() < kExactBudgetBytes)
            return m_Textures.GetExact(item.file, pixelW, pixelH);
    }
    const int nominalW = item.textureWidth > 0 ? item.textureWidth : std::max(1, pixelW);
    const int nominalH = item.textureHeight > 0 ? item.textureHeight : std::max(1, pixelH);
    // The larger ratio wins so that neither axis is short of pixels: a nominal 100 x 100 drawn at
    // 200 x 150 asks for scale 2.
    const float scale = std::max(fullW / nominalW, fullH / nominalH);
    return m_Textures.Get(item.file, nominalW, nominalH, scale);
}

std::size_t SdlRenderer::FirstVisible(const Engine::DrawList& list, float screenWidth, float screenHeight) {
    // The last opaque picture that covers the whole screen hides the clear and everything
    // before it (backgrounds are drawn over each other); full-screen copies are the costliest.
    for (std::size_t i = list.items.size(); i-- > 0;) {
        const DrawItem& item = list.items[i];
        // Anything that could leave part of the screen showing rules an item out: a clip, a turn,
        // slicing, and below that transparency, a partial fill, or a rectangle short of a screen
        // edge.
        if (item.kind != DrawKind::Sprite || item.file.empty() || item.clipped || item.angle != 0.0f || item.sliced) continue;
        if (item.color.a < 1.0f || item.radialFill != RadialFill::None || item.glowStrength > 0.0f) continue;
        if (item.uv.x != 0.0f || item.uv.y != 0.0f || item.uv.width < 1.0f || item.uv.height < 1.0f) continue;
        if (item.rect.x > 0.0f || item.rect.y > 0.0f || item.rect.xMax() < screenWidth || item.rect.yMax() < screenHeight) continue;
        // Asked last because it may have to rasterise the picture, while the tests above only read
        // the item.
        if (TextureFor(item, item.rect.width, item.rect.height).Opaque) return i;
    }
    return list.items.size();
}

void SdlRenderer::DrawSprite(const DrawItem& item, float screenHeight) {
    const auto tl = item.ToTopLeft(screenHeight);
    // Also keeps zero uv sizes away from the divisions in TextureFor.
    if (tl.w <= 0 || tl.h <= 0 || item.uv.width <= 0 || item.uv.height <= 0) { ++m_Stats.Skipped; return; }
    if (item.radialFill != RadialFill::None && item.fillAmount <= 0.0f) { ++m_Stats.Skipped; return; }

    const float tileX = item.textureScale.x > 0.0f ? item.textureScale.x : 1.0f;
    const float tileY = item.textureScale.y > 0.0f ? item.textureScale.y : 1.0f;
    const SvgTextureCache::Entry& texture = TextureFor(item, tl.w, tl.h);
    if (texture.Texture == nullptr) { ++m_Stats.Skipped; return; }

    // A fill of 1 or more shows the whole picture and continues on the ordinary path below.
    if (item.radialFill != RadialFill::None && item.fillAmount < 1.0f) {
        DrawRadial(item, texture, screenHeight);
        return;
    }

    SDL_Texture* picture = texture.Texture;
    Uint8 r = ToByte(item.color.r), g = ToByte(item.color.g), b = ToByte(item.color.b), a = ToByte(item.color.a);
    // Must be worked out before `a` is reset to 255 below, or a half-transparent tint baked into a
    // copy would be taken for solid and drawn without blending.
    const bool opaque = texture.Opaque && a == 255; // of what ends up on screen, copy or not
    // The AND is 255 only when all four bytes are 255, that is, with no tint at all. Glowing items
    // stay on the original, because the glow pass changes the modes of texture.Texture while
    // drawPieces draws `picture`; the two must be the same texture.
    if ((r & g & b & a) != 255 && item.glowStrength <= 0.0f) {
        const std::uint32_t rgba = (std::uint32_t{r} << 24) | (std::uint32_t{g} << 16) | (std::uint32_t{b} << 8) | a;
        if (SDL_Texture* copy = TintedCopy(m_Tinted, texture.Texture, texture.Width, texture.Height, rgba)) {
            picture = copy;
            // The copy already holds the tint, which would otherwise be applied twice.
            r = g = b = a = 255;
            ++m_Stats.Tinted;
        }
    }
    SDL_SetTextureColorMod(picture, r, g, b);
    // Tiling stretches the range: uv 0 to 1 with a tile count of 2 becomes 0 to 2 and gives two
    // spans.
    const auto xs = SplitRepeating(item.uv.x * tileX, (item.uv.x + item.uv.width) * tileX, Fraction(item.textureOffset.x));
    // The offset's v runs bottom-up like texture coordinates; uv here runs top-down.
    const auto ys = SplitRepeating(item.uv.y * tileY, (item.uv.y + item.uv.height) * tileY, Fraction(-item.textureOffset.y));
    const float cx = tl.x + tl.pivotX, cy = tl.y + tl.pivotY;
    const int flip = (item.flipX ? SDL_FLIP_HORIZONTAL : 0) | (item.flipY ? SDL_FLIP_VERTICAL : 0);

    // An opaque picture drawn square and solid needs no blending.
    const bool copy = opaque && tl.angleClockwise == 0.0f;
    // A solid picture with a solid band of rows (a panel with rounded corners) copies the
    // band and blends only the rows above and below it: blending is the costly part. The
    // alpha asked for, not the one left after baking a tint into a copy.
    const bool banded = !copy && ToByte(item.color.a) == 255 && tl.angleClockwise == 0.0f && !item.flipY &&
                        item.glowStrength <= 0.0f && texture.OpaqueBottom - texture.OpaqueTop >= kMinBandRows;
    // Draws each horizontal span against each vertical one with whatever blend mode and alpha are
    // set at the time, which lets the glow pass reuse it.
    const auto drawPieces = [&]() {
        for (const Span& sx : xs) {
            for (const Span& sy : ys) {
                SDL_Rect src{static_cast<int>(std::lround(sx.srcA * texture.Width)), static_cast<int>(std::lround(sy.srcA * texture.Height)), 0, 0};
                // Both ends are rounded and then subtracted, so neighbouring pieces meet on the
                // same texture pixel.
                src.w = static_cast<int>(std::lround(sx.srcB * texture.Width)) - src.x;
                src.h = static_cast<int>(std::lround(sy.srcB * texture.Height)) - src.y;
                if (src.w <= 0 || src.h <= 0) continue;
                // SDL's flip mirrors a piece only within itself, so its place has to be mirrored
                // as well: a span on 0-0.75 moves to 0.25-1.
                const float dx0 = item.flipX ? 1.0f - sx.dstB : sx.dstA, dx1 = item.flipX ? 1.0f - sx.dstA : sx.dstB;
                const float dy0 = item.flipY ? 1.0f - sy.dstB : sy.dstA, dy1 = item.flipY ? 1.0f - sy.dstA : sy.dstB;
                SDL_FRect dst{tl.x + dx0 * tl.w, tl.y + dy0 * tl.h, (dx1 - dx0) * tl.w, (dy1 - dy0) * tl.h};
                if (tl.angleClockwise == 0.0f && src.w == texture.Width && src.h == texture.Height &&
                    std::fabs(dst.w - src.w) < 1.0f && std::fabs(dst.h - src.h) < 1.0f) {
                    // The whole picture at (nearly) its own size: place it 1:1 on whole pixels.
                    dst = {std::round(dst.x), std::round(dst.y), static_cast<float>(src.w), static_cast<float>(src.h)};
                    if (banded) {
                        // Changes the blend mode itself and leaves it on blending, which is what
                        // later pieces expect, since `banded` is only true when `copy` is not.
                        DrawBanded(picture, texture, dst, flip);
                        continue;
                    }
                } else if (tl.angleClockwise == 0.0f && (xs.size() > 1 || ys.size() > 1)) {
                    // Neighbouring pieces share their rounded edge, or the seams show as gaps.
                    const float x0 = std::round(dst.x), y0 = std::round(dst.y);
                    // The right edge is rounded by itself: a piece from 10.4 to 30.7 covers 10 to
                    // 31, and its neighbour starting at 30.7 also begins at 31.
                    dst = {x0, y0, std::round(dst.x + dst.w) - x0, std::round(dst.y + dst.h) - y0};
                    if (dst.w <= 0 || dst.h <= 0) continue;
                }
                // The centre is given relative to each piece, so all pieces turn about the same
                // point on the screen.
                SDL_FPoint center{cx - dst.x, cy - dst.y};
                SDL_RenderCopyExF(m_Renderer, picture, &src, &dst, tl.angleClockwise, &center, static_cast<SDL_RendererFlip>(flip));
            }
        }
    };
    SDL_SetTextureBlendMode(picture, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(picture, a);
    drawPieces();
    if (item.glowStrength > 0.0f) {
        // Glow: the picture once more, added on top.
        SDL_SetTextureBlendMode(texture.Texture, SDL_BLENDMODE_ADD);
        // Strength above 1 counts as 1. An alpha of 0.8 with strength 0.5 adds the picture at 0.4,
        // which is byte 102.
        SDL_SetTextureAlphaMod(texture.Texture, ToByte(item.color.a * std::min(item.glowStrength, 1.0f)));
        drawPieces();
        // The texture belongs to the cache and may be drawn again by another item, so it must not
        // stay in additive mode.
        SDL_SetTextureBlendMode(texture.Texture, SDL_BLENDMODE_BLEND);
    }
    ++m_Stats.Sprites;
}

// Cuts the picture into three strips. With 100 rows that are solid from 10 to 90, rows 0-10 and
// 90-100 are blended and the 80 between are copied. Strip heights are taken as screen pixels, so
// `dst` must be at 1:1 size. A vertical flip is not allowed, as it would turn each strip in place
// without swapping top and bottom.
void SdlRenderer::DrawBanded(SDL_Texture* picture, const SvgTextureCache::Entry& texture, const SDL_FRect& dst, int flip) {
    const int bands[4] = {0, texture.OpaqueTop, texture.OpaqueBottom, texture.Height};
    for (int band = 0; band < 3; ++band) {
        const int rows = bands[band + 1] - bands[band];
        // A strip is empty when the solid rows reach the top or bottom edge.
        if (rows <= 0) continue;
        const SDL_Rect src{0, bands[band], texture.Width, rows};
        const SDL_FRect to{dst.x, dst.y + static_cast<float>(bands[band]), dst.w, static_cast<float>(rows)};
        SDL_SetTextureBlendMode(picture, band == 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_RenderCopyExF(m_Renderer, picture, &src, &to, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
    }
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
}

// Draws the filled part as a fan of triangles around the pivot. Angles are in degrees,
// counter-clockwise from the right with y up, and points are fractions of the rectangle until
// `vertex` turns them into screen positions.
void SdlRenderer::DrawRadial(const DrawItem& item, const SvgTextureCache::Entry& texture, float screenHeight) {
    const auto tl = item.ToTopLeft(screenHeight);
    // Pivot (fractions of the rectangle, y up), start angle and sweep, as image fills do it:
    // 360 from the bottom, 180 about the bottom edge, 90 about the bottom-left corner.
    float px = 0.5f, py = 0.5f, start = -90.0f, total = 360.0f;
    if (item.radialFill == RadialFill::Radial180) { px = 0.5f; py = 0.0f; start = item.fillClockwise ? 180.0f : 0.0f; total = 180.0f; }
    if (item.radialFill == RadialFill::Radial90) { px = 0.0f; py = 0.0f; start = item.fillClockwise ? 90.0f : 0.0f; total = 90.0f; }
    const float dir = item.fillClockwise ? -1.0f : 1.0f;
    // A clockwise 360 fill of 0.25 starts at -90, the bottom, and sweeps 90 degrees to -180, the
    // left side.
    const float sweep = total * std::clamp(item.fillAmount, 0.0f, 1.0f);

    // The outline between two angles is straight unless a corner lies between, so the
    // start, the end and the corners inside the sweep are all the points needed.
    std::vector<float> angles{start};
    const float corners[4] = {std::atan2(1 - py, 1 - px), std::atan2(1 - py, -px), std::atan2(-py, -px), std::atan2(-py, 1 - px)};
    std::vector<float> inside;
    for (float corner : corners) {
        float deg = corner * 180.0f / static_cast<float>(M_PI);
        // Distance from the start in the direction of the fill; adding 720 keeps it positive for
        // fmod. Clockwise from -90, the upper-left corner of a square at 135 degrees gives -225 +
        // 720 = 495, so 135 along.
        float along = std::fmod((deg - start) * dir + 720.0f, 360.0f);
        // A corner right at the start or end is left out, since that point is added anyway.
        if (along > 1e-3f && along < sweep - 1e-3f) inside.push_back(along);
    }
    // The fan needs its outline points in sweep order, while the corners were listed in a fixed
    // one.
    std::sort(inside.begin(), inside.end());
    for (float along : inside) angles.push_back(start + dir * along);
    angles.push_back(start + dir * sweep);

    const SDL_Color c{ToByte(item.color.r), ToByte(item.color.g), ToByte(item.color.b), ToByte(item.color.a)};
    const float cx = tl.x + tl.pivotX, cy = tl.y + tl.pivotY;
    const auto vertex = [&](float fx, float fy) {
        // Flips change only the texture coordinates, so the picture is mirrored but the sweep
        // keeps its direction.
        const float u = item.uv.x + (item.flipX ? 1 - fx : fx) * item.uv.width;
        const float v = item.uv.y + (item.flipY ? fy : 1 - fy) * item.uv.height;
        return SDL_Vertex{Rotate(tl.x + fx * tl.w, tl.y + (1 - fy) * tl.h, cx, cy, tl.angleClockwise), c, {u, v}};
    };
    std::vector<SDL_Vertex> vertices{vertex(px, py)};
    for (float deg : angles) {
        const float r = deg * static_cast<float>(M_PI) / 180.0f, dx = std::cos(r), dy = std::sin(r);
        // Finds where the ray from the pivot leaves the rectangle: the nearest side it heads for.
        // From the centre at 45 degrees t is 0.5 / 0.707 = 0.707, which ends in the corner (1, 1).
        // Directions close to zero are passed over to avoid huge or undefined quotients.
        float t = 1e9f;
        if (dx > 1e-6f) t = std::min(t, (1 - px) / dx);
        if (dx < -1e-6f) t = std::min(t, -px / dx);
        if (dy > 1e-6f) t = std::min(t, (1 - py) / dy);
        if (dy < -1e-6f) t = std::min(t, -py / dy);
        vertices.push_back(vertex(std::clamp(px + t * dx, 0.0f, 1.0f), std::clamp(py + t * dy, 0.0f, 1.0f)));
    }
    std::vector<int> indices;
    // Vertex 0 is the pivot, and each neighbouring pair of outline points makes one triangle with
    // it.
    for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
    // The tint travels in the vertex colours, so modulation left by an earlier draw is set back to
    // neutral.
    SDL_SetTextureColorMod(texture.Texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture.Texture, 255);
    SDL_SetTextureBlendMode(texture.Texture, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(m_Renderer, texture.Texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(), static_cast<int>(indices.size()));
    ++m_Stats.Sprites;
}

void SdlRenderer::DrawText(const DrawItem& item, float screenHeight) {
    using Engine::TextAlignment;
    // Alignments count row by row: value 5 gives column 2 and row 1, which is right and middle.
    const int column = static_cast<int>(item.alignment) % 3; // left, centre, right
    const int row = static_cast<int>(item.alignment) / 3;    // upper, middle, lower
    const auto lineAlign = column == 0 ? TextRenderer::LineAlign::Left : column == 1 ? TextRenderer::LineAlign::Center : TextRenderer::LineAlign::Right;
    const TextRenderer::Texture text = m_Text.Get(item.text, static_cast<int>(std::lround(item.fontSize)), lineAlign);
    if (text.Handle == nullptr) { ++m_Stats.Skipped; return; }

    const auto tl = item.ToTopLeft(screenHeight);
    const float w = static_cast<float>(text.Width), h = static_cast<float>(text.Height);
    // Text keeps its own size and is only placed in the box: 120 pixels centred in a box of 200
    // start 40 in. Text larger than the box sticks out.
    SDL_FRect dst{column == 0 ? tl.x : column == 1 ? tl.x + (tl.w - w) / 2 : tl.x + tl.w - w,
                  row == 0 ? tl.y : row == 1 ? tl.y + (tl.h - h) / 2 : tl.y + tl.h - h, w, h};
    // The pivot is the box's, not the text's, so a turned label moves with its box whatever its
    // alignment.
    SDL_FPoint center{tl.x + tl.pivotX - dst.x, tl.y + tl.pivotY - dst.y};
    SDL_Texture* picture = text.Handle;
    Uint8 r = ToByte(item.color.r), g = ToByte(item.color.g), b = ToByte(item.color.b), a = ToByte(item.color.a);
    if ((r & g & b & a) != 255) {
        const std::uint32_t rgba = (std::uint32_t{r} << 24) | (std::uint32_t{g} << 16) | (std::uint32_t{b} << 8) | a;
        // Text copies have their own map because they are dropped when the text cache's generation
        // changes; the byte budget is shared with the pictures.
        if (SDL_Texture* copy = TintedCopy(m_TintedText, text.Handle, text.Width, text.Height, rgba)) {
            picture = copy;
            r = g = b = a = 255;
            ++m_Stats.Tinted;
        }
    }
    SDL_SetTextureColorMod(picture, r, g, b);
    SDL_SetTextureAlphaMod(picture, a);
    SDL_RenderCopyExF(m_Renderer, picture, nullptr, &dst, tl.angleClockwise, &center, SDL_FLIP_NONE);
    ++m_Stats.Texts;
}

} // namespace Tovaro::Backend
