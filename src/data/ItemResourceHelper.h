#pragma once
// The process-wide cache of object templates and sprite atlases. Concurrent requests for
// one path are merged into one load; everything loaded stays for the run.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "data/AssetRequestCache.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Template.h"

namespace Tovaro {

class ItemResourceHelper {
public:
    using Prefab = std::shared_ptr<const Engine::ObjectTemplate>;
    using Atlas = std::shared_ptr<const Engine::SpriteAtlas>;
    using Sprite = std::shared_ptr<const Engine::Sprite>;
    using PrefabCallback = std::function<void(Prefab)>;  // null when the asset was not a template
    using FailureCallback = std::function<void(const std::string& error)>;
    using AtlasCallback = std::function<void(Atlas)>;
    using SpriteCallback = std::function<void(Sprite)>;  // null when the atlas or sprite is missing

    // Loads through GameEntry's resource component.
    static ItemResourceHelper& SharedInstance();

    // Loads through `resource` (null: GameEntry's resource component at load time).
    explicit ItemResourceHelper(Framework::ResourceComponent* resource = nullptr);

    void LoadPrefab(const std::string& path, PrefabCallback success, FailureCallback failed = {});
    // A failed atlas load answers nobody (it is logged); a later request tries again.
    void LoadSpriteAtlas(std::string_view atlasName, AtlasCallback completed);
    void LoadSpriteFromSpriteAtlas(std::string_view spriteName, std::string_view atlasName, SpriteCallback completed);
    void LoadSpriteFromUI(std::string_view spriteName, SpriteCallback completed);
    void LoadSpriteFromScene(std::string_view spriteName, SpriteCallback completed);
    void LoadSpriteFromBurger(std::string_view spriteName, SpriteCallback completed);
    void LoadSpriteFromCustomer(std::string_view spriteName, SpriteCallback completed);

    // Templates loaded so far, by path.
    const std::map<std::string, Prefab>& CachedPrefabs() const { return m_Prefabs.All(); }
    Atlas CachedSpriteAtlas(std::string_view atlasName) const;

    // Forgets every cached asset and waiting request, for when the resource component
    // they came from goes away.
    void Clear();

private:
    Framework::ResourceComponent* Resource() const;

    Framework::ResourceComponent* m_ResourceOverride;
    AssetRequestCache<Engine::ObjectTemplate> m_Prefabs;
    AssetRequestCache<Engine::SpriteAtlas> m_SpriteAtlas;
};

} // namespace Tovaro
