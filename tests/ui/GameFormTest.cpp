/*
 * Drives the HUD and the level-up dialog through a UI harness and checks their labels, panels and
 * buttons against the stored player data. Each test seeds level, coins or score, opens a form,
 * then acts by invoking a click or calling a form method. Expected prices, targets and rewards are
 * mostly read from the data tables, so they follow changes in the data. Order matters: data is
 * stored before the form is opened or refreshed, and frames are stepped before reading counting
 * labels or delivered events.
 */
#include "ui/GameForm.h"

#include <gtest/gtest.h>

#include "data/DRCustomerUpgrade.h"
#include "data/DRPlayerLevel.h"
#include "data/DRPriceUpgrade.h"
#include "data/DRSpeedUpgrade.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Widgets.h"
#include "platform/framework/DataTableComponent.h"
#include "shell/events/BurgerEvents.h"
#include "ui/LevelUpForm.h"
#include "UIHarness.h"

namespace Tovaro {
namespace {

// Finds an upgrade row by scene and level through a predicate, not by row id. The scene is fixed
// at 1, and callers use the result without a null check, so they must ask for a level the table
// has.
template <typename Row>
const Row* RowOf(Testing::UIHarness& h, int level) {
    return h.host->DataTable().GetDataTable<Row>()->GetDataRow(
        [&](const Row& r) { return r.SceneId() == 1 && r.Level() == level; });
}

TEST(GameForm, CoinLabelCountsUpToTheExactValueAfterABurgerIsSold) {
    Testing::UIHarness h;
    auto* form = h.Open<GameForm>(UIFormId::GameForm);
    ASSERT_NE(form, nullptr);
    // Gives the label time to settle on the opening balance before it is compared.
    h.Seconds(1);
    EXPECT_EQ(form->coinCntText->text, h.data->GetCoinCount().CustomString());

    // What the main procedure does with a sale: store, announce, refresh the HUD.
    const BigInteger earned = h.data->GetCoinCount() + BigInteger("123456789");
    h.data->SetCoinCount(earned);
    // Taken from the pool and handed over to Fire; the test does not touch it afterwards.
    auto* e = Framework::ReferencePool::Acquire<BurgerOutEvent>();
    e->AddedCoin = earned;
    h.host->Event().Fire(nullptr, e);
    form->UpdateScoreAndCoins();
    // Five frames are meant to land inside the count, where the label shows neither zero nor the
    // final total. A much shorter animation would break the two checks that follow.
    h.Frames(5);
    const std::string midway = form->coinCntText->text;
    EXPECT_NE(midway, BigInteger::Zero.CustomString());
    EXPECT_NE(midway, earned.CustomString());
    h.Seconds(0.5);
    EXPECT_EQ(form->coinCntText->text, earned.CustomString());
    // The finished total becomes the starting point of the next count, which the spending step
    // below relies on.
    EXPECT_EQ(form->StartCoinCnt(), earned);

    // Spending counts down from the last target.
    h.data->SetCoinCount(BigInteger(1000));
    form->UpdateScoreAndCoins();
    h.Seconds(0.6);
    EXPECT_EQ(form->coinCntText->text, BigInteger(1000).CustomString());
}

// The name becomes the suffix of the generated test name, so it has to be unique and made of
// characters googletest accepts there.
struct UpgradeCase {
    const char* name;
    int which; // 0 price, 1 speed, 2 customer
};

class GameFormUpgrade : public ::testing::TestWithParam<UpgradeCase> {};

TEST_P(GameFormUpgrade, BuyingWhenAffordableSpendsThePriceAndRaisesTheLevel) {
    Testing::UIHarness h;
    // At player level 0 the upgrades are still locked.
    h.data->SetPlayerLevel(1);
    const BigInteger start(100000);
    h.data->SetCoinCount(start);
    auto* form = h.Open<GameForm>(UIFormId::GameForm);
    ASSERT_NE(form, nullptr);
    // Lets the opening settle before the record is cleared, so that the events checked later come
    // from the purchase.
    h.Frames(2);
    h.commonEvents.clear();

    const int which = GetParam().which;
    // The three arrays share the order of UpgradeCase::which; a new upgrade has to take the same
    // index in each, and in the two lambdas below.
    Engine::Button* button[] = {form->PriceUpgradeButton, form->SpeedUpgradeButton, form->CustomerButton};
    Engine::Text* priceText[] = {form->PriceUpgradePriceText, form->SpeedUpgradePriceText, form->CustomerUpgradePrice};
    Engine::Text* levelText[] = {form->PriceLevelText, form->SpeedLevelText, form->CustomerLevelText};
    auto level = [&] {
        return which == 0 ? h.data->GetBurgerPriceLevel() : which == 1 ? h.data->GetSpeedLevel() : h.data->GetCustomerUpgradeLevel();
    };
    // price(l) is the cost of reaching level l, not of leaving it: at level 0 the label shows
    // price(1), and after one purchase price(2).
    auto price = [&](int l) {
        return which == 0 ? RowOf<DRPriceUpgrade>(h, l)->Price()
             : which == 1 ? RowOf<DRSpeedUpgrade>(h, l)->Price()
                          : RowOf<DRCustomerUpgrade>(h, l)->Price();
    };
    EXPECT_EQ(level(), 0);
    EXPECT_EQ(priceText[which]->text, price(1).CustomString());

    // No frame runs before the next four checks, so the level, the coins and both labels must
    // change within the click itself.
    button[which]->onClick.Invoke();
    EXPECT_EQ(level(), 1);
    EXPECT_EQ(h.data->GetCoinCount(), start - price(1));
    EXPECT_EQ(levelText[which]->text, "1");
    EXPECT_EQ(priceText[which]->text, price(2).CustomString());
    // The events, unlike the stored data, are looked for only after a couple of frames.
    h.Frames(2);
    ASSERT_TRUE(h.Fired(CommonEventType::CoinsSpent));
    if (which == 1) {
        // The conveyors hear about the new speed before the coins are reported spent.
        auto speed = std::find(h.commonEvents.begin(), h.commonEvents.end(), CommonEventType::ConveyorSpeedChanged);
        auto spent = std::find(h.commonEvents.begin(), h.commonEvents.end(), CommonEventType::CoinsSpent);
        // CoinsSpent is known to be in the list, so a missing speed event leaves its iterator at
        // end() and fails this comparison as well.
        EXPECT_LT(speed, spent);
    }
    h.Seconds(0.6);
    EXPECT_EQ(form->coinCntText->text, (start - price(1)).CustomString());

    // Too few coins: nothing bought, the button turns non-interactable.
    h.data->SetCoinCount(BigInteger::Zero);
    // The coins were changed without refreshing the HUD, so the refusal has to come from the check
    // made on the click.
    button[which]->onClick.Invoke();
    EXPECT_EQ(level(), 1);
    EXPECT_FALSE(button[which]->interactable);
    EXPECT_EQ(h.data->GetCoinCount(), BigInteger::Zero);
}

INSTANTIATE_TEST_SUITE_P(Upgrades, GameFormUpgrade,
                         ::testing::Values(UpgradeCase{"Price", 0}, UpgradeCase{"Speed", 1}, UpgradeCase{"Customer", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GameForm, UpgradeAtItsLastStageShowsTheMaximumPanel) {
    Testing::UIHarness h;
    h.data->SetPlayerLevel(1);
    int maxLevel = 0;
    // Takes the first scene 1 row whose percentage has reached 1, which is a full bar. If there is
    // none, maxLevel stays 0 and the assertion below stops the test.
    for (const auto* r : h.host->DataTable().GetDataTable<DRPriceUpgrade>()->GetAllDataRows())
        if (r->SceneId() == 1 && r->UpgradePercentage() >= 1) { maxLevel = r->Level(); break; }
    ASSERT_GT(maxLevel, 0);
    h.data->SetBurgerPriceLevel(maxLevel);
    auto* form = h.Open<GameForm>(UIFormId::GameForm);
    ASSERT_NE(form, nullptr);
    // At the maximum there is no next price to show, so the price label is hidden and the sibling
    // panel takes over.
    EXPECT_FALSE(form->PriceUpgradePriceText->gameObject()->activeSelf());
    EXPECT_TRUE(form->PriceButtonCont->parent()->Find("Panel_Max")->activeSelf());
    EXPECT_FLOAT_EQ(form->GoldenFactorSlider->value(), 1.0f);
}

TEST(GameForm, FeaturesUnlockWithThePlayerLevel) {
    Testing::UIHarness h;
    auto* form = h.Open<GameForm>(UIFormId::GameForm);
    ASSERT_NE(form, nullptr);
    // Goes up from the container because the lock is its sibling, and stays reachable while the
    // container is inactive.
    auto lockLabel = [&] { return form->PriceButtonCont->parent()->Find("Close_Image/Image_lock/Text")->GetComponent<Engine::Text>(); };
    // Level 0: upgrades locked, labels read level 1; after a language change, level 2.
    EXPECT_FALSE(form->PriceButtonCont->activeSelf());
    EXPECT_TRUE(form->PriceButtonCont->parent()->Find("Close_Image")->activeSelf());
    EXPECT_EQ(lockLabel()->text, "Lv.1");
    form->ChangeLanguage();
    EXPECT_EQ(lockLabel()->text, "Lv.2");
    EXPECT_FALSE(form->TopButtonTask->activeSelf());

    struct Case { int level; bool task, income, scene; };
    // The cases sit on the thresholds: tasks appear at 3, income at 4, scene and shop together at
    // 5. Level 1 opens only the upgrades.
    for (Case c : {Case{1, false, false, false}, Case{3, true, false, false}, Case{4, true, true, false}, Case{5, true, true, true}}) {
        h.data->SetPlayerLevel(c.level);
        form->GuideRefreshUI();
        EXPECT_TRUE(form->PriceButtonCont->activeSelf()) << c.level;
        EXPECT_EQ(form->TopButtonTask->activeSelf(), c.task) << c.level;
        EXPECT_EQ(form->TopButtonIncome->activeSelf(), c.income) << c.level;
        EXPECT_EQ(form->TopButtonScene->activeSelf(), c.scene) << c.level;
        EXPECT_EQ(form->TopButtonShop->activeSelf(), c.scene) << c.level;
    }
    // The upgrade guide shows its hands until the first purchase.
    EXPECT_TRUE(form->Hand1->activeSelf());
    // The purchase must succeed for the hands to go, so the coins are supplied first.
    h.data->SetCoinCount(BigInteger(100000));
    form->PriceUpgradeButton->onClick.Invoke();
    EXPECT_FALSE(form->Hand1->activeSelf());
    EXPECT_TRUE(GuideInstance::Instance().HasPassGuide(GuideStepEnum::PropertyLevelUp));
}

TEST(GameForm, ScoreReachingTheTargetOffersTheLevelUpWhichLevelUpFormPays) {
    Testing::UIHarness h;
    h.data->SetPlayerLevel(1);
    auto* form = h.Open<GameForm>(UIFormId::GameForm);
    ASSERT_NE(form, nullptr);
    auto* levelUp = form->levelSlider->gameObject()->parent()->Find("Image_Button");
    const auto* next = h.host->DataTable().GetDataTable<DRPlayerLevel>()->GetDataRow(2);
    EXPECT_FALSE(levelUp->activeSelf());

    // One point short of the target is the boundary: the bar is nearly full, but the button must
    // still be hidden.
    h.data->SetScore(next->Target() - BigInteger::One);
    form->UpdateScoreAndCoins();
    h.Seconds(0.3);
    EXPECT_FALSE(levelUp->activeSelf());
    EXPECT_GT(form->levelSlider->value(), 0.5f);

    h.data->SetScore(next->Target());
    form->UpdateScoreAndCoins();
    // Checked without stepping a frame, as the bar and the button swap places during the refresh.
    EXPECT_TRUE(levelUp->activeSelf());
    EXPECT_FALSE(form->levelSlider->gameObject()->activeSelf());

    h.commonEvents.clear();
    levelUp->GetComponent<Engine::Button>()->onClick.Invoke();
    EXPECT_EQ(h.data->GetPlayerLevel(), 2);
    EXPECT_EQ(h.data->GetScore(), BigInteger::Zero);
    EXPECT_FALSE(levelUp->activeSelf());
    EXPECT_EQ(form->levelText->text, "Level 2");
    h.Frames(2);
    EXPECT_TRUE(h.Fired(CommonEventType::PlayerLevelUpgrade));

    // What the main procedure opens on a level-up.
    const BigInteger before = h.data->GetCoinCount();
    auto* dialog = h.Open<LevelUpForm>(UIFormId::LevelUpForm);
    ASSERT_NE(dialog, nullptr);
    // The dialog opens after the level was raised, so the old level is the stored one minus one: 2
    // gives "Lv.1".
    EXPECT_EQ(dialog->OldLevel->text, "Lv.1");
    EXPECT_EQ(dialog->NewLevel->text, "Lv.2");
    EXPECT_EQ(dialog->FacText->text, "x3");
    // The reward label starts at zero and reaches the table's amount within the second played
    // below.
    EXPECT_EQ(dialog->RewardText->text, "0");
    h.Seconds(1);
    EXPECT_EQ(dialog->RewardText->text, next->Reward().CustomString());

    h.commonEvents.clear();
    dialog->CloseButton->onClick.Invoke();
    dialog->CloseButton->onClick.Invoke(); // a second tap while it closes pays nothing more
    EXPECT_EQ(h.data->GetCoinCount(), before + next->Reward());
    h.Seconds(1);
    EXPECT_FALSE(UIExtension::HasUIForm(h.UI(), UIFormId::LevelUpForm));
    EXPECT_TRUE(h.Fired(CommonEventType::GotLevelBonus));
    // Closing put the authored formats back.
    EXPECT_EQ(dialog->NewLevel->text, "Lv.{[Int]}");
}

TEST(LevelUpForm, OnlyAFinishedLevelUpVideoPaysTheMultipliedReward) {
    Testing::UIHarness h;
    h.data->SetPlayerLevel(5);
    auto* dialog = h.Open<LevelUpForm>(UIFormId::LevelUpForm);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->OldLevel->text, "Lv.4");
    // The reward belongs to the level just reached, row 5, not to the one left behind.
    const BigInteger reward = h.host->DataTable().GetDataTable<DRPlayerLevel>()->GetDataRow(5)->Reward();
    EXPECT_EQ(dialog->Reward(), reward);
    const BigInteger before = h.data->GetCoinCount();

    // Neither call may pay or close: the first video was not finished, and the second was finished
    // but belongs to another offer.
    dialog->AdEvent(false, AdType::LevelUp);
    dialog->AdEvent(true, AdType::Offline);
    h.Seconds(1);
    EXPECT_EQ(h.data->GetCoinCount(), before);
    EXPECT_TRUE(UIExtension::HasUIForm(h.UI(), UIFormId::LevelUpForm));

    dialog->AdEvent(true, AdType::LevelUp);
    // The video pays three times the reward in total, not on top of the plain one: a reward of 100
    // adds 300. The coins arrive in the call itself, while the closing takes time.
    EXPECT_EQ(h.data->GetCoinCount(), before + reward * BigInteger(3));
    h.Seconds(1);
    EXPECT_FALSE(UIExtension::HasUIForm(h.UI(), UIFormId::LevelUpForm));
}

} // namespace
} // namespace Tovaro
