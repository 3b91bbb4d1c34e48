// Row logic of the progression tables: the boss challenge a scene faces, drawing a
// challenge task by weight, task chains and level chains.
#include <map>

#include "data/DRChallenge.h"
#include "data/DRChallengeTask.h"
#include "data/DRScene.h"
#include "data/DRSuperBurgerLevel.h"
#include "data/DRTask.h"
#include "data/DRVipLevel.h"
#include "economy/BurgerUtilityFixture.h"
#include "platform/engine/Random.h"

namespace Tovaro {
namespace {

class RowLogicProgressionTest : public Testing::FormulaWorld {
protected:
    void Scenes(std::initializer_list<int> ids) {
        std::string text;
        for (int id : ids) text += "\t" + std::to_string(id) + "\t1\t0\tp\tf\t1\tn\t0\t0\t0\t0\t0\tbg\tshade\tlabel\n";
        Rows<DRScene>(text);
    }
    static std::string Challenge(int id, int scene, bool final, const char* rewards) {
        return "\t" + std::to_string(id) + "\t1\tBoss" + std::to_string(id) + "\t" + std::to_string(scene) + "\t" +
               (final ? "true" : "false") + "\t100\t3\t2,4\t" + rewards + "\t60\tname\teat\twin\tlose\treset\n";
    }
    const DRChallenge& Row(int id) { return *tables.GetDataTable<DRChallenge>()->GetDataRow(id); }
    int IdOf(const DRChallenge* c) { return c ? c->Id() : 0; }
};

TEST_F(RowLogicProgressionTest, ChallengesFollowTheLastBeatenBoss) {
    Scenes({1, 2, 3});
    // Scene 2 has no challenges; scene 1 has 7, 8, 9; scene 3 has 20.
    Rows<DRChallenge>(Challenge(7, 1, false, "1,10") + Challenge(8, 1, false, "1,10") + Challenge(9, 1, true, "1,10") +
                      Challenge(20, 3, false, "1,10"));
    record.SetCurrentLevel(1);
    int total = 0;
    EXPECT_EQ(IdOf(DRChallenge::CurrentChallenge()), 7);
    EXPECT_EQ(DRChallenge::PrevChallenge(), nullptr);
    EXPECT_EQ(Row(8).CurrentChallengeIndex(total), 0);
    EXPECT_EQ(total, 3);

    record.SetPrevBossId(7, 1);
    EXPECT_EQ(IdOf(DRChallenge::CurrentChallenge()), 8);
    EXPECT_EQ(IdOf(DRChallenge::PrevChallenge()), 7);
    EXPECT_EQ(Row(7).CurrentChallengeIndex(total), 1);

    record.SetPrevBossId(9, 1);
    EXPECT_EQ(DRChallenge::CurChallengeInScene(1), nullptr);
    EXPECT_EQ(Row(9).CurrentChallengeIndex(total), 3);
    EXPECT_EQ(total, 3);
    EXPECT_EQ(DRChallenge::CurChallengeInScene(2), nullptr);
    // Scene 1 is done and scene 2 has none: the next available challenge is scene 3's.
    EXPECT_EQ(IdOf(DRChallenge::NextAvailableChallenge()), 20);
    record.SetPrevBossId(20, 3);
    EXPECT_EQ(DRChallenge::NextAvailableChallenge(), nullptr);
}

TEST_F(RowLogicProgressionTest, RewardsAndShade) {
    Rows<DRChallenge>(Challenge(1, 1, true, "2,50;1,1234567890123") + Challenge(2, 1, false, "3,1;") +
                      Challenge(3, 1, false, "") + Challenge(4, 1, false, "1;2,3"));
    const auto rewards = Row(1).GetRewards();
    ASSERT_EQ(rewards.size(), 2u);
    EXPECT_EQ(rewards[0], (Pair<RewardType, BigInteger>{RewardType::Diamond, BigInteger(50)}));
    EXPECT_EQ(rewards[1], (Pair<RewardType, BigInteger>{RewardType::Coin, BigInteger("1234567890123")}));
    EXPECT_EQ(Row(2).GetRewards().size(), 1u) << "a trailing ';' adds nothing";
    EXPECT_TRUE(Row(3).GetRewards().empty());
    EXPECT_THROW(Row(4).GetRewards(), GameDataError);
    EXPECT_EQ(Row(1).GetBossShadePrefab(), std::optional<std::string>("Boss1_Shade"));
    EXPECT_EQ(Row(2).GetBossShadePrefab(), std::nullopt);
}

TEST_F(RowLogicProgressionTest, PickDrawsByWeight) {
    // Boss 5: burger task (weight 1), star task (weight 0), golden task (weight 3), and rows
    // that never qualify: another boss, a burger not on offer, a star count not reached.
    Rows<DRChallengeTask>("\t1\t5\t1\t1001\t10\t1\n"
                          "\t2\t5\t2\t3\t5\t0\n"
                          "\t3\t5\t3\t1002\t4\t3\n"
                          "\t4\t6\t1\t1001\t10\t50\n"
                          "\t5\t5\t1\t1009\t10\t50\n"
                          "\t6\t5\t2\t9\t10\t50\n");
    const std::vector<int> stars{1, 2, 3};
    const std::vector<int> burgers{1001, 1002};
    // r is uniform on 0..4: r = 0 or 1 gives task 1, r = 2..4 task 3; task 2 (weight 0)
    // would need the running sum before it to reach r, which only r = 0 or 1 do, and task
    // 1 takes those first.
    Engine::Random random(42);
    std::map<int, int> counts;
    for (int i = 0; i < 5000; ++i) ++counts[DRChallengeTask::Pick(5, stars, burgers, &random)->Id()];
    EXPECT_EQ(counts.size(), 2u);
    EXPECT_NEAR(counts[1], 2000, 200);
    EXPECT_NEAR(counts[3], 3000, 200);

    EXPECT_EQ(DRChallengeTask::Pick(5, {}, {}, &random), nullptr);
    EXPECT_EQ(DRChallengeTask::Pick(7, stars, burgers, &random), nullptr);
}

TEST_F(RowLogicProgressionTest, AZeroWeightCandidateWinsWhenTheSumBeforeItReachesR) {
    // Weights 0, 0: W = 0 and r = 0, so the first candidate is always chosen.
    Rows<DRChallengeTask>("\t1\t5\t2\t3\t5\t0\n\t2\t5\t1\t1001\t5\t0\n");
    Engine::Random random(7);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(DRChallengeTask::Pick(5, {3}, {1001}, &random)->Id(), 1);
}

TEST_F(RowLogicProgressionTest, TaskChainsAndHalves) {
    // Types: 1 (ids 3, 1, 5), 2 (id 4, tag 31 = scene 3, function 1).
    Rows<DRTask>("\t3\t1\t0\t0\t0\t0\td\ti\t1\t10\ts\n"
                 "\t1\t1\t0\t0\t0\t0\td\ti\t1\t10\ts\n"
                 "\t4\t2\t0\t0\t31\t0\td\ti\t1\t10\ts\n"
                 "\t5\t1\t0\t0\t0\t0\td\ti\t1\t10\ts\n");
    const auto* tasks = tables.GetDataTable<DRTask>();
    const auto id = [](const DRTask* t) { return t ? t->Id() : 0; };
    EXPECT_EQ(id(tasks->GetDataRow(1)->NextTask()), 3);
    EXPECT_EQ(id(tasks->GetDataRow(3)->NextTask()), 5);
    EXPECT_EQ(id(tasks->GetDataRow(5)->NextTask()), 0);
    EXPECT_EQ(id(tasks->GetDataRow(5)->PrevTask()), 3);
    EXPECT_EQ(id(tasks->GetDataRow(1)->PrevTask()), 0);
    EXPECT_EQ(id(tasks->GetDataRow(4)->NextTask()), 0);
    EXPECT_EQ(tasks->GetDataRow(4)->SceneId(), 3);
    EXPECT_EQ(tasks->GetDataRow(4)->FunctionType(), 1);
    EXPECT_THROW(tasks->GetDataRow(1)->SceneId(), std::logic_error);
}

TEST_F(RowLogicProgressionTest, NextLevel) {
    Rows<DRSuperBurgerLevel>("\t1\t2\t0\ti\n\t2\t3\t10\ti\n");
    Rows<DRVipLevel>("\t1\t2\t0\ti\n\t3\t3\t10\ti\n");
    EXPECT_EQ(tables.GetDataTable<DRSuperBurgerLevel>()->GetDataRow(1)->NextLevel()->Id(), 2);
    EXPECT_EQ(tables.GetDataTable<DRSuperBurgerLevel>()->GetDataRow(2)->NextLevel(), nullptr);
    EXPECT_EQ(tables.GetDataTable<DRVipLevel>()->GetDataRow(1)->NextLevel(), nullptr) << "ids must be consecutive";
}

} // namespace
} // namespace Tovaro
