/*
 * Pins the asset paths built from short names, and the rules that give an entity its serial id,
 * logic kind and folder. The path and kind checks compare plain return values, with no files or
 * components involved. Serial ids come from a counter that outlives a single test, so they are
 * compared with one another and not with fixed numbers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "data/AssetUtility.h"
#include "data/EntityExtension.h"

namespace Tovaro {
namespace {

TEST(AssetUtilityTest, EveryPathForm) {
    using namespace AssetUtility;
    struct Case { std::string actual, expected; };
    // Spelling is compared exactly, including case and extension, such as the upper-case .TTF for
    // fonts. A name may carry its own subfolder, as "Item/Plate" does, while burger, VIP and
    // effect helpers add theirs.
    const Case cases[] = {
        {GetConfigAsset("DefaultConfig"), "Assets/Game/Configs/DefaultConfig.txt"},
        {GetDataTableAsset("Scene"), "Assets/Game/DataTables/Scene.txt"},
        {GetDictionaryAsset("English", "Default"), "Assets/Game/Localization/English/Dictionaries/Default.xml"},
        {GetFontAsset("ARLRDBD"), "Assets/Game/Localization/Fonts/ARLRDBD.TTF"},
        {GetSceneAsset("Splash"), "Assets/Game/Scenes/Splash.vanta"},
        {GetMusicAsset("Bgm"), "Assets/Game/Musics/Bgm.mp3"},
        {GetSoundAsset("Coin"), "Assets/Game/Sounds/Coin.mp3"},
        {GetEntityAsset("Item/Plate"), "Assets/Game/Entities/Item/Plate.tresol"},
        {GetUIFormAsset("GameForm"), "Assets/Game/UI/UIForms/GameForm.tresol"},
        {GetUIItemAssets("TaskItem"), "Assets/Game/UI/UIItems/TaskItem.tresol"},
        {GetUIBurgerAssets("Burger_1"), "Assets/Game/Entities/UIBurger/Burger_1.tresol"},
        {GetVipBurgerAsset("Vip_1"), "Assets/Game/Entities/Item/Vip_1.tresol"},
        {GetEffectAssets("Coins"), "Assets/Game/Entities/Effect/Coins.tresol"},
        {GetSpriteAltasAsset(SpriteAtlas_CustomerUI), "Assets/Game/SpriteAtlas/CustomerUi.spriteatlas"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST(EntityExtensionTest, SerialIdsCountDownFromMinusOne) {
    // The counter is shared by the whole run; it only ever decreases by one.
    const int first = EntityExtension::GenerateSerialId();
    // Earlier tests in the same run may already have taken ids, so only the sign and the steps
    // down can be checked. Expecting exactly -1 would make the result depend on test order.
    EXPECT_LT(first, 0);
    EXPECT_EQ(EntityExtension::GenerateSerialId(), first - 1);
    EXPECT_EQ(EntityExtension::GenerateSerialId(), first - 2);
}

TEST(EntityExtensionTest, LogicTypesAndAssetFolders) {
    // 101 and 100 select the top and bottom kinds; 10101 stands for an ingredient id that gets the
    // shared base kind.
    EXPECT_EQ(EntityExtension::GetHamburgResourceType(101), EntityLogicKind::HamburgTop);
    EXPECT_EQ(EntityExtension::GetHamburgResourceType(100), EntityLogicKind::HamburgBottom);
    EXPECT_EQ(EntityExtension::GetHamburgResourceType(10101), EntityLogicKind::HamBurgResourceBase);
    EXPECT_EQ(EntityExtension::GetPathByLogicType(EntityLogicKind::Plate), "Item/");
    EXPECT_EQ(EntityExtension::GetPathByLogicType(EntityLogicKind::HamburgTop), "Item/");
    EXPECT_EQ(EntityExtension::GetPathByLogicType(EntityLogicKind::Flag), "Item/");
    EXPECT_EQ(EntityExtension::GetPathByLogicType(EntityLogicKind::Boss), "Boss/");
    // A false result means the kind has no folder of its own, which is different from a folder
    // with an empty name being compared as text.
    EXPECT_FALSE(EntityExtension::GetPathByLogicType(EntityLogicKind::Customer));
    EXPECT_FALSE(EntityExtension::GetPathByLogicType(EntityLogicKind::GameBackground));
}

} // namespace
} // namespace Tovaro
