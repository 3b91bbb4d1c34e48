/*
 * Runs the display over the level: coins, diamonds, player level, the three scene upgrades and the
 * menu buttons. OnOpen subscribes to events, binds the buttons and draws everything once; OnClose
 * ends the subscriptions. The upgrades share one path, in which MakeUpgrade gathers views and
 * stored level, RefreshUpgrade draws them and BuyUpgrade takes the coins. Coin and diamond labels
 * count towards their new value in routines, so a label can lag behind the stored number.
 * GuideRefreshUI decides by player level which entries are visible.
 */
#include "ui/GameForm.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include <fmt/format.h>

#include "data/DRCustomerUpgrade.h"
#include "data/DRPlayerLevel.h"
#include "data/DRPriceUpgrade.h"
#include "data/DRScene.h"
#include "data/DRSpeedUpgrade.h"
#include "economy/BurgerUtility.h"
#include "monetisation/MobileSDKComponent.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Time.h"
#include "platform/engine/Tween.h"
#include "platform/engine/Widgets.h"
#include "platform/framework/DataTableComponent.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/Log.h"
#include "platform/framework/ReferencePool.h"
#include "platform/numeric/FixedFormat.h"
#include "playerdata/PersistentDataComponent.h"
#include "progression/AchievementInstance.h"
#include "progression/GuideInstance.h"
#include "shell/GameEntry.h"
#include "shell/SoundExtension.h"
#include "shell/events/CommonEvent.h"
#include "shell/events/LevelEvents.h"
#include "shell/events/ProgressionEvents.h"
#include "shell/procedure/ProcedureMain.h"
#include "ui/UIExtension.h"

namespace Tovaro {

namespace {

constexpr int kMaxPlayerLevel = 200;
// Selectors for MakeUpgrade, RefreshUpgrade and BuyUpgrade. These test for price and speed and
// treat the rest as customer, so a fourth kind would need a branch in each of them.
constexpr int kPrice = 0, kSpeed = 1, kCustomer = 2;

// Null means a missing table or a level the scene does not have. Callers asking for level + 1 read
// it as the end of the upgrade.
template <typename Row>
const Row* UpgradeRow(int scene, int level) {
    auto* tables = GameEntry::DataTable();
    auto* table = tables ? tables->GetDataTable<Row>() : nullptr;
    if (!table) return nullptr;
    return table->GetDataRow([&](const Row& r) { return r.SceneId() == scene && r.Level() == level; });
}

// Finds the scene's last upgrade level by comparing rows, so the table needs no particular order.
template <typename Row>
const Row* HighestRow(int scene) {
    auto* tables = GameEntry::DataTable();
    auto* table = tables ? tables->GetDataTable<Row>() : nullptr;
    const Row* best = nullptr;
    if (table)
        for (const Row* r : table->GetAllDataRows())
            if (r->SceneId() == scene && (!best || r->Level() > best->Level())) best = r;
    return best;
}

using UIExtension::SetText;
using UIExtension::Show;

// Looks up the localized text for the key first and then fills in the value.
std::string Filled(std::string_view key, int value) {
    return LocalizeFormatHelper::FormatValue(LocalizeFormatHelper::GetLocalizedString(key), value);
}

// A missing parameter is logged and returned as null; RefreshUpgrade then leaves that label as it
// is.
const DRParam* RequiredParam(std::string_view name) {
    const DRParam* p = BurgerUtility::GetParam(name);
    if (!p) Framework::Log::Error("Can not find param '{0}' from data table.", name);
    return p;
}

// Needs persistent data to exist, as there is no test here.
PersistentDataComponent& Data() { return *GameEntry::PersistentData(); }

// An upgrade the player cannot afford yet looks dimmed, so a bright button always buys.
void SetInteractable(Engine::Button* button, bool interactable) {
    if (!button) return;
    button->interactable = interactable;
    if (auto* image = button->GetComponent<Engine::Image>())
        image->color = interactable ? Engine::Color(1, 1, 1, 1) : Engine::Color(0.62f, 0.62f, 0.62f, 1);
}

} // namespace

// The views and stored level of one upgrade.
struct GameForm::Upgrade {
    Engine::Button* button = nullptr;
    Engine::SceneObject* cont = nullptr;
    Engine::Text* levelText = nullptr;
    Engine::Text* priceText = nullptr;
    // The two effect texts of an upgrade: price factor and golden share, conveyor speed and
    // spacing, or customer frequency and number of places.
    Engine::Text* first = nullptr;
    Engine::Text* second = nullptr;
    Engine::Slider* slider = nullptr;
    // A copy taken when the struct is built. It does not follow later changes, so after a purchase
    // BuyUpgrade still finds the old level here.
    int level = 0;
};

// The values are listed in the order of the struct's members. Changing that order there means
// changing all three lists here.
GameForm::Upgrade GameForm::MakeUpgrade(int which) {
    auto& d = Data();
    switch (which) {
    case kPrice:
        return {PriceUpgradeButton, PriceButtonCont, PriceLevelText, PriceUpgradePriceText, BurgerPriceFactorText,
                GoldenBurgerFactorText, GoldenFactorSlider, d.GetBurgerPriceLevel()};
    case kSpeed:
        return {SpeedUpgradeButton, SpeedButtonCont, SpeedLevelText, SpeedUpgradePriceText, SpeedFactorText,
                SpacingFactorText, SpacingSlider, d.GetSpeedLevel()};
    default:
        return {CustomerButton, CustomerButtonCont, CustomerLevelText, CustomerUpgradePrice, CustomerFrequencyText,
                MaxCustomerText, CustomerUpgradeSlider, d.GetCustomerUpgradeLevel()};
    }
}

void GameForm::OnInit(const Framework::UserData& userData) {
    IPxLayout::OnInit(userData);
    ImgTopPanel = FindView<Engine::Image>(kTopPanelPath);
    levelSlider = FindView<Engine::Slider>("levelSlider");
    coinCntText = FindView<Engine::Text>("coinCntText");
    diamondText = FindView<Engine::Text>("diamondText");
    levelText = FindView<Engine::Text>("levelText");
    PriceUpgradeButton = FindView<Engine::Button>("PriceUpgradeButton");
    PriceButtonCont = FindChild("PriceButtonCont");
    PriceLevelText = FindView<Engine::Text>("PriceLevelText");
    PriceUpgradePriceText = FindView<Engine::Text>("PriceUpgradePriceText");
    BurgerPriceFactorText = FindView<Engine::Text>("BurgerPriceFactorText");
    GoldenBurgerFactorText = FindView<Engine::Text>("GoldenBurgerFactorText");
    GoldenFactorSlider = FindView<Engine::Slider>("GoldenFactorSlider");
    UpgradePriceText = FindView<Engine::Text>("UpgradePriceText");
    SpeedUpgradeButton = FindView<Engine::Button>("SpeedUpgradeButton");
    SpeedButtonCont = FindChild("SpeedButtonCont");
    SpeedLevelText = FindView<Engine::Text>("SpeedLevelText");
    SpeedUpgradePriceText = FindView<Engine::Text>("SpeedUpgradePriceText");
    SpeedFactorText = FindView<Engine::Text>("SpeedFactorText");
    SpacingFactorText = FindView<Engine::Text>("SpacingFactorText");
    SpacingSlider = FindView<Engine::Slider>("SpacingSlider");
    UpgradeSpeedText = FindView<Engine::Text>("UpgradeSpeedText");
    CustomerButton = FindView<Engine::Button>("CustomerButton");
    CustomerButtonCont = FindChild("CustomerButtonCont");
    CustomerLevelText = FindView<Engine::Text>("CustomerLevelText");
    CustomerUpgradePrice = FindView<Engine::Text>("CustomerUpgradePrice");
    CustomerFrequencyText = FindView<Engine::Text>("CustomerFrequencyText");
    MaxCustomerText = FindView<Engine::Text>("MaxCustomerText");
    CustomerUpgradeSlider = FindView<Engine::Slider>("CustomerUpgradeSlider");
    UpgradeCustomerText = FindView<Engine::Text>("UpgradeCustomerText");
    // The menu buttons use the tutorial's path constants, so the guide points at the same objects.
    SwitchSceneButton = FindView<Engine::Button>(GuideInstance::kMapButtonPath);
    ShopButton = FindView<Engine::Button>(GuideInstance::kShopButtonPath);
    SettingButton = FindView<Engine::Button>(kSettingButtonPath);
    TaskButton = FindView<Engine::Button>(GuideInstance::kTaskButtonPath);
    AdEarningButton = FindView<Engine::Button>(GuideInstance::kIncomeButtonPath);
    AchievementButton = FindView<Engine::Button>(GuideInstance::kAchievementButtonPath);
    PauseButton = FindView<Engine::Button>(kPauseButtonPath);
    BtnCollection = FindView<Engine::Button>(kCollectionButtonPath);
    BossButton = FindView<Engine::Button>(kBossButtonPath);
    // The same paths as some buttons above, this time as objects: GuideRefreshUI shows and hides
    // these, while the button pointers carry the clicks.
    TopButtonScene = FindChild(GuideInstance::kMapButtonPath);
    TopButtonTask = FindChild(GuideInstance::kTaskButtonPath);
    TopButtonIncome = FindChild(GuideInstance::kIncomeButtonPath);
    TopButtonShop = FindChild(GuideInstance::kShopButtonPath);
    TopButtonAchievement = FindChild(GuideInstance::kAchievementButtonPath);
    Hand1 = FindChild("Hand1");
    Hand2 = FindChild("Hand2");
    Hand3 = FindChild("Hand3");
    TaskTip = FindChild("TaskTip");
    AchievementTipsImage = FindChild("AchievementTipsImage");
}

void GameForm::FireCommon(int type) {
    auto* events = GameEntry::Event();
    if (!events) return;
    auto* e = Framework::ReferencePool::Acquire<CommonEvent>();
    e->EventType = static_cast<CommonEventType>(type);
    e->ExtraData.reset();
    events->Fire(this, e);
}

void GameForm::OnOpen(const Framework::UserData& userData) {
    IPxLayout::OnOpen(userData);
    // The stored pointer type matters for this lookup, so both the exact type and the base are
    // tried. If neither fits, the pointer stays null and its users skip their step.
    m_ProcedureMain = userData.Ptr<ProcedureMain>();
    // The main procedure may hand itself over as its base.
    if (!m_ProcedureMain)
        if (auto* base = userData.Ptr<ProcedureBase>()) m_ProcedureMain = dynamic_cast<ProcedureMain*>(base);
    // A count-up cut off by closing the form may have left this set. UpdateCoinText would then
    // skip the first draw, because the start value below equals the stored coins.
    m_CoinCounting = false;
    if (auto* events = GameEntry::Event()) {
        m_CommonToken = events->Subscribe(CommonEvent::EventId(),
                                          [this](void*, const Framework::GameEventArgs& e) { OnCommonEvent(e); });
        m_AchievementToken = events->Subscribe(AchievementSystemEvent::EventId(),
                                               [this](void*, const Framework::GameEventArgs& e) { OnAchievementEvent(e); });
        // Boost, gift and challenge events belong to the boost and challenge panels.
        m_AdEarningToken = events->Subscribe(AdEarningEvent::EventId(), [](void*, const Framework::GameEventArgs&) {});
        m_GiftToken = events->Subscribe(GiftBoughtEvent::EventId(), [](void*, const Framework::GameEventArgs&) {});
        m_ChallengeToken = events->Subscribe(BossChallengeEvent::EventId(), [](void*, const Framework::GameEventArgs&) {});
    }

    // Initialisation.
    startCoinCnt = Data().GetCoinCount();
    UpdateScoreCoinsUI();
    UpdateDiamondText();
    if (auto* button = LevelUpButton()) Bind(button->GetComponent<Engine::Button>(), [this] { OnLevelUpClicked(); });
    // These hold localization keys, not texts, and must be set before the upgrade rows are drawn
    // below. The text is looked up at each draw, which lets ChangeLanguage work by redrawing.
    upgradeGoldenFormat = "Upgrade_Golden";
    upgradeSpacingFormat = "Upgrade_Spacing";
    customerFrequencyFormat = "Upgrade_Customer_Min";
    maxCustomerFormat = "Upgrade_Seat";
    Bind(PriceUpgradeButton, [this] { OnPriceUpgradeClicked(); });
    Bind(SpeedUpgradeButton, [this] { OnSpeedUpgradeClicked(); });
    Bind(CustomerButton, [this] { OnCustomerUpgradeClicked(); });
    UpdateBurgerButton(false);
    UpdateSpeedButton(false);
    UpdateCustomerButton(false);
    UpdateButtonsStatus();
    auto* ui = GameEntry::UI();
    // Builds a click handler for one form. The handler outlives this method, so it captures its
    // values by copy.
    auto open = [ui](UIFormId id, bool sound) {
        return [ui, id, sound] {
            if (!ui) return;
            if (sound)
                if (auto* s = GameEntry::Sound()) SoundExtension::PlaySound(*s, 5);
            UIExtension::OpenUIForm(*ui, id);
        };
    };
    Bind(SwitchSceneButton, open(UIFormId::SwitchScene, true));
    Bind(ShopButton, open(UIFormId::ShopForm, true));
    Bind(SettingButton, open(UIFormId::SettingForm, true));
    Bind(TaskButton, open(UIFormId::TaskForm, false));
    Bind(AdEarningButton, open(UIFormId::AdEarningForm, false));
    Bind(AchievementButton, open(UIFormId::AchievementForm, false));
    Bind(BtnCollection, [this] { OnCollectionClicked(); });
    GuideRefreshUI();
    AchievementRefreshUI();

    if (ImgTopPanel) Engine::Tweens::RestartById(ImgTopPanel->gameObject(), "TopFrame_In");
    FireCommon(static_cast<int>(CommonEventType::GameFormShown));
    Bind(PauseButton, open(UIFormId::PauseForm, false));
    UpdateBurgerButton(false);
    UpdateChallengeButton();
    // The HUD is up: the scene it covered during the change can go.
    if (m_ProcedureMain) m_ProcedureMain->UnloadPreviousScene();
}

void GameForm::OnUpdate(float elapseSeconds, float realElapseSeconds) { IPxLayout::OnUpdate(elapseSeconds, realElapseSeconds); }

void GameForm::OnClose(bool isShutdown, const Framework::UserData& userData) {
    IPxLayout::OnClose(isShutdown, userData);
    if (auto* events = GameEntry::Event()) {
        events->Unsubscribe(CommonEvent::EventId(), m_CommonToken);
        events->Unsubscribe(AchievementSystemEvent::EventId(), m_AchievementToken);
        events->Unsubscribe(AdEarningEvent::EventId(), m_AdEarningToken);
        events->Unsubscribe(GiftBoughtEvent::EventId(), m_GiftToken);
        events->Unsubscribe(BossChallengeEvent::EventId(), m_ChallengeToken);
    }
    // Cleared so that no token of an ended subscription remains.
    m_CommonToken = m_AchievementToken = m_AdEarningToken = m_GiftToken = m_ChallengeToken = 0;
}

void GameForm::OnReveal() {
    IPxLayout::OnReveal();
    // The collection button appears as soon as one scene has a previous boss id above 0.
    bool anyBoss = false;
    if (auto* tables = GameEntry::DataTable())
        if (auto* scenes = tables->GetDataTable<DRScene>())
            for (const DRScene* s : scenes->GetAllDataRows())
                if (Data().GetPrevBossId(s->Id()) > 0) anyBoss = true;
    Show(BtnCollection, anyBoss);
}

// ---- status ----

void GameForm::UpdateScoreAndCoins() {
    UpdateScoreCoinsUI();
    // New coins may make an upgrade affordable, so the buttons are checked along with the labels.
    UpdateButtonsStatus();
}

void GameForm::UpdateCoinText() {
    // Nothing new to count: a running count-up already heads for the stored value, and
    // replacing it would leave the label midway.
    if (m_CoinCounting && Data().GetCoinCount() == startCoinCnt) return;
    // Two count-ups at once would write the same label in turn, so the older one is stopped first.
    StopRoutine(m_CoinRoutine);
    m_CoinRoutine = StartRoutine(CoinCountUp());
}

// Counts the label from the last target to the stored balance in half a second. From 100 to 300,
// it shows 200 at the halfway point.
Engine::Routine GameForm::CoinCountUp() {
    const BigInteger start = startCoinCnt;
    const BigInteger target = Data().GetCoinCount();
    const BigInteger diff = target - start;
    // Moved to the target before the animation begins. UpdateCoinText compares against it to see
    // whether a running count-up already heads for the right value, and the next one starts from
    // here.
    startCoinCnt = target;
    if (!coinCntText) co_return;
    // Nothing to count, but a count-up this one replaced may have left the label midway.
    if (diff == BigInteger::Zero) {
        coinCntText->text = target.CustomString();
        co_return;
    }
    // The icon zooms for a gain; spending just counts down.
    if (diff > BigInteger::Zero)
        if (auto* icon = coinCntText->gameObject()->GetComponentInChildren<Engine::Image>(true))
            Engine::Tweens::RestartById(icon->gameObject(), "Resource_Zoom");
    constexpr float kDuration = 0.5f;
    m_CoinCounting = true;
    float t = 0;
    while (t < kDuration) {
        t += Engine::Time::deltaTime();
        const float p = std::clamp(t / kDuration, 0.0f, 1.0f);
        // Whole-number arithmetic, so the order matters: a difference of 3 at 50 percent gives 150
        // / 100 = 1, whereas dividing first would give 0 until the end.
        coinCntText->text = (start + diff * BigInteger(static_cast<int>(std::floor(p * 100))) / BigInteger(100)).CustomString();
        co_await Engine::WaitForEndOfFrame();
    }
    coinCntText->text = target.CustomString();
    m_CoinCounting = false;
}

void GameForm::UpdateDiamondText() { SetText(diamondText, std::to_string(Data().GetDiamondCount())); }

// The old count is read first and handed to the routine with the difference, so the animation does
// not depend on when the new count is stored. A negative difference counts down without sound.
void GameForm::AddDiamond(int diff) {
    if (diff > 0) PlaySound(1);
    const int start = Data().GetDiamondCount();
    StartRoutine(DiamondCountUp(start, diff));
    Data().SetDiamondCount(start + diff);
}

Engine::Routine GameForm::DiamondCountUp(int start, int diff) {
    if (diff == 0 || !diamondText) co_return;
    if (diff > 0)
        if (auto* icon = diamondText->gameObject()->GetComponentInChildren<Engine::Image>(true))
            Engine::Tweens::RestartById(icon->gameObject(), "Resource_Zoom");
    constexpr float kDuration = 0.5f;
    float t = 0;
    while (t < kDuration) {
        t += Engine::Time::deltaTime();
        const float p = std::clamp(t / kDuration, 0.0f, 1.0f);
        // The cast drops the fraction: from 10 with a difference of 5, the halfway point shows 12.
        // The line after the loop sets the exact result.
        diamondText->text = std::to_string(start + static_cast<int>(p * static_cast<float>(diff)));
        co_await Engine::WaitForEndOfFrame();
    }
    diamondText->text = std::to_string(start + diff);
}

// The button is a sibling of the slider and is looked up through their common parent. Null if the
// slider, the parent or the button is missing.
Engine::SceneObject* GameForm::LevelUpButton() const {
    if (!levelSlider) return nullptr;
    auto* parent = levelSlider->gameObject()->parent();
    return parent ? parent->Find("Image_Button") : nullptr;
}

// Stops the slide in progress first, as otherwise both routines would set the slider in the same
// frames.
void GameForm::StartSlider(float value) {
    StopRoutine(m_SliderRoutine);
    m_SliderRoutine = StartRoutine(UIExtension::SmoothValue(levelSlider, value, 0.2f));
}

void GameForm::UpdateScoreCoinsUI() {
    UpdateCoinText();
    const int level = Data().GetPlayerLevel();
    SetText(levelText, Filled("Level_Level", level));
    auto* tables = GameEntry::DataTable();
    auto* table = tables ? tables->GetDataTable<DRPlayerLevel>() : nullptr;
    const DRPlayerLevel* next = table ? table->GetDataRow(level + 1) : nullptr;
    // No row for the next level means there is no target to measure against, so bar and button
    // stay as they are.
    if (!next) return;
    const BigInteger score = Data().GetScore();
    // Enough score replaces the bar with the level-up button. The guide event is repeated on later
    // calls for as long as the player has not levelled up.
    if (score >= next->Target()) {
        StartSlider(1);
        Show(levelSlider, false);
        Show(LevelUpButton(), true);
        if (auto* events = GameEntry::Event()) {
            auto* e = Framework::ReferencePool::Acquire<SendToGuideSystemEvent>();
            e->Type = GuideEventType::PlayerCanLevelUP;
            e->Data.reset();
            events->Fire(this, e);
        }
    } else if (score == BigInteger::Zero) {
        // An empty bar is set directly. The running slide has to stop first or it would overwrite
        // the zero.
        StopRoutine(m_SliderRoutine);
        if (levelSlider) levelSlider->SetValue(0);
    } else {
        // Score is below the target in this branch, so the fraction stays under one: 30 of 120
        // gives 0.25.
        StartSlider(score.DivideFloatLessOne(next->Target()));
    }
}

void GameForm::OnLevelUpClicked() {
    PlaySound(5);
    const int level = Data().GetPlayerLevel();
    if (level >= kMaxPlayerLevel) return;
    Data().SetPlayerLevel(level + 1);
    // The score starts again from zero at each level; anything above the target is not carried
    // over.
    Data().SetScore(BigInteger::Zero);
    Show(LevelUpButton(), false);
    Show(levelSlider, true);
    StartSlider(0);
    // Sent after level and score are stored. This form listens too: OnCommonEvent refreshes the
    // unlocked entries.
    FireCommon(static_cast<int>(CommonEventType::PlayerLevelUpgrade));
    SetText(levelText, Filled("Level_Level", level + 1));
}

// ---- upgrades ----

Engine::SceneObject* GameForm::PanelMax(Engine::SceneObject* cont) const {
    // The panel is a sibling of the button's container, so it can show while the container's own
    // content changes.
    auto* parent = cont ? cont->parent() : nullptr;
    return parent ? parent->Find("Panel_Max") : nullptr;
}

Engine::Text* GameForm::LockLabel(Engine::SceneObject* cont) const {
    auto* parent = cont ? cont->parent() : nullptr;
    // The lock overlay sits beside the container. Null at any step on the way gives null, and
    // callers skip the label.
    auto* label = parent ? parent->Find("Close_Image/Image_lock/Text") : nullptr;
    return label ? label->GetComponent<Engine::Text>() : nullptr;
}

void GameForm::UpdateBurgerButton(bool clicked) { RefreshUpgrade(kPrice, clicked); }
void GameForm::UpdateSpeedButton(bool clicked) { RefreshUpgrade(kSpeed, clicked); }
void GameForm::UpdateCustomerButton(bool clicked) { RefreshUpgrade(kCustomer, clicked); }

// Draws one upgrade in one of three states: nothing bought, fully upgraded, or in between. The
// stored level is read afresh, so callers must store a new level first. The clicked flag adds
// sound and flash and has no effect on the values.
void GameForm::RefreshUpgrade(int which, bool clicked) {
    if (!GameEntry::PersistentData()) return;
    Upgrade u = MakeUpgrade(which);
    const int scene = Data().GetCurrentLevel();
    const int L = u.level;
    SetText(u.levelText, std::to_string(L));

    // The two texts of a row.
    auto texts = [&](auto* row) {
        if (!row) return;
        using Row = std::remove_cv_t<std::remove_pointer_t<decltype(row)>>;
        // The branch is chosen at compile time from the row type, because the three tables have
        // different columns.
        if constexpr (std::is_same_v<Row, DRPriceUpgrade>) {
            SetText(u.first, "x" + Numeric::FormatFixed(row->PriceFactor(), 1));
            // The share is stored as a fraction and shown as a whole percentage, so 0.25 becomes
            // 25.
            SetText(u.second, Filled(upgradeGoldenFormat, static_cast<int>(row->GoldenBurger() * 100)));
        } else if constexpr (std::is_same_v<Row, DRSpeedUpgrade>) {
            SetText(u.first, "x" + Numeric::FormatFixed(row->ConveyorSpeedFactor(), 1));
            SetText(u.second, Filled(upgradeSpacingFormat, row->BurgerSpaceFactor()));
        } else {
            SetText(u.first, LocalizeFormatHelper::FormatValue(LocalizeFormatHelper::GetLocalizedString(customerFrequencyFormat),
                                                               Numeric::Decimal::FromFloat(row->IdleCustomerFactor()),
                                                               LocalizeFormatHelper::DecimalFormat));
            SetText(u.second, Filled(maxCustomerFormat, row->CustomerSpace()));
        }
    };
    // The tag carries nothing but a type. One body thus serves all three tables, and the dispatch
    // at the end of the method picks the row type.
    auto run = [&](auto tag) {
        using Row = typename decltype(tag)::type;
        // At level 0 nothing has been bought, so the effects come from the default parameters. The
        // price is that of level 1, the first one for sale.
        if (L == 0) {
            if (const Row* first = UpgradeRow<Row>(scene, 1)) SetText(u.priceText, first->Price().CustomString());
            else Framework::Log::Error("Can not find upgrade level '{0}' of scene '{1}' from data table.", 1, scene);
            if (u.slider) u.slider->SetValue(0);
            if constexpr (std::is_same_v<Row, DRPriceUpgrade>) {
                auto* a = RequiredParam("Defalut_Price_Multiple");
                auto* b = RequiredParam("Defalut_Price_GoldenRatio");
                if (a) SetText(u.first, "x" + Numeric::FormatFixed(BurgerUtility::GetParamFloat("Defalut_Price_Multiple", 1), 1));
                if (b) SetText(u.second, Filled(upgradeGoldenFormat, static_cast<int>(BurgerUtility::GetParamFloat("Defalut_Price_GoldenRatio", 0) * 100)));
            } else if constexpr (std::is_same_v<Row, DRSpeedUpgrade>) {
                if (RequiredParam("Defalut_Speed_Conveyer"))
                    SetText(u.first, "x" + Numeric::FormatFixed(BurgerUtility::GetParamFloat("Defalut_Speed_Conveyer", 1), 1));
                if (RequiredParam("Defalut_Speed_Spacing"))
                    SetText(u.second, Filled(upgradeSpacingFormat, BurgerUtility::GetParamInt("Defalut_Speed_Spacing", 0)));
            } else {
                if (RequiredParam("Defalut_Customer_Frequency"))
                    SetText(u.first, LocalizeFormatHelper::FormatValue(
                                         LocalizeFormatHelper::GetLocalizedString(customerFrequencyFormat),
                                         BurgerUtility::GetParamDecimal("Defalut_Customer_Frequency", Numeric::Decimal(0)),
                                         LocalizeFormatHelper::DecimalFormat));
                if (RequiredParam("Defalut_Customer_Number"))
                    SetText(u.second, Filled(maxCustomerFormat, BurgerUtility::GetParamInt("Defalut_Customer_Number", 0)));
            }
            return;
        }
        const Row* current = UpgradeRow<Row>(scene, L);
        // A percentage of 1 or more marks the end of the upgrade. Price shows the values of its
        // current row, the other two those of the scene's highest row.
        if (current && current->UpgradePercentage() >= 1) {
            const Row* shown = std::is_same_v<Row, DRPriceUpgrade> ? current : HighestRow<Row>(scene);
            texts(shown);
            if (u.slider) u.slider->SetValue(1);
            // The price makes way for the panel. The other states do not undo this; Clear does.
            Show(u.priceText, false);
            Show(PanelMax(u.cont), true);
            if (clicked) PlaySound(9);
            return;
        }
        if (const Row* next = UpgradeRow<Row>(scene, L + 1)) SetText(u.priceText, next->Price().CustomString());
        if (current) {
            if (u.slider) u.slider->SetValue(current->UpgradePercentage());
            // A level with percentage 0 starts a new run of the bar. Arriving there by a purchase
            // gets the flash and sound, while a plain redraw does not.
            if (current->UpgradePercentage() == 0 && clicked) {
                if (u.slider)
                    if (auto* img = u.slider->gameObject()->Find("Image_Upgrade")) Engine::Tweens::RestartById(img, "Color_In");
                PlaySound(9);
            }
            texts(current);
        }
    };
    if (which == kPrice) run(std::type_identity<DRPriceUpgrade>{});
    else if (which == kSpeed) run(std::type_identity<DRSpeedUpgrade>{});
    else run(std::type_identity<DRCustomerUpgrade>{});
}

// Compares the coins with the price of each upgrade's next level. An upgrade without a next row
// keeps the look it has.
void GameForm::UpdateButtonsStatus() {
    if (!GameEntry::PersistentData()) return;
    const int scene = Data().GetCurrentLevel();
    const BigInteger coins = Data().GetCoinCount();
    auto apply = [&](Engine::Button* button, const auto* row) {
        // A balance equal to the price is enough, matching the check in BuyUpgrade.
        if (button && row) SetInteractable(button, coins >= row->Price());
    };
    apply(PriceUpgradeButton, UpgradeRow<DRPriceUpgrade>(scene, Data().GetBurgerPriceLevel() + 1));
    apply(SpeedUpgradeButton, UpgradeRow<DRSpeedUpgrade>(scene, Data().GetSpeedLevel() + 1));
    apply(CustomerButton, UpgradeRow<DRCustomerUpgrade>(scene, Data().GetCustomerUpgradeLevel() + 1));
}

void GameForm::OnPriceUpgradeClicked() { BuyUpgrade(kPrice); }
void GameForm::OnSpeedUpgradeClicked() { BuyUpgrade(kSpeed); }
void GameForm::OnCustomerUpgradeClicked() { BuyUpgrade(kCustomer); }

// Buys one level of the chosen upgrade. If there is no next row it stops after the click sound,
// with nothing stored.
void GameForm::BuyUpgrade(int which) {
    PlaySound(5);
    Upgrade u = MakeUpgrade(which);
    const int scene = Data().GetCurrentLevel();
    BigInteger price;
    if (which == kPrice) {
        auto* r = UpgradeRow<DRPriceUpgrade>(scene, u.level + 1);
        if (!r) return;
        price = r->Price();
    } else if (which == kSpeed) {
        auto* r = UpgradeRow<DRSpeedUpgrade>(scene, u.level + 1);
        if (!r) return;
        price = r->Price();
    } else {
        auto* r = UpgradeRow<DRCustomerUpgrade>(scene, u.level + 1);
        if (!r) return;
        price = r->Price();
    }
    const BigInteger coins = Data().GetCoinCount();
    // The balance may have dropped since the button was last drawn, so it is checked again and the
    // button dimmed.
    if (coins < price) {
        SetInteractable(u.button, false);
        return;
    }
    SetInteractable(u.button, true);
    const char* word = "price";
    // Level and coins are stored before RefreshUpgrade, which reads them through MakeUpgrade and
    // would otherwise draw the old level.
    if (which == kPrice) Data().SetBurgerPriceLevel(u.level + 1);
    else if (which == kSpeed) Data().SetSpeedLevel(u.level + 1), word = "speed";
    else Data().SetCustomerUpgradeLevel(u.level + 1), word = "customer";
    Data().SetCoinCount(coins - price);
    RefreshUpgrade(which, true);
    // Sent once the new level is stored, so listeners can read the changed speed.
    if (which == kSpeed) FireCommon(static_cast<int>(CommonEventType::ConveyorSpeedChanged));
    UpdateCoinText();
    // The purchase may have put the other upgrades out of reach, so all three buttons are checked
    // again.
    UpdateButtonsStatus();
    FireCommon(static_cast<int>(CommonEventType::CoinsSpent));
    HandleUpgradeAchieve();
    HandlePlayerGuide();
    // The struct still has the level from before the purchase, hence the + 1.
    if (auto* sdk = GameEntry::MobileSDK()) sdk->SendEvent_ScenUpgrade(u.level + 1, word);
}

// Counts the scene's achievement when none of the three upgrades has a next level. BuyUpgrade
// calls it after a completed purchase, and a finished scene has none left, so the count rises once
// for the last one.
void GameForm::HandleUpgradeAchieve() {
    const int scene = Data().GetCurrentLevel();
    const bool done = !UpgradeRow<DRPriceUpgrade>(scene, Data().GetBurgerPriceLevel() + 1) &&
                      !UpgradeRow<DRSpeedUpgrade>(scene, Data().GetSpeedLevel() + 1) &&
                      !UpgradeRow<DRCustomerUpgrade>(scene, Data().GetCustomerUpgradeLevel() + 1);
    const auto& types = AchievementInstance::_SceneFunctionLevelTypes;
    // The scene number is the index into the list. Scene 0 and numbers past its end have no
    // achievement here.
    if (done && scene > 0 && static_cast<std::size_t>(scene) < types.size())
        AchievementInstance::Instance()._AddAchievementCount(types[scene], BigInteger::One);
}

// The first purchase completes this tutorial step. The refresh at the end then finds the step
// passed and stops the zooms on the upgrade buttons.
void GameForm::HandlePlayerGuide() {
    auto& guide = GuideInstance::Instance();
    if (guide.HasPassGuide(GuideStepEnum::PropertyLevelUp)) return;
    guide.PassGuide(GuideStepEnum::PropertyLevelUp);
    Show(Hand1, false);
    Show(Hand2, false);
    Show(Hand3, false);
    GuideRefreshUI();
}

// ---- unlocking ----

void GameForm::SetLockLabels(int level) {
    for (auto* cont : {PriceButtonCont, SpeedButtonCont, CustomerButtonCont})
        SetText(LockLabel(cont), Filled("Level_LV", level));
}

// Shows each entry from a fixed player level on: upgrades from 1, boss from 2, tasks from 3,
// income from 4, and map, shop and achievements from 5. At level 3, for example, tasks and boss
// are visible and income is still hidden.
void GameForm::GuideRefreshUI() {
    if (!GameEntry::PersistentData()) return;
    const int level = Data().GetPlayerLevel();
    Show(TopButtonScene, level > 4);
    Show(TopButtonShop, level > 4);
    Show(TopButtonAchievement, level > 4);
    Show(TopButtonIncome, level > 3);
    Show(TopButtonTask, level > 2);
    // The parent is switched rather than the button, so whatever else sits in that holder goes
    // with it.
    if (BossButton && BossButton->gameObject()->parent()) Show(BossButton->gameObject()->parent(), level > 1);
    Engine::SceneObject* conts[] = {PriceButtonCont, SpeedButtonCont, CustomerButtonCont};
    for (auto* cont : conts) {
        // Container and lock overlay are opposites: below level 1 the overlay covers the place of
        // the upgrade.
        Show(cont, level > 0);
        if (auto* label = LockLabel(cont)) {
            // The overlay is the label's grandparent ("Close_Image").
            auto* overlay = label->gameObject()->parent() ? label->gameObject()->parent()->parent() : nullptr;
            Show(overlay, level <= 0);
        }
    }
    if (level <= 0) {
        // The upgrades open at level 1, so that is the number the locks display.
        SetLockLabels(1);
        return;
    }
    if (!GuideInstance::Instance().HasPassGuide(GuideStepEnum::PropertyLevelUp)) {
        const char* ids[] = {"Burger_Guide_Zoom0", "Speed_Guide_Zoom0", "Customer_Guide_Zoom0"};
        for (int i = 0; i < 3; ++i) {
            if (!conts[i]) continue;
            auto* zoom0 = Engine::Tweens::First(conts[i], ids[i]);
            // The follow-up tween has the same id with a 1 added, as in "Burger_Guide_Zoom01". It
            // starts when the first zoom ends.
            const std::string next = std::string(ids[i]) + "1";
            if (zoom0) {
                // Holds the container by reference, since the zoom may finish after it has been
                // destroyed.
                zoom0->OnNextComplete([ref = Engine::ObjectRef(conts[i]), next] {
                    if (auto* c = ref.Get()) Engine::Tweens::RestartById(c, next);
                });
                zoom0->DORestart();
            }
        }
        for (auto* hand : {Hand1, Hand2, Hand3}) {
            Show(hand, true);
            if (hand) Engine::Tweens::RestartById(hand, "Guide_In");
        }
    } else {
        // With the step passed, the tweens on the containers are stopped and rewound, so no button
        // is left at a size from the middle of a zoom.
        for (auto* cont : conts) {
            if (!cont) continue;
            for (auto* t : cont->GetComponents<Engine::TweenAnimation>()) {
                t->DOKill();
                t->DORewind();
            }
        }
    }
}

void GameForm::AchievementRefreshUI() { Show(AchievementTipsImage, AchievementInstance::Instance().HasNewAchievementReward()); }

// ---- events ----

void GameForm::OnCommonEvent(const Framework::GameEventArgs& e) {
    // The cast relies on the subscription under CommonEvent's id in OnOpen.
    const auto& ce = static_cast<const CommonEvent&>(e);
    if (ce.EventType != CommonEventType::PlayerLevelUpgrade) return;
    // Level 2 is the first at which GuideRefreshUI shows the boss entry, so its time is stored at
    // that moment, before SetupCDMode runs.
    if (Data().GetPlayerLevel() == 2) {
        Data().SetPrevBossTime();
        SetupCDMode();
    }
    GuideRefreshUI();
}

void GameForm::OnAchievementEvent(const Framework::GameEventArgs& e) {
    const auto& ae = static_cast<const AchievementSystemEvent&>(e);
    switch (ae.Type) {
    case AchievementEventType::NewAchievementLevel:
    case AchievementEventType::RefreshAchievement:
        AchievementRefreshUI();
        break;
    case AchievementEventType::GetCoin:
        // The label counts up to a balance that is already stored; no coins are added here.
        UpdateCoinText();
        // The reward may pay for a burger level: the boards show which.
        if (m_ProcedureMain) m_ProcedureMain->UpdateWorkstationBoard();
        break;
    case AchievementEventType::GetDiamond:
        UpdateDiamondText();
        break;
    default:
        break;
    }
}

// ---- language, clear, small views ----

void GameForm::ChangeLanguage() {
    // The three headings are set directly. The other texts change by redrawing, because their keys
    // are looked up again each time.
    SetText(UpgradePriceText, LocalizeFormatHelper::GetLocalizedString("Upgrade_Price"));
    SetText(UpgradeSpeedText, LocalizeFormatHelper::GetLocalizedString("Upgrade_Speed"));
    SetText(UpgradeCustomerText, LocalizeFormatHelper::GetLocalizedString("Upgrade_Customer"));
    UpdateBurgerButton(false);
    UpdateSpeedButton(false);
    UpdateCustomerButton(false);
    if (Data().GetPlayerLevel() <= 1) SetLockLabels(2);
}

// Brings the upgrade rows back to a neutral state and draws them anew. Prices are shown and the
// maximum panels hidden first, because RefreshUpgrade sets these for a full upgrade alone; one
// that is still full hides its price again.
void GameForm::Clear() {
    for (auto* t : {PriceUpgradePriceText, SpeedUpgradePriceText, CustomerUpgradePrice}) Show(t, true);
    for (auto* cont : {PriceButtonCont, SpeedButtonCont, CustomerButtonCont}) Show(PanelMax(cont), false);
    UpdateBurgerButton(false);
    UpdateSpeedButton(false);
    UpdateCustomerButton(false);
    UpdateButtonsStatus();
    if (ImgTopPanel) {
        // Put back to its start before it plays, so the top bar slides in again from the
        // beginning.
        Engine::Tweens::RewindById(ImgTopPanel->gameObject(), "TopFrame_In");
        Engine::Tweens::RestartById(ImgTopPanel->gameObject(), "TopFrame_In");
    }
}

void GameForm::ShowSwitchTipImage() {
    // The tip is a child of the map button and is looked up on demand, so a scene button without
    // one is simply left alone.
    if (SwitchSceneButton) Show(SwitchSceneButton->gameObject()->Find("Image_Tips"), true);
}
void GameForm::HideSwitchTipImage() {
    if (SwitchSceneButton) Show(SwitchSceneButton->gameObject()->Find("Image_Tips"), false);
}
// Reads the object's own active flag. A missing tip counts as not shown.
bool GameForm::TaskTipShown() const { return TaskTip && TaskTip->activeSelf(); }
void GameForm::SwitchTaskTip(bool show) { Show(TaskTip, show); }

void GameForm::OnCollectionClicked() {
    if (auto* ui = GameEntry::UI()) UIExtension::OpenUIForm(*ui, UIFormId::CollectionForm);
}

} // namespace Tovaro
