// The burger row's own computations: sale price, upgrade cost, stars, making time and
// neighbours, on a three-ingredient burger.
#include "data/DRBurger.h"
#include "data/DRMaterail.h"
#include "data/DRPriceUpgrade.h"
#include "economy/BurgerUtilityFixture.h"

namespace Tovaro {
namespace {

class RowLogicBurgerTest : public Testing::FormulaWorld {
protected:
    void SetUp() override {
        FormulaWorld::SetUp();
        // Buns are free; main (level 1, 10 coins), auxiliary (level 5, 20), flavour (level 10, 40).
        Rows<DRMaterail>("\t100\t0\tbottom\ti\t1\t0\n\t101\t0\ttop\ti\t1\t0\n"
                         "\t10201\t1\tmain\ti\t1\t10\n\t20201\t2\taux\ti\t5\t20\n\t20301\t3\tflavour\ti\t10\t40\n");
        // Id NeedPlayerLevel SceneId Name MaterailIds MaxLevel TimeRelLevel MakingTime IsAdvBurger
        // LevelPhase RevenueBase RevenueAdd AddValue FeeBase FeePower FeeCalculate
        Rows<DRBurger>("\t1001\t0\t1\tb\t100,10201,20201,20301,101\t50\t1,10,25\t1.5,1.3,1.1\t0\t1,10,20\t6\t2\t0,16,64\t8\t1.25\t2\n"
                       "\t1002\t0\t1\tb\t100,10201,101\t50\t5\t2.0\t0\t1\t15\t5\t7\t20\t1.0\t0\n"
                       "\t2001\t0\t2\tb\t100,101\t50\t1\t1.0\t0\t1\t1\t1\t0\t1\t1.0\t0\n");
    }
    const DRBurger& Burger(int id) { return *tables.GetDataTable<DRBurger>()->GetDataRow(id); }
};

TEST_F(RowLogicBurgerTest, BurgerPriceSumsUnlockedIngredientsAndScalesPerMille) {
    const DRBurger& b = Burger(1001);
    EXPECT_EQ(b.Price(5), BigInteger(16));
    const std::pair<int, int> byLevel[] = {{1, 10 + 8}, {5, 10 + 20 + 16}, {10, 10 + 20 + 40 + 26}};
    for (const auto& [level, price] : byLevel) {
        record.SetBurgerLevel(1001, level);
        EXPECT_EQ(b.BurgerPrice(), BigInteger(price)) << "level " << level;
    }
    // A factor of 1.2345 scales by 1234/1000: 96 x 1234 / 1000 = 118.464.
    Rows<DRPriceUpgrade>("\t1\t1\t1\t100\t1.2345\t0.1\t0\n");
    record.SetBurgerPriceLevel(1);
    EXPECT_EQ(b.BurgerPrice(), BigInteger(118));
}

TEST_F(RowLogicBurgerTest, UpgradeCostUsesThePhaseOfTheLevel) {
    const DRBurger& b = Burger(1001);
    // FeeBase x floor(1.25^level x 100) / 100 + AddValue[i] x (i + 1) + FeeCalculate, with the
    // phases 1, 10, 20 and the add values 0, 16, 64.
    const std::pair<int, int> cases[] = {
        {0, 8 + 2},             // below the first phase: phase 0
        {1, 10 + 2},            // 8 x 125 / 100
        {9, 59 + 2},            // 1.25^9 x 100 = 745.06
        {10, 74 + 16 * 2 + 2},  // phase 1; 931.32
        {19, 555 + 16 * 2 + 2}, // 6938.89
        {20, 693 + 64 * 3 + 2}, // phase 2; 8673.62
    };
    for (const auto& [level, cost] : cases) EXPECT_EQ(b.UpgradeCost(level), BigInteger(cost)) << "level " << level;
    // Huge powers saturate at the 32-bit range instead of wrapping.
    EXPECT_EQ(b.UpgradeCost(200), BigInteger(8) * BigInteger(2147483647) / BigInteger(100) + BigInteger(192 + 2));
}

TEST_F(RowLogicBurgerTest, StarsInnerIngredientsAndMakingTime) {
    const DRBurger& b = Burger(1001);
    const auto inner = b.GetInnerMaterials();
    ASSERT_EQ(inner.size(), 3u);
    EXPECT_EQ(inner[0]->Id(), 10201);
    EXPECT_EQ(inner[2]->Id(), 20301);
    const std::pair<int, int> stars[] = {{0, 0}, {1, 1}, {4, 1}, {5, 2}, {10, 3}, {50, 3}};
    for (const auto& [level, star] : stars) {
        record.SetBurgerLevel(1001, level);
        EXPECT_EQ(b.BurgerStar(), star) << "level " << level;
    }
    const std::pair<int, float> times[] = {{0, 1.5f}, {1, 1.5f}, {9, 1.5f}, {10, 1.3f}, {30, 1.1f}};
    for (const auto& [level, time] : times) EXPECT_FLOAT_EQ(b.GetMakingTimeByBurgerLevel(level), time) << level;
}

TEST_F(RowLogicBurgerTest, NeighboursStayInTheScene) {
    EXPECT_EQ(Burger(1001).NextBurger(), &Burger(1002));
    EXPECT_EQ(Burger(1002).PreviousBurger(), &Burger(1001));
    EXPECT_EQ(Burger(1001).PreviousBurger(), nullptr);
    EXPECT_EQ(Burger(1002).NextBurger(), nullptr);
    EXPECT_EQ(Burger(2001).PreviousBurger(), nullptr);
}

TEST_F(RowLogicBurgerTest, BadRowsAreDataErrors) {
    Rows<DRBurger>("\t3001\t0\t3\tb\t100,999\t50\t1\t1.0\t0\t1,5\t1\t1\t0\t1\t1.0\t0\n");
    const DRBurger& b = Burger(3001);
    EXPECT_THROW(b.GetInnerMaterials(), GameDataError) << "ingredient 999 is not in the table";
    EXPECT_THROW(b.UpgradeCost(6), GameDataError) << "phase 1 has no add value";
}

} // namespace
} // namespace Tovaro
