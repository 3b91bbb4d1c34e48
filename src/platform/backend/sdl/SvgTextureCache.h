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
    };

    explicit SvgTextureCache(SDL_Renderer* renderer, FileReader reader = {});
    ~SvgTextureCache();
    SvgTextureCache(const SvgTextureCache&) = delete;
    SvgTextureCache& operator=(const SvgTextureCache&) = delete;

    // The texture of `file` (nominal size width x height) for drawing `scale` times its
    // nominal size. Texture is null when the file is missing or not an SVG; that is logged once.
    const Entry& Get(const std::string& file, int width, int height, float scale);

    // The scale a texture is rasterised at for a requested scale: the next half-octave
    // step (..., 0.5, 0.707, 1, 1.414, 2, ...), limited so no side exceeds kMaxSide.
    static float Bucket(float scale);
    static constexpr int kMaxSide = 4096;

    std::size_t Count() const { return m_Entries.size(); }
    std::size_t Rasterisations() const { return m_Rasterisations; }
    void Clear();

private:
    SDL_Renderer* m_Renderer;
    FileReader m_Reader;
    std::map<std::tuple<std::string, int, int, int>, Entry> m_Entries;
    std::size_t m_Rasterisations = 0;
};

// Reads a file from disk (the default reader).
bool ReadWholeFile(const std::string& path, std::string& bytes);

} // namespace Tovaro::Backend
