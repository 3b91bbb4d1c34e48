// Every control the forms and the tutorial look up by name or path is in the shipped form
// templates, with the component it is used as, and every view field of the HUD, burger and
// level-up forms is bound after init.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

#include "data/DRBurger.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Widgets.h"
#include "platform/framework/DataTableComponent.h"
#include "progression/GuideInstance.h"
#include "shell/Pair.h"
#include "ui/BurgerForm.h"
#include "ui/GameForm.h"
#include "ui/LevelUpForm.h"
#include "UIHarness.h"

namespace Tovaro {
namespace {

// Object asks only that the control exists. The other four name a component that must sit on the
// found object, and HasKind holds the matching check for each.
enum class Kind { Object, Button, Text, Image, Slider };

// One row per lookup: the form to search, the path to search with, and what the result must carry.
// The same form may appear with a container and with a control inside it, as the tutorial and the
// form can aim at different objects.
struct PathCase {
    UIFormId form;
    const char* path; // below the form's root; a bare name is looked up anywhere below it
    // Checked only after the path has resolved, so a missing control and a missing component give
    // two different failure messages.
    Kind kind;
};

// What the code asks for: the tutorial's targets, then each form's own lookups (relative
// ones written out from the root as the template nests them).
const PathCase kPaths[] = {
    {UIFormId::GameForm, GuideInstance::kLevelUpButtonPath, Kind::Button},
    {UIFormId::GameForm, GuideInstance::kTaskButtonPath, Kind::Button},
    {UIFormId::GameForm, GuideInstance::kMapButtonPath, Kind::Button},
    {UIFormId::GameForm, GuideInstance::kAchievementButtonPath, Kind::Button},
    {UIFormId::GameForm, GuideInstance::kIncomeButtonPath, Kind::Button},
    {UIFormId::GameForm, GuideInstance::kShopButtonPath, Kind::Button},
    {UIFormId::GameForm, GuideInstance::kBossButtonPath, Kind::Object},
    {UIFormId::GameForm, GameForm::kTopPanelPath, Kind::Image},
    {UIFormId::GameForm, GameForm::kSettingButtonPath, Kind::Button},
    {UIFormId::GameForm, GameForm::kPauseButtonPath, Kind::Button},
    {UIFormId::GameForm, GameForm::kCollectionButtonPath, Kind::Button},
    {UIFormId::GameForm, GameForm::kBossButtonPath, Kind::Button},
    // The level-up button is the bar's sibling.
    {UIFormId::GameForm, "Panel_Top_Data/Panel_Level/levelSlider", Kind::Slider},
    {UIFormId::GameForm, "coinCntText", Kind::Text},
    {UIFormId::GameForm, "diamondText", Kind::Text},
    {UIFormId::GameForm, "levelText", Kind::Text},
    {UIFormId::GameForm, "Panel_Top_Data/Panel_ButtonGroup_L/Image_Button_Scene/Image_Tips", Kind::Object},
    {UIFormId::GameForm, "TaskTip", Kind::Object},
    {UIFormId::GameForm, "AchievementTipsImage", Kind::Object},
    {UIFormId::GameForm, "Hand1", Kind::Object},
    {UIFormId::GameForm, "Hand2", Kind::Object},
    {UIFormId::GameForm, "Hand3", Kind::Object},
    // Each upgrade: container, its siblings "Panel_Max" and "Close_Image/Image_lock/Text",
    // and "Image_Upgrade" under its bar.
    {UIFormId::GameForm, "BottomPanel/PriceSlot/PriceButtonCont", Kind::Object},
    {UIFormId::GameForm, "BottomPanel/PriceSlot/Panel_Max", Kind::Object},
    {UIFormId::GameForm, "BottomPanel/PriceSlot/Close_Image/Image_lock/Text", Kind::Text},
    {UIFormId::GameForm, "BottomPanel/PriceSlot/PriceButtonCont/GoldenFactorSlider/Image_Upgrade", Kind::Image},
    {UIFormId::GameForm, "BottomPanel/SpeedSlot/SpeedButtonCont", Kind::Object},
    {UIFormId::GameForm, "BottomPanel/SpeedSlot/Panel_Max", Kind::Object},
    {UIFormId::GameForm, "BottomPanel/SpeedSlot/Close_Image/Image_lock/Text", Kind::Text},
    {UIFormId::GameForm, "BottomPanel/SpeedSlot/SpeedButtonCont/SpacingSlider/Image_Upgrade", Kind::Image},
    {UIFormId::GameForm, "BottomPanel/CustomerSlot/CustomerButtonCont", Kind::Object},
    {UIFormId::GameForm, "BottomPanel/CustomerSlot/Panel_Max", Kind::Object},
    {UIFormId::GameForm, "BottomPanel/CustomerSlot/Close_Image/Image_lock/Text", Kind::Text},
    {UIFormId::GameForm, "BottomPanel/CustomerSlot/CustomerButtonCont/CustomerUpgradeSlider/Image_Upgrade", Kind::Image},
    {UIFormId::GameForm, "PriceUpgradeButton", Kind::Button},
    {UIFormId::GameForm, "SpeedUpgradeButton", Kind::Button},
    {UIFormId::GameForm, "CustomerButton", Kind::Button},

    {UIFormId::BurgerForm, GuideInstance::kBurgerLevelUpPath, Kind::Button},
    {UIFormId::BurgerForm, BurgerForm::kLevelButtonContPath, Kind::Object},
    {UIFormId::BurgerForm, "Panel_Frame/Image_Button_Levelup/DisableButtonCont/DisabledButton", Kind::Button},
    {UIFormId::BurgerForm, "Panel_Frame/Image_Button_Levelup/DisableButtonCont/NoCoinButton", Kind::Button},
    {UIFormId::BurgerForm, "Panel_Frame/Image_Button_Levelup/MaxPanel", Kind::Object},
    {UIFormId::BurgerForm, "BurgerCont/Image_Flash", Kind::Image},
    {UIFormId::BurgerForm, "MatItem/Image_star", Kind::Image},
    {UIFormId::BurgerForm, "MatItem/Image_star_lock", Kind::Image},
    {UIFormId::BurgerForm, "MatItem/Image_adds_background/Image_locked", Kind::Image},
    {UIFormId::BurgerForm, "MatItem/Image_adds_background/Image_Materail", Kind::Image},
    {UIFormId::BurgerForm, "MatItem/Text_Name", Kind::Text},
    {UIFormId::BurgerForm, "MatItem/Text_Value", Kind::Text},
    {UIFormId::BurgerForm, "CloseButton", Kind::Button},
    {UIFormId::BurgerForm, "PrevBurgerButton", Kind::Button},
    {UIFormId::BurgerForm, "NextBurgerButton", Kind::Button},

    {UIFormId::LevelUpForm, "OldLevel", Kind::Text},
    {UIFormId::LevelUpForm, "NewLevel", Kind::Text},
    {UIFormId::LevelUpForm, "AdButton", Kind::Button},
    {UIFormId::LevelUpForm, "CloseButton", Kind::Button},
    {UIFormId::LevelUpForm, "FacText", Kind::Text},
    {UIFormId::LevelUpForm, "RewardText", Kind::Text},
};

// Resolves a table path to an object, or null if nothing matches. A path whose first segment is
// not found from the root, but is found by FindChild, is split at the first slash.
// "MatItem/Text_Name" has its slash at index 7, so "MatItem" is sought by name and "Text_Name" is
// then resolved from that object.
Engine::SceneObject* Lookup(UGuiForm& form, const std::string& path) {
    // Paths below a named child ("MatItem/...", "BurgerCont/...") start at that child.
    const auto slash = path.find('/');
    // The root is tried first, so a path written out in full is not split. Once a named child is
    // found, its answer is final, even if null, and the line below the branch is not reached.
    if (slash != std::string::npos && !form.gameObject()->Find(path.substr(0, slash)))
        if (auto* first = form.FindChild(path.substr(0, slash))) return first->Find(path.substr(slash + 1));
    // Bare names arrive here, since find gives npos for them, and so do paths whose first segment
    // the root already knows. A path whose first segment is found neither way also ends here.
    return form.FindChild(path);
}

// Asks only whether the component is present, so an object carrying several of them satisfies
// several kinds. It takes a reference, so the caller has to rule out null first.
bool HasKind(Engine::SceneObject& o, Kind kind) {
    switch (kind) {
    case Kind::Button: return o.GetComponent<Engine::Button>() != nullptr;
    case Kind::Text: return o.GetComponent<Engine::Text>() != nullptr;
    case Kind::Image: return o.GetComponent<Engine::Image>() != nullptr;
    case Kind::Slider: return o.GetComponent<Engine::Slider>() != nullptr;
    // Kind::Object lands here because existence was proved by the lookup. A new Kind without its
    // own case would land here too and pass without being checked.
    default: return true;
    }
}

// Opens the three forms in one harness and keeps plain pointers to them. The pointers are to be
// used only while this struct, and with it the harness, is alive, and a test has to check them for
// null before use.
struct Forms {
    Testing::UIHarness h;
    GameForm* game = nullptr;
    BurgerForm* burger = nullptr;
    LevelUpForm* levelUp = nullptr;
    Forms() {
        // Stored before any form opens, so that all three start from player level 1 and not from a
        // fresh game's level 0.
        h.data->SetPlayerLevel(1);
        game = h.Open<GameForm>(UIFormId::GameForm);
        const DRBurger* b = h.host->DataTable().GetDataTable<DRBurger>()->GetDataRow(1001);
        // Of the three forms, this is the one opened with an argument: a pair of the burger's data
        // row and an int.
        burger = h.Open<BurgerForm>(UIFormId::BurgerForm, Pair<const DRBurger*, int>{b, 0});
        levelUp = h.Open<LevelUpForm>(UIFormId::LevelUpForm);
    }
    // Any id other than the first two yields the level-up form. A fourth form in kPaths therefore
    // needs its own branch here, or its paths would be searched for in the wrong form.
    UGuiForm* Of(UIFormId id) {
        if (id == UIFormId::GameForm) return game;
        if (id == UIFormId::BurgerForm) return burger;
        return levelUp;
    }
};

TEST(FormTemplatePaths, EveryLookedUpControlIsInTheShippedTemplate) {
    Forms f;
    // These three checks stop the test early, because the loop below dereferences whatever Of
    // returns.
    ASSERT_NE(f.game, nullptr);
    ASSERT_NE(f.burger, nullptr);
    ASSERT_NE(f.levelUp, nullptr);
    for (const PathCase& c : kPaths) {
        auto* form = f.Of(c.form);
        Engine::SceneObject* o = Lookup(*form, c.path);
        // Fatal, since the next line dereferences the object; the first missing path therefore
        // ends the run through the table. A wrong component is only recorded, and the loop goes
        // on. The form id is cast because a scoped enum has no stream output of its own.
        ASSERT_NE(o, nullptr) << "form " << static_cast<int>(c.form) << " has no '" << c.path << "'";
        EXPECT_TRUE(HasKind(*o, c.kind)) << "'" << c.path << "' lacks the component it is used as";
    }
    // The HUD's relative lookups land on the objects the paths above name.
    auto* levelUp = f.game->gameObject()->Find(GuideInstance::kLevelUpButtonPath);
    // The level-up button is reached elsewhere by going up from the bar and down again to
    // "Image_Button", so the two must stay under one parent in the template.
    EXPECT_EQ(f.game->levelSlider->gameObject()->parent(), levelUp->parent());
    // The tutorial's boss path names the container, and the button the HUD binds is its direct
    // child. This is why the table lists the tutorial's path as a plain Object and the HUD's own
    // as a Button.
    EXPECT_EQ(f.game->BossButton->gameObject()->parent(), f.game->gameObject()->Find(GuideInstance::kBossButtonPath));
    // Both fields must refer to one object, so that switching TopButtonTask on or off shows or
    // hides the button itself.
    EXPECT_EQ(f.game->TaskButton->gameObject(), f.game->TopButtonTask);
    // Here the tutorial's target is the buy button itself, not a container around it.
    EXPECT_EQ(f.burger->ButtonLevelUp->gameObject(), f.burger->gameObject()->Find(GuideInstance::kBurgerLevelUpPath));
}

TEST(FormTemplatePaths, EveryViewFieldIsBoundAfterInit) {
    Forms f;
    ASSERT_NE(f.game, nullptr);
    const GameForm& g = *f.game;
    // The fields have different types, so they are gathered as untyped pointers, which is enough
    // for a null check. The list is kept by hand: a field added to the form is not covered until
    // it is added here as well.
    const void* hud[] = {g.ImgTopPanel, g.levelSlider, g.coinCntText, g.diamondText, g.levelText,
                         g.PriceUpgradeButton, g.PriceButtonCont, g.PriceLevelText, g.PriceUpgradePriceText,
                         g.BurgerPriceFactorText, g.GoldenBurgerFactorText, g.GoldenFactorSlider, g.UpgradePriceText,
                         g.SpeedUpgradeButton, g.SpeedButtonCont, g.SpeedLevelText, g.SpeedUpgradePriceText,
                         g.SpeedFactorText, g.SpacingFactorText, g.SpacingSlider, g.UpgradeSpeedText,
                         g.CustomerButton, g.CustomerButtonCont, g.CustomerLevelText, g.CustomerUpgradePrice,
                         g.CustomerFrequencyText, g.MaxCustomerText, g.CustomerUpgradeSlider, g.UpgradeCustomerText,
                         g.SwitchSceneButton, g.ShopButton, g.SettingButton, g.TaskButton, g.AdEarningButton,
                         g.AchievementButton, g.PauseButton, g.BtnCollection, g.BossButton, g.TopButtonScene,
                         g.TopButtonTask, g.TopButtonIncome, g.TopButtonShop, g.TopButtonAchievement, g.Hand1,
                         g.Hand2, g.Hand3, g.TaskTip, g.AchievementTipsImage};
    // Non-fatal, so one run reports each unbound field. The number counts from 0 in the order of
    // the array: "HUD view #4" is levelText.
    for (std::size_t i = 0; i < std::size(hud); ++i) EXPECT_NE(hud[i], nullptr) << "HUD view #" << i;

    // Placed after the HUD loop, so the HUD's results are already recorded if this form failed to
    // open.
    ASSERT_NE(f.burger, nullptr);
    const BurgerForm& b = *f.burger;
    const void* burger[] = {b.BurgerNameText, b.BurgerLockedImage, b.LevelSlider, b.LevelText, b.PriceText,
                            b.TimeText, b.ResourceListPanel, b.CloseButton, b.MatItem, b.LevelButtonCont,
                            b.ButtonLevelUp, b.DisabledButton, b.NoCoinButton, b.MaxPanel, b.BurgerCont,
                            b.DisableButtonCont, b.LevelCurrStarImage, b.LevelNextStarImage, b.LevelNextRemainText,
                            b.LevelNextPriceText, b.LevelNextPriceArrowImage, b.LevelNextCDText,
                            b.LevelNextCDArrowImage, b.LevelNextInfoText, b.PrevBurgerButton, b.NextBurgerButton};
    // The index again follows the array above: "burger view #7" is CloseButton.
    for (std::size_t i = 0; i < std::size(burger); ++i) EXPECT_NE(burger[i], nullptr) << "burger view #" << i;

    ASSERT_NE(f.levelUp, nullptr);
    const LevelUpForm& l = *f.levelUp;
    const void* levelUp[] = {l.OldLevel, l.NewLevel, l.AdButton, l.CloseButton, l.FacText, l.RewardText};
    // By the same count, "level-up view #4" is FacText.
    for (std::size_t i = 0; i < std::size(levelUp); ++i) EXPECT_NE(levelUp[i], nullptr) << "level-up view #" << i;
}

} // namespace
} // namespace Tovaro
