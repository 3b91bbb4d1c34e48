#pragma once
// Textures rasterised from the SVG files of the sprite atlases. A sprite is rasterised at
// the scale it is drawn at, rounded up to a half-octave bucket, so zooming tweens do not
// rasterise every frame and nothing is drawn blurred by more than a small upscale.
#include <functional>
#include <map>
#include <string>
#include <tuple>

struct SDL_Renderer;
struct SDL_Texture;

namespace Tovaro::Backend {

class SvgTextureCache {
public:
    // Reads a whole file by its path; false when it cannot.
    using FileReader = std::function<bool(const std::string& path, std::string& bytes)>;

    struct Entry {
        SDL_Texture* Texture = nullptr;
        int Width = 0;  // rasterised pixel size
        int Height = 0;
        bool Opaque = false; // every pixel fully covered: may be copied without blending
        // The longest run of fully covered rows [OpaqueTop, OpaqueBottom): a panel with
        // rounded corners copies its middle and blends only its edges.
        int OpaqueTop = 0;
        int OpaqueBottom = 0;
    };

    explicit SvgTextureCache(SDL_Renderer* renderer, FileReader reader = {});
    ~SvgTextureCache();
    SvgTextureCache(const SvgTextureCache&) = delete;
    SvgTextureCache& operator=(const SvgTextureCache&) = delete;

    // The texture of `file` (nominal size width x height) for drawing `scale` times its
    // nominal size. Texture is null when the file is missing or not an SVG; that is logged once.
    const Entry& Get(const std::string& file, int width, int height, float scale);

    // The texture of `file` rasterised at exactly width x height pixels (stretched when the
    // aspect differs), for pictures drawn at one size frame after frame: drawn 1:1 they
    // take the renderer's fast path. FindExact does not rasterise.
    const Entry& GetExact(const std::string& file, int width, int height);
    const Entry* FindExact(const std::string& file, int width, int height) const;
    // Pixels held by exact-size entries, times four.
    std::size_t ExactBytes() const { return m_ExactBytes; }

    // The scale a texture is rasterised at for a requested scale: the next half-octave
    // step (..., 0.5, 0.707, 1, 1.414, 2, ...), limited so no side exceeds kMaxSide.
    static float Bucket(float scale);
    static constexpr int kMaxSide = 4096;

    std::size_t Count() const { return m_Entries.size(); }
    std::size_t Rasterisations() const { return m_Rasterisations; }
    void Clear();
    // Goes up on every Clear: textures handed out before are gone.
    std::size_t Generation() const { return m_Generation; }

private:
    static constexpr int kExactKey = 1 << 30; // bucket key of exact-size entries
    Entry Rasterise(const std::string& file, int width, int height, bool exact);

    SDL_Renderer* m_Renderer;
    FileReader m_Reader;
    std::map<std::tuple<std::string, int, int, int>, Entry> m_Entries;
    std::size_t m_Rasterisations = 0;
    std::size_t m_Generation = 0;
    std::size_t m_ExactBytes = 0;
};

// Reads a file from disk (the default reader).
bool ReadWholeFile(const std::string& path, std::string& bytes);

} // namespace Tovaro::Backend
