/*
 * Runs the play session from events: after OnEnter, work starts when a CommonEvent or a
 * BurgerCheckOutEvent arrives. A sale adds coins to the stored record and then refreshes HUD and
 * workstations; the other events go through one switch. The level comes later than its request:
 * ShowBackground asks for an entity, and mBackground is set when BackgroundReady arrives, hence
 * the null checks around level calls. Challenges swap that entity through chained callbacks, with
 * m_ChallengeEnding and the Global flags keeping a win and a loss apart.
 */
#include "shell/procedure/ProcedureMain.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <utility>

#include "data/AssetUtility.h"
#include "data/DRBurger.h"
#include "data/DRChallenge.h"
#include "data/DRChallengeItem.h"
#include "data/DRScene.h"
#include "data/DRTask.h"
#include "data/DRUIForm.h"
#include "data/EntityExtension.h"
#include "economy/BurgerUtility.h"
#include "monetisation/MobileSDKComponent.h"
#include "platform/framework/DataTableComponent.h"
#include "platform/framework/Entity.h"
#include "platform/framework/EntityComponent.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/Log.h"
#include "platform/framework/ObjectPoolComponent.h"
#include "platform/framework/ReferencePool.h"
#include "platform/framework/UIComponent.h"
#include "platform/framework/UIForm.h"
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
#include "ui/GameForm.h"
#include "ui/UIFormId.h"

namespace Tovaro {

namespace {

// Gives the id of the opened form, or nullopt when the UI component or the table row is missing;
// callers that need the form later must keep the id.
std::optional<int> OpenForm(UIFormId formId, Framework::UserData userData) {
    auto* ui = GameEntry::UI();
    auto* tables = GameEntry::DataTable();
    const auto* table = tables ? tables->GetDataTable<DRUIForm>() : nullptr;
    const DRUIForm* row = table ? table->GetDataRow(static_cast<int>(formId)) : nullptr;
    if (ui == nullptr || row == nullptr) {
        Framework::Log::Warning("Can not load UI form '{0}' from data table.", static_cast<int>(formId));
        return std::nullopt;
    }
    // Played only after both checks, so a form that cannot open makes no sound.
    if (auto* sound = GameEntry::Sound()) SoundExtension::PlaySound(*sound, Constant::Sound::FormOpen);
    return ui->OpenUIForm(AssetUtility::GetUIFormAsset(row->AssetName()), row->UIGroupName(),
                          Constant::AssetPriority::UIFormAsset, row->PauseCoveredUIForm(), std::move(userData));
}

// May be null, so callers test the result before use.
template <typename Row>
const Framework::DataTable<Row>* TableOf() {
    auto* tables = GameEntry::DataTable();
    return tables ? tables->GetDataTable<Row>() : nullptr;
}

// Payloads arrive boxed as the sender had them: the enumeration or its number.
std::optional<PropertyType> PropertyOf(const std::any& data) {
    // any_cast matches the exact type, so a number boxed as long or short ends as nullopt. The
    // pointer form yields null on a mismatch instead of throwing. The number is not checked
    // against the enumeration's range.
    if (const auto* p = std::any_cast<PropertyType>(&data)) return *p;
    if (const auto* i = std::any_cast<int>(&data)) return static_cast<PropertyType>(*i);
    return std::nullopt;
}

int AddClamped(int a, const BigInteger& b) {
    // Added in 64 bits, because an int sum could overflow before the clamp sees it: 2147483000 +
    // 1000 gives 2147484000, which is cut to 2147483647.
    const std::int64_t sum = static_cast<std::int64_t>(a) + b.ToInt64();
    return static_cast<int>(std::clamp<std::int64_t>(sum, INT_MIN, INT_MAX));
}

// Both offers share this filter and differ in the level column and the "already told" flag they
// read. At player level 10 a scene that needs 10 is listed and one that needs 12 is not.
std::vector<int> LockedScenesOffered(bool byDiamond) {
    auto* rec = GameEntry::PersistentData();
    const auto* scenes = TableOf<DRScene>();
    if (rec == nullptr || scenes == nullptr) return {};
    const std::vector<std::int32_t> unlocked = rec->GetUnlockLevels();
    const int playerLevel = rec->GetPlayerLevel();
    std::vector<int> out;
    for (const auto& scene : scenes->Rows()) {
        const int id = scene->Id();
        if (id == 1 || std::find(unlocked.begin(), unlocked.end(), id) != unlocked.end()) continue;
        const int needed = byDiamond ? scene->DiamondUnlockLevel() : scene->AdUnlockLevel();
        if (needed > playerLevel) continue;
        // Each way of unlocking has its own flag, so a scene can be gone from one list and still
        // stand in the other. SwitchFormShown sets the flags.
        if (byDiamond ? rec->CanUnlockByDiamondFlag(id) : rec->CanUnlcokByAdFlag(id)) continue;
        out.push_back(id);
    }
    return out;
}

} // namespace

void ProcedureMain::OnEnter(ProcedureOwner& owner) {
    ProcedureBase::OnEnter(owner);
    // Challenge state starts clean, whatever an earlier entry left behind.
    Global::InChallenge = false;
    m_ChallengeEnding = false;
    auto* rec = GameEntry::PersistentData();
    // The flag goes up before the SDK and the record are looked at, so a later entry does not try
    // again even if nothing was sent.
    if (!Global::PlayDaySent) {
        Global::PlayDaySent = true;
        if (auto* sdk = GameEntry::MobileSDK(); sdk && rec) {
            const std::string coins = rec->GetCoinCount().CustomString();
            sdk->SendEvent_PlayTime(coins);
            sdk->SendEvent_PlayDay(coins);
        }
    }
    mBackground = nullptr;
    // Subscribed before the level and the HUD are requested below, so that BackgroundReady and
    // GameFormShown find their handler.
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
        // The achievement keeper keeps running when this procedure is left without a shutdown, so
        // it may be started already.
        if (!AchievementInstance::Instance().Started()) AchievementInstance::Instance().Start();
    }
    Framework::Log::Info("Enter main procedure.");
}

void ProcedureMain::OnLeave(ProcedureOwner& owner, bool isShutdown) {
    ProcedureBase::OnLeave(owner, isShutdown);
    if (auto* events = GameEntry::Event()) {
        // A zero token means the subscription was never made.
        if (m_CommonToken) events->Unsubscribe(CommonEvent::EventId(), m_CommonToken);
        if (m_CheckOutToken) events->Unsubscribe(BurgerCheckOutEvent::EventId(), m_CheckOutToken);
    }
    m_CommonToken = m_CheckOutToken = 0;
    // The keepers hold the event pool; a host that shuts down takes it away.
    if (isShutdown) {
        GuideInstance::Instance().Stop();
        AchievementInstance::Instance().Stop();
    }
    // Only the references are dropped. The next entry requests a new level and HUD, and cached
    // pointers must not outlive the old ones.
    bgEntityId = 0;
    m_GameForm = nullptr;
    m_GameFormId.reset();
    mBackground = nullptr;
}

// Shows the level of the record's current scene under a new entity id. Call HideBackground first
// when a level is on screen: bgEntityId is overwritten here, and the old entity could no longer be
// hidden through it.
void ProcedureMain::ShowBackground(bool startChallenge) {
    auto* entities = GameEntry::Entity();
    auto* rec = GameEntry::PersistentData();
    const auto* scenes = TableOf<DRScene>();
    if (entities == nullptr || rec == nullptr || scenes == nullptr) return;
    // Drawn before the row is looked up, so after a missing row the id names an entity that was
    // never shown.
    bgEntityId = EntityExtension::GenerateSerialId();
    const DRScene* scene = scenes->GetDataRow(rec->GetCurrentLevel());
    if (scene == nullptr) {
        Framework::Log::Error("Data table 'Scene' has no row '{0}'.", rec->GetCurrentLevel());
        return;
    }
    auto data = std::make_shared<GameBackgroundData>(bgEntityId, scene->BackgroundId());
    data->ConveyorSpeed = 2;
    data->SetPosition({0, 0, 3});
    // Travels with the entity data because the level object does not exist yet to be told
    // directly.
    data->StartChallenge = startChallenge;
    EntityExtension::ShowGameBackground(*entities, data);
}

void ProcedureMain::HideBackground() {
    auto* entities = GameEntry::Entity();
    // HasEntity covers an id whose entity was never shown or is gone already; bgEntityId itself is
    // kept.
    if (entities && bgEntityId != 0 && entities->HasEntity(bgEntityId)) entities->HideEntity(bgEntityId);
}

// The form receives this procedure as user data. If it cannot open, the id stays empty and
// GetGameForm keeps returning null.
void ProcedureMain::ShowMainForm() { m_GameFormId = OpenForm(UIFormId::GameForm, Framework::UserData(this)); }

GameForm* ProcedureMain::GetGameForm() {
    // Looked up again on each call until the form exists, then served from the cache until OnLeave
    // clears it.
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

// ---- Questions the HUD's marks ask. ----

bool ProcedureMain::CheckTask(TaskType type) {
    // Each task type picks one stored value, which is compared with the task's target at the end.
    const DRTask* task = Global::GetCurrentTask(type);
    auto* rec = GameEntry::PersistentData();
    if (task == nullptr || rec == nullptr) return false;
    int value = 0;
    switch (type) {
    case TaskType::PlayerLevelTask:
        value = rec->GetPlayerLevel();
        break;
    case TaskType::BurgerLevelTask:
        // Here the tag type names the burger; for a special task below it selects which of two
        // counters is read.
        value = rec->GetBurgerLevel(task->TaskTagType());
        break;
    case TaskType::FunctionLevelTask: {
        // Function levels are read for the task's own scene, which need not be the one being
        // played.
        const int scene = task->SceneId();
        switch (task->FunctionType()) {
        case 1: value = rec->GetBurgerPriceLevel(scene); break;
        case 2: value = rec->GetSpeedLevel(scene); break;
        // Any function type other than 1 and 2 lands on the customer upgrade level.
        default: value = rec->GetCustomerUpgradeLevel(scene); break;
        }
        break;
    }
    case TaskType::SpecialTask:
        value = task->TaskTagType() == 1 ? rec->GetVipShownCount() : rec->GetSuperBurgerShownCnt();
        break;
    }
    // Passing the target counts as well: level 12 fulfils a task that asks for 10.
    return value >= task->TaskTagValue();
}

std::vector<int> ProcedureMain::CanUnlockSceneByDiamond() { return LockedScenesOffered(true); }

std::vector<int> ProcedureMain::CanUnlockSceneByAd() { return LockedScenesOffered(false); }

bool ProcedureMain::HasAnyTreasureReward() {
    auto* rec = GameEntry::PersistentData();
    if (rec == nullptr) return false;
    // Stars from which each box opens: copper, silver, golden.
    constexpr std::pair<TreasureType, int> kBoxes[] = {
        {TreasureType::Copper, 7}, {TreasureType::Silver, 15}, {TreasureType::Golden, 23}};
    // A scene with 16 stars opens copper (7) and silver (15) but not golden (23), so it answers
    // true while either of those two is unclaimed. The first hit ends the search.
    for (const std::int32_t scene : rec->GetUnlockLevels()) {
        const int stars = Global::StarCount(scene);
        for (const auto& [box, from] : kBoxes)
            if (stars >= from && !rec->GotBoxReward(static_cast<int>(box), scene)) return true;
    }
    return false;
}

// The day of the year never exceeds 366, so later dates give larger numbers: 31 December 2024 is
// 2024366 and the next day 2025001. CountLoginDay relies on that order.
int ProcedureMain::LoginDayOf(const Engine::LocalDateTime& date) { return date.year * 1000 + date.DayOfYear(); }

// Called each time the HUD reports itself shown, so it has to count a day once however often that
// happens.
void ProcedureMain::CountLoginDay() {
    auto* rec = GameEntry::PersistentData();
    if (rec == nullptr) return;
    const int today = LoginDayOf(Engine::LocalClock::Now());
    // The default -1 lets the first login count. A clock set back gives a smaller number and
    // counts nothing until the stored day has passed.
    if (today <= rec->GetIntValue(kAchievementLoginSaveKey, -1)) return;
    rec->SetIntValue(kAchievementLoginSaveKey, today);
    AchievementInstance::Instance()._AddAchievementCount(AchievementType::TotalLoginDayCount, BigInteger(1));
}

// Looks at one task type only, so it must leave a lit mark alone: another type may have lit it.
// Turning the mark off is left to RefreshTaskTip.
void ProcedureMain::UpdateTaskTip(TaskType type) {
    GameForm* hud = GetGameForm();
    if (hud != nullptr && !hud->TaskTipShown()) hud->SwitchTaskTip(CheckTask(type));
}

void ProcedureMain::RefreshTaskTip() {
    GameForm* hud = GetGameForm();
    if (hud == nullptr) return;
    // Any fulfilled task is enough, and the checks stop at the first one.
    hud->SwitchTaskTip(CheckTask(TaskType::BurgerLevelTask) || CheckTask(TaskType::FunctionLevelTask) ||
                       CheckTask(TaskType::PlayerLevelTask) || CheckTask(TaskType::SpecialTask));
}

// Only ever turns the tip on; GotTreasureReward and SwitchFormShown are the events that turn it
// off.
void ProcedureMain::ShowSwitchTipIfTreasure() {
    GameForm* hud = GetGameForm();
    if (hud != nullptr && HasAnyTreasureReward()) hud->ShowSwitchTipImage();
}

void ProcedureMain::ReleaseUnusedUIObjects() {
    auto* pools = GameEntry::ObjectPool();
    if (pools == nullptr) return;
    for (Framework::ObjectPoolBase* pool : pools->GetAllObjectPools()) {
        // The pool is found by the text "UI" in its full name, and the search ends at the first
        // match. Renaming pools can therefore change which one is emptied.
        if (pool->FullName().find("UI") == std::string::npos) continue;
        // Forms kept for reuse still show the old language's texts.
        pool->ReleaseAllUnused();
        break;
    }
}

// ---- Sales. ----

void ProcedureMain::OnBurgerCheckOut(void*, const Framework::GameEventArgs& e) {
    // The cast holds because this handler is subscribed under BurgerCheckOutEvent's id alone.
    const auto& ne = static_cast<const BurgerCheckOutEvent&>(e);
    auto* rec = GameEntry::PersistentData();
    if (ne.Burger == nullptr || rec == nullptr) return;
    // An advanced burger has one price that ignores both the burger and the golden flag.
    const BigInteger coins = ne.Burger->IsAdvBurger() == 1 ? BurgerUtility::AdvBurgerCoin() : BurgerUtility::BurgerCoin(*ne.Burger, ne.IsGolden);
    // Score and coins grow by the same amount. Both are stored before the HUD and the workstations
    // are refreshed, since those calls are given no amount.
    rec->SetScore(rec->GetScore() + coins);
    if (auto* sound = GameEntry::Sound()) SoundExtension::PlaySound(*sound, Constant::Sound::GotCoin);
    rec->SetCoinCount(rec->GetCoinCount() + coins);
    if (GameForm* hud = GetGameForm()) hud->UpdateScoreAndCoins();
    UpdateWorkstationBoard();
    if (auto* events = GameEntry::Event()) {
        // Taken from the reference pool and handed over with Fire; it is not touched afterwards.
        auto* out = Framework::ReferencePool::Acquire<BurgerOutEvent>();
        out->AddedCoin = coins;
        events->Fire(this, out);
    }
}

// ---- Game-wide events. ----

void ProcedureMain::OnCommonEvent(void* sender, const Framework::GameEventArgs& e) {
    const auto& ne = static_cast<const CommonEvent&>(e);
    auto* rec = GameEntry::PersistentData();
    switch (ne.EventType) {
    case CommonEventType::BackgroundReady: {
        auto* entities = GameEntry::Entity();
        // Looked up through the current bgEntityId, not taken from the event. If no such entity
        // exists, the event is ignored.
        Framework::Entity* entity = entities ? entities->GetEntity(bgEntityId) : nullptr;
        auto* level = entity ? entity->LogicAs<GameBackground>() : nullptr;
        if (level == nullptr) break;
        mBackground = level;
        // Comes after the assignment, so code reached from StartGame already finds the level
        // through GetGameBackground.
        mBackground->StartGame();
        break;
    }
    case CommonEventType::PlayerLevelUpgrade: {
        if (mBackground) mBackground->UpgradePlayerLevel();
        OpenForm(UIFormId::LevelUpForm, {});
        // A new level can bring new scene offers, so either list being non-empty lights the tip.
        // Treasure boxes play no part here.
        if (GameForm* hud = GetGameForm(); hud && (!CanUnlockSceneByDiamond().empty() || !CanUnlockSceneByAd().empty()))
            hud->ShowSwitchTipImage();
        UpdateTaskTip(TaskType::PlayerLevelTask);
        auto& guide = GuideInstance::Instance();
        if (!guide.HasPassGuide(GuideStepEnum::PlayerLevelTo3)) {
            // Reaching level 3 passes the step. At level 2 just the guide hand is removed and the
            // step stays open for the next upgrade.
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
        // The sender tells what was bought: coins spent by the HUD itself concern function levels,
        // coins spent elsewhere burger levels. The addresses match only if the HUD passes itself
        // as a GameForm pointer.
        if (hud != nullptr && sender == static_cast<void*>(hud)) {
            UpdateTaskTip(TaskType::FunctionLevelTask);
            if (mBackground) mBackground->ShowInterstitialAd(false, 2);
        } else if (hud != nullptr) {
            hud->UpdateScoreAndCoins();
            UpdateTaskTip(TaskType::BurgerLevelTask);
        }
        // Runs for every sender and also without a HUD.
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
        UpdateTaskTip(TaskType::SpecialTask);
        break;
    case CommonEventType::ShowAdvBurger:
        if (mBackground) mBackground->ShowAdvanceBurger();
        UpdateTaskTip(TaskType::SpecialTask);
        break;
    case CommonEventType::SwitchScene: {
        // Hide, store, show, in this order: hiding needs the old entity id, and ShowBackground
        // reads the scene from the record.
        HideBackground();
        // Only a payload boxed as exactly int is accepted.
        if (const int* scene = std::any_cast<int>(&ne.ExtraData); scene && rec)
            rec->SetCurrentLevel(*scene);
        else
            Framework::Log::Warning("Switch scene without a scene id; the current scene is shown again.");
        if (GameForm* hud = GetGameForm()) hud->Clear();
        ShowBackground(false);
        break;
    }
    case CommonEventType::LobbyManagerBought:
        if (GameForm* hud = GetGameForm()) hud->UpdateLobbyManagerPanel();
        break;
    case CommonEventType::DutyManagerBought:
        if (GameForm* hud = GetGameForm()) hud->UpdateDutyManagerPanel();
        break;
    case CommonEventType::TmpEarningBought:
        if (GameForm* hud = GetGameForm()) hud->UpdateEarningPanel();
        break;
    case CommonEventType::SuperBurgerLevelUp:
        if (mBackground) mBackground->UpdateAdvBurgerCount();
        break;
    case CommonEventType::VipLevelUp:
        if (mBackground) mBackground->UpdateVipBurgerCnt();
        break;
    case CommonEventType::ChangeLanguage:
        // Pooled forms are discarded, while the level and the HUD on screen are told to change
        // their own texts.
        ReleaseUnusedUIObjects();
        if (mBackground) mBackground->ChangeLanguage();
        if (GameForm* hud = GetGameForm()) hud->ChangeLanguage();
        if (auto* sdk = GameEntry::MobileSDK()) sdk->RefreshPushMessageText();
        break;
    case CommonEventType::DiamondChanged:
        if (GameForm* hud = GetGameForm()) hud->UpdateDiamondText();
        break;
    case CommonEventType::BurgerReachMaxLevel:
        AchievementInstance::Instance().HandleBurgerMaxLevelAchieve();
        break;
    case CommonEventType::GameFormShown:
        // These checks wait for this event because the marks they set live on the HUD, which has
        // to exist first.
        ShowSwitchTipIfTreasure();
        CountLoginDay();
        GuideInstance::Instance()._CheckGameFormShow();
        RefreshTaskTip();
        break;
    case CommonEventType::GotTreasureReward:
        // A claim may have been the last one open, so the tip can go either way.
        if (GameForm* hud = GetGameForm()) {
            if (HasAnyTreasureReward()) hud->ShowSwitchTipImage();
            else hud->HideSwitchTipImage();
        }
        break;
    case CommonEventType::SwitchFormShown:
        // The map has told the player about these offers now.
        if (rec) {
            // Once flagged, these scenes drop out of both offer lists, and the next level-up does
            // not light the tip for them again. Each loop walks a finished copy of its list, so
            // setting flags does not disturb it.
            for (int scene : CanUnlockSceneByDiamond()) rec->SetCanUnlockByDiamondFlag(scene);
            for (int scene : CanUnlockSceneByAd()) rec->SetCanUnlockByAdFlag(scene);
        }
        // A waiting treasure box keeps the tip on.
        if (GameForm* hud = GetGameForm(); hud && !HasAnyTreasureReward()) hud->HideSwitchTipImage();
        break;
    case CommonEventType::TaskFormClosing:
        // A full refresh, because the mark may have to go off, which UpdateTaskTip cannot do once
        // it is lit.
        RefreshTaskTip();
        break;
    case CommonEventType::BurgerFormClosed:
        if (mBackground) mBackground->ShowInterstitialAd(false, 1);
        break;
    case CommonEventType::ManualSpeedUp:
        // Every use counts for the achievement; the guide step is passed only the first time.
        AchievementInstance::Instance()._AddAchievementCount(AchievementType::TotalUseSpeedUpCount, BigInteger(1));
        if (!GuideInstance::Instance().HasPassGuide(GuideStepEnum::ClickConveyor))
            GuideInstance::Instance().PassGuide(GuideStepEnum::ClickConveyor);
        break;
    case CommonEventType::GotNewStar:
        ShowSwitchTipIfTreasure();
        break;
    case CommonEventType::StartChallenge:
        StartChallenge();
        break;
    case CommonEventType::ChallengeOver:
        ChallengeOver();
        break;
    case CommonEventType::ChallengeFinished:
        ChallengeFinished();
        break;
    case CommonEventType::ChallengeClaimed:
        ChallengeClaimed();
        break;
    case CommonEventType::PropertyUsed:
        UseProperty(ne);
        break;
    default:
        // ConveyorReady, the left ad bonus and the fresh gift are never fired.
        break;
    }
}

// ---- Boss challenges. ----

void ProcedureMain::HudStartChallenge(std::function<void()> then) {
    // Without a HUD `then` runs before this call returns, so a caller must set the state its
    // callback depends on beforehand. The same holds for the two helpers below.
    if (GameForm* hud = GetGameForm()) hud->StartChallenge(std::move(then));
    else then();
}

void ProcedureMain::HudEndChallenge(std::function<void()> then) {
    if (GameForm* hud = GetGameForm()) hud->EndChallenge(std::move(then));
    else then();
}

void ProcedureMain::LevelEndChallenge(bool suc, std::function<void()> then) {
    if (mBackground) mBackground->EndChallenge(suc, std::move(then));
    else then();
}

void ProcedureMain::StartChallenge() {
    Global::StartChallenge();
    // Opens the latch that the end of the previous challenge closed.
    m_ChallengeEnding = false;
    HudStartChallenge([this] {
        HideBackground();
        // Raised before the new level is requested, so that the level is built with the flag
        // already set. The ways back clear it before their ShowBackground for the same reason.
        Global::InChallenge = true;
        ShowBackground(true);
    });
}

void ProcedureMain::ChallengeOver() {
    // Time may run out (or the player quit) while a win is being shown.
    if (Global::ChallengeSuc || m_ChallengeEnding) return;
    // Stays set until the next StartChallenge or OnEnter, so further end events of this challenge
    // are ignored.
    m_ChallengeEnding = true;
    // The steps are nested so that each waits for the one before: the level plays its end, the
    // boss time is stored, the HUD plays its end, and only then does the normal level return with
    // the boss form and the cooldown.
    LevelEndChallenge(false, [this] {
        Global::InChallenge = false;
        if (auto* rec = GameEntry::PersistentData()) rec->SetPrevBossTime();
        HudEndChallenge([this] {
            HideBackground();
            ShowBackground(false);
            OpenForm(UIFormId::BossForm, 3);
            if (GameForm* hud = GetGameForm()) hud->SetupCDMode();
        });
    });
    auto* rec = GameEntry::PersistentData();
    auto* sdk = GameEntry::MobileSDK();
    const DRChallenge* challenge = rec ? DRChallenge::CurrentChallenge() : nullptr;
    // Sent without waiting for the callbacks. The second argument is 0 for a loss;
    // ChallengeFinished sends 1 for a win.
    if (sdk && challenge) sdk->SendEvent_Challenge(challenge->Id(), 0, rec->GetPlayerLevel());
}

void ProcedureMain::ChallengeFinished() {
    if (m_ChallengeEnding) return;
    m_ChallengeEnding = true;
    // The normal level does not come back here. InChallenge stays set until ChallengeClaimed, when
    // the player has taken the reward.
    LevelEndChallenge(true, [this] {
        // From here on ChallengeOver returns at once.
        Global::ChallengeSuc = true;
        auto* rec = GameEntry::PersistentData();
        const DRChallenge* challenge = rec ? DRChallenge::CurrentChallenge() : nullptr;
        if (challenge == nullptr) {
            Framework::Log::Error("A challenge was won in scene '{0}', which has none left.", rec ? rec->GetCurrentLevel() : 0);
            return;
        }
        // Taken before the record changes, so the stored boss and the event both name the
        // challenge just beaten.
        const int id = challenge->Id();
        rec->SetPrevBossId(id);
        OpenForm(UIFormId::BossForm, 2);
        if (auto* sdk = GameEntry::MobileSDK()) sdk->SendEvent_Challenge(id, 1, rec->GetPlayerLevel());
    });
}

// Pays the previous challenge, not the current one: ChallengeFinished has stored the beaten id by
// the time the reward is claimed.
void ProcedureMain::PayChallengeRewards() {
    auto* rec = GameEntry::PersistentData();
    if (rec == nullptr) return;
    const DRChallenge* challenge = DRChallenge::PrevChallenge();
    if (challenge == nullptr) {
        Framework::Log::Warning("No beaten challenge in scene '{0}' to pay.", rec->GetCurrentLevel());
        return;
    }
    const auto* items = TableOf<DRChallengeItem>();
    // The meaning of Second depends on First: a ChallengeItem row id for props, an amount for
    // diamonds and coins.
    for (const auto& reward : challenge->GetRewards()) {
        switch (reward.First) {
        case RewardType::Props: {
            const DRChallengeItem* item = items ? items->GetDataRow(reward.Second.ToInt()) : nullptr;
            if (item == nullptr) {
                Framework::Log::Error("Data table 'ChallengeItem' has no row '{0}'.", reward.Second.ToString());
                // Leaves the switch only, so the remaining rewards are still paid.
                break;
            }
            // Each props entry is worth one piece; two pieces take two entries.
            rec->SetPropertyCount(item->Type(), rec->GetPropertyCount(item->Type()) + 1);
            break;
        }
        case RewardType::Diamond:
            // Diamonds are kept as int and need the clamp, while coins are a BigInteger and are
            // simply added.
            rec->SetDiamondCount(AddClamped(rec->GetDiamondCount(), reward.Second));
            break;
        case RewardType::Coin:
            rec->SetCoinCount(rec->GetCoinCount() + reward.Second);
            break;
        }
    }
}

void ProcedureMain::ChallengeClaimed() {
    GameForm* hud = GetGameForm();
    if (hud) hud->UpdateChallengeButton();
    PayChallengeRewards();
    if (hud) {
        // Refreshed after the payment, so that the new totals are shown.
        hud->UpdateScoreAndCoins();
        hud->UpdateDiamondText();
    }
    HudEndChallenge([this] {
        HideBackground();
        Global::InChallenge = false;
        ShowBackground(false);
        // Looked up again instead of capturing `hud`, because the callback may run later, when the
        // cached pointer has been cleared.
        if (GameForm* form = GetGameForm()) form->SetupCDMode();
    });
}

void ProcedureMain::UseProperty(const CommonEvent& e) {
    const std::optional<PropertyType> type = PropertyOf(e.ExtraData);
    if (!type) {
        Framework::Log::Warning("Property used without a property type.");
        return;
    }
    // Without a level the use has no effect here.
    if (mBackground) mBackground->UseProperty(*type);
}

} // namespace Tovaro
