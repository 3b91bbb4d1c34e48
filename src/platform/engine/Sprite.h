#pragma once
// Sprites and sprite atlases. An atlas is a JSON manifest
// "Assets/Game/SpriteAtlas/<Name>.spriteatlas":
//   {"name":"UI","sprites":{"btn_green":{"file":"UI/btn_green.svg","width":240,"height":96,"pivot":[0.5,0.5]}}}
// with files relative to the manifest's folder. Sizes are in pixels; 100 pixels = 1 world unit.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Math.h"

namespace Tovaro::Engine {

struct Sprite {
    std::string name;
    std::string atlas;
    std::string file;            // asset path of the picture
    int width = 0, height = 0;   // pixels
    Vector2 pivot{0.5f, 0.5f};   // fraction of the size
    float pixelsPerUnit = 100.0f;
    // Nine-slice borders in pixels (left, bottom, right, top); "border" in the manifest.
    float border[4] = {0, 0, 0, 0};
    bool HasBorder() const { return border[0] > 0 || border[1] > 0 || border[2] > 0 || border[3] > 0; }
    // Size in world units (pixels / 100).
    Vector2 size() const { return {width / pixelsPerUnit, height / pixelsPerUnit}; }
};

class SpriteAtlas {
public:
    // `manifestAssetPath` is the manifest's own asset path; sprite files are resolved
    // against its folder and may not leave the asset tree. Throws std::runtime_error with
    // the manifest path and the offending entry.
    static std::shared_ptr<SpriteAtlas> Parse(std::string_view jsonText, const std::string& manifestAssetPath);
    static std::shared_ptr<SpriteAtlas> LoadFile(const std::filesystem::path& file, const std::string& manifestAssetPath);

    const std::string& name() const { return m_Name; }
    std::shared_ptr<const Sprite> GetSprite(std::string_view name) const;
    std::size_t spriteCount() const { return m_Sprites.size(); }
    const std::map<std::string, std::shared_ptr<const Sprite>, std::less<>>& sprites() const { return m_Sprites; }

private:
    std::string m_Name;
    std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> m_Sprites;
};

// The loaded atlases of the process. A sprite reference "Atlas/sprite" whose atlas is not
// loaded asks the request handler (installed by the game) once per atlas; the handler
// answers with Add() now or later.
class SpriteAtlasManager {
public:
    using RequestHandler = std::function<void(const std::string& atlasName)>;

    static void Add(std::shared_ptr<SpriteAtlas> atlas);
    static std::shared_ptr<SpriteAtlas> Get(std::string_view atlasName);
    static bool Remove(std::string_view atlasName);
    static void Clear();
    static void SetRequestHandler(RequestHandler handler);

    // "Atlas/sprite" (or atlas and name apart). Null when unknown; an unloaded atlas is requested.
    static std::shared_ptr<const Sprite> Find(std::string_view reference);
    static std::shared_ptr<const Sprite> Find(std::string_view atlas, std::string_view name);
    // Counts every change, so holders of a reference know when to look again.
    static std::uint64_t Generation();
};

// A sprite field as components hold it: the reference text plus the resolved sprite,
// looked up again when atlases change.
class SpriteRef {
public:
    SpriteRef() = default;
    explicit SpriteRef(std::string reference) : m_Reference(std::move(reference)) {}
    SpriteRef(std::shared_ptr<const Sprite> s);
    const std::string& reference() const { return m_Reference; }
    const Sprite* get() const;
    std::shared_ptr<const Sprite> shared() const;
    explicit operator bool() const { return get() != nullptr; }
    bool empty() const { return m_Reference.empty() && !m_Direct; }
    // Already names `reference` (so assigning it again would change nothing).
    bool Refers(std::string_view reference) const { return !m_Direct && m_Reference == reference; }

private:
    std::string m_Reference;
    std::shared_ptr<const Sprite> m_Direct;
    mutable std::shared_ptr<const Sprite> m_Cached;
    mutable std::uint64_t m_Generation = ~0ull;
};

} // namespace Tovaro::Engine
