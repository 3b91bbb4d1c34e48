#pragma once
// Every asset path of the game is built here, from a fixed directory and the asset name.
#include <string>
#include <string_view>

namespace Tovaro::AssetUtility {

inline constexpr std::string_view SpriteAtlas_Action = "Action";
inline constexpr std::string_view SpriteAtlas_UI = "UI";
inline constexpr std::string_view SpriteAtlas_Burger = "Burger";
inline constexpr std::string_view SpriteAtlas_Customer = "Customer";
inline constexpr std::string_view SpriteAtlas_CustomerUI = "CustomerUi";
inline constexpr std::string_view SpriteAtlas_Scene = "Scene";
inline constexpr std::string_view SpriteAtlas_BossUI = "BossUI";
inline constexpr std::string_view SpriteAtlas_Conveyor = "Conveyor";
inline constexpr std::string_view SpriteAtlas_Particle = "Particle";

std::string GetConfigAsset(std::string_view assetName);
std::string GetDataTableAsset(std::string_view assetName);
// `language` is a language name such as "English".
std::string GetDictionaryAsset(std::string_view language, std::string_view assetName);
// In the localisation component's current language.
std::string GetDictionaryAsset(std::string_view assetName);
std::string GetFontAsset(std::string_view assetName);
std::string GetSceneAsset(std::string_view assetName);
std::string GetMusicAsset(std::string_view assetName);
std::string GetSoundAsset(std::string_view assetName);
std::string GetEntityAsset(std::string_view assetName);
std::string GetUIFormAsset(std::string_view assetName);
std::string GetUIItemAssets(std::string_view assetName);
std::string GetUIBurgerAssets(std::string_view assetName);
std::string GetVipBurgerAsset(std::string_view assetName);
std::string GetEffectAssets(std::string_view assetName);
std::string GetSpriteAltasAsset(std::string_view assetName);

} // namespace Tovaro::AssetUtility
