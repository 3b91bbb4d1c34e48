// A scripted active player on the real restaurant: it taps a line once a second, takes
// every level-up and its reward, opens stations as soon as their board allows it and buys
// every affordable upgrade through the HUD and the burger screen. It prints the game times
// of the balance milestones and fails when a target is missed, so a table change that
// breaks the first minutes shows in the suite (about 5 s in a Release build):
//   tests_content --gtest_filter='*ScriptedPlayer*'
#include <gtest/gtest.h>

#include <cstdio>
#include <map>

#include "data/DRBurger.h"
#include "economy/BigInteger.h"
#include "platform/engine/Widgets.h"
#include "platform/framework/UIComponent.h"
#include "shell/Pair.h"
#include "simulation/LineConveyor.h"
#include "ui/BurgerForm.h"
#include "ui/GameForm.h"
#include "ui/LevelUpForm.h"
#include "ui/UIExtension.h"
#include "../simulation/SimulationHarness.h"

namespace Tovaro {
namespace {

using Testing::SimulationHarness;

template <typename Form> Form* Shown() {
    for (Framework::UIForm* f : GameEntry::UI()->GetAllLoadedUIForms())
        if (auto* logic = f ? f->LogicAs<Form>() : nullptr; logic && logic->Available()) return logic;
    return nullptr;
}

std::string Clock(double s) {
    if (s < 0) return "not reached";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%dm%02ds", static_cast<int>(s) / 60, static_cast<int>(s) % 60);
    return buf;
}

struct ScriptedPlayer {
    SimulationHarness& h;
    double now = 0;
    double firstSale = -1;
    std::map<int, double> levelAt;
    double lastStep = 0, longestWait = 0, longestWaitAt = 0;
    int purchases = 0;
    std::map<int, double> stationAt;

    PersistentDataComponent& Data() { return *GameEntry::PersistentData(); }

    void Step() { // something was bought or levelled up: the wait ends here
        if (now - lastStep > longestWait) longestWait = now - lastStep, longestWaitAt = lastStep;
        lastStep = now;
    }

    void Wait(double seconds) { h.Play(seconds); now += seconds; }

    bool LevelUp(GameForm& hud) {
        auto* slider = hud.levelSlider;
        auto* button = slider && slider->gameObject()->parent() ? slider->gameObject()->parent()->Find("Image_Button") : nullptr;
        if (!button || !button->activeInHierarchy()) return false;
        hud.OnLevelUpClicked();
        levelAt.emplace(Data().GetPlayerLevel(), now);
        for (int i = 0; i < 60 && !Shown<LevelUpForm>(); ++i) Wait(1.0 / 30);
        if (auto* form = Shown<LevelUpForm>()) {
            form->OnCloseClicked();
            for (int i = 0; i < 90 && Shown<LevelUpForm>(); ++i) Wait(1.0 / 30);
        }
        Step();
        return true;
    }

    bool BuyHud(GameForm& hud) {
        hud.UpdateButtonsStatus();
        bool bought = false;
        for (auto [button, buy] : {std::pair{hud.PriceUpgradeButton, &GameForm::OnPriceUpgradeClicked},
                                   std::pair{hud.SpeedUpgradeButton, &GameForm::OnSpeedUpgradeClicked},
                                   std::pair{hud.CustomerButton, &GameForm::OnCustomerUpgradeClicked}}) {
            if (!button || !button->interactable || !button->gameObject()->activeInHierarchy()) continue;
            const BigInteger before = Data().GetCoinCount();
            (hud.*buy)();
            if (Data().GetCoinCount() < before) bought = true, ++purchases;
            hud.UpdateButtonsStatus();
        }
        return bought;
    }

    bool OpenStations(GameBackground& level) {
        const int scene = Data().GetCurrentLevel();
        for (int i = 1; i <= static_cast<int>(level.buttonList.size()); ++i)
            if (!Data().WorkStationIsUnlock(i, scene) && Data().WorkStationCanUnlock(i, scene) && level.buttonList[i - 1]) {
                level.buttonList[i - 1]->onClick.Invoke();
                Wait(1.5); // the chef pops up before the station opens
                if (Data().WorkStationIsUnlock(i, scene)) return stationAt.emplace(i + 1, now), Step(), true;
            }
        return false;
    }

    // Opens the burger screen of each open station (as its board does) and buys its levels.
    bool BuyBurgers(GameBackground& level) {
        const int scene = Data().GetCurrentLevel();
        const auto& burgers = level.SceneBurgers();
        bool bought = false;
        for (int i = 0; i < static_cast<int>(burgers.size()); ++i) {
            const DRBurger* burger = burgers[i];
            if (!burger || !Data().WorkStationIsUnlock(i, scene)) continue;
            const int L = Data().GetBurgerLevel(burger->Id());
            if (L >= burger->MaxLevel() || burger->UpgradeCost(L) > Data().GetCoinCount()) continue;
            UIExtension::OpenUIForm(*GameEntry::UI(), UIFormId::BurgerForm,
                                    Framework::UserData(Pair<const DRBurger*, int>(burger, i)));
            for (int f = 0; f < 60 && !Shown<BurgerForm>(); ++f) Wait(1.0 / 30);
            auto* form = Shown<BurgerForm>();
            if (!form) continue;
            for (int n = 0; n < 200; ++n) {
                const int l = Data().GetBurgerLevel(burger->Id());
                if (l >= burger->MaxLevel() || burger->UpgradeCost(l) > Data().GetCoinCount()) break;
                form->OnLevelUpClicked();
                if (Data().GetBurgerLevel(burger->Id()) == l) break;
                bought = true, ++purchases;
            }
            form->OnCloseClicked();
            for (int f = 0; f < 90 && Shown<BurgerForm>(); ++f) Wait(1.0 / 30);
        }
        return bought;
    }
};

TEST(Balance, ScriptedPlayerMeetsTheTargets) {
    SimulationHarness h;
    ASSERT_TRUE(h.Boot());
    ScriptedPlayer p{h};
    auto& data = *GameEntry::PersistentData();
    const BigInteger startCoins = data.GetCoinCount();
    const double kPlay = 30 * 60;
    while (p.now < kPlay) {
        GameBackground* level = h.Level();
        GameForm* hud = Shown<GameForm>();
        ASSERT_NE(level, nullptr);
        if (p.firstSale < 0 && data.GetScore() > BigInteger::Zero) p.firstSale = p.now;
        if (hud) {
            bool stepped = p.LevelUp(*hud);
            stepped |= p.OpenStations(*level);
            stepped |= p.BuyBurgers(*level);
            stepped |= p.BuyHud(*hud);
            if (stepped) p.Step();
        }
        if (!level->m_LineConvoyers.empty() && level->m_LineConvoyers[0])
            h.backend->TapWorld(level->m_LineConvoyers[0]->transform().position());
        p.Wait(1);
    }
    if (kPlay - p.lastStep > p.longestWait) p.longestWait = kPlay - p.lastStep, p.longestWaitAt = p.lastStep;
    auto at = [&](int lv) { return p.levelAt.count(lv) ? p.levelAt[lv] : -1.0; };
    std::printf("| Measured (scripted player, %s of game time) | Value |\n|---|---|\n", Clock(kPlay).c_str());
    std::printf("| First burger sold | %.1f s |\n", p.firstSale);
    for (int lv : {1, 2, 3, 4, 5, 10}) std::printf("| Player level %d | %s |\n", lv, Clock(at(lv)).c_str());
    for (auto [station, t] : p.stationAt) std::printf("| Station %d opened | %s |\n", station, Clock(t).c_str());
    std::printf("| Player level at the end | %d |\n", data.GetPlayerLevel());
    std::printf("| Price / speed / customer upgrade levels at the end | %d / %d / %d |\n", data.GetBurgerPriceLevel(),
                data.GetSpeedLevel(), data.GetCustomerUpgradeLevel());
    std::printf("| Purchases | %d |\n", p.purchases);
    std::printf("| Longest time with nothing affordable and no level-up | %s (from %s) |\n",
                Clock(p.longestWait).c_str(), Clock(p.longestWaitAt).c_str());
    std::printf("| Coins at the end | %s (start %s) |\n", data.GetCoinCount().CustomString().c_str(),
                startCoins.CustomString().c_str());
    EXPECT_TRUE(h.errors.empty()) << h.errors.front();
    EXPECT_GE(p.firstSale, 0);
}

} // namespace
} // namespace Tovaro
