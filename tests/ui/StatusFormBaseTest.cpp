#include "ui/StatusFormBase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "platform/engine/Graphic.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/RectTransform.h"
#include "shell/events/BurgerEvents.h"
#include "UIHarness.h"

namespace Tovaro {
namespace {

// A status bar built in code: the base needs only its named labels.
struct StatusBar {
    Testing::UIHarness& h;
    Engine::SceneObject* root = h.scene.CreateObject("StatusBar", h.UI().GetUIGroup("Popup")->Handle());
    StatusFormBase* form = nullptr;

    explicit StatusBar(Testing::UIHarness& harness) : h(harness) {
        root->AddComponent<Engine::RectTransform>();
        for (const char* name : {"CoinText", "DiamondText", "LevelTitleText"}) {
            auto* label = h.scene.CreateObject(name, root);
            label->AddComponent<Engine::RectTransform>();
            label->AddComponent<Engine::Text>()->text = name == std::string("LevelTitleText") ? "Level_Level" : "0";
        }
        form = root->AddComponent<StatusFormBase>();
        form->OnInit({});
        form->OnOpen({});
    }
};

TEST(StatusFormBase, CoinLabelCountsUpToTheExactValueAfterABurgerOut) {
    Testing::UIHarness h;
    h.data->SetPlayerLevel(3);
    StatusBar bar(h);
    EXPECT_EQ(bar.form->LevelTitleText->text, "Level 3");
    const BigInteger before = h.data->GetCoinCount();
    EXPECT_EQ(bar.form->CoinText->text, before.CustomString());

    // The coins are stored before the event; the label only follows.
    const BigInteger added("98765432");
    h.data->SetCoinCount(before + added);
    auto* e = Framework::ReferencePool::Acquire<BurgerOutEvent>();
    e->AddedCoin = added;
    h.host->Event().Fire(nullptr, e);
    h.Frames(6);
    EXPECT_NE(bar.form->CoinText->text, before.CustomString());
    EXPECT_NE(bar.form->CoinText->text, (before + added).CustomString());
    h.Seconds(0.5);
    EXPECT_EQ(bar.form->CoinText->text, (before + added).CustomString());
    EXPECT_EQ(h.data->GetCoinCount(), before + added);

    // Unsaved rewards are stored by the bar; diamonds fire DiamondChanged.
    bar.form->AddCoins(BigInteger(5), false);
    EXPECT_EQ(h.data->GetCoinCount(), before + added + BigInteger(5));
    const int diamonds = h.data->GetDiamondCount();
    bar.form->AddDiamond(7);
    h.Seconds(0.6);
    EXPECT_EQ(h.data->GetDiamondCount(), diamonds + 7);
    EXPECT_EQ(bar.form->DiamondText->text, std::to_string(diamonds + 7));
    EXPECT_TRUE(h.Fired(CommonEventType::DiamondChanged));
    bar.form->OnClose(false, {});
}

// Coin rewards fly from where they were won to the coin counter: three effects, so a fourth
// reward within the flight shows none, and each flight ends at the counter.
TEST(StatusFormBase, CoinRewardsFlyToTheCounterOneEffectEach) {
    Testing::UIHarness h;
    StatusBar bar(h);
    h.Frames(5); // the two effect templates load
    std::vector<Engine::ParticleSystem*> systems = bar.root->GetComponentsInChildren<Engine::ParticleSystem>(true);
    ASSERT_EQ(systems.size(), 6u) << "three coin and three diamond effects";
    auto playing = [&] {
        int n = 0;
        for (auto* ps : systems) n += ps->isPlaying() ? 1 : 0;
        return n;
    };

    Engine::Transform& counter = bar.form->CoinText->gameObject()->transform();
    counter.SetPosition({540, 1800, 0});
    auto* source = h.scene.CreateObject("WonHere", bar.root);
    source->AddComponent<Engine::RectTransform>();
    source->transform().SetPosition({540, 600, 0});
    for (int i = 0; i < 4; ++i) {
        bar.form->SetCoinEffectPosition(source->transform(), &counter);
        bar.form->AddCoins(BigInteger(10), false);
    }
    EXPECT_EQ(playing(), 3);
    h.Frames(2);
    for (auto* ps : systems)
        if (ps->isPlaying()) {
            EXPECT_GT(ps->particleCount(), 0);
            for (const auto& particle : ps->particles()) EXPECT_LT(particle.position.y, 1000);
        }

    // They spread, then fly one by one to the counter and stop there.
    std::set<Engine::ParticleSystem*> arrived;
    for (int frame = 0; frame < 90; ++frame) {
        h.Frames(1);
        for (auto* ps : systems)
            for (const auto& particle : ps->particles())
                if (std::fabs(particle.position.x - 540) < 30 && std::fabs(particle.position.y - 1800) < 30)
                    arrived.insert(ps);
    }
    EXPECT_EQ(arrived.size(), 3u);
    EXPECT_EQ(playing(), 0);
    h.Seconds(0.5);
    EXPECT_EQ(bar.form->CoinText->text, h.data->GetCoinCount().CustomString());

    // Closed and opened again before the effects arrive: that opening still gets three of each.
    bar.form->OnClose(false, {});
    bar.form->OnOpen({});
    bar.form->OnClose(false, {});
    bar.form->OnOpen({});
    h.Frames(5);
    EXPECT_EQ(bar.root->GetComponentsInChildren<Engine::ParticleSystem>(true).size(), 6u);
    bar.form->OnClose(false, {});
}

} // namespace
} // namespace Tovaro
