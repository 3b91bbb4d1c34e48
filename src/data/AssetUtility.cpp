/*
 * Turns a bare asset name into a full path by joining a fixed directory, the name and the
 * extension of that kind of asset. The functions only build text and don't check that the file
 * exists or that the name is empty. The one-argument dictionary lookup also depends on shared
 * state, because it asks GameEntry for the current language before it calls the two-argument form.
 */
#include "data/AssetUtility.h"

#include <fmt/format.h>

#include "platform/framework/Language.h"
#include "platform/framework/LocalizationComponent.h"
#include "shell/GameEntry.h"

namespace Tovaro::AssetUtility {

namespace {
// Directories end in a slash because the formats below put the name straight after them.
constexpr std::string_view kGame = "Assets/Game/";
constexpr std::string_view kConfigs = "Assets/Game/Configs/";
constexpr std::string_view kDataTables = "Assets/Game/DataTables/";
constexpr std::string_view kLocalization = "Assets/Game/Localization/";
constexpr std::string_view kScenes = "Assets/Game/Scenes/";
constexpr std::string_view kMusics = "Assets/Game/Musics/";
constexpr std::string_view kSounds = "Assets/Game/Sounds/";
constexpr std::string_view kEntities = "Assets/Game/Entities/";
constexpr std::string_view kUIForms = "Assets/Game/UI/UIForms/";
constexpr std::string_view kUIItems = "Assets/Game/UI/UIItems/";
constexpr std::string_view kUIBurger = "Assets/Game/Entities/UIBurger/";
constexpr std::string_view kItem = "Assets/Game/Entities/Item/";
constexpr std::string_view kEffect = "Assets/Game/Entities/Effect/";
// Has no trailing slash, unlike the directories above; the sprite atlas format adds it.
constexpr std::string_view kSpriteAtlas = "SpriteAtlas";
} // namespace

std::string GetConfigAsset(std::string_view n) { return fmt::format("{0}{1}.txt", kConfigs, n); }
std::string GetDataTableAsset(std::string_view n) { return fmt::format("{0}{1}.txt", kDataTables, n); }
// The language is a folder of its own: "English" and "Default" give
// "Assets/Game/Localization/English/Dictionaries/Default.xml".
std::string GetDictionaryAsset(std::string_view language, std::string_view n) {
    return fmt::format("{0}{1}/Dictionaries/{2}.xml", kLocalization, language, n);
}
// Fonts share the localization directory but have no language folder. The upper-case extension
// matters on a case-sensitive file system.
std::string GetFontAsset(std::string_view n) { return fmt::format("{0}Fonts/{1}.TTF", kLocalization, n); }
std::string GetSceneAsset(std::string_view n) { return fmt::format("{0}{1}.vanta", kScenes, n); }
std::string GetMusicAsset(std::string_view n) { return fmt::format("{0}{1}.mp3", kMusics, n); }
std::string GetSoundAsset(std::string_view n) { return fmt::format("{0}{1}.mp3", kSounds, n); }
std::string GetEntityAsset(std::string_view n) { return fmt::format("{0}{1}.tresol", kEntities, n); }
std::string GetUIFormAsset(std::string_view n) { return fmt::format("{0}{1}.tresol", kUIForms, n); }
std::string GetUIItemAssets(std::string_view n) { return fmt::format("{0}{1}.tresol", kUIItems, n); }
std::string GetUIBurgerAssets(std::string_view n) { return fmt::format("{0}{1}.tresol", kUIBurger, n); }
std::string GetVipBurgerAsset(std::string_view n) { return fmt::format("{0}{1}.tresol", kItem, n); }
std::string GetEffectAssets(std::string_view n) { return fmt::format("{0}{1}.tresol", kEffect, n); }
// "UI" gives "Assets/Game/SpriteAtlas/UI.spriteatlas".
std::string GetSpriteAltasAsset(std::string_view n) {
    return fmt::format("{0}{1}/{2}.spriteatlas", kGame, kSpriteAtlas, n);
}

std::string GetDictionaryAsset(std::string_view assetName) {
    auto* localization = GameEntry::Localization();
    // Without a localization component the path is built from the name of the Unspecified
    // language.
    const auto language = localization ? localization->CurrentLanguage() : Framework::Language::Unspecified;
    return GetDictionaryAsset(Framework::LanguageName(language), assetName);
}

} // namespace Tovaro::AssetUtility
