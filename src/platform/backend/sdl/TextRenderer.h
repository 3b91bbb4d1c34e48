#pragma once
// Text through SDL2_ttf: the game's main font, and a CJK font used glyph by glyph where
// the main font has no glyph (the main font is Latin only). Rendered white and tinted at
// draw time; textures are cached by text and pixel size.
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/framework/Language.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace Tovaro::Backend {

class TextRenderer {
public:
    static constexpr const char* kDefaultCjkFont = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";

    struct Texture {
        SDL_Texture* Handle = nullptr;
        int Width = 0;
        int Height = 0;
    };

    explicit TextRenderer(SDL_Renderer* renderer);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // The font bytes are kept; fonts are opened per pixel size on demand.
    bool SetMainFont(std::string bytes, std::string name);
    bool SetMainFontFile(const std::string& path);
    bool SetFallbackFontFile(const std::string& path, int faceIndex = 0);
    // Uses another face of the fallback font file (the CJK collection holds one per
    // writing tradition); no change when it is already in use.
    bool SetFallbackFace(int faceIndex);
    int FallbackFace() const { return m_Fallback.FaceIndex; }
    // The face of the Noto CJK collection that suits a language: Japanese, Korean,
    // Traditional and, for everything else, Simplified Chinese shapes.
    static int CjkFaceFor(Framework::Language language);
    bool HasMainFont() const { return !m_Main.Bytes.empty(); }
    bool HasFallbackFont() const { return !m_Fallback.Path.empty(); }

    // How the lines of a block line up with each other.
    enum class LineAlign { Left, Center, Right };

    // White text of `utf8` at `pixelSize`; lines split at '\n'. Null handle for empty text
    // or when no font is set.
    Texture Get(std::string_view utf8, int pixelSize, LineAlign align = LineAlign::Left);

    // The code points of `utf8` that the main font lacks and the fallback is used for.
    std::size_t FallbackGlyphCount(std::string_view utf8, int pixelSize);

    std::size_t CachedCount() const { return m_Cache.size(); }
    void Clear();
    // Goes up whenever a texture handed out before is destroyed (clearing, or the oldest
    // text making room).
    std::size_t Generation() const { return m_Generation; }

private:
    struct FontSource {
        std::string Bytes; // the font in memory, or
        std::string Path;  // a file read on demand (the CJK font is large)
        std::string Name;
        int FaceIndex = 0;
        std::map<int, TTF_Font*> BySize;
    };
    TTF_Font* Open(FontSource& source, int pixelSize);
    SDL_Surface* RenderLine(std::string_view line, int pixelSize);

    SDL_Renderer* m_Renderer;
    bool m_TtfStarted = false;
    FontSource m_Main;
    FontSource m_Fallback;

    struct CacheEntry {
        Texture Value;
        std::list<std::string>::iterator Age;
    };
    std::unordered_map<std::string, CacheEntry> m_Cache;
    std::list<std::string> m_Ages; // most recently used first
    static constexpr std::size_t kCacheLimit = 512;
    std::size_t m_Generation = 0;
};

// Decodes one UTF-8 code point at `i` and advances; malformed bytes give U+FFFD.
char32_t NextCodePoint(std::string_view text, std::size_t& i);

} // namespace Tovaro::Backend
