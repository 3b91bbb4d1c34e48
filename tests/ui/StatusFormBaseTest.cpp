#include "ui/StatusFormBase.h"

#include <gtest/gtest.h>

#include "platform/engine/Graphic.h"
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

} // namespace
} // namespace Tovaro
