/*
 * Runs real forms inside a UIHarness and checks what a player would see: the fade, localised
 * labels, canvas order, the Escape key and tips that leave by themselves. A test builds its own
 * harness, opens forms by id, steps frames and then reads the form's fields. Opening, closing and
 * animation advance only while frames run, so the frame counts between an action and its check are
 * part of the test.
 */
#include "ui/UGuiForm.h"

#include <gtest/gtest.h>

#include "platform/engine/Canvas.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Time.h"
#include "shell/Pair.h"
#include "ui/BurgerForm.h"
#include "ui/GameForm.h"
#include "ui/TipMessageForm.h"
#include "UIHarness.h"

namespace Tovaro {
namespace {

TEST(UGuiForm, FadesInOverAThirdOfASecondAndLocalisesItsLabelsUntilClosed) {
    Testing::UIHarness h;
    auto* form = h.Open<GameForm>(UIFormId::GameForm);
    ASSERT_NE(form, nullptr);
    EXPECT_LT(form->GetCanvasGroup()->alpha, 0.5f);
    // A frame lasts 1/30 s, so these five make about 0.17 s and the four below bring it to 0.3 s,
    // by which time alpha must be full.
    h.Frames(5);
    EXPECT_GT(form->GetCanvasGroup()->alpha, 0.5f);
    EXPECT_LT(form->GetCanvasGroup()->alpha, 1.0f);
    h.Frames(4);
    EXPECT_FLOAT_EQ(form->GetCanvasGroup()->alpha, 1.0f);

    // Authored keys became English texts; a format was filled with the player level.
    EXPECT_EQ(form->UpgradePriceText->text, "Price");
    // A new harness has an empty player record, hence level 0.
    EXPECT_EQ(form->levelText->text, "Level 0");
    form->Close();
    h.Frames();
    EXPECT_FALSE(h.UI().HasUIForm("Assets/Game/UI/UIForms/GameForm.tresol"));
    // The form pointer is still read after closing: the label must hold its unformatted text
    // again, so that a later opening has a placeholder to fill.
    EXPECT_EQ(form->levelText->text, "Level {[Int]}");
    EXPECT_EQ(form->UpgradePriceText->text, "Price");

    // Over the paused game a form still fades in.
    Engine::Time::SetTimeScale(0);
    // With the time scale at 0 the fade can only advance on unscaled time. The scale is global, so
    // it is set back to 1 before the test ends.
    form = h.Open<GameForm>(UIFormId::GameForm);
    ASSERT_NE(form, nullptr);
    h.Frames(9);
    EXPECT_FLOAT_EQ(form->GetCanvasGroup()->alpha, 1.0f);
    Engine::Time::SetTimeScale(1);
}

TEST(UGuiForm, SortsItsCanvasByGroupAndPlaceInGroup) {
    Testing::UIHarness h;
    auto* game = h.Open<GameForm>(UIFormId::GameForm);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->Depth(), 0);
    h.data->SetCoinCount(BigInteger(1000000));
    auto* burger = h.Open<BurgerForm>(UIFormId::BurgerForm, Pair<const DRBurger*, int>{nullptr, 0});
    ASSERT_NE(burger, nullptr);
    // Group depth 1 times 10000, plus 100 for each place within the group (the first place is 0),
    // plus the depth the form had to begin with.
    EXPECT_EQ(burger->Depth(), 1 * 10000 + 0 * 100 + burger->OriginalDepth());
    // Each group's own canvas sits DepthFactor orders above the one below.
    EXPECT_EQ(h.UI().GetUIGroup("Tip")->Handle()->GetComponent<Engine::Canvas>()->sortingOrder, 2 * 10000);
}

TEST(UGuiForm, EscapeClosesOnlyTheTopPopup) {
    Testing::UIHarness h;
    auto* game = h.Open<GameForm>(UIFormId::GameForm);
    ASSERT_NE(game, nullptr);
    auto* burger = h.Open<BurgerForm>(UIFormId::BurgerForm, Pair<const DRBurger*, int>{nullptr, 0});
    ASSERT_NE(burger, nullptr);
    h.PressEscape();
    h.Seconds(0.6); // the closing animation
    EXPECT_FALSE(UIExtension::HasUIForm(h.UI(), UIFormId::BurgerForm));
    // The optional group name narrows the search: the same open form is found under Main and not
    // under Popup.
    EXPECT_TRUE(UIExtension::HasUIForm(h.UI(), UIFormId::GameForm, "Main"));
    EXPECT_FALSE(UIExtension::HasUIForm(h.UI(), UIFormId::GameForm, "Popup"));
}

TEST(UIExtension, UnknownIdsAndMissingTemplatesOpenNothingAndSayWhy) {
    Testing::UIHarness h;
    EXPECT_FALSE(UIExtension::OpenUIForm(h.UI(), 99).has_value());
    ASSERT_FALSE(h.warnings.empty());
    EXPECT_NE(h.warnings.back().find("Can not load UI form '99' from data table."), std::string::npos);

    // A form whose template is not there yet: the request fails in a later frame, logged.
    h.warnings.clear();
    // The request itself is accepted and yields a serial; the failure shows only once frames run.
    // Warnings were cleared first so that the check below cannot pass on the one left by id 99.
    EXPECT_TRUE(UIExtension::OpenUIForm(h.UI(), UIFormId::ShopForm).has_value());
    h.Frames(5);
    EXPECT_FALSE(UIExtension::HasUIForm(h.UI(), UIFormId::ShopForm));
    EXPECT_EQ(UIExtension::GetUIForm(h.UI(), UIFormId::ShopForm), nullptr);
    EXPECT_FALSE(h.warnings.empty());
    EXPECT_THROW(UIExtension::OpenNativeDialog({}), std::logic_error);
}

TEST(TipMessageForm, ShowsATextOrARewardAndLeavesAfterItsAnimation) {
    Testing::UIHarness h;
    struct Case {
        Framework::UserData data;
        bool tipShown;
        std::string text;
    };
    std::vector<Case> cases;
    cases.push_back({std::string("Tips_NotEnoughCoins"), true, "Not enough coins!"});
    cases.push_back({Pair<bool, BigInteger>{true, BigInteger(1234567)}, false, "+" + BigInteger(1234567).CustomString()});
    cases.push_back({Pair<bool, int>{false, 25}, false, "+25"});
    for (auto& c : cases) {
        // The type of the user data picks the label: a string is a key shown in TextTip, while a
        // pair shows its amount with a plus sign in TextResource.
        auto* tip = h.Open<TipMessageForm>(UIFormId::TipMessageForm, c.data);
        ASSERT_NE(tip, nullptr);
        EXPECT_EQ(tip->TextTip->gameObject()->activeSelf(), c.tipShown);
        EXPECT_EQ(c.tipShown ? tip->TextTip->text : tip->TextResource->text, c.text);
        // Nobody calls Close here. The tip must be gone within 60 frames, and the next case then
        // opens it afresh.
        h.Seconds(2);
        EXPECT_FALSE(UIExtension::HasUIForm(h.UI(), UIFormId::TipMessageForm));
    }
}

} // namespace
} // namespace Tovaro

#include "shell/Global.h"
#include "ui/LoadingForm.h"

namespace Tovaro {
namespace {

TEST(LoadingForm, CoversTheScreenUntilClosed) {
    Testing::UIHarness h;
    auto* form = h.Open<LoadingForm>(UIFormId::LoadingForm);
    ASSERT_NE(form, nullptr);
    // The global pointer follows the form's life: set once it is open, null again after the frame
    // that closes it.
    EXPECT_EQ(Global::LoadingFrom, form);
    form->Close();
    h.Frames();
    EXPECT_FALSE(UIExtension::HasUIForm(h.UI(), UIFormId::LoadingForm));
    EXPECT_EQ(Global::LoadingFrom, nullptr);
}

} // namespace
} // namespace Tovaro
