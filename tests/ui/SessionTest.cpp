// A fresh game played the way a new player does, only through taps at the real positions
// of the real controls: the first sales count the coin label up, the first level is taken
// and paid, the first upgrade is bought, the first burger level is bought on the burger
// screen, the tutorial hands come and go with each of those steps, and the second work
// station is opened from its board once the player level allows it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <set>
#include <string>

#include "data/DRBurger.h"
#include "data/DRPlayerLevel.h"
#include "data/DRPriceUpgrade.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Widgets.h"
#include "platform/framework/DataTableComponent.h"
#include "platform/framework/UIComponent.h"
#include "shell/events/BurgerEvents.h"
#include "shell/procedure/ProcedureMain.h"
#include "simulation/LineConveyor.h"
#include "simulation/WorkStation.h"
#include "ui/BurgerForm.h"
#include "ui/GameForm.h"
#include "ui/LevelUpForm.h"
#include "../simulation/SimulationHarness.h"
#include "UIHarness.h"

namespace Tovaro {
namespace {

using Testing::OpenFormOf;
using Testing::ScreenCentre;

// The stored coins just before and just after a button's own click handler ran.
struct Click {
    bool clicked = false;
    BigInteger before, after;
};

struct Player {
    Testing::SimulationHarness& h;
    std::vector<CommonEventType> common; // delivered, in order
    int checkouts = 0;

    explicit Player(Testing::SimulationHarness& harness) : h(harness) {
        h.Record<CommonEvent>([this](void*, const CommonEvent& e) { common.push_back(e.EventType); });
        h.Record<BurgerCheckOutEvent>([this](void*, const BurgerCheckOutEvent&) { ++checkouts; });
    }

    PersistentDataComponent& Data() { return *GameEntry::PersistentData(); }
    GuideInstance& Guide() { return GuideInstance::Instance(); }
    template <typename Form> Form* Open() { return OpenFormOf<Form>(*GameEntry::UI()); }
    template <typename Form> Form* WaitOpen(double seconds = 3) {
        h.PlayUntil([this] { return Open<Form>() != nullptr; }, seconds);
        return Open<Form>();
    }
    bool Fired(CommonEventType type) const { return std::find(common.begin(), common.end(), type) != common.end(); }

    // Taps the button where it is on screen. A click fires on the release, in the input
    // step of the frame after the press, before any sale of that frame is credited: the
    // coins read after the press frame are the coins the handler starts from.
    Click Tap(Engine::Button& button) {
        auto result = std::make_shared<Click>();
        const auto id = button.onClick.AddListener([this, result] {
            result->clicked = true;
            result->after = Data().GetCoinCount();
        });
        h.backend->TapScreen(ScreenCentre(*button.gameObject()));
        h.Frames(1);
        result->before = Data().GetCoinCount();
        h.Frames(1);
        button.onClick.RemoveListener(id);
        h.Frames(1);
        return *result;
    }
    // A board in the restaurant: a button on a world-space canvas.
    bool TapWorld(Engine::Button& button) {
        bool clicked = false;
        const auto id = button.onClick.AddListener([&clicked] { clicked = true; });
        Engine::Vector3 c[4];
        button.gameObject()->transform().rectTransform()->GetWorldCorners(c);
        h.backend->TapWorld((c[0] + c[2]) * 0.5f);
        h.Frames(3);
        button.onClick.RemoveListener(id);
        return clicked;
    }

    // A hand shown for a step (it loads asynchronously).
    Engine::SceneObject* Hand(GuideStepEnum step, double seconds = 2) {
        h.PlayUntil([&] { return Guide().GuideHand(step) != nullptr; }, seconds);
        return Guide().GuideHand(step);
    }

    Engine::Vector2 StationOnScreen(int index) {
        const Engine::Vector3 world = h.Level()->GetWorkStation(index)->gameObject()->transform().position();
        const Engine::Vector3 s = h.host->Scene().mainCamera()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    Engine::Button* Board(int station) {
        auto* parent = h.Level()->GetWorkStation(station)->gameObject()->parent();
        auto* o = parent ? parent->Find("Board/Board_BG/Canvas/Button_OpenData") : nullptr;
        return o ? o->GetComponent<Engine::Button>() : nullptr;
    }
    Engine::SceneObject* LevelUpButton(GameForm& hud) { return hud.levelSlider->gameObject()->parent()->Find("Image_Button"); }

    // Tapping the first line once a second, as a player does while waiting.
    bool PlayTappingUntil(const std::function<bool()>& done, double maxSeconds) {
        for (double t = 0; t < maxSeconds; t += 1) {
            if (done()) return true;
            if (auto* level = h.Level(); level && !level->m_LineConvoyers.empty() && level->m_LineConvoyers[0])
                h.backend->TapWorld(level->m_LineConvoyers[0]->transform().position());
            if (h.PlayUntil(done, 1)) return true;
        }
        return done();
    }

    // Takes the level-up from the HUD and the reward from its form; returns the reward paid.
    BigInteger TakeLevelUp(GameForm& hud) {
        auto* button = LevelUpButton(hud);
        EXPECT_TRUE(button->activeInHierarchy());
        const int before = Data().GetPlayerLevel();
        EXPECT_TRUE(Tap(*button->GetComponent<Engine::Button>()).clicked);
        EXPECT_EQ(Data().GetPlayerLevel(), before + 1);
        EXPECT_FALSE(button->activeSelf());
        auto* form = WaitOpen<LevelUpForm>();
        if (!form) {
            ADD_FAILURE() << "the level-up form did not open";
            return BigInteger::Zero;
        }
        const BigInteger reward = GameEntry::DataTable()->GetDataTable<DRPlayerLevel>()->GetDataRow(before + 1)->Reward();
        h.Play(1.5); // the reward rolls up, then the collect button pops in
        EXPECT_EQ(form->RewardText->text, reward.CustomString());
        const Click c = Tap(*form->CloseButton);
        EXPECT_TRUE(c.clicked);
        EXPECT_EQ(c.after - c.before, reward);
        h.PlayUntil([this] { return Open<LevelUpForm>() == nullptr; }, 3);
        EXPECT_EQ(Open<LevelUpForm>(), nullptr);
        return c.after - c.before;
    }
};

bool Near(Engine::Vector3 a, Engine::Vector2 b) { return std::fabs(a.x - b.x) < 1.0f && std::fabs(a.y - b.y) < 1.0f; }

TEST(Session, AFreshGameThroughTheHudByTaps) {
    Testing::SimulationHarness h;
    ASSERT_TRUE(h.Boot());
    Player p(h);
    auto& data = p.Data();
    GameForm* hud = p.WaitOpen<GameForm>();
    ASSERT_NE(hud, nullptr);
    ASSERT_EQ(data.GetPlayerLevel(), 0);
    // The HUD knows the main procedure and, once up, had it drop the scene it replaced.
    ASSERT_NE(hud->MainProcedure(), nullptr);
    h.Frames(2);
    EXPECT_FALSE(hud->MainProcedure()->ShouldUnloadPreviousScene);
    EXPECT_TRUE(hud->MainProcedure()->PreviousSceneName().empty());

    // The HUD shows: the first hand points at the first work station.
    Engine::SceneObject* hand1 = p.Hand(GuideStepEnum::ClickConveyor);
    ASSERT_NE(hand1, nullptr);
    EXPECT_TRUE(Near(hand1->transform().position(), p.StationOnScreen(0)));

    // The first sale: the label counts up through the values between, to the exact total.
    const BigInteger startCoins = data.GetCoinCount();
    EXPECT_EQ(hud->coinCntText->text, startCoins.CustomString());
    ASSERT_TRUE(h.PlayUntil([&] { return data.GetCoinCount() > startCoins; }, 60));
    std::set<std::string> shown;
    for (int i = 0; i < 16; ++i) {
        h.Frames(1);
        shown.insert(hud->coinCntText->text);
    }
    EXPECT_GE(shown.size(), 3u) << "the label jumped instead of counting";
    h.PlayUntil([&] { return hud->coinCntText->text == data.GetCoinCount().CustomString(); }, 1);
    EXPECT_EQ(hud->coinCntText->text, data.GetCoinCount().CustomString());

    // The first checkout since the HUD showed points at the station's board.
    Engine::SceneObject* hand2 = p.Hand(GuideStepEnum::BurgerLevelUp);
    ASSERT_NE(hand2, nullptr);
    const Engine::Vector2 station0 = p.StationOnScreen(0);
    EXPECT_TRUE(Near(hand2->transform().position(), {station0.x - 190, station0.y + 150}));

    // The third checkout passes the first step and takes its hand away.
    ASSERT_TRUE(h.PlayUntil([&] { return p.checkouts >= 3; }, 90));
    h.Frames(2);
    EXPECT_TRUE(p.Guide().HasPassGuide(GuideStepEnum::ClickConveyor));
    EXPECT_EQ(p.Guide().GuideHand(GuideStepEnum::ClickConveyor), nullptr);

    // Enough score for level 1: the bar gives way to the level-up button, with a hand on it.
    ASSERT_TRUE(h.PlayUntil([&] { return p.LevelUpButton(*hud)->activeInHierarchy(); }, 120));
    EXPECT_FALSE(hud->levelSlider->gameObject()->activeSelf());
    Engine::SceneObject* hand3 = p.Hand(GuideStepEnum::PlayerLevelTo3);
    ASSERT_NE(hand3, nullptr);
    auto* levelUpTarget = hud->gameObject()->Find(GuideInstance::kLevelUpButtonPath);
    ASSERT_NE(levelUpTarget, nullptr);
    EXPECT_TRUE(Near(hand3->transform().position(), {levelUpTarget->transform().position().x,
                                                      levelUpTarget->transform().position().y}));
    EXPECT_GT(p.TakeLevelUp(*hud), BigInteger::Zero);
    EXPECT_EQ(data.GetPlayerLevel(), 1);
    // A level-up to 1 only takes the hand away; the step waits for level 3.
    EXPECT_EQ(p.Guide().GuideHand(GuideStepEnum::PlayerLevelTo3), nullptr);
    EXPECT_FALSE(p.Guide().HasPassGuide(GuideStepEnum::PlayerLevelTo3));
    EXPECT_TRUE(hud->levelSlider->gameObject()->activeSelf());

    // Level 1 opens the three upgrades, each with its hand while the upgrade step is new.
    for (auto* cont : {hud->PriceButtonCont, hud->SpeedButtonCont, hud->CustomerButtonCont})
        EXPECT_TRUE(cont->activeInHierarchy());
    for (auto* hand : {hud->Hand1, hud->Hand2, hud->Hand3}) EXPECT_TRUE(hand->activeSelf());

    // The price upgrade, bought as soon as it is affordable.
    const int scene = data.GetCurrentLevel();
    const auto* row1 = GameEntry::DataTable()->GetDataTable<DRPriceUpgrade>()->GetDataRow(
        [&](const DRPriceUpgrade& r) { return r.SceneId() == scene && r.Level() == 1; });
    const auto* row2 = GameEntry::DataTable()->GetDataTable<DRPriceUpgrade>()->GetDataRow(
        [&](const DRPriceUpgrade& r) { return r.SceneId() == scene && r.Level() == 2; });
    ASSERT_NE(row1, nullptr);
    ASSERT_NE(row2, nullptr);
    EXPECT_EQ(hud->PriceUpgradePriceText->text, row1->Price().CustomString());
    ASSERT_TRUE(h.PlayUntil([&] { return data.GetCoinCount() >= row1->Price() + BigInteger(50); }, 300));
    EXPECT_TRUE(hud->PriceUpgradeButton->interactable);
    p.common.clear();
    const Click bought = p.Tap(*hud->PriceUpgradeButton);
    ASSERT_TRUE(bought.clicked);
    EXPECT_EQ(bought.before - bought.after, row1->Price());
    EXPECT_EQ(data.GetBurgerPriceLevel(), 1);
    EXPECT_EQ(hud->PriceLevelText->text, "1");
    EXPECT_EQ(hud->PriceUpgradePriceText->text, row2->Price().CustomString());
    h.Frames(2);
    EXPECT_TRUE(p.Fired(CommonEventType::CoinsSpent));
    // The first purchase is the upgrade step: its hands go.
    EXPECT_TRUE(p.Guide().HasPassGuide(GuideStepEnum::PropertyLevelUp));
    for (auto* hand : {hud->Hand1, hud->Hand2, hud->Hand3}) EXPECT_FALSE(hand->activeSelf());
    h.PlayUntil([&] { return hud->coinCntText->text == data.GetCoinCount().CustomString(); }, 1);
    EXPECT_EQ(hud->coinCntText->text, data.GetCoinCount().CustomString());

    // The burger screen from the first station's board; its buy button gets the hand.
    const DRBurger* burger = h.Level()->SceneBurgers().at(0);
    ASSERT_TRUE(h.PlayUntil([&] { return data.GetCoinCount() >= burger->UpgradeCost(1); }, 300));
    ASSERT_NE(p.Board(0), nullptr);
    ASSERT_TRUE(p.TapWorld(*p.Board(0)));
    BurgerForm* burgerForm = p.WaitOpen<BurgerForm>();
    ASSERT_NE(burgerForm, nullptr);
    Engine::SceneObject* hand22 = p.Hand(GuideStepEnum::BurgerLevelUp_OpenForm);
    ASSERT_NE(hand22, nullptr);
    auto* buy = burgerForm->gameObject()->Find(GuideInstance::kBurgerLevelUpPath);
    ASSERT_NE(buy, nullptr);
    EXPECT_EQ(buy->GetComponent<Engine::Button>(), burgerForm->ButtonLevelUp);
    const Click levelled = p.Tap(*burgerForm->ButtonLevelUp);
    ASSERT_TRUE(levelled.clicked);
    EXPECT_EQ(levelled.before - levelled.after, burger->UpgradeCost(1));
    EXPECT_EQ(data.GetBurgerLevel(burger->Id()), 2);
    h.Frames(3);
    EXPECT_TRUE(p.Guide().HasPassGuide(GuideStepEnum::BurgerLevelUp));
    EXPECT_TRUE(p.Guide().HasPassGuide(GuideStepEnum::BurgerLevelUp_OpenForm));
    EXPECT_EQ(p.Guide().GuideHand(GuideStepEnum::BurgerLevelUp), nullptr);
    EXPECT_EQ(p.Guide().GuideHand(GuideStepEnum::BurgerLevelUp_OpenForm), nullptr);
    ASSERT_TRUE(p.Tap(*burgerForm->CloseButton).clicked);
    h.PlayUntil([&] { return p.Open<BurgerForm>() == nullptr; }, 3);
    ASSERT_EQ(p.Open<BurgerForm>(), nullptr);

    // On to the level that opens the second station, taking each level as it comes. The
    // hand of the level-up step comes back until the level-up to 3 passes the step.
    // This player buys nothing more, so a level takes it far longer than the planned pace.
    const DRBurger* second = h.Level()->SceneBurgers().at(1);
    ASSERT_GT(second->NeedPlayerLevel(), 1);
    for (int target = 2; target <= second->NeedPlayerLevel(); ++target) {
        ASSERT_TRUE(p.PlayTappingUntil([&] { return p.LevelUpButton(*hud)->activeInHierarchy(); }, 1800))
            << "no score for level " << target << " after 30 minutes";
        // Once passed, the step shows no hand again.
        EXPECT_EQ(p.Hand(GuideStepEnum::PlayerLevelTo3) != nullptr, target <= 3) << "level " << target;
        p.TakeLevelUp(*hud);
        EXPECT_EQ(data.GetPlayerLevel(), target);
        EXPECT_EQ(p.Guide().HasPassGuide(GuideStepEnum::PlayerLevelTo3), target >= 3) << "level " << target;
        EXPECT_EQ(p.Guide().GuideHand(GuideStepEnum::PlayerLevelTo3), nullptr) << "level " << target;
    }

    // The buttons this level has opened carry their hands, each over its visible button.
    const std::pair<GuideStepEnum, const char*> opened[] = {{GuideStepEnum::BossChallenge, GuideInstance::kBossButtonPath},
                                                            {GuideStepEnum::PlayerToTask, GuideInstance::kTaskButtonPath},
                                                            {GuideStepEnum::PlayerToAd, GuideInstance::kIncomeButtonPath}};
    for (auto [step, path] : opened) {
        Engine::SceneObject* target = hud->gameObject()->Find(path);
        ASSERT_NE(target, nullptr) << path;
        EXPECT_TRUE(target->activeInHierarchy()) << path;
        Engine::SceneObject* hand = p.Hand(step);
        ASSERT_NE(hand, nullptr) << path;
        EXPECT_TRUE(Near(hand->transform().position(), {target->transform().position().x, target->transform().position().y}))
            << path;
    }
    EXPECT_FALSE(hud->TopButtonShop->activeInHierarchy());

    // The second station's board now opens it, and the hand over it goes.
    ASSERT_TRUE(data.WorkStationCanUnlock(1));
    Engine::SceneObject* hand7 = p.Hand(GuideStepEnum::WorkStationOpen);
    ASSERT_NE(hand7, nullptr);
    const Engine::Vector2 station1 = p.StationOnScreen(1);
    EXPECT_TRUE(Near(hand7->transform().position(), {station1.x + 190, station1.y + 150}));
    ASSERT_NE(p.Board(1), nullptr);
    ASSERT_TRUE(p.TapWorld(*p.Board(1)));
    ASSERT_TRUE(h.PlayUntil([&] { return data.WorkStationIsUnlock(1); }, 5));
    h.Frames(3);
    EXPECT_TRUE(p.Guide().HasPassGuide(GuideStepEnum::WorkStationOpen));
    EXPECT_EQ(p.Guide().GuideHand(GuideStepEnum::WorkStationOpen), nullptr);
    // The new station sells too.
    const int before = p.checkouts;
    EXPECT_TRUE(p.PlayTappingUntil([&] { return p.checkouts > before + 3; }, 120));
    EXPECT_TRUE(h.errors.empty()) << h.errors.front();
    std::printf("session: player level %d after %.0f s of game time\n", data.GetPlayerLevel(), h.backend->Clock().Seconds());
}

// A player back at level 5 with the tutorial's button steps still open: as the HUD shows,
// each of those buttons gets its hand, placed where the button ends up (not where an opening
// animation had it at the time).
TEST(Session, AReturningPlayersHudPointsAtEveryButtonItOpened) {
    Testing::SimulationHarness h;
    ASSERT_TRUE(h.host->Start());
    GameEntry::PersistentData()->SetPlayerLevel(5);
    ASSERT_TRUE(h.backend->RunUntil([&] { return h.Level() != nullptr; }, 900));
    Player p(h);
    GameForm* hud = p.WaitOpen<GameForm>();
    ASSERT_NE(hud, nullptr);
    const std::pair<GuideStepEnum, const char*> buttons[] = {
        {GuideStepEnum::BossChallenge, GuideInstance::kBossButtonPath},
        {GuideStepEnum::PlayerToTask, GuideInstance::kTaskButtonPath},
        {GuideStepEnum::PlayerToMap, GuideInstance::kMapButtonPath},
        {GuideStepEnum::PlayerToShop, GuideInstance::kShopButtonPath},
        {GuideStepEnum::PlayerToAchievement, GuideInstance::kAchievementButtonPath}};
    int pointed = 0;
    for (auto [step, path] : buttons) {
        if (p.Guide().HasPassGuide(step)) continue; // known to a returning player already
        ++pointed;
        Engine::SceneObject* hand = p.Hand(step);
        ASSERT_NE(hand, nullptr) << path;
        h.Play(1); // every opening animation is over
        Engine::SceneObject* target = hud->gameObject()->Find(path);
        ASSERT_NE(target, nullptr) << path;
        EXPECT_TRUE(target->activeInHierarchy()) << path;
        EXPECT_TRUE(Near(hand->transform().position(), {target->transform().position().x, target->transform().position().y}))
            << path;
    }
    EXPECT_GT(pointed, 0);
    // Level 5 passes the income step without showing it.
    EXPECT_TRUE(p.Guide().HasPassGuide(GuideStepEnum::PlayerToAd));
    EXPECT_EQ(p.Guide().GuideHand(GuideStepEnum::PlayerToAd), nullptr);
}

} // namespace
} // namespace Tovaro
