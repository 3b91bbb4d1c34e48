/*
 * Binds table names to the C++ row classes that parse their lines. RegisterAll hands each pair to
 * Register, which builds the class name used as the key in the component.
 * DataTableExtension::LoadDataTable calls it when the Scene type is not yet registered and then
 * looks row types up by the same key. A table whose class name has no registration is refused
 * there with a warning.
 */
#include "data/DataRowTypes.h"

#include <string>

#include "data/DRAcheive.h"
#include "data/DRBurger.h"
#include "data/DRBurgerPrefab.h"
#include "data/DRChallenge.h"
#include "data/DRChallengeItem.h"
#include "data/DRChallengeTask.h"
#include "data/DRCoin.h"
#include "data/DRCustomer.h"
#include "data/DRCustomerUpgrade.h"
#include "data/DRDiamond.h"
#include "data/DREarning.h"
#include "data/DREntity.h"
#include "data/DRIAP.h"
#include "data/DRMap.h"
#include "data/DRMaterail.h"
#include "data/DRMusic.h"
#include "data/DRParam.h"
#include "data/DRParts.h"
#include "data/DRPlayerLevel.h"
#include "data/DRPriceUpgrade.h"
#include "data/DRScene.h"
#include "data/DRSound.h"
#include "data/DRSpeedUpgrade.h"
#include "data/DRSuperBurgerLevel.h"
#include "data/DRTask.h"
#include "data/DRTreasure.h"
#include "data/DRUIForm.h"
#include "data/DRVipLevel.h"
#include "data/DataTableExtension.h"
#include "platform/framework/DataTableComponent.h"

namespace Tovaro::DataRowTypes {

namespace {
// The prefix and the table name are joined into the key: "Tovaro.DR" and "Scene" become
// "Tovaro.DRScene".
template <typename T>
void Register(Framework::DataTableComponent& c, std::string_view tableName) {
    c.RegisterRowType<T>(std::string(DataTableExtension::DataRowClassPrefixName) + std::string(tableName));
}
} // namespace

void RegisterAll(Framework::DataTableComponent& c) {
    // LoadDataTable tests for this one entry to decide whether RegisterAll has run; without it the
    // whole list would be registered again on later loads.
    Register<DRScene>(c, "Scene");
    Register<DREntity>(c, "Entity");
    // The key keeps this spelling, so the row class is found only if the table name is spelled the
    // same way.
    Register<DRMaterail>(c, "Materail");
    Register<DRBurger>(c, "Burger");
    Register<DRCustomer>(c, "Customer");
    Register<DRParam>(c, "Param");
    Register<DRPlayerLevel>(c, "PlayerLevel");
    Register<DRCustomerUpgrade>(c, "CustomerUpgrade");
    Register<DRPriceUpgrade>(c, "PriceUpgrade");
    Register<DRSpeedUpgrade>(c, "SpeedUpgrade");
    Register<DRUIForm>(c, "UIForm");
    Register<DRBurgerPrefab>(c, "BurgerPrefab");
    Register<DRParts>(c, "Parts");
    Register<DREarning>(c, "Earning");
    Register<DRCoin>(c, "Coin");
    Register<DRDiamond>(c, "Diamond");
    Register<DRVipLevel>(c, "VipLevel");
    Register<DRSuperBurgerLevel>(c, "SuperBurgerLevel");
    Register<DRIAP>(c, "IAP");
    Register<DRSound>(c, "Sound");
    Register<DRMusic>(c, "Music");
    Register<DRTask>(c, "Task");
    Register<DRAcheive>(c, "Acheive");
    Register<DRMap>(c, "Map");
    Register<DRTreasure>(c, "Treasure");
    Register<DRChallenge>(c, "Challenge");
    Register<DRChallengeTask>(c, "ChallengeTask");
    Register<DRChallengeItem>(c, "ChallengeItem");
}

} // namespace Tovaro::DataRowTypes
