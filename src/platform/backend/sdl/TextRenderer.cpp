/*
 * Turns UTF-8 text into white textures, using a main font and a fallback font for glyphs the main
 * one lacks. Get splits the text at newlines, RenderLine draws each line from runs that share a
 * font, and the lines are stacked into one block that is uploaded and cached. Open supplies font
 * handles by pixel size and keeps them until their source is replaced. Changing a font empties the
 * text cache, since its textures show the old glyphs. Eviction and Clear both raise the
 * generation, which tells holders of earlier handles that some may be destroyed.
 */
#include "platform/backend/sdl/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "platform/backend/sdl/SvgTextureCache.h"
#include "platform/framework/Log.h"

namespace Tovaro::Backend {
using Framework::Log;

// Decodes the code point at i and moves i past it; i must be below the size. Bytes E3 81 82 give
// 3, then 0xC1, then 0x3042. Malformed input yields U+FFFD and still advances i by at least one,
// so callers' loops end.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    int extra = 0;
    char32_t cp = 0;
    if (c < 0x80) { ++i; return c; }
    if ((c & 0xE0) == 0xC0) { extra = 1; cp = c & 0x1F; }
    else if ((c & 0xF0) == 0xE0) { extra = 2; cp = c & 0x0F; }
    else if ((c & 0xF8) == 0xF0) { extra = 3; cp = c & 0x07; }
    else { ++i; return 0xFFFD; }
    // A sequence cut off by the end of the text consumes the remainder as a single U+FFFD.
    if (i + extra >= s.size()) { i = s.size(); return 0xFFFD; }
    for (int k = 1; k <= extra; ++k) {
        // Stops on the offending byte rather than after it, so a valid character following a
        // broken sequence is still decoded.
        if ((byte(i + k) & 0xC0) != 0x80) { i += k; return 0xFFFD; }
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    i += extra + 1;
    return cp;
}

TextRenderer::TextRenderer(SDL_Renderer* renderer) : m_Renderer(renderer) {
    // The font library counts its users, so each renderer starts and stops it once.
    if (TTF_Init() != 0) {
        // The renderer stays usable after this failure: Open returns null from then on, and Get
        // gives textures with no handle.
        Log::Error("Can not start the font library: {0}", TTF_GetError());
    } else {
        m_TtfStarted = true;
    }
}

TextRenderer::~TextRenderer() {
    Clear();
    // Fonts have to be closed before the library is stopped, and while the Bytes they read from
    // still exist.
    for (FontSource* source : {&m_Main, &m_Fallback}) {
        for (auto& [size, font] : source->BySize) TTF_CloseFont(font);
        source->BySize.clear();
    }
    if (m_TtfStarted) TTF_Quit();
}

void TextRenderer::Clear() {
    for (auto& [key, entry] : m_Cache) {
        if (entry.Value.Handle != nullptr) SDL_DestroyTexture(entry.Value.Handle);
    }
    m_Cache.clear();
    m_Ages.clear();
    ++m_Generation;
}

bool TextRenderer::SetMainFont(std::string bytes, std::string name) {
    // Open fonts read from the old Bytes, so they are closed before the source is replaced.
    for (auto& [size, font] : m_Main.BySize) TTF_CloseFont(font);
    m_Main = FontSource{};
    m_Main.Bytes = std::move(bytes);
    m_Main.Name = std::move(name);
    Clear();
    // Opening at one size now tests whether the data is a font at all; the handle is kept for
    // later use. On failure the source is emptied and the former main font is not restored,
    // leaving the fallback to draw everything.
    if (Open(m_Main, 24) == nullptr) {
        m_Main = FontSource{};
        return false;
    }
    return true;
}

bool TextRenderer::SetMainFontFile(const std::string& path) {
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) {
        Log::Warning("Can not read font file '{0}'.", path);
        return false;
    }
    return SetMainFont(std::move(bytes), path);
}

bool TextRenderer::SetFallbackFontFile(const std::string& path, int faceIndex) {
    for (auto& [size, font] : m_Fallback.BySize) TTF_CloseFont(font);
    m_Fallback = FontSource{};
    m_Fallback.Path = path;
    m_Fallback.Name = path;
    m_Fallback.FaceIndex = faceIndex;
    Clear();
    if (Open(m_Fallback, 24) == nullptr) {
        Log::Warning("Can not open fallback font '{0}'; glyphs missing from the main font will not show.", path);
        m_Fallback = FontSource{};
        return false;
    }
    return true;
}

bool TextRenderer::SetFallbackFace(int faceIndex) {
    if (m_Fallback.Path.empty()) return false;
    // Returning early keeps the cached text and open fonts when the face does not change.
    if (m_Fallback.FaceIndex == faceIndex) return true;
    const std::string path = m_Fallback.Path; // the call below replaces the source
    return SetFallbackFontFile(path, faceIndex);
}

// The numbers are positions within a font collection file and suit only one whose faces are laid
// out in this order. Any language not named here gets face 2.
int TextRenderer::CjkFaceFor(Framework::Language language) {
    switch (language) {
    case Framework::Language::Japanese: return 0;
    case Framework::Language::Korean: return 1;
    case Framework::Language::ChineseTraditional: return 3;
    default: return 2;
    }
}

TTF_Font* TextRenderer::Open(FontSource& source, int pixelSize) {
    if ((source.Bytes.empty() && source.Path.empty()) || !m_TtfStarted) return nullptr;
    // Clamping before the lookup makes out-of-range sizes share a handle: 2000 and 1024 both use
    // the one opened at 1024.
    pixelSize = std::clamp(pixelSize, 1, 1024);
    auto found = source.BySize.find(pixelSize);
    if (found != source.BySize.end()) return found->second;
    TTF_Font* font = nullptr;
    // A path wins over bytes in memory. The memory stream does not copy the font data, so
    // source.Bytes must not change while any of its fonts is open.
    if (!source.Path.empty()) {
        font = TTF_OpenFontIndex(source.Path.c_str(), pixelSize, source.FaceIndex);
    } else if (SDL_RWops* rw = SDL_RWFromConstMem(source.Bytes.data(), static_cast<int>(source.Bytes.size()))) {
        // The 1 hands the stream over to the font library, which closes it, so it is not closed
        // here.
        font = TTF_OpenFontIndexRW(rw, 1, pixelSize, source.FaceIndex);
    }
    if (font == nullptr) {
        Log::Warning("Can not open font '{0}': {1}", source.Name, TTF_GetError());
        // Failures are not remembered, so the next call for this size tries, and logs, again.
        return nullptr;
    }
    source.BySize.emplace(pixelSize, font);
    return font;
}

std::size_t TextRenderer::FallbackGlyphCount(std::string_view utf8, int pixelSize) {
    TTF_Font* main = Open(m_Main, pixelSize);
    if (main == nullptr) return 0;
    std::size_t count = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t cp = NextCodePoint(utf8, i);
        // Counts each occurrence, repeats included, whether or not the fallback has the glyph.
        // Newlines are left out because they split lines and are never drawn.
        if (cp != '\n' && TTF_GlyphIsProvided32(main, static_cast<Uint32>(cp)) == 0) ++count;
    }
    return count;
}

// Returns a new surface that the caller must free, or null when neither font opens or the surface
// cannot be made.
SDL_Surface* TextRenderer::RenderLine(std::string_view line, int pixelSize) {
    TTF_Font* main = Open(m_Main, pixelSize);
    TTF_Font* fallback = Open(m_Fallback, pixelSize);
    // With no main font the fallback draws the whole line, and the comparison of the two below
    // then skips the pointless glyph checks.
    if (main == nullptr) main = fallback;
    if (main == nullptr) return nullptr;

    // Runs of code points that share a font.
    struct Run { TTF_Font* Font; std::string Text; SDL_Surface* Surface = nullptr; };
    std::vector<Run> runs;
    for (std::size_t i = 0; i < line.size();) {
        const std::size_t start = i;
        const char32_t cp = NextCodePoint(line, i);
        TTF_Font* font = main;
        // The fallback is chosen only when it really has the glyph; a code point neither font has
        // stays with the main font and shows its missing-glyph mark.
        if (fallback != nullptr && main != fallback && TTF_GlyphIsProvided32(main, static_cast<Uint32>(cp)) == 0 &&
            TTF_GlyphIsProvided32(fallback, static_cast<Uint32>(cp)) != 0) {
            font = fallback;
        }
        // A new run starts only where the font changes, so "Aあ B" becomes three runs: "A", "あ" and
        // " B".
        if (runs.empty() || runs.back().Font != font) runs.push_back(Run{font, {}});
        runs.back().Text.append(line.substr(start, i - start));
    }

    // White text can take any colour later, since a tint multiplies the texture's colour.
    const SDL_Color white{255, 255, 255, 255};
    // The library reports descent as a negative number, hence the sign change.
    int width = 0, ascent = TTF_FontAscent(main), descent = -TTF_FontDescent(main);
    for (Run& run : runs) {
        run.Surface = TTF_RenderUTF8_Blended(run.Font, run.Text.c_str(), white);
        if (run.Surface == nullptr) continue;
        width += run.Surface->w;
        ascent = std::max(ascent, TTF_FontAscent(run.Font));
        descent = std::max(descent, -TTF_FontDescent(run.Font));
    }
    const int height = std::max(1, std::max(ascent + descent, TTF_FontHeight(main)));
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (out != nullptr) {
        // Transparent white rather than transparent black, so that scaling the texture mixes no
        // dark colour into the glyph edges.
        SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 255, 255, 255, 0));
        int x = 0;
        for (Run& run : runs) {
            if (run.Surface == nullptr) continue;
            SDL_SetSurfaceBlendMode(run.Surface, SDL_BLENDMODE_NONE);
            // Puts all runs on one baseline. With a main ascent of 20 and a fallback ascent of 23,
            // main runs start at row 3 and fallback runs at row 0, so both baselines fall on row
            // 23.
            SDL_Rect dst{x, ascent - TTF_FontAscent(run.Font), run.Surface->w, run.Surface->h};
            SDL_BlitSurface(run.Surface, nullptr, out, &dst);
            x += run.Surface->w;
        }
    }
    for (Run& run : runs) {
        if (run.Surface != nullptr) SDL_FreeSurface(run.Surface);
    }
    return out;
}

// The returned handle belongs to the cache and lasts until its entry is evicted or Clear runs;
// callers must not destroy it.
TextRenderer::Texture TextRenderer::Get(std::string_view utf8, int pixelSize, LineAlign align) {
    if (utf8.empty() || pixelSize <= 0) return {};
    std::string key = std::to_string(pixelSize);
    // Size, one alignment digit and a bar come before the text, so size 24 with alignment value 0
    // and "Hi" gives "240|Hi". The same text in another size or alignment is a separate entry.
    key.push_back(static_cast<char>('0' + static_cast<int>(align)));
    key.push_back('|');
    key.append(utf8);
    auto found = m_Cache.find(key);
    if (found != m_Cache.end()) {
        // Moves the key to the front as most recently used. Splicing keeps the stored list
        // iterator valid.
        m_Ages.splice(m_Ages.begin(), m_Ages, found->second.Age);
        return found->second.Value;
    }

    // Lines are stacked at the main font's line height; placing the block is the caller's.
    std::vector<SDL_Surface*> lines;
    int width = 1, height = 0;
    std::size_t start = 0;
    // The bound includes the size itself, so a trailing newline adds an empty last line: "a\n"
    // makes two lines.
    while (start <= utf8.size()) {
        std::size_t end = utf8.find('\n', start);
        if (end == std::string_view::npos) end = utf8.size();
        std::string_view line = utf8.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        SDL_Surface* s = line.empty() ? nullptr : RenderLine(line, pixelSize);
        // Null entries are kept, as they hold the place of blank or failed lines when the block is
        // stacked.
        lines.push_back(s);
        TTF_Font* main = Open(m_Main, pixelSize);
        const int lineHeight = s != nullptr ? s->h : (main != nullptr ? TTF_FontLineSkip(main) : pixelSize);
        height += lineHeight;
        if (s != nullptr) width = std::max(width, s->w);
        start = end + 1;
    }
    Texture result;
    SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, width, std::max(1, height), 32, SDL_PIXELFORMAT_ARGB8888);
    if (block != nullptr) {
        SDL_FillRect(block, nullptr, SDL_MapRGBA(block->format, 255, 255, 255, 0));
        int y = 0;
        bool any = false;
        for (SDL_Surface* s : lines) {
            TTF_Font* main = Open(m_Main, pixelSize);
            // Must advance by the same height the first pass added for a null line, or later lines
            // would run past the block.
            if (s == nullptr) { y += main != nullptr ? TTF_FontLineSkip(main) : pixelSize; continue; }
            SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
            // In a block 100 wide, a line of 40 starts at 0, 30 or 60 for left, centre and right.
            const int x = align == LineAlign::Left ? 0 : align == LineAlign::Center ? (width - s->w) / 2 : width - s->w;
            SDL_Rect dst{x, y, s->w, s->h};
            SDL_BlitSurface(s, nullptr, block, &dst);
            y += s->h;
            any = true;
        }
        // Text made up only of blank lines gets no texture, yet its empty result is cached like
        // any other.
        if (any) {
            result.Handle = SDL_CreateTextureFromSurface(m_Renderer, block);
            if (result.Handle != nullptr) {
                SDL_SetTextureBlendMode(result.Handle, SDL_BLENDMODE_BLEND);
                result.Width = block->w;
                result.Height = block->h;
            }
        }
        SDL_FreeSurface(block);
    }
    for (SDL_Surface* s : lines) {
        if (s != nullptr) SDL_FreeSurface(s);
    }

    // Makes room by dropping the least recently used entry, whose key is at the back of the list.
    // The map entry is erased before the key is popped, because the lookup reads it from there.
    if (m_Cache.size() >= kCacheLimit) {
        auto oldest = m_Cache.find(m_Ages.back());
        if (oldest->second.Value.Handle != nullptr) SDL_DestroyTexture(oldest->second.Value.Handle);
        m_Cache.erase(oldest);
        m_Ages.pop_back();
        ++m_Generation;
    }
    // The list takes its copy of the key before the map moves it away, and the new front iterator
    // is stored for later splicing.
    m_Ages.push_front(key);
    m_Cache.emplace(std::move(key), CacheEntry{result, m_Ages.begin()});
    return result;
}

} // namespace Tovaro::Backend
