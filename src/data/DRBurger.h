#pragma once
// One row per burger.
#include <string>
#include <string_view>
#include <vector>

#include "economy/BigInteger.h"
#include "platform/framework/DataRowBase.h"

namespace Tovaro {

class DRMaterail;

class DRBurger : public Framework::DataRowBase {
public:
    int Id() const override { return m_Id; }
    int NeedPlayerLevel() const { return m_NeedPlayerLevel; }
    int SceneId() const { return m_SceneId; }
    const std::string& Name() const { return m_Name; }
    const std::vector<int>& MaterailIds() const { return m_MaterailIds; }
    int MaxLevel() const { return m_MaxLevel; }
    const std::vector<int>& TimeRelLevel() const { return m_TimeRelLevel; }
    const std::vector<float>& MakingTime() const { return m_MakingTime; }
    int IsAdvBurger() const { return m_IsAdvBurger; }
    const std::string& LevelPhase() const { return m_LevelPhase; }
    const BigInteger& RevenueBase() const { return m_RevenueBase; }
    const BigInteger& RevenueAdd() const { return m_RevenueAdd; }
    const std::string& AddValue() const { return m_AddValue; }
    const BigInteger& FeeBase() const { return m_FeeBase; }
    float FeePower() const { return m_FeePower; }
    int FeeCalculate() const { return m_FeeCalculate; }

    bool ParseDataRow(std::string_view dataRowString, std::string& error) override;

private:
    int m_Id = 0;
    int m_NeedPlayerLevel = 0;
    int m_SceneId = 0;
    std::string m_Name;
    std::vector<int> m_MaterailIds;
    int m_MaxLevel = 0;
    std::vector<int> m_TimeRelLevel;
    std::vector<float> m_MakingTime;
    int m_IsAdvBurger = 0;
    std::string m_LevelPhase;
    BigInteger m_RevenueBase;
    BigInteger m_RevenueAdd;
    std::string m_AddValue;
    BigInteger m_FeeBase;
    float m_FeePower = 0.0f;
    int m_FeeCalculate = 0;

    // Computations on the row's own columns (RowLogic_DRBurger.cpp). Levels not passed
    // in are the player's stored level of this burger.
public:
    // Base revenue at a burger level: RevenueBase + level × RevenueAdd.
    BigInteger Price(int level) const;
    // Sale price at the stored level: unlocked priced ingredients plus Price(level), scaled
    // by the price-upgrade factor per mille.
    BigInteger BurgerPrice() const;
    // Coins to raise the burger from `level`.
    BigInteger UpgradeCost(int level) const;
    // 1-based position of the last inner ingredient unlocked at the stored level; 0 for none.
    int BurgerStar() const;
    float GetMakingTimeByBurgerLevel(int level) const;
    // The ingredient rows of MaterailIds in order, without the top bun.
    std::vector<const DRMaterail*> GetInnerMaterials() const;
    // The burger of the same scene with the id one less / one more, or null.
    const DRBurger* PreviousBurger() const;
    const DRBurger* NextBurger() const;
};

} // namespace Tovaro
