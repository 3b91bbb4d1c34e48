/*
 * Turns picture files into SDL textures and keeps them in one map, keyed by file, nominal or exact
 * size, and scale step. Get and GetExact look the key up first and on a miss go through Rasterise,
 * which reads the bytes, decodes them to a surface, measures the opaque rows and uploads the
 * result. Failed loads are stored too, as entries with a null texture, so a missing file is
 * neither reread nor logged again for the same key. The map owns the textures: entries handed out
 * stay valid until Clear or destruction, and the renderer must still exist at that point.
 */
#include "platform/backend/sdl/SvgTextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <utility>

#include "platform/framework/Log.h"

namespace Tovaro::Backend {
using Framework::Log;

// An empty file counts as success with empty bytes. When the file cannot be opened, the caller's
// string is left untouched.
bool ReadWholeFile(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

namespace {
// Full-screen backgrounds are the costliest copies in software; opaque ones skip blending.
// The longest run of rows whose pixels are all fully covered, as [top, bottom).
std::pair<int, int> OpaqueRows(SDL_Surface* surface) {
    // A format with no alpha mask cannot hold transparent pixels, so the whole height counts as
    // solid without a scan.
    if (surface->format->Amask == 0) return {0, surface->h};
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    std::pair<int, int> best{0, 0};
    int start = 0;
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        bool solid = true;
        for (int x = 0; x < surface->w && solid; ++x) {
            Uint8 r, g, b, a;
            SDL_GetRGBA(reinterpret_cast<const Uint32*>(row)[x], surface->format, &r, &g, &b, &a);
            solid = a == 255;
        }
        // A row with any see-through pixel restarts the run just below it. In a 10-row panel whose
        // rows 0 and 9 have cut corners, start becomes 1 and the result grows to [1, 9). Of two
        // equally long runs the upper one is kept, and with no solid row the result is [0, 0).
        if (!solid) start = y + 1;
        else if (y + 1 - start > best.second - best.first) best = {start, y + 1};
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return best;
}
} // namespace

SvgTextureCache::SvgTextureCache(SDL_Renderer* renderer, FileReader reader)
    : m_Renderer(renderer), m_Reader(reader ? std::move(reader) : FileReader(ReadWholeFile)) {}

SvgTextureCache::~SvgTextureCache() { Clear(); }

void SvgTextureCache::Clear() {
    for (auto& [key, entry] : m_Entries) {
        if (entry.Texture != nullptr) SDL_DestroyTexture(entry.Texture);
    }
    m_Entries.clear();
    // Has to fall to zero together with the entries, since GetExact only ever adds to it.
    m_ExactBytes = 0;
    ++m_Generation;
}

float SvgTextureCache::Bucket(float scale) {
    // Written as a negated comparison so that NaN lands here as well as zero and negative scales.
    if (!(scale > 0.0f) || !std::isfinite(scale)) return 1.0f;
    // Half-octave steps: 2^(k/2).
    const float steps = std::ceil(std::log2(scale) * 2.0f - 1e-4f);
    // Steps -12 to 8 limit the result to 1/64 up to 16. The small subtraction before rounding up
    // keeps exact steps in place: scale 1 gives step 0 and stays 1, while 1.2 gives about 0.53,
    // rounds up to step 1 and yields 1.414.
    return std::pow(2.0f, std::clamp(steps, -12.0f, 8.0f) * 0.5f);
}

const SvgTextureCache::Entry& SvgTextureCache::Get(const std::string& file, int width, int height, float scale) {
    // The bucket drops by half-octaves until the longer side fits. For a side of 1000 at scale 16
    // it goes 16, 11.3, 8, 5.66, 4, ending at 4000 pixels.
    float bucket = Bucket(scale);
    const int longest = std::max(1, std::max(width, height));
    while (bucket > 1.0f / 64 && longest * bucket > kMaxSide) bucket *= 0.70710678f;
    // Rounding back to a whole step number absorbs the float drift of the repeated multiplication,
    // so equal steps share one key.
    const int bucketKey = static_cast<int>(std::lround(std::log2(bucket) * 2.0f));
    auto key = std::make_tuple(file, width, height, bucketKey);
    auto found = m_Entries.find(key);
    if (found != m_Entries.end()) return found->second;
    const int w = std::max(1, static_cast<int>(std::lround(width * bucket)));
    const int h = std::max(1, static_cast<int>(std::lround(height * bucket)));
    return m_Entries.emplace(std::move(key), Rasterise(file, w, h, false)).first->second;
}

const SvgTextureCache::Entry* SvgTextureCache::FindExact(const std::string& file, int width, int height) const {
    // A hit can still carry a null Texture, because failed rasterisations are stored as well; a
    // null pointer means this size was never asked of GetExact since the last Clear.
    auto found = m_Entries.find(std::make_tuple(file, width, height, kExactKey));
    return found != m_Entries.end() ? &found->second : nullptr;
}

const SvgTextureCache::Entry& SvgTextureCache::GetExact(const std::string& file, int width, int height) {
    width = std::clamp(width, 1, kMaxSide);
    height = std::clamp(height, 1, kMaxSide);
    // The exact key lies far outside the small step numbers Get uses, so both kinds of entry share
    // the map without colliding.
    auto key = std::make_tuple(file, width, height, kExactKey);
    auto found = m_Entries.find(key);
    if (found != m_Entries.end()) return found->second;
    Entry entry = Rasterise(file, width, height, true);
    // Counts the size really decoded, which for a bitmap may differ from the size asked for. A
    // file that could not be read adds nothing.
    m_ExactBytes += static_cast<std::size_t>(entry.Width) * entry.Height * 4;
    return m_Entries.emplace(std::move(key), entry).first->second;
}

namespace {
// The SVG with its root sized to exactly w x h and its aspect free, so the rasteriser
// (which keeps aspect) stretches it as the quad does. Unchanged when the root is not
// the plain form the art tools write.
std::string Stretched(const std::string& svg, int w, int h) {
    const std::size_t open = svg.find("<svg");
    if (open == std::string::npos) return svg;
    const std::size_t close = svg.find('>', open);
    if (close == std::string::npos) return svg;
    std::string tag = svg.substr(open, close - open);
    const auto attribute = [&tag](const char* name, std::string& value) {
        // The leading space stops "width" from matching inside a longer name such as stroke-width.
        const std::string key = std::string(" ") + name + "=\"";
        const std::size_t at = tag.find(key);
        if (at == std::string::npos) return std::string::npos;
        const std::size_t end = tag.find('"', at + key.size());
        if (end == std::string::npos) return std::string::npos;
        value = tag.substr(at + key.size(), end - at - key.size());
        tag.erase(at, end + 1 - at);
        return at;
    };
    std::string width, height, viewBox, aspect;
    if (attribute("width", width) == std::string::npos || attribute("height", height) == std::string::npos) return svg;
    attribute("preserveAspectRatio", aspect);
    // Without a viewBox the old size becomes one, so the drawing's coordinates still span the new
    // size. A root of 64 by 32 asked for at 100 by 100 gets viewBox "0 0 64 32" and is stretched
    // to fill the square.
    if (attribute("viewBox", viewBox) == std::string::npos) viewBox = "0 0 " + width + " " + height;
    tag += " width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) + "\" viewBox=\"" + viewBox +
           "\" preserveAspectRatio=\"none\"";
    return svg.substr(0, open) + tag + svg.substr(close);
}
} // namespace

SvgTextureCache::Entry SvgTextureCache::Rasterise(const std::string& file, int w, int h, bool exact) {
    Entry entry;
    std::string bytes;
    if (!m_Reader(file, bytes)) {
        Log::Warning("Can not read sprite file '{0}'.", file);
        return entry;
    }
    // SVG is rasterised at the size asked for; a bitmap picture is taken as it is.
    const bool svg = file.size() >= 4 && file.compare(file.size() - 4, 4, ".svg") == 0;
    if (svg && exact) bytes = Stretched(bytes, w, h);
    // The stream reads straight from bytes without copying, so the string must stay alive and
    // unchanged until the stream is closed.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* surface = nullptr;
    if (rw != nullptr) surface = svg ? IMG_LoadSizedSVG_RW(rw, w, h) : IMG_Load_RW(rw, 0);
    if (rw != nullptr) SDL_RWclose(rw);
    if (surface == nullptr) {
        Log::Warning("Can not rasterise sprite file '{0}': {1}", file, IMG_GetError());
        return entry;
    }
    std::tie(entry.OpaqueTop, entry.OpaqueBottom) = OpaqueRows(surface);
    // Relies on the surface's own height, so it must run before the surface is freed.
    entry.Opaque = entry.OpaqueTop == 0 && entry.OpaqueBottom == surface->h;
    entry.Texture = SDL_CreateTextureFromSurface(m_Renderer, surface);
    entry.Width = surface->w;
    entry.Height = surface->h;
    SDL_FreeSurface(surface);
    if (entry.Texture == nullptr) {
        Log::Warning("Can not create texture for '{0}': {1}", file, SDL_GetError());
    } else {
        SDL_SetTextureBlendMode(entry.Texture, SDL_BLENDMODE_BLEND);
        ++m_Rasterisations;
    }
    return entry;
}

} // namespace Tovaro::Backend
