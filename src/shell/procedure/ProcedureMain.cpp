#include "shell/procedure/ProcedureMain.h"

#include "data/AssetUtility.h"
#include "data/DRBurger.h"
#include "data/DRScene.h"
#include "data/DRUIForm.h"
#include "data/EntityExtension.h"
#include "economy/BurgerUtility.h"
#include "monetisation/MobileSDKComponent.h"
#include "platform/framework/DataTableComponent.h"
#include "platform/framework/Entity.h"
#include "platform/framework/EntityComponent.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/Log.h"
#include "platform/framework/ReferencePool.h"
#include "platform/framework/UIComponent.h"
#include "playerdata/PersistentDataComponent.h"
#include "progression/AchievementInstance.h"
#include "progression/GuideInstance.h"
#include "shell/AchievementType.h"
#include "shell/Constant.h"
#include "shell/GameEntry.h"
#include "shell/Global.h"
#include "shell/SoundExtension.h"
#include "shell/events/BurgerEvents.h"
#include "shell/events/CommonEvent.h"
#include "shell/events/ProgressionEvents.h"
#include "simulation/GameBackground.h"
#include "platform/framework/UIForm.h"
#include "ui/GameForm.h"

namespace Tovaro {

namespace {

constexpr int kGameFormId = 1;
constexpr int kLevelUpFormId = 3;

std::optional<int> OpenForm(int formId, Framework::UserData userData) {
    auto* ui = GameEntry::UI();
    auto* tables = GameEntry::DataTable();
    const auto* table = tables ? tables->GetDataTable<DRUIForm>() : nullptr;
    const DRUIForm* row = table ? table->GetDataRow(formId) : nullptr;
    if (ui == nullptr || row == nullptr) {
        Framework::Log::Warning("Can not load UI form '{0}' from data table.", formId);
        return std::nullopt;
    }
    if (auto* sound = GameEntry::Sound()) SoundExtension::PlaySound(*sound, Constant::Sound::FormOpen);
    return ui->OpenUIForm(AssetUtility::GetUIFormAsset(row->AssetName()), row->UIGroupName(),
                          Constant::AssetPriority::UIFormAsset, row->PauseCoveredUIForm(), std::move(userData));
}

} // namespace

void ProcedureMain::OnEnter(ProcedureOwner& owner) {
    ProcedureBase::OnEnter(owner);
    Global::InChallenge = false;
    auto* rec = GameEntry::PersistentData();
    if (!Global::PlayDaySent) {
        Global::PlayDaySent = true;
        if (auto* sdk = GameEntry::MobileSDK(); sdk && rec) {
            const std::string coins = rec->GetCoinCount().CustomString();
            sdk->SendEvent_PlayTime(coins);
            sdk->SendEvent_PlayDay(coins);
        }
    }
    mBackground = nullptr;
    if (auto* events = GameEntry::Event()) {
        m_CommonToken = events->Subscribe(CommonEvent::EventId(), [this](void* s, const Framework::GameEventArgs& e) { OnCommonEvent(s, e); });
        m_CheckOutToken = events->Subscribe(BurgerCheckOutEvent::EventId(), [this](void* s, const Framework::GameEventArgs& e) { OnBurgerCheckOut(s, e); });
    }
    SetCurrentSceneName(owner, AssetUtility::GetSceneAsset(Constant::ProcedureData::MainSceneName));
    ShowBackground(false);
    ShowMainForm();
    // Both keepers read the stored record; without one (bare start-up tests) they stay off.
    if (rec) {
        GuideInstance::Instance().Start(this);
        if (!AchievementInstance::Instance().Started()) AchievementInstance::Instance().Start();
    }
    Framework::Log::Info("Enter main procedure.");
}

void ProcedureMain::OnLeave(ProcedureOwner& owner, bool isShutdown) {
    ProcedureBase::OnLeave(owner, isShutdown);
    if (auto* events = GameEntry::Event()) {
        if (m_CommonToken) events->Unsubscribe(CommonEvent::EventId(), m_CommonToken);
        if (m_CheckOutToken) events->Unsubscribe(BurgerCheckOutEvent::EventId(), m_CheckOutToken);
    }
    m_CommonToken = m_CheckOutToken = 0;
    // The keepers hold the event pool; a host that shuts down takes it away.
    if (isShutdown) {
        GuideInstance::Instance().Stop();
        AchievementInstance::Instance().Stop();
    }
    bgEntityId = 0;
    m_GameForm = nullptr;
    m_GameFormId.reset();
    mBackground = nullptr;
}

void ProcedureMain::ShowBackground(bool startChallenge) {
    auto* entities = GameEntry::Entity();
    auto* rec = GameEntry::PersistentData();
    auto* tables = GameEntry::DataTable();
    const auto* scenes = tables ? tables->GetDataTable<DRScene>() : nullptr;
    if (entities == nullptr || rec == nullptr || scenes == nullptr) return;
    bgEntityId = EntityExtension::GenerateSerialId();
    const DRScene* scene = scenes->GetDataRow(rec->GetCurrentLevel());
    if (scene == nullptr) {
        Framework::Log::Error("Data table 'Scene' has no row '{0}'.", rec->GetCurrentLevel());
        return;
    }
    auto data = std::make_shared<GameBackgroundData>(bgEntityId, scene->BackgroundId());
    data->ConveyorSpeed = 2;
    data->SetPosition({0, 0, 3});
    data->StartChallenge = startChallenge;
    EntityExtension::ShowGameBackground(*entities, data);
}

void ProcedureMain::HideBackground() {
    auto* entities = GameEntry::Entity();
    if (entities && bgEntityId != 0 && entities->HasEntity(bgEntityId)) entities->HideEntity(bgEntityId);
}

void ProcedureMain::ShowMainForm() { m_GameFormId = OpenForm(kGameFormId, Framework::UserData(this)); }

GameForm* ProcedureMain::GetGameForm() {
    if (m_GameForm == nullptr && m_GameFormId) {
        auto* ui = GameEntry::UI();
        Framework::UIForm* form = ui ? ui->GetUIForm(*m_GameFormId) : nullptr;
        m_GameForm = form ? form->LogicAs<GameForm>() : nullptr;
    }
    return m_GameForm;
}

void ProcedureMain::UpdateWorkstationBoard() {
    if (mBackground) mBackground->UpdateWorkstationBoard();
}

void ProcedureMain::OnBurgerCheckOut(void*, const Framework::GameEventArgs& e) {
    const auto& ne = static_cast<const BurgerCheckOutEvent&>(e);
    auto* rec = GameEntry::PersistentData();
    if (ne.Burger == nullptr || rec == nullptr) return;
    const BigInteger coins = ne.Burger->IsAdvBurger() == 1 ? BurgerUtility::AdvBurgerCoin() : BurgerUtility::BurgerCoin(*ne.Burger, ne.IsGolden);
    rec->SetScore(rec->GetScore() + coins);
    if (auto* sound = GameEntry::Sound()) SoundExtension::PlaySound(*sound, Constant::Sound::GotCoin);
    rec->SetCoinCount(rec->GetCoinCount() + coins);
    if (GameForm* hud = GetGameForm()) hud->UpdateScoreAndCoins();
    UpdateWorkstationBoard();
    if (auto* events = GameEntry::Event()) {
        auto* out = Framework::ReferencePool::Acquire<BurgerOutEvent>();
        out->AddedCoin = coins;
        events->Fire(this, out);
    }
}

void ProcedureMain::OnCommonEvent(void* sender, const Framework::GameEventArgs& e) {
    const auto& ne = static_cast<const CommonEvent&>(e);
    switch (ne.EventType) {
    case CommonEventType::BackgroundReady: {
        auto* entities = GameEntry::Entity();
        Framework::Entity* entity = entities ? entities->GetEntity(bgEntityId) : nullptr;
        auto* level = entity ? entity->LogicAs<GameBackground>() : nullptr;
        if (level == nullptr) break;
        mBackground = level;
        mBackground->StartGame();
        break;
    }
    case CommonEventType::PlayerLevelUpgrade: {
        if (mBackground) mBackground->UpgradePlayerLevel();
        OpenForm(kLevelUpFormId, {});
        // Map and task tips join here with their forms.
        auto& guide = GuideInstance::Instance();
        if (!guide.HasPassGuide(GuideStepEnum::PlayerLevelTo3)) {
            auto* rec = GameEntry::PersistentData();
            if (rec && rec->GetPlayerLevel() >= 3) guide.PassGuide(GuideStepEnum::PlayerLevelTo3);
            else guide._DestoryGuideHand(GuideStepEnum::PlayerLevelTo3);
        }
        guide._CheckLevelUp();
        break;
    }
    case CommonEventType::ConveyorSpeedChanged:
        if (mBackground) mBackground->UpdateMainConveyorSpeed();
        break;
    case CommonEventType::CoinsSpent: {
        GameForm* hud = GetGameForm();
        if (hud != nullptr && sender == static_cast<void*>(hud)) {
            if (mBackground) mBackground->ShowInterstitialAd(false, 2);
        } else if (hud != nullptr) {
            hud->UpdateScoreAndCoins();
        }
        UpdateWorkstationBoard();
        break;
    }
    case CommonEventType::GotLevelBonus:
    case CommonEventType::GotOfflineBonus:
        UpdateWorkstationBoard();
        if (GameForm* hud = GetGameForm()) hud->UpdateScoreAndCoins();
        break;
    case CommonEventType::ShowVipCustomer:
        if (mBackground) mBackground->ShowVipCustomer();
        break;
    case CommonEventType::ShowAdvBurger:
        if (mBackground) mBackground->ShowAdvanceBurger();
        break;
    case CommonEventType::SwitchScene: {
        HideBackground();
        if (const int* scene = std::any_cast<int>(&ne.ExtraData); scene && GameEntry::PersistentData())
            GameEntry::PersistentData()->SetCurrentLevel(*scene);
        if (GameForm* hud = GetGameForm()) hud->Clear();
        ShowBackground(false);
        break;
    }
    case CommonEventType::SuperBurgerLevelUp:
        if (mBackground) mBackground->UpdateAdvBurgerCount();
        break;
    case CommonEventType::VipLevelUp:
        if (mBackground) mBackground->UpdateVipBurgerCnt();
        break;
    case CommonEventType::ChangeLanguage:
        if (mBackground) mBackground->ChangeLanguage();
        if (GameForm* hud = GetGameForm()) hud->ChangeLanguage();
        if (auto* sdk = GameEntry::MobileSDK()) sdk->RefreshPushMessageText();
        break;
    case CommonEventType::BurgerFormClosed:
        if (mBackground) mBackground->ShowInterstitialAd(false, 1);
        break;
    case CommonEventType::ManualSpeedUp:
        AchievementInstance::Instance()._AddAchievementCount(AchievementType::TotalUseSpeedUpCount, BigInteger(1));
        if (!GuideInstance::Instance().HasPassGuide(GuideStepEnum::ClickConveyor))
            GuideInstance::Instance().PassGuide(GuideStepEnum::ClickConveyor);
        break;
    default:
        // The HUD, tasks, map and challenge cases join here with their forms.
        break;
    }
}

} // namespace Tovaro
