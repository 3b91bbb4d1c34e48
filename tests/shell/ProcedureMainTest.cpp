// The main procedure in the real game, headless: what each game-wide event changes in the
// record, the HUD and the level, and the questions behind the HUD's marks.
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/AssetUtility.h"
#include "data/DRBurger.h"
#include "data/DRChallenge.h"
#include "economy/BurgerUtility.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Scene.h"
#include "platform/framework/DataTableComponent.h"
#include "platform/framework/ObjectPoolComponent.h"
#include "platform/framework/ProcedureComponent.h"
#include "platform/framework/SceneComponent.h"
#include "platform/framework/UIComponent.h"
#include "progression/AchievementInstance.h"
#include "progression/GuideInstance.h"
#include "shell/Global.h"
#include "shell/events/BurgerEvents.h"
#include "shell/procedure/ProcedureMain.h"
#include "simulation/SimulationHarness.h"
#include "ui/GameForm.h"
#include "ui/UIExtension.h"

namespace Tovaro {
namespace {

using Engine::LocalDateTime;

// Boots the whole game for every test and drives it by events, with the HUD open and the wall
// clock under the test's control.
class ProcedureMainTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock must be in place before the boot, because the login day is recorded when the
        // HUD first opens. The record is fetched last, once the game is running.
        Engine::LocalClock::Set(clock);
        ASSERT_TRUE(h.Boot());
        ASSERT_TRUE(h.PlayUntil([&] { return Hud() != nullptr; }, 5));
        h.Frames(3); // the HUD's own first events
        rec = GameEntry::PersistentData();
    }
    // The clock is process-wide; without this reset, later code would go on reading this test's
    // clock.
    void TearDown() override { Engine::LocalClock::Set(nullptr); }

    static ProcedureMain* Main() { return GameEntry::Procedure()->GetProcedure<ProcedureMain>(); }
    static GameForm* Hud() { return Main()->GetGameForm(); }
    // A level other than `before` has been shown and reported ready (a hidden level keeps
    // its place until then, with its id cleared).
    static bool ShowsNewLevel(int before) {
        const GameBackground* level = Main()->GetGameBackground();
        return level && level->Id() == Main()->BackgroundEntityId() && level->Id() != before;
    }

    // The event is taken from the pool and handed over with Fire, so it must not be touched
    // afterwards. Because frames run here, two calls in a row never share a frame; tests that need
    // that queue their events by hand.
    void Fire(CommonEventType type, std::any extra = {}, void* sender = nullptr) {
        auto* e = Framework::ReferencePool::Acquire<CommonEvent>();
        e->EventType = type;
        e->ExtraData = std::move(extra);
        GameEntry::Event()->Fire(sender, e);
        h.Frames(2); // delivered, and what the handler fired delivered too
    }
    bool MapTip() const {
        Engine::Button* button = Hud()->SwitchSceneButton;
        Engine::SceneObject* tip = button ? button->gameObject()->Find("Image_Tips") : nullptr;
        return tip != nullptr && tip->activeSelf();
    }
    static BigInteger LoginDays() {
        const Achievement* a = AchievementInstance::Instance().GetAchievement(AchievementType::TotalLoginDayCount);
        // -1 tells a missing achievement from one that has counted nothing.
        return a ? a->Count() : BigInteger(-1);
    }
    // Raises every burger of scene 1 (all stations open) until the scene has `stars` stars.
    void RaiseStarsTo(int stars) {
        if (rec->GetPlayerLevel() < 50) rec->SetPlayerLevel(50); // stations open from their level
        // Station 0 needs no unlocking, so the loop starts at 1.
        for (int i = 1; i < GameBackground::kStationCount; ++i) rec->UnlockWorkStation(i, 1);
        const auto* burgers = GameEntry::DataTable()->GetDataTable<DRBurger>();
        // All normal burgers rise together, one level a round, so a single round can add several
        // stars and overshoot the target. Callers have to check the count they really got. A call
        // that still needs stars starts again from level 1.
        for (int level = 1; level <= 200 && Global::StarCount(1) < stars; ++level)
            for (const auto& b : burgers->Rows())
                if (b->SceneId() == 1 && b->IsAdvBurger() == 0) rec->SetBurgerLevel(b->Id(), level);
        ASSERT_GE(Global::StarCount(1), stars);
    }

    // One minute before midnight on the last day of a leap year, so a short advance changes both
    // day and year. Declared before the harness, it outlives it.
    std::shared_ptr<Engine::FixedClock> clock = std::make_shared<Engine::FixedClock>(LocalDateTime{2024, 12, 31, 23, 59, 0});
    Testing::SimulationHarness h;
    PersistentDataComponent* rec = nullptr;
};

// The time of day plays no part, and leap days count: 2024-04-10 is day 31 + 29 + 31 + 10 = 101,
// giving 2024 * 1000 + 101 = 2024101. Later dates give larger numbers even across a year's end,
// 2024366 being followed by 2025001.
TEST(ProcedureMainLoginDay, IsYearTimesThousandPlusDayOfYear) {
    struct Case { LocalDateTime date; int day; };
    for (const Case& c : {Case{{2024, 1, 5, 0, 0, 0}, 2024005}, Case{{2024, 4, 10, 12, 0, 0}, 2024101},
                          Case{{2024, 12, 31, 23, 59, 59}, 2024366}, Case{{2023, 12, 31, 0, 0, 0}, 2023365},
                          Case{{2025, 1, 1, 0, 0, 0}, 2025001}})
        EXPECT_EQ(ProcedureMain::LoginDayOf(c.date), c.day) << c.date.ToString();
}

// The boot has already counted 2024366. After midnight the day is 2025001, which is larger, so the
// first of the two events counts and stores it and the second finds it equal. The clock put back
// gives 2024153, which is smaller and adds nothing.
TEST_F(ProcedureMainTest, TheFirstLoginCountsAndEachNewDayOnceAcrossMidnight) {
    EXPECT_EQ(rec->GetIntValue(ProcedureMain::kAchievementLoginSaveKey, -1), 2024366);
    EXPECT_EQ(LoginDays(), BigInteger(1));

    Fire(CommonEventType::GameFormShown); // same day again
    EXPECT_EQ(LoginDays(), BigInteger(1));

    clock->Advance(120); // 2025-01-01 00:01
    Fire(CommonEventType::GameFormShown);
    Fire(CommonEventType::GameFormShown);
    EXPECT_EQ(rec->GetIntValue(ProcedureMain::kAchievementLoginSaveKey, -1), 2025001);
    EXPECT_EQ(LoginDays(), BigInteger(2));

    clock->Set({2024, 6, 1, 10, 0, 0}); // a clock put back counts nothing
    Fire(CommonEventType::GameFormShown);
    EXPECT_EQ(LoginDays(), BigInteger(2));
}

TEST_F(ProcedureMainTest, TheSplashSceneIsGoneOnceTheHudHasOpened) {
    const std::string splash = AssetUtility::GetSceneAsset("Splash");
    EXPECT_FALSE(GameEntry::Scene()->SceneIsLoaded(splash));
    EXPECT_EQ(h.host->Scene().Find("Splash Camera"), nullptr);
    EXPECT_EQ(h.host->Scene().Find("Splash"), nullptr);
    // An empty name means there is nothing left to unload, which is why the repeated call below
    // has no effect.
    EXPECT_TRUE(Main()->PreviousSceneName().empty());

    // Asking again later leaves the main scene alone.
    Main()->UnloadPreviousScene();
    h.Frames(2);
    EXPECT_TRUE(GameEntry::Scene()->SceneIsLoaded(AssetUtility::GetSceneAsset("Main")));
    EXPECT_NE(h.Level(), nullptr);
}

// Each case is measured three times: below the goal, at it, and with the chain finished, where the
// goal is still met but no task remains. Several below steps also raise neighbouring counters, so
// that reading the wrong one shows: for task 2011, scene 1 has speed 2 and scene 2 has customer
// level 9, while scene 2's speed stays at 1.
TEST_F(ProcedureMainTest, CheckTaskMeasuresEachTypeAgainstItsGoal) {
    struct Case {
        const char* name;
        TaskType type;
        // 0 stands for nothing stored, so the first task of the type is measured.
        int taskId; // stored current task id
        std::function<void(PersistentDataComponent&)> below, reached;
    };
    const std::vector<Case> cases = {
        // 1001: player level 2.
        {"player", TaskType::PlayerLevelTask, 0, [](auto& r) { r.SetPlayerLevel(1); }, [](auto& r) { r.SetPlayerLevel(2); }},
        // 2001: scene 1 price level 3.
        {"price", TaskType::FunctionLevelTask, 0, [](auto& r) { r.SetBurgerPriceLevel(2, 1); },
         [](auto& r) { r.SetBurgerPriceLevel(3, 1); }},
        // 2011: tag 22, scene 2 speed level 2 (from player level 20).
        {"speed of scene 2", TaskType::FunctionLevelTask, 2011,
         [](auto& r) { r.SetPlayerLevel(20); r.SetSpeedLevel(2, 1); r.SetSpeedLevel(1, 2); r.SetCustomerUpgradeLevel(9, 2); },
         [](auto& r) { r.SetSpeedLevel(2, 2); }},
        // 2012: tag 23, scene 2 customer level 3.
        {"customers of scene 2", TaskType::FunctionLevelTask, 2012,
         [](auto& r) { r.SetPlayerLevel(20); r.SetCustomerUpgradeLevel(2, 2); r.SetSpeedLevel(9, 2); r.SetBurgerPriceLevel(9, 2); },
         [](auto& r) { r.SetCustomerUpgradeLevel(3, 2); }},
        // 3001: burger 1001 at level 10.
        {"burger", TaskType::BurgerLevelTask, 0, [](auto& r) { r.SetBurgerLevel(1001, 9); },
         [](auto& r) { r.SetBurgerLevel(1001, 10); }},
        // 4001: one VIP by video (from player level 4); special burgers do not count.
        {"vip", TaskType::SpecialTask, 0,
         [](auto& r) { r.SetPlayerLevel(4); r.SetVipShownCount(0); r.SetSuperBurgerShownCnt(5); },
         [](auto& r) { r.SetVipShownCount(1); }},
        // 4002: one special burger by video.
        {"special burger", TaskType::SpecialTask, 4002,
         [](auto& r) { r.SetPlayerLevel(4); r.SetSuperBurgerShownCnt(0); r.SetVipShownCount(5); },
         [](auto& r) { r.SetSuperBurgerShownCnt(1); }},
    };
    for (const Case& c : cases) {
        // The cases share one record, and an earlier case of the same type has left -1 here, so
        // the id is set first.
        rec->SetCurrentTaskId(c.type, c.taskId);
        c.below(*rec);
        EXPECT_FALSE(ProcedureMain::CheckTask(c.type)) << c.name;
        c.reached(*rec);
        EXPECT_TRUE(ProcedureMain::CheckTask(c.type)) << c.name;
        rec->SetCurrentTaskId(c.type, -1); // the chain is finished
        EXPECT_FALSE(ProcedureMain::CheckTask(c.type)) << c.name;
    }
}

// The count of 9 is already past the goal of one, so the player level is all that holds the task
// back.
TEST_F(ProcedureMainTest, ATaskWaitingForItsPlayerLevelIsNotFulfilled) {
    rec->SetPlayerLevel(3);
    rec->SetVipShownCount(9);
    EXPECT_FALSE(ProcedureMain::CheckTask(TaskType::SpecialTask)); // 4001 needs player level 4
    rec->SetPlayerLevel(4);
    EXPECT_TRUE(ProcedureMain::CheckTask(TaskType::SpecialTask));
}

// Both lists hold scenes that are locked, whose level is reached and that the player has not been
// told about. The level bound is inclusive: 13 gives nothing, 14 gives scene 2.
TEST_F(ProcedureMainTest, LockedScenesAreOfferedFromTheirLevelUntilThePlayerIsTold) {
    using V = std::vector<int>;
    // Scene 2 by diamonds from player level 14, by videos from 17.
    rec->SetPlayerLevel(13);
    EXPECT_EQ(ProcedureMain::CanUnlockSceneByDiamond(), V{});
    rec->SetPlayerLevel(14);
    EXPECT_EQ(ProcedureMain::CanUnlockSceneByDiamond(), V{2});
    EXPECT_EQ(ProcedureMain::CanUnlockSceneByAd(), V{});
    rec->SetPlayerLevel(17);
    EXPECT_EQ(ProcedureMain::CanUnlockSceneByAd(), V{2});

    // Showing the map sets the two flags, and those alone empty the lists: the level is still 17
    // and the scene still locked.
    Fire(CommonEventType::SwitchFormShown); // the map tells about both
    EXPECT_TRUE(rec->CanUnlockByDiamondFlag(2));
    EXPECT_TRUE(rec->CanUnlcokByAdFlag(2));
    EXPECT_EQ(ProcedureMain::CanUnlockSceneByDiamond(), V{});
    EXPECT_EQ(ProcedureMain::CanUnlockSceneByAd(), V{});

    // Only scene 8 locked: listed once the level reaches its diamond level (172).
    for (int s = 2; s <= 7; ++s) rec->SetLevelLockState(s, false);
    rec->SetPlayerLevel(171);
    EXPECT_EQ(ProcedureMain::CanUnlockSceneByDiamond(), V{});
    rec->SetPlayerLevel(172);
    EXPECT_EQ(ProcedureMain::CanUnlockSceneByDiamond(), V{8});
    rec->SetCanUnlockByDiamondFlag(8);
    EXPECT_EQ(ProcedureMain::CanUnlockSceneByDiamond(), V{});

    rec->SetLevelLockState(8, false);
    rec->SetPlayerLevel(200);
    EXPECT_EQ(ProcedureMain::CanUnlockSceneByDiamond(), V{});
    EXPECT_EQ(ProcedureMain::CanUnlockSceneByAd(), V{});
}

// The boxes open at 7, 15 and 23 stars. RaiseStarsTo can overshoot, so the negative checks after
// the first two boxes run only while the next box is still out of reach.
TEST_F(ProcedureMainTest, ATreasureIsDueWhileABoxTheStarsOpenIsUnclaimed) {
    rec->SetPlayerLevel(50);
    EXPECT_FALSE(ProcedureMain::HasAnyTreasureReward());

    RaiseStarsTo(7);
    if (Global::StarCount(1) < 15) {
        EXPECT_TRUE(ProcedureMain::HasAnyTreasureReward());
        rec->SetBoxReward(1, 1);
        EXPECT_FALSE(ProcedureMain::HasAnyTreasureReward()); // silver needs 15
    }
    RaiseStarsTo(15);
    // Claimed here too because the block above may have been skipped; an unclaimed first box would
    // hide the answer for the second.
    rec->SetBoxReward(1, 1);
    if (Global::StarCount(1) < 23) {
        EXPECT_TRUE(ProcedureMain::HasAnyTreasureReward());
        rec->SetBoxReward(2, 1);
        EXPECT_FALSE(ProcedureMain::HasAnyTreasureReward());
    }
    RaiseStarsTo(23);
    rec->SetBoxReward(2, 1);
    EXPECT_TRUE(ProcedureMain::HasAnyTreasureReward());
    Fire(CommonEventType::GotNewStar);
    EXPECT_TRUE(MapTip());

    rec->SetBoxReward(3, 1);
    EXPECT_FALSE(ProcedureMain::HasAnyTreasureReward());
    Fire(CommonEventType::GotTreasureReward);
    EXPECT_FALSE(MapTip());
}

// StarCount pays no heed to the scene's lock, so scene 2 reaches its stars while closed. The
// treasure question adds the lock, and opening the scene is what changes the answer.
TEST_F(ProcedureMainTest, ALockedSceneWithStarsHasNoTreasure) {
    rec->SetPlayerLevel(50);
    const auto* burgers = GameEntry::DataTable()->GetDataTable<DRBurger>();
    for (const auto& b : burgers->Rows())
        if (b->SceneId() == 2) rec->SetBurgerLevel(b->Id(), 200);
    for (int i = 1; i < GameBackground::kStationCount; ++i) rec->UnlockWorkStation(i, 2);
    ASSERT_GE(Global::StarCount(2), 7);
    EXPECT_FALSE(ProcedureMain::HasAnyTreasureReward());
    rec->SetLevelLockState(2, false);
    EXPECT_TRUE(ProcedureMain::HasAnyTreasureReward());
}

// The HUD's marks after the events that concern them.
TEST_F(ProcedureMainTest, EventsSetTheHudMarksTheyConcern) {
    struct Case {
        const char* name;
        std::function<void(PersistentDataComponent&)> setup;
        CommonEventType type;
        bool fromHud;
        std::function<bool()> effect;
    };
    GameForm* hud = Hud();
    auto taskTip = [hud] { return hud->TaskTipShown(); };
    auto mapTip = [this] { return MapTip(); };
    // The mark has to follow from the record: a price level of 3 fulfils task 2001, and burger
    // 1001 at level 10 fulfils task 3001. Level 14 is where scene 2 is first offered for diamonds,
    // which lights the map mark instead. Coins spent are tried with the HUD as sender and with
    // none.
    const std::vector<Case> cases = {
        {"upgrade bought in the HUD", [](auto& r) { r.SetBurgerPriceLevel(3, 1); }, CommonEventType::CoinsSpent, true, taskTip},
        {"burger upgraded in its form", [](auto& r) { r.SetBurgerLevel(1001, 10); }, CommonEventType::CoinsSpent, false, taskTip},
        {"VIP brought by a video", [](auto& r) { r.SetPlayerLevel(4); r.SetVipShownCount(1); }, CommonEventType::ShowVipCustomer,
         false, taskTip},
        {"special burger by a video", [](auto& r) { r.SetPlayerLevel(4); r.SetVipShownCount(1); }, // task 4001 counts VIPs
         CommonEventType::ShowAdvBurger, false, taskTip},
        {"task form closed", [](auto& r) { r.SetPlayerLevel(2); }, CommonEventType::TaskFormClosing, false, taskTip},
        {"HUD shown again", [](auto& r) { r.SetPlayerLevel(2); }, CommonEventType::GameFormShown, false, taskTip},
        {"level up to a scene's diamond level", [](auto& r) { r.SetPlayerLevel(14); }, CommonEventType::PlayerLevelUpgrade, false, mapTip},
    };
    for (const Case& c : cases) {
        // Nothing fulfilled before each case, so a mark shows the case's own task.
        rec->SetPlayerLevel(1);
        rec->SetBurgerPriceLevel(1, 1);
        rec->SetBurgerLevel(1001, 1);
        rec->SetVipShownCount(0);
        ASSERT_FALSE(ProcedureMain::CheckTask(TaskType::FunctionLevelTask) || ProcedureMain::CheckTask(TaskType::BurgerLevelTask));
        // Both marks are put out before the setup, so a mark that is on afterwards comes from the
        // case itself.
        hud->SwitchTaskTip(false);
        hud->HideSwitchTipImage();
        c.setup(*rec);
        Fire(c.type, {}, c.fromHud ? static_cast<void*>(hud) : nullptr);
        EXPECT_TRUE(c.effect()) << c.name;
    }
}

TEST_F(ProcedureMainTest, TheTaskMarkIsReevaluatedWhenTheTaskFormClosesOrTheHudShows) {
    GameForm* hud = Hud();
    rec->SetPlayerLevel(1);
    for (auto type : {CommonEventType::TaskFormClosing, CommonEventType::GameFormShown}) {
        hud->SwitchTaskTip(true);
        Fire(type);
        EXPECT_FALSE(hud->TaskTipShown()) << static_cast<int>(type); // switched off, too
    }
}

TEST_F(ProcedureMainTest, ShowingTheHudLetsTheGuideCountCheckoutsAfresh) {
    auto& guide = GuideInstance::Instance();
    ASSERT_FALSE(guide.HasPassGuide(GuideStepEnum::ClickConveyor));
    guide._Param_1 = 2;
    Fire(CommonEventType::GameFormShown);
    EXPECT_EQ(guide._Param_1, 0);
}

// Both sales are queued by hand before any frame runs, since the Fire helper would deliver the
// first on its own. Each event carries its own golden flag; were the sales merged or one dropped,
// the sum plain + golden or the two announcements in order would not match.
TEST_F(ProcedureMainTest, TwoSalesInOneFrameEachPayTheirCoinsAndScore) {
    const DRBurger* burger = GameEntry::DataTable()->GetDataTable<DRBurger>()->GetDataRow(1001);
    ASSERT_NE(burger, nullptr);
    std::vector<BigInteger> announced;
    h.Record<BurgerOutEvent>([&](void*, const BurgerOutEvent& e) { announced.push_back(e.AddedCoin); });
    const BigInteger coins = rec->GetCoinCount(), score = rec->GetScore();
    // The prices are taken before the sales, so that they rest on the same record the sales start
    // from.
    const BigInteger plain = BurgerUtility::BurgerCoin(*burger, false), golden = BurgerUtility::BurgerCoin(*burger, true);
    for (bool isGolden : {false, true}) {
        auto* e = Framework::ReferencePool::Acquire<BurgerCheckOutEvent>();
        e->Burger = burger;
        e->IsGolden = isGolden;
        GameEntry::Event()->Fire(nullptr, e);
    }
    h.Frames(2);
    EXPECT_EQ(rec->GetCoinCount(), coins + plain + golden);
    EXPECT_EQ(rec->GetScore(), score + plain + golden);
    EXPECT_EQ(announced, (std::vector<BigInteger>{plain, golden}));
}

// The mark is lit by hand both times. With no box due the event puts it out; at 7 stars the first
// box is unclaimed, so the mark is still on afterwards.
TEST_F(ProcedureMainTest, OpeningTheMapHidesItsMarkUnlessATreasureWaits) {
    Hud()->ShowSwitchTipImage();
    Fire(CommonEventType::SwitchFormShown);
    EXPECT_FALSE(MapTip());

    RaiseStarsTo(7);
    Hud()->ShowSwitchTipImage();
    Fire(CommonEventType::SwitchFormShown);
    EXPECT_TRUE(MapTip());
}

// The guide step depends on the stored level, not on the event alone: the same event leaves the
// step open at level 2 and passes it at 3.
TEST_F(ProcedureMainTest, PlayerLevelUpOpensTheFormAndPassesTheGuideFromLevelThree) {
    auto& guide = GuideInstance::Instance();
    ASSERT_FALSE(guide.HasPassGuide(GuideStepEnum::PlayerLevelTo3));
    // The HUD stores the new level before it tells.
    rec->SetPlayerLevel(2);
    Fire(CommonEventType::PlayerLevelUpgrade);
    EXPECT_FALSE(guide.HasPassGuide(GuideStepEnum::PlayerLevelTo3));
    EXPECT_FALSE(guide.HasGuideHand(GuideStepEnum::PlayerLevelTo3));
    ASSERT_TRUE(h.PlayUntil([] { return GameEntry::UI()->HasUIForm(AssetUtility::GetUIFormAsset("LevelUpForm")); }, 2));

    rec->SetPlayerLevel(3);
    Fire(CommonEventType::PlayerLevelUpgrade);
    EXPECT_TRUE(guide.HasPassGuide(GuideStepEnum::PlayerLevelTo3));
}

TEST_F(ProcedureMainTest, DiamondsAndManagersRefreshTheHud) {
    rec->SetDiamondCount(4321);
    Fire(CommonEventType::DiamondChanged);
    EXPECT_EQ(Hud()->diamondText->text, "4321");
    // The manager and boost panels answer without a shop behind them.
    for (auto type : {CommonEventType::LobbyManagerBought, CommonEventType::DutyManagerBought,
                      CommonEventType::TmpEarningBought, CommonEventType::BurgerReachMaxLevel,
                      CommonEventType::ConveyorReady, CommonEventType::ShowFreshGift})
        Fire(type);
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(h.errors.empty()) << h.errors.front();
}

TEST_F(ProcedureMainTest, SwitchingToTheSceneBeingPlayedStillRebuildsTheLevel) {
    const int before = Main()->BackgroundEntityId();
    GameBackground* level = h.SwitchScene(1);
    ASSERT_NE(level, nullptr);
    EXPECT_NE(level->Id(), before);
    EXPECT_EQ(Main()->GetGameBackground(), level);
    EXPECT_EQ(rec->GetCurrentLevel(), 1);
}

TEST_F(ProcedureMainTest, ALanguageChangeReleasesTheFormsKeptForReuse) {
    auto serial = UIExtension::OpenUIForm(*GameEntry::UI(), UIFormId::LevelUpForm);
    ASSERT_TRUE(serial);
    ASSERT_TRUE(h.PlayUntil([&] { return GameEntry::UI()->HasUIForm(*serial); }, 2));
    GameEntry::UI()->CloseUIForm(*serial);
    // The closed form gets some frames to return to its pool. The first pool with UI in its name
    // is then taken as the one holding it.
    h.Frames(30);
    Framework::ObjectPoolBase* pool = nullptr;
    for (auto* p : GameEntry::ObjectPool()->GetAllObjectPools())
        if (!pool && p->FullName().find("UI") != std::string::npos) pool = p;
    ASSERT_NE(pool, nullptr);
    // Without a releasable form to begin with, the zero expected later would prove nothing.
    ASSERT_GT(pool->CanReleaseCount(), 0u);
    // Forms in use are the total less the releasable ones; the release has to leave exactly these.
    const std::size_t inUse = pool->Count() - pool->CanReleaseCount();
    Fire(CommonEventType::ChangeLanguage);
    EXPECT_EQ(pool->CanReleaseCount(), 0u);
    EXPECT_EQ(pool->Count(), inUse); // the HUD stays
    EXPECT_NE(Hud(), nullptr);
}

TEST_F(ProcedureMainTest, StartingAChallengeShowsTheChallengeLevel) {
    // Values as an earlier challenge could leave them, so the reset becomes visible once the event
    // has been handled.
    Global::ChallengeSuc = true;
    Global::ChallengeCommonUserCnt = 3;
    const int before = Main()->BackgroundEntityId();
    Fire(CommonEventType::StartChallenge);
    ASSERT_TRUE(h.PlayUntil([&] { return Main()->GetGameBackground() && Main()->GetGameBackground()->Id() != before; }, 5));
    EXPECT_TRUE(Global::InChallenge);
    EXPECT_FALSE(Global::ChallengeSuc);
    EXPECT_EQ(Global::ChallengeCommonUserCnt, 0);
    EXPECT_TRUE(Main()->GetGameBackground()->mData->StartChallenge);
}

TEST_F(ProcedureMainTest, AWonChallengeRecordsTheBossAndALateTimeOutIsIgnored) {
    Fire(CommonEventType::StartChallenge);
    h.Play(1);
    ASSERT_EQ(rec->GetPrevBossId(1), 0);
    Fire(CommonEventType::ChallengeFinished);
    h.Play(3); // the win is shown, then the result
    EXPECT_TRUE(Global::ChallengeSuc);
    EXPECT_EQ(rec->GetPrevBossId(1), 1);

    // No boss time may be stored yet, and an empty date stands for that on both sides. Moving the
    // clock by 600 seconds makes a late write visible, since a time stored now would differ.
    const auto bossTime = rec->HasBossTime() ? rec->GetPrevBossTime() : LocalDateTime{};
    clock->Advance(600);
    Fire(CommonEventType::ChallengeOver);
    h.Play(3);
    EXPECT_EQ(rec->HasBossTime() ? rec->GetPrevBossTime() : LocalDateTime{}, bossTime);
    EXPECT_TRUE(Global::InChallenge); // still in the challenge level until the reward is claimed
}

// The win takes time to play out, and a time-out arriving meanwhile must not turn it into a loss.
// Queuing both events in one frame gives the tightest overlap; the Fire helper would put frames
// between them.
TEST_F(ProcedureMainTest, ATimeOutDuringTheWinIsIgnored) {
    Fire(CommonEventType::StartChallenge);
    h.Play(1);
    // Both ends in one frame: only the first counts.
    for (auto type : {CommonEventType::ChallengeFinished, CommonEventType::ChallengeOver}) {
        auto* e = Framework::ReferencePool::Acquire<CommonEvent>();
        e->EventType = type;
        e->ExtraData.reset();
        GameEntry::Event()->Fire(nullptr, e);
    }
    h.Play(3);
    EXPECT_TRUE(Global::ChallengeSuc);
    EXPECT_EQ(rec->GetPrevBossId(1), 1);
    EXPECT_TRUE(Global::InChallenge);
}

// The clock stands still while the game plays, so the stored boss time has to match to the second.
// A loss stores that time but no beaten boss, whose id stays 0.
TEST_F(ProcedureMainTest, ALostChallengeReturnsToTheNormalLevelAndStartsTheCooldown) {
    clock->Set({2025, 3, 4, 10, 11, 12});
    Fire(CommonEventType::StartChallenge);
    h.Play(1);
    ASSERT_TRUE(Global::InChallenge);
    const int challengeLevel = Main()->BackgroundEntityId();
    Fire(CommonEventType::ChallengeOver);
    ASSERT_TRUE(h.PlayUntil([&] { return ShowsNewLevel(challengeLevel); }, 5));
    EXPECT_FALSE(Global::InChallenge);
    EXPECT_FALSE(Main()->GetGameBackground()->mData->StartChallenge);
    EXPECT_EQ(rec->GetPrevBossTime(), (LocalDateTime{2025, 3, 4, 10, 11, 12}));
    EXPECT_EQ(rec->GetPrevBossId(1), 0);
}

// The win is written straight into the record instead of being played. Balances are read before
// the event because the checks are differences: the coins of the first reward in row 1, 15
// diamonds and one SpeedUpMaking item. The other item type stays at 0, which shows that the item
// went to the right one.
TEST_F(ProcedureMainTest, AClaimedChallengePaysEveryRewardAndLeavesTheChallenge) {
    Fire(CommonEventType::StartChallenge);
    h.Play(1);
    rec->SetPrevBossId(1, 1); // boss 1 beaten: its coins, 15 diamonds, one item 1 (type 1)
    const auto& rewards = GameEntry::DataTable()->GetDataTable<DRChallenge>()->GetDataRow(1)->GetRewards();
    ASSERT_EQ(rewards.at(0).First, RewardType::Coin);
    const BigInteger paid = rewards.at(0).Second;
    ASSERT_GT(paid, BigInteger::Zero);
    const BigInteger coins = rec->GetCoinCount();
    const int diamonds = rec->GetDiamondCount();
    const int items = rec->GetPropertyCount(PropertyType::SpeedUpMaking);
    const int challengeLevel = Main()->BackgroundEntityId();
    Fire(CommonEventType::ChallengeClaimed);
    EXPECT_EQ(rec->GetCoinCount(), coins + paid);
    EXPECT_EQ(rec->GetDiamondCount(), diamonds + 15);
    EXPECT_EQ(rec->GetPropertyCount(PropertyType::SpeedUpMaking), items + 1);
    EXPECT_EQ(rec->GetPropertyCount(PropertyType::GolderBuger), 0);
    ASSERT_TRUE(h.PlayUntil([&] { return ShowsNewLevel(challengeLevel); }, 5));
    EXPECT_FALSE(Global::InChallenge);
}

// The extra data has to hold a PropertyType. std::any keeps the exact type, so the text in the
// first event cannot be read as one; the game must carry on, take the properly typed second event
// and still have its level.
TEST_F(ProcedureMainTest, APropertyWithoutItsTypeIsRefused) {
    Fire(CommonEventType::PropertyUsed, std::string("speed"));
    Fire(CommonEventType::PropertyUsed, PropertyType::SpeedUpMaking);
    EXPECT_NE(h.Level(), nullptr);
}

} // namespace
} // namespace Tovaro
