/*
 * Opens the burger upgrade screen and checks what it shows, spends and announces. The tests buy by
 * invoking the button's click, then compare the form with the stored level and coins and with
 * values worked out from the burger's data row. Where a test writes a new level straight into the
 * data, it calls UpdateUI so that the form catches up. Level and coins change within the click,
 * while events, unlocks and the new picture follow later, so time is stepped before those are
 * checked.
 */
#include "ui/BurgerForm.h"

#include <gtest/gtest.h>

#include "data/DRBurger.h"
#include "data/DRMaterail.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Widgets.h"
#include "platform/framework/DataTableComponent.h"
#include "shell/Global.h"
#include "shell/Pair.h"
#include "UIHarness.h"

namespace Tovaro {
namespace {

struct BurgerFixture {
    Testing::UIHarness h;
    // Read through the harness, so h must stay declared above this member: members are initialised
    // in declaration order.
    const DRBurger* burger = h.host->DataTable().GetDataTable<DRBurger>()->GetDataRow(1001);

    BurgerForm* Open(int station = 0) {
        // The burger and its station travel together as the form's data and must match: station 0
        // goes with burger 1001, station 1 with the burger after it.
        return h.Open<BurgerForm>(UIFormId::BurgerForm, Pair<const DRBurger*, int>{burger, station});
    }
    Engine::SceneObject* Item(BurgerForm* form, int index) { return form->ResourceListPanel->GetChild(index); }
    bool Locked(BurgerForm* form, int index) { return Item(form, index)->Find("Image_star_lock")->activeSelf(); }
};

TEST(BurgerForm, BuyingALevelSpendsItsCostAndRefreshesTheScreen) {
    BurgerFixture f;
    ASSERT_NE(f.burger, nullptr);
    // Large enough to pay for the three purchases below, from level 1, from level 9 and from the
    // last level but one.
    const BigInteger start("1000000000");
    f.h.data->SetCoinCount(start);
    auto* form = f.Open();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(Global::BurgerFormOpened);
    EXPECT_EQ(form->BurgerNameText->text, LocalizeFormatHelper::GetLocalizedString("Burger_Name_1001"));
    EXPECT_EQ(form->LevelText->text, "Lv.1");
    // One item per inner ingredient; only the first is unlocked at level 1.
    ASSERT_EQ(form->ResourceListPanel->childCount(), static_cast<int>(f.burger->GetInnerMaterials().size()));
    EXPECT_FALSE(f.Locked(form, 0));
    EXPECT_TRUE(f.Locked(form, 1));
    // One under the other, inside the list.
    Engine::Vector3 list[4];
    form->ResourceListPanel->transform().rectTransform()->GetWorldCorners(list);
    for (int i = 0; i < form->ResourceListPanel->childCount(); ++i) {
        Engine::Vector3 c[4];
        f.Item(form, i)->transform().rectTransform()->GetWorldCorners(c);
        // Corner 0 gives the lower edge and corner 1 the upper one. Half a unit of slack is
        // allowed against the list's own edges.
        EXPECT_GE(c[0].y, list[0].y - 0.5f) << "item " << i << " below the list";
        EXPECT_LE(c[1].y, list[1].y + 0.5f) << "item " << i << " above the list";
        if (i > 0) {
            Engine::Vector3 prev[4];
            f.Item(form, i - 1)->transform().rectTransform()->GetWorldCorners(prev);
            // Y grows upwards, so an item's top must not be higher than the bottom of the item
            // before it.
            EXPECT_LE(c[1].y, prev[0].y) << "item " << i << " overlaps the one before";
        }
    }
    const BigInteger cost = f.burger->UpgradeCost(1);
    EXPECT_EQ(form->ButtonLevelUp->gameObject()->GetComponentInChildren<Engine::Text>()->text, cost.CustomString());
    EXPECT_FALSE(form->DisableButtonCont->activeSelf());

    // Drops the events sent while the form opened, so the Fired checks below see only what the
    // purchases cause.
    f.h.commonEvents.clear();
    form->ButtonLevelUp->onClick.Invoke();
    EXPECT_EQ(f.h.data->GetBurgerLevel(1001), 2);
    EXPECT_EQ(f.h.data->GetCoinCount(), start - cost);
    EXPECT_EQ(form->LevelText->text, "Lv.2");
    // Shown price: the level's price and the unlocked ingredients, no upgrade factor.
    BigInteger counted = f.burger->Price(2);
    // Ingredients below level 1 are left out, as are those not reached yet: at level 2, one that
    // unlocks at level 10 adds nothing.
    for (const auto* m : f.burger->GetInnerMaterials())
        if (m->Level() >= 1 && m->Level() <= 2) counted += m->Price();
    EXPECT_EQ(form->PriceText->text, counted.CustomString());
    f.h.Frames(2);
    EXPECT_TRUE(f.h.Fired(CommonEventType::CoinsSpent));
    EXPECT_FALSE(f.h.Fired(CommonEventType::GotNewStar));

    // Reaching an ingredient's level unlocks it a moment later and wins a star.
    f.h.data->SetBurgerLevel(1001, 9);
    form->UpdateUI(false, false);
    form->ButtonLevelUp->onClick.Invoke();
    EXPECT_EQ(f.h.data->GetBurgerLevel(1001), 10);
    // Still locked right after the click although the stored level is already 10; the lock goes
    // only after the delay.
    EXPECT_TRUE(f.Locked(form, 1));
    f.h.Seconds(1);
    EXPECT_FALSE(f.Locked(form, 1));
    EXPECT_TRUE(f.h.Fired(CommonEventType::GotNewStar));

    // The last level: maximum panel and text.
    f.h.data->SetBurgerLevel(1001, f.burger->MaxLevel() - 1);
    form->UpdateUI(false, false);
    form->ButtonLevelUp->onClick.Invoke();
    EXPECT_EQ(f.h.data->GetBurgerLevel(1001), f.burger->MaxLevel());
    EXPECT_TRUE(form->MaxPanel->activeSelf());
    EXPECT_EQ(form->LevelNextInfoText->text, "Max level!");
    f.h.Frames(2);
    EXPECT_TRUE(f.h.Fired(CommonEventType::BurgerReachMaxLevel));

    form->OnCloseClicked();
    // Closing takes time, so the form is looked for only after 0.6 s.
    f.h.Seconds(0.6);
    EXPECT_FALSE(UIExtension::HasUIForm(f.h.UI(), UIFormId::BurgerForm));
    EXPECT_FALSE(Global::BurgerFormOpened);
    EXPECT_TRUE(f.h.Fired(CommonEventType::BurgerFormClosed));
    // The form object outlives its closing, and its label is back to the unfilled template.
    EXPECT_EQ(form->LevelText->text, "Lv.{[Int]}");
}

// The picture: the burger's ingredients up to the level of its picture row, bottom bun to
// top bun; a level that reaches the next row swaps it a moment after the purchase.
TEST(BurgerForm, PictureStacksTheIngredientsOfItsLevel) {
    BurgerFixture f;
    f.h.data->SetCoinCount(BigInteger("1000000000"));
    auto* form = f.Open();
    ASSERT_NE(form, nullptr);
    // Searched anew on every call, because a purchase can replace the picture object. rfind with
    // position 0 tests for a name that starts with Burger_1001, which passes over the flash.
    auto picture = [&]() -> Engine::SceneObject* {
        for (int i = 0; i < form->BurgerCont->childCount(); ++i)
            if (form->BurgerCont->GetChild(i)->name().rfind("Burger_1001", 0) == 0) return form->BurgerCont->GetChild(i);
        return nullptr;
    };
    // Counts the ingredients whose level is at most the given one. With levels 1, 1 and 10,
    // layersUpTo(1) is 2 and layersUpTo(10) is 3.
    auto layersUpTo = [&](int level) {
        std::size_t n = 0;
        for (int id : f.burger->MaterailIds())
            n += f.h.host->DataTable().GetDataTable<DRMaterail>()->GetDataRow(id)->Level() <= level ? 1 : 0;
        return n;
    };
    f.h.Frames(5);
    ASSERT_NE(picture(), nullptr);
    EXPECT_EQ(picture()->GetComponentsInChildren<Engine::Image>(true).size(), layersUpTo(1));

    f.h.data->SetBurgerLevel(1001, 9);
    form->UpdateUI(false, false);
    form->ButtonLevelUp->onClick.Invoke();
    f.h.Seconds(1.2);
    ASSERT_NE(picture(), nullptr);
    // A third child would mean that the old picture was left behind under the new one.
    EXPECT_EQ(form->BurgerCont->childCount(), 2) << "the flash and one picture";
    EXPECT_EQ(picture()->GetComponentsInChildren<Engine::Image>(true).size(), layersUpTo(10));
    // Makes sure the data really has an ingredient between the two levels; otherwise the count
    // above would match even without a swap.
    EXPECT_GT(layersUpTo(10), layersUpTo(1));
}

TEST(BurgerForm, ShortCoinsOrALockedStationBuyNothing) {
    BurgerFixture f;
    auto* form = f.Open();
    ASSERT_NE(form, nullptr);
    // The coins go after the form has opened and UpdateUI is not called, so the click itself must
    // find them short and switch the panels.
    f.h.data->SetCoinCount(BigInteger::Zero);
    form->ButtonLevelUp->onClick.Invoke();
    EXPECT_EQ(f.h.data->GetBurgerLevel(1001), 1);
    EXPECT_TRUE(form->DisableButtonCont->activeSelf());
    EXPECT_TRUE(form->NoCoinButton->activeSelf());
    EXPECT_FALSE(form->DisabledButton->activeSelf());
    form->Close();
    f.h.Frames();

    // Station 1 is locked at the start: the screen names the unlocking player level.
    f.h.data->SetCoinCount(BigInteger("1000000000"));
    // Replaced before Open, which passes this member on to the form.
    f.burger = f.burger->NextBurger();
    ASSERT_NE(f.burger, nullptr);
    form = f.Open(1);
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->DisabledButton->activeSelf());
    EXPECT_EQ(form->DisabledButton->GetComponentInChildren<Engine::Text>()->text,
              "Unlocks at player Lv." + std::to_string(f.burger->NeedPlayerLevel()));
    // Shows level 0 for the locked station, although the stored level is 1, as the last check
    // confirms.
    EXPECT_EQ(form->LevelText->text, "Lv.0");
    // There are plenty of coins this time, so only the locked station can stop the purchase.
    form->ButtonLevelUp->onClick.Invoke();
    EXPECT_EQ(f.h.data->GetBurgerLevel(f.burger->Id()), 1);
}

} // namespace
} // namespace Tovaro
