/*
 * Gathers the fixed numbers and strings that several parts of the game share, grouped in nested
 * namespaces by use. The values are inline constexpr, so many source files can include them
 * without duplicate definitions or any start-up order to mind. The layer ids are the exception:
 * they are functions with their bodies in Constant.cpp. Many entries are keys into something kept
 * elsewhere, such as table rows, stored settings or store products, so a change here needs the
 * same change at the other end.
 */
#pragma once
// Constants shared across the game.
#include <string_view>

namespace Tovaro::Constant {

// Load priority handed to the resource component; larger loads first.
namespace AssetPriority {
// Configuration, data tables and dictionaries share the top value, which puts them ahead of forms
// and sounds; equal values set no order among themselves.
inline constexpr int ConfigAsset = 100;
inline constexpr int DataTableAsset = 100;
inline constexpr int DictionaryAsset = 100;
inline constexpr int FontAsset = 50;
inline constexpr int MusicAsset = 20;
// The lowest value here, so a scene waiting together with other assets goes behind them.
inline constexpr int SceneAsset = 0;
inline constexpr int SoundAsset = 30;
// OpenForm in Global.cpp passes this with each form it opens.
inline constexpr int UIFormAsset = 50;
inline constexpr int UISoundAsset = 30;
inline constexpr int CommonAsset = 90;
} // namespace AssetPriority

namespace Layer {
// The functions below return the fixed numbers 0, 5 and 8 and do not read these names, so a change
// to a layer has to be made in both places.
inline constexpr std::string_view DefaultLayerName = "Default";
inline constexpr std::string_view UILayerName = "UI";
inline constexpr std::string_view TargetableObjectLayerName = "Targetable Object";
// Looked up from the engine by name on first use.
int DefaultLayerId();
int UILayerId();
int TargetableObjectLayerId();
} // namespace Layer

// Keys in the settings store.
namespace Setting {
// These strings are the stored keys themselves: after a rename, values saved under the old key are
// no longer found.
inline constexpr std::string_view Language = "Setting.Language";
inline constexpr std::string_view QualityLevel = "Setting.QualityLevel";
// With Music as the group this gives Setting.MusicMuted, the same key as MusicMuted below, so the
// pattern and the spelled-out keys have to change together.
inline constexpr std::string_view SoundGroupMuted = "Setting.{0}Muted";   // {0}: sound group
inline constexpr std::string_view SoundGroupVolume = "Setting.{0}Volume"; // {0}: sound group
inline constexpr std::string_view MusicMuted = "Setting.MusicMuted";
inline constexpr std::string_view MusicVolume = "Setting.MusicVolume";
inline constexpr std::string_view SoundMuted = "Setting.SoundMuted";
inline constexpr std::string_view SoundVolume = "Setting.SoundVolume";
inline constexpr std::string_view UISoundMuted = "Setting.UISoundMuted";
inline constexpr std::string_view UISoundVolume = "Setting.UISoundVolume";
} // namespace Setting

// Ids of rows of the sound table.
namespace Sound {
// The numbers have to match the sound table; renumbering a row there without changing it here
// plays a different sound or none.
inline constexpr int GotDiamond = 1;
inline constexpr int GotCoin = 2;
inline constexpr int MakingTimeChanged = 3;
inline constexpr int MaterialUnlock = 4;
inline constexpr int ButtonTap = 5;
inline constexpr int FormOpen = 6;
inline constexpr int SceneUnlcok = 7;
inline constexpr int LevelUp = 8;
inline constexpr int PSCUpgrade = 9;
inline constexpr int WorkStationUnlock = 10;
inline constexpr int TaskCoin = 11;
} // namespace Sound

// World units unless noted.
namespace Size {
inline constexpr float DesignWidth = 1080.0f; // pixels
inline constexpr float DesignHeight = 1920.0f; // pixels
// At 100 pixels per unit the 1080 by 1920 design area measures 10.8 by 19.2 world units.
inline constexpr float PxPerUnit = 100.0f;
// A cell is 2.0 * 100 = 200 pixels wide, so 5.4 cells fit across the design width.
inline constexpr float CellWidth = 2.0f;
inline constexpr float HorizontalConveyorHeight = 2.0f;
inline constexpr float HorizontalBeltHeight = 1.24f;
// The left and right parts have the same size, 15 by 142 pixels, and are 0.18 units taller than
// the belt.
inline constexpr float HorizontalLeftWidth = 0.15f;
inline constexpr float HorizontalLeftHeight = 1.42f;
inline constexpr float HorizontalRightWidth = 0.15f;
inline constexpr float HorizontalRightHeight = 1.42f;
inline constexpr float GearWidth = 0.3f;
inline constexpr float GearHeight = 0.3f;
// All four vertical widths are 1.64; changing just one makes the parts differ in width.
inline constexpr float VerticalConveyorWidth = 1.64f;
inline constexpr float VerticalBeltWidth = 1.64f;
inline constexpr float VerticalTopWidth = 1.64f;
inline constexpr float VerticalTopHeight = 0.08f;
inline constexpr float VerticalBottomWidth = 1.64f;
// Top and bottom are not mirror images: 26 pixels high here against 8 for the top.
inline constexpr float VerticalBottomHeight = 0.26f;
} // namespace Size

// Store product identifiers.
namespace ProductId {
inline constexpr std::string_view NPGiftPId = "zanthe.app.freshgift.1";
inline constexpr std::string_view NPGiftDiamondPId = "zanthe.app.freshgift.2";
inline constexpr std::string_view NoAdPid = "zanthe.app.freshgift.3";
// The closing numbers start again for each group, so only the whole string identifies a product.
inline constexpr std::string_view Diamond1PId = "zanthe.app.diamond.1";
inline constexpr std::string_view Diamond2PId = "zanthe.app.diamond.2";
inline constexpr std::string_view Diamond3PId = "zanthe.app.diamond.3";
inline constexpr std::string_view Diamond4PId = "zanthe.app.diamond.4";
inline constexpr std::string_view LobbyPId = "zanthe.app.manager.1";
inline constexpr std::string_view DutyPId = "zanthe.app.manager.2";
} // namespace ProductId

// Entity type ids: rows of the entity table, and of the ingredients they name.
namespace EntityData {
inline constexpr int HorizontalBeltTypeId = 1;
inline constexpr int VerticalBeltTypeId = 2;
inline constexpr int GearTypeId = 3;
inline constexpr int HorizontalLeftTypeId = 4;
inline constexpr int HorizontalRightTypeId = 5;
inline constexpr int VerticalTopTypeId = 6;
inline constexpr int VerticalBottomTypeId = 7;
inline constexpr int HorizontalConveyorTypeId = 8;
inline constexpr int VerticalConveyorTypeId = 9;
inline constexpr int WayPathTypeId = 10;
// No constant here uses 11; check the entity table before giving that id to something new.
inline constexpr int GameBackground_1 = 12;
inline constexpr int FlagId = 13;
inline constexpr int BurgerPointId = 14;
inline constexpr int Burger_Status = 15;
inline constexpr int Crazy_Status = 16;
inline constexpr int CurrentTarget = 17;
inline constexpr int UpgradeCont = 18;
// The five customer ids run without a gap from 30 to 34, with the VIP ones between short and tall.
inline constexpr int ShortCustomer = 30;
inline constexpr int VipCustomer1 = 31;
inline constexpr int VipCustomer2 = 32;
inline constexpr int VipCustomer3 = 33;
inline constexpr int TallCustomer = 34;
inline constexpr int HamburgBottom = 100;
inline constexpr int HamburgTop = 101;
inline constexpr int Plate = 102;
// From here to BunTop the ids go up by 100 and end in 01, as HamburgTop does: 201, 301 and so on
// to 801.
inline constexpr int CrackHamburgTop = 201;
inline constexpr int ButterHamburgTop = 301;
inline constexpr int WheatHamburgTop = 401;
inline constexpr int CuiPiHamburgTop = 501;
inline constexpr int PuddingHamburgTop = 601;
inline constexpr int FarmerTop = 701;
inline constexpr int BunTop = 801;
// These eight ids go up by 10: number n is 90001 + (n - 1) * 10, so the fifth is 90041.
inline constexpr int AdvHamburgTop1 = 90001;
inline constexpr int AdvHamburgTop2 = 90011;
inline constexpr int AdvHamburgTop3 = 90021;
inline constexpr int AdvHamburgTop4 = 90031;
inline constexpr int AdvHamburgTop5 = 90041;
inline constexpr int AdvHamburgTop6 = 90051;
inline constexpr int AdvHamburgTop7 = 90061;
inline constexpr int AdvHamburgTop8 = 90071;
// Ids with the same first three digits count up from 01, such as Bacon 10201 and Sausage 10202.
inline constexpr int Egg = 10101;
inline constexpr int Bacon = 10201;
inline constexpr int Sausage = 10202;
inline constexpr int Beef = 10301;
inline constexpr int Ham = 10302;
inline constexpr int Cheese = 20101;
inline constexpr int CheeseA = 20102;
inline constexpr int Lettuce = 20201;
inline constexpr int Cucumber = 20202;
inline constexpr int Mushroom = 20203;
inline constexpr int Tomato = 20301;
inline constexpr int Onion = 20302;
} // namespace EntityData

// Keys of the procedure machine's named data, and the engine scenes.
namespace ProcedureData {
inline constexpr std::string_view NextSceneId = "NextSceneId";
inline constexpr std::string_view CurrentSceneName = "CurrentSceneName";
inline constexpr std::string_view PreviousBackgroundMusicId = "PreviousBackgroundMusicId";
// Unlike the three keys above, this and the next are scene names, that is, values and not keys.
inline constexpr std::string_view MainSceneName = "Main";
inline constexpr std::string_view SplashSceneName = "Splash";
} // namespace ProcedureData

} // namespace Tovaro::Constant
