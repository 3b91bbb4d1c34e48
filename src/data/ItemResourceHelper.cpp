/*
 * Loads object templates and sprite atlases through two AssetRequestCache members, one per asset
 * kind, and hands the results to callbacks. Sprites have no cache of their own here: the UI,
 * scene, burger and customer loaders choose an atlas name, pass through LoadSpriteFromSpriteAtlas
 * to LoadSpriteAtlas, and take the sprite from the atlas that arrives. Loading and the cached
 * lookup build the atlas path with the same AssetUtility call, so both use one key.
 */
#include "data/ItemResourceHelper.h"

#include "data/AssetUtility.h"
#include "platform/framework/Log.h"
#include "shell/Constant.h"
#include "shell/GameEntry.h"

namespace Tovaro {

ItemResourceHelper& ItemResourceHelper::SharedInstance() {
    static ItemResourceHelper instance;
    return instance;
}

// The caches get a callback instead of a pointer, so the resource component is looked up when they
// ask for it and need not exist yet at construction. Both callbacks capture this, so the helper
// must stay at its address.
ItemResourceHelper::ItemResourceHelper(Framework::ResourceComponent* resource)
    : m_ResourceOverride(resource),
      m_Prefabs(Framework::AssetKind::Template, [this] { return Resource(); }),
      m_SpriteAtlas(Framework::AssetKind::Atlas, [this] { return Resource(); }) {}

Framework::ResourceComponent* ItemResourceHelper::Resource() const {
    return m_ResourceOverride != nullptr ? m_ResourceOverride : GameEntry::Resource();
}

void ItemResourceHelper::LoadPrefab(const std::string& path, PrefabCallback success, FailureCallback failed) {
    m_Prefabs.Load(path, Constant::AssetPriority::CommonAsset, std::move(success), std::move(failed));
}

void ItemResourceHelper::LoadSpriteAtlas(std::string_view atlasName, AtlasCallback completed) {
    const std::string path = AssetUtility::GetSpriteAltasAsset(atlasName);
    // The path is captured by value because the local string is gone by the time a later failure
    // is reported.
    auto failed = [path](const std::string& error) {
        Framework::Log::Warning("Can not load sprite atlas '{0}' with error message '{1}'.", path, error);
    };
    // The resource component's atlas decoder also hands the atlas to the engine's manager.
    m_SpriteAtlas.Load(path, Constant::AssetPriority::CommonAsset, std::move(completed), std::move(failed));
}

void ItemResourceHelper::LoadSpriteFromSpriteAtlas(std::string_view spriteName, std::string_view atlasName,
                                                   SpriteCallback completed) {
    // The sprite name is copied into a string, since the caller's view may no longer be valid when
    // the atlas arrives.
    LoadSpriteAtlas(atlasName, [name = std::string(spriteName), completed = std::move(completed)](Atlas atlas) {
        if (!completed) return;
        completed(atlas ? atlas->GetSprite(name) : nullptr);
    });
}

void ItemResourceHelper::LoadSpriteFromUI(std::string_view spriteName, SpriteCallback completed) {
    LoadSpriteFromSpriteAtlas(spriteName, AssetUtility::SpriteAtlas_UI, std::move(completed));
}
void ItemResourceHelper::LoadSpriteFromScene(std::string_view spriteName, SpriteCallback completed) {
    LoadSpriteFromSpriteAtlas(spriteName, AssetUtility::SpriteAtlas_Scene, std::move(completed));
}
void ItemResourceHelper::LoadSpriteFromBurger(std::string_view spriteName, SpriteCallback completed) {
    LoadSpriteFromSpriteAtlas(spriteName, AssetUtility::SpriteAtlas_Burger, std::move(completed));
}
void ItemResourceHelper::LoadSpriteFromCustomer(std::string_view spriteName, SpriteCallback completed) {
    LoadSpriteFromSpriteAtlas(spriteName, AssetUtility::SpriteAtlas_Customer, std::move(completed));
}

ItemResourceHelper::Atlas ItemResourceHelper::CachedSpriteAtlas(std::string_view atlasName) const {
    return m_SpriteAtlas.Cached(AssetUtility::GetSpriteAltasAsset(atlasName));
}

void ItemResourceHelper::Clear() {
    m_Prefabs.Clear();
    m_SpriteAtlas.Clear();
}

} // namespace Tovaro
