/*
 * Declares the form object that holds direct pointers to the labels, sliders and buttons of one
 * screen, plus the calls that refresh them. Outside code drives it through the lifecycle overrides
 * and the public update and click methods. The three upgrades have separate public entry points,
 * while the private helpers take an int that picks the upgrade. Coin start value, routine handles,
 * event tokens and format strings are kept between calls as private state.
 */
#pragma once
// The heads-up display over the restaurant: coins, diamonds, level progress and the
// level-up button, the three restaurant upgrades, features unlocked by player level and
// the buttons to the other forms.
#include <functional>
#include <string>

#include "economy/BigInteger.h"
#include "monetisation/IAdSource.h"
#include "platform/engine/SceneObject.h"
#include "platform/framework/EventComponent.h"
#include "ui/IPxLayout.h"

namespace Tovaro::Engine {
// Pointers are all this header needs, so these widget types stay incomplete here. A source file
// that calls into one must include its full definition.
class Button;
class Image;
class Slider;
class Text;
} // namespace Tovaro::Engine

namespace Tovaro {

class ProcedureMain;

// Two public bases let the same object be passed where either a layout or an ad source is
// expected.
class GameForm : public IPxLayout, public IAdSource {
public:
    // Views at fixed places of the template. The buttons the tutorial points at are found at
    // the guide's own paths, so a layout change cannot separate the two.
    static constexpr const char* kTopPanelPath = "Panel_Top_Data";
    // The nested paths spell out the Panel_Top_Data prefix instead of building on kTopPanelPath,
    // so renaming that node means editing every one of these strings.
    static constexpr const char* kSettingButtonPath = "Panel_Top_Data/Panel_ButtonGroup_Setting/SettingButton";
    static constexpr const char* kPauseButtonPath = "Panel_Top_Data/Panel_ButtonGroup_Setting/PauseButton";
    static constexpr const char* kCollectionButtonPath = "Panel_Top_Data/Panel_ButtonGroup_L/Image_Button_Collection";
    // Its parent (the guide's boss target) is what the player level shows or hides.
    static constexpr const char* kBossButtonPath = "Panel_Top_Data/Panel_ButtonGroup_TotalR/Image_Button_Boss/BossButton";

    GameForm() = default;
    // Only the bases are copied. Views and m_ProcedureMain start null, tokens start at 0 and
    // m_CoinCounting is false, so a copy shares no view or event token with its source. A new
    // pointer or number field needs its own initializer, or it would be indeterminate in a copy.
    GameForm(const GameForm& other) : IPxLayout(other), IAdSource(other) {}

    void OnInit(const Framework::UserData& userData) override;
    void OnOpen(const Framework::UserData& userData) override;
    void OnPause() override { IPxLayout::OnPause(); }
    void OnResume() override { IPxLayout::OnResume(); }
    void OnReveal() override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnClose(bool isShutdown, const Framework::UserData& userData) override;
    // The boost and bonus-video rewards are handled with the boost panel.
    void AdEvent(bool played, AdType adType) override {}

    void UpdateScoreAndCoins();
    void UpdateDiamondText();
    void AddDiamond(int diff);
    void ChangeLanguage();
    void Clear();
    void ShowSwitchTipImage();
    void HideSwitchTipImage();
    bool TaskTipShown() const;
    void SwitchTaskTip(bool show);
    void OnCollectionClicked();
    void UpdateLobbyManagerPanel() {}
    void UpdateDutyManagerPanel() {}
    void UpdateEarningPanel() {}
    void UpdateChallengeButton() {}
    void SetupCDMode() {}
    // The challenge view's opening and closing; the view itself is not built yet, so both
    // hand straight back to the caller.
    void StartChallenge(std::function<void()> then) { if (then) then(); }
    // The callback runs before this call returns, so whatever it uses must be ready beforehand.
    // The test skips an empty function, which would throw std::bad_function_call if invoked.
    void EndChallenge(std::function<void()> then) { if (then) then(); }

    void UpdateCoinText();
    void UpdateScoreCoinsUI();
    void UpdateButtonsStatus();
    void UpdateBurgerButton(bool clicked);
    void UpdateSpeedButton(bool clicked);
    void UpdateCustomerButton(bool clicked);
    void GuideRefreshUI();
    void AchievementRefreshUI();
    void OnLevelUpClicked();
    void OnPriceUpgradeClicked();
    void OnSpeedUpgradeClicked();
    void OnCustomerUpgradeClicked();

    // Views (named after their fields in the template).
    Engine::Image* ImgTopPanel = nullptr;
    // Views are null until assigned, and the raw pointers give this class no ownership: destroying
    // the form does not delete them.
    Engine::Slider* levelSlider = nullptr;
    Engine::Text* coinCntText = nullptr;
    Engine::Text* diamondText = nullptr;
    Engine::Text* levelText = nullptr;
    // Each upgrade has eight views in the same type order: button, container, four texts, slider,
    // text. Since the texts share one type, swapping two of them, such as PriceUpgradePriceText
    // and UpgradePriceText, still compiles.
    Engine::Button* PriceUpgradeButton = nullptr;
    Engine::SceneObject* PriceButtonCont = nullptr;
    Engine::Text* PriceLevelText = nullptr;
    Engine::Text* PriceUpgradePriceText = nullptr;
    Engine::Text* BurgerPriceFactorText = nullptr;
    Engine::Text* GoldenBurgerFactorText = nullptr;
    Engine::Slider* GoldenFactorSlider = nullptr;
    Engine::Text* UpgradePriceText = nullptr;
    Engine::Button* SpeedUpgradeButton = nullptr;
    Engine::SceneObject* SpeedButtonCont = nullptr;
    Engine::Text* SpeedLevelText = nullptr;
    Engine::Text* SpeedUpgradePriceText = nullptr;
    Engine::Text* SpeedFactorText = nullptr;
    Engine::Text* SpacingFactorText = nullptr;
    Engine::Slider* SpacingSlider = nullptr;
    Engine::Text* UpgradeSpeedText = nullptr;
    // Same order as the two groups above, though CustomerButton and CustomerUpgradePrice break the
    // naming pattern.
    Engine::Button* CustomerButton = nullptr;
    Engine::SceneObject* CustomerButtonCont = nullptr;
    Engine::Text* CustomerLevelText = nullptr;
    Engine::Text* CustomerUpgradePrice = nullptr;
    Engine::Text* CustomerFrequencyText = nullptr;
    Engine::Text* MaxCustomerText = nullptr;
    Engine::Slider* CustomerUpgradeSlider = nullptr;
    Engine::Text* UpgradeCustomerText = nullptr;
    Engine::Button* SwitchSceneButton = nullptr;
    Engine::Button* ShopButton = nullptr;
    Engine::Button* SettingButton = nullptr;
    Engine::Button* TaskButton = nullptr;
    Engine::Button* AdEarningButton = nullptr;
    Engine::Button* AchievementButton = nullptr;
    Engine::Button* PauseButton = nullptr;
    Engine::Button* BtnCollection = nullptr;
    Engine::Button* BossButton = nullptr;
    // These are plain scene objects, separate from the Button pointers above, so neither kind can
    // be assigned to the other without a lookup or cast.
    Engine::SceneObject* TopButtonScene = nullptr;
    Engine::SceneObject* TopButtonTask = nullptr;
    Engine::SceneObject* TopButtonIncome = nullptr;
    Engine::SceneObject* TopButtonShop = nullptr;
    Engine::SceneObject* TopButtonAchievement = nullptr;
    Engine::SceneObject* Hand1 = nullptr;
    Engine::SceneObject* Hand2 = nullptr;
    Engine::SceneObject* Hand3 = nullptr;
    Engine::SceneObject* TaskTip = nullptr;
    Engine::SceneObject* AchievementTipsImage = nullptr;

    // Returns a reference to the member, so it shows later changes and must not outlive the form.
    // Copy it to keep an earlier value.
    const BigInteger& StartCoinCnt() const { return startCoinCnt; }
    ProcedureMain* MainProcedure() const { return m_ProcedureMain; }

private:
    // Declared without a body, which is enough for MakeUpgrade's declaration. Code that calls
    // MakeUpgrade needs the full definition first.
    struct Upgrade;
    // The plain int gets no compiler check, so MakeUpgrade, RefreshUpgrade and BuyUpgrade must
    // agree on its numbering.
    Upgrade MakeUpgrade(int which);
    void RefreshUpgrade(int which, bool clicked);
    void BuyUpgrade(int which);
    Engine::SceneObject* LevelUpButton() const;
    // The container is a parameter, so one lookup can serve different upgrade containers.
    Engine::SceneObject* PanelMax(Engine::SceneObject* cont) const;
    Engine::Text* LockLabel(Engine::SceneObject* cont) const;
    void SetLockLabels(int level);
    void HandleUpgradeAchieve();
    void HandlePlayerGuide();
    void StartSlider(float value);
    void FireCommon(int type);
    void OnCommonEvent(const Framework::GameEventArgs& e);
    void OnAchievementEvent(const Framework::GameEventArgs& e);
    Engine::Routine CoinCountUp();
    Engine::Routine DiamondCountUp(int start, int diff);

    ProcedureMain* m_ProcedureMain = nullptr;
    BigInteger startCoinCnt;
    Engine::RoutineHandle m_CoinRoutine;
    bool m_CoinCounting = false;
    Engine::RoutineHandle m_SliderRoutine;
    Framework::EventToken m_CommonToken = 0, m_AdEarningToken = 0, m_GiftToken = 0, m_AchievementToken = 0,
                          m_ChallengeToken = 0;
    std::string upgradeGoldenFormat, upgradeSpacingFormat, customerFrequencyFormat, maxCustomerFormat;
};

} // namespace Tovaro
