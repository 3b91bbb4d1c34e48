/*
 * Carries requests from the game to the native plug-in and brings the plug-in's named callbacks
 * back into the game. Requests for videos, purchases and analytics go out through
 * sendMorvikMassage; answers come in at OnCallback, which picks the handler by method name, and
 * Start has to run first to register it. The screen that asked for a video is remembered with its
 * type until it is replaced or destroyed. Purchase results leave as events, and restored products
 * also set flags in the player's record. A native pause is marked as such, so that a native resume
 * lifts no other pause.
 */
#include "monetisation/MobileSDKComponent.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <set>

#include "data/AssetUtility.h"
#include "data/DRUIForm.h"
#include "economy/BurgerUtility.h"
#include "economy/LocalizeFormatHelper.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/framework/BaseComponent.h"
#include "platform/framework/DataTableComponent.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/Log.h"
#include "platform/framework/ReferencePool.h"
#include "platform/framework/UIComponent.h"
#include "platform/native/NativePlugin.h"
#include "playerdata/PersistentDataComponent.h"
#include "progression/AchievementInstance.h"
#include "shell/Constant.h"
#include "shell/GameEntry.h"
#include "shell/Global.h"
#include "shell/SoundExtension.h"
#include "shell/events/PlatformEvents.h"

namespace Tovaro {

using Framework::Log;
using Json = nlohmann::ordered_json;

namespace {

// Row id of the tip message form in the UI-form table.
constexpr int kTipMessageFormId = 4;

// Being local to the function, the set is built at its first use, whatever the order of static
// initialisation. The constructor adds a bridge and the destructor takes it out, so each pointer
// in it leads to a living one.
std::set<MobileSDKComponent*>& LiveBridges() {
    static std::set<MobileSDKComponent*> bridges;
    return bridges;
}

// Writes one line without indentation. Invalid UTF-8 in a text is replaced instead of making dump
// throw.
std::string Compact(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

// The short tip form with a dictionary key, opened as every form is: sound 6, the row's
// asset and group, priority 50.
void OpenTip(const std::string& key) {
    auto* ui = GameEntry::UI();
    // Played ahead of the checks, so the sound is heard even when the form cannot be opened.
    if (auto* sound = GameEntry::Sound()) SoundExtension::PlaySound(*sound, Constant::Sound::FormOpen);
    if (ui == nullptr) return;
    const auto* tables = GameEntry::DataTable();
    const auto* table = tables ? tables->GetDataTable<DRUIForm>() : nullptr;
    // A missing component, table or row all end in a null row and in the one warning below.
    const DRUIForm* row = table ? table->GetDataRow(kTipMessageFormId) : nullptr;
    if (row == nullptr) {
        Log::Warning("Can not load UI form '{0}' from data table.", kTipMessageFormId);
        return;
    }
    ui->OpenUIForm(AssetUtility::GetUIFormAsset(row->AssetName()), row->UIGroupName(),
                   Constant::AssetPriority::UIFormAsset, row->PauseCoveredUIForm(), key);
}

// A whole decimal number, optionally signed, nothing else (surrounding blanks allowed).
std::optional<std::int64_t> ParseWholeNumber(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    // One sign at most: "+-5" is not a number.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    std::int64_t value = 0;
    const auto* end = text.data() + text.size();
    // from_chars reads a leading minus but no plus, hence the step above. It stops at the first
    // foreign character, so "12a" leaves ptr short of the end and is refused; a number too large
    // for 64 bits sets ec.
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

} // namespace

// Reached from the base destructor of a screen, when its derived part is already gone. The pointer
// is therefore just compared and not called through.
void AdSourceDestroyed(const IAdSource* source) { MobileSDKComponent::ForgetAdSourceEverywhere(source); }

// Only a non-empty productId is required. Any other field that is missing or of the wrong type
// keeps its default.
std::optional<PurchaseData> PurchaseData::Parse(std::string_view text) {
    // With exceptions switched off, broken text gives a discarded value, which is no object and so
    // is refused on the next line.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) return std::nullopt;
    const auto id = json.find("productId");
    if (id == json.end() || !id->is_string() || id->get<std::string>().empty()) return std::nullopt;
    PurchaseData d;
    d.productId = id->get<std::string>();
    auto text_ = [&](const char* name, std::string& out) {
        auto it = json.find(name);
        if (it != json.end() && it->is_string()) out = it->get<std::string>();
    };
    text_("orderId", d.orderId);
    text_("packageName", d.packageName);
    text_("developerPayload", d.developerPayload);
    text_("purchaseToken", d.purchaseToken);
    if (auto it = json.find("purchaseTime"); it != json.end() && it->is_number_integer())
        d.purchaseTime = it->get<std::int64_t>();
    if (auto it = json.find("purchaseState"); it != json.end() && it->is_number_integer()) {
        const auto v = it->get<std::int64_t>();
        // A state outside 32 bits keeps the default; the cast would turn it into some other state.
        if (v >= INT32_MIN && v <= INT32_MAX) d.purchaseState = static_cast<std::int32_t>(v);
    }
    return d;
}

// The plug-in may be null. Otherwise it has to be alive still when the bridge is destroyed,
// because the destructor calls it.
MobileSDKComponent::MobileSDKComponent(Framework::NativePlugin* plugin) : m_Plugin(plugin) {
    LiveBridges().insert(this);
}

MobileSDKComponent::~MobileSDKComponent() {
    // The receiver holds `this`, so it is taken back before the bridge goes.
    if (m_Plugin != nullptr) m_Plugin->SetCallbackReceiver({});
    LiveBridges().erase(this);
}

void MobileSDKComponent::Start() {
    // A repeated call does nothing, so the ads are initialised once.
    if (m_Started) return;
    m_Started = true;
    if (m_Plugin != nullptr)
        m_Plugin->SetCallbackReceiver([this](const std::string& object, const std::string& method,
                                             const std::string& arg) { OnCallback(object, method, arg); });
    // The record reports every stored player level; through GameEntry, so a bridge that
    // is gone is never called.
    if (auto* data = GameEntry::PersistentData())
        data->SetPlayerLevelMessageSender([](const std::string& level) {
            if (auto* sdk = GameEntry::MobileSDK()) sdk->SendPlayerLevelMessage(level);
        });
    // Comes after the receiver is set, so a callback raised during initialisation already finds
    // its handler.
    InitAndroidSDK();
}

Engine::SceneObject* MobileSDKComponent::CreateCarrier(Engine::Scene& scene) {
    auto* carrier = scene.CreateObject(std::string(kObjectName));
    // The carrier runs the routine that delays a pause, so it has to outlast a change of scene.
    carrier->DontDestroyOnLoad();
    SetCarrier(&scene, carrier);
    return carrier;
}

void MobileSDKComponent::SetCarrier(Engine::Scene* scene, Engine::SceneObject* carrier) {
    // The carrier is kept by id and not by pointer, so one destroyed meanwhile is simply not found
    // by FindById. A null carrier clears both fields, and PauseGame then pauses at once.
    m_CarrierScene = carrier ? scene : nullptr;
    m_CarrierId = carrier ? carrier->InstanceId() : 0;
}

void MobileSDKComponent::Update(float realElapseSeconds) {
    if (m_Plugin != nullptr) m_Plugin->Update(realElapseSeconds);
}

// ---- Transport. ----

void MobileSDKComponent::sendMorvikMassage(std::string_view methodName, const std::vector<std::string>& args) {
    // Running without a plug-in is allowed: the request is dropped with a debug line.
    if (m_Plugin == nullptr) {
        Log::Debug("No native plug-in for '{0}'.", methodName);
        return;
    }
    m_Plugin->Call(methodName, args);
}

void MobileSDKComponent::InitAndroidSDK() { sendMorvikMassage(Framework::NativeMethod::InitAds, {}); }

void MobileSDKComponent::AndroidShowRewardVideo(const std::string& tag) {
    // The object name and the callback name go out before the call that shows the video.
    // OnCallback accepts answers for this object name alone.
    sendMorvikMassage(Framework::NativeMethod::RewardVantaGame,
                      {std::string(kObjectName), std::string(kRewardVideoCallback), tag});
    sendMorvikMassage(Framework::NativeMethod::ShowRewardedVideoAd, {});
}

void MobileSDKComponent::AndroidSendCustomEvent(std::string_view eventName, std::string_view json) {
    sendMorvikMassage(Framework::NativeMethod::CustomEvent, {std::string(eventName), std::string(json)});
}

// ---- Videos and interstitials. ----

void MobileSDKComponent::ShowRewardVideo(IAdSource* source, AdType type) {
    // Screen and type are stored before the request goes out, so an answer given during the call
    // finds them. There is one slot, and a new request replaces the one before.
    m_AdSource = source;
    m_AdType = type;
    AndroidShowRewardVideo("");
}

void MobileSDKComponent::ShowIntAd() { Global::IntAdShowTime = Engine::LocalClock::Now(); }

// Decides whether an interstitial is due; true means that the interval has been restarted and the
// event sent. A missing record or the no-ad flag refuses it.
bool MobileSDKComponent::ShowInterstitialAd(bool isLevelup, int flag, int intervalSeconds) {
    auto* record = GameEntry::PersistentData();
    if (record == nullptr || record->NoAdFlag()) return false;
    const int minimumLevel = BurgerUtility::GetParamInt("Advertisement_level", 3);
    // The player has to be above the minimum: with 3, level 3 is refused and level 4 passes.
    if (minimumLevel >= record->GetPlayerLevel()) return false;
    const auto now = Engine::LocalClock::Now();
    // A level-up skips the wait. Otherwise more than the interval must have passed: with 60,
    // exactly 60 seconds are still too few.
    if (!isLevelup && now.ToSerialSeconds() - Global::IntAdShowTime.ToSerialSeconds() <= intervalSeconds) return false;
    ShowIntAd();
    Global::IntAdShowTime = now;
    // Any flag other than 0 and 1 is reported as a scene upgrade.
    SendEvent_InterstitialAd(flag == 0 ? "levelup" : flag == 1 ? "burgerLevelup" : "sceneUpgrade");
    return true;
}

void MobileSDKComponent::ForgetAdSource(const IAdSource* source) {
    // A screen that did not ask last leaves the slot alone. Once the slot is empty, an answer is
    // still handled, but no AdEvent is sent.
    if (source != nullptr && m_AdSource == source) m_AdSource = nullptr;
}

void MobileSDKComponent::ForgetAdSourceEverywhere(const IAdSource* source) {
    // A screen does not record which bridge it asked, so each living one is told.
    for (auto* bridge : LiveBridges()) bridge->ForgetAdSource(source);
}

// ---- Analytics. ----

void MobileSDKComponent::SendCustomEvent(std::string_view eventName, std::string_view jsonString) {
    AndroidSendCustomEvent(eventName, jsonString);
}

namespace {
// One analytics object: members in the order given, whole numbers as numbers, texts as strings.
using Member = std::pair<std::string_view, Json>;
// The ordered Json type keeps the members in the order of the list; nlohmann's default object
// would sort them by key. A key given twice keeps its last value.
std::string Members(std::initializer_list<Member> members) {
    Json json = Json::object();
    for (const auto& [key, value] : members) json[std::string(key)] = value;
    return Compact(json);
}
} // namespace

// The SendEvent methods share this pattern: the arguments are paired with key constants and sent
// as one object under the event's name. The order of the pairs is the order in the text, which
// need not be that of the parameters.
void MobileSDKComponent::SendEvent_RewardAd(const std::string& source, int level) {
    SendCustomEvent(kEvent_RewardAd, Members({{kSource, source}, {kLevel, level}}));
}
void MobileSDKComponent::SendEvent_InterstitialAd(const std::string& source) {
    SendCustomEvent(kEvent_InterstitialAd, Members({{kSource, source}}));
}
void MobileSDKComponent::SendEvent_EarningAd(int status) {
    SendCustomEvent(kEvent_EarningAd, Members({{kStatus, status}}));
}
void MobileSDKComponent::SendEvent_EnterGame(int status) {
    SendCustomEvent(kEvent_EnterGame, Members({{kStatus, status}}));
}
// The step travels under the status key, as the status of SendEvent_EarningAd and
// SendEvent_EnterGame does.
void MobileSDKComponent::SendEvent_Guide(int step) { SendCustomEvent(kEvent_Guide, Members({{kStatus, step}})); }
void MobileSDKComponent::SendEvent_IAPTry(const std::string& goods) {
    SendCustomEvent(kEvent_IAPTry, Members({{kGoods, goods}}));
}
void MobileSDKComponent::SendEvent_IAPSuccess(const std::string& goods) {
    SendCustomEvent(kEvent_IAPSuccess, Members({{kGoods, goods}}));
}
void MobileSDKComponent::SendEvent_DiamondTry(const std::string& goods, int level, int diamond) {
    SendCustomEvent(kEvent_DiamondTry, Members({{kGoods, goods}, {kLevel, level}, {kDiamond, diamond}}));
}
void MobileSDKComponent::SendEvent_DiamondSuccess(const std::string& goods, int level, int diamond) {
    SendCustomEvent(kEvent_DiamondSuccess, Members({{kGoods, goods}, {kLevel, level}, {kDiamond, diamond}}));
}
void MobileSDKComponent::SendEvent_BurgerUnlock(int type) {
    SendCustomEvent(kEvent_BurgerUnlock, Members({{kType, type}}));
}
// All three arguments are ints, so a swapped call compiles: level comes first, the player's level
// second and the type last, while the object starts with the type.
void MobileSDKComponent::SendEvent_BugerLevelUp(int level, int playerLevel, int type) {
    SendCustomEvent(kEvent_BurgerLevelUp, Members({{kType, type}, {kLevel, level}, {kPlayerLevel, playerLevel}}));
}
void MobileSDKComponent::SendEvent_PlayerLevelUp(int level, int multipleType) {
    SendCustomEvent(kEvent_PlayerLevelUp, Members({{kMultipleType, multipleType}, {kLevel, level}}));
}
void MobileSDKComponent::SendEvent_SceneUnlock(int level, int scene, const std::string& method) {
    SendCustomEvent(kEvent_SceneUnlock, Members({{kScene, scene}, {kLevel, level}, {kMethod, method}}));
}
void MobileSDKComponent::SendEvent_ScenUpgrade(int level, const std::string& content) {
    SendCustomEvent(kEvent_SceneUpgrade, Members({{kContent, content}, {kLevel, level}}));
}
// The amount is text and is sent as a JSON string, so no number type limits its size.
void MobileSDKComponent::SendEvent_PlayTime(const std::string& coin) {
    SendCustomEvent(kEvent_PlayTime, Members({{kCoin, coin}}));
}
void MobileSDKComponent::SendEvent_PlayDay(const std::string& coin) {
    SendCustomEvent(kEvent_PlayDay, Members({{kCoin, coin}}));
}
void MobileSDKComponent::SendEvent_OfflineReward(int time, int level) {
    SendCustomEvent(kEvent_OfflineReward, Members({{kTime, time}, {kLevel, level}}));
}
// `level` and `lv` are separate values under separate keys; the second parameter is written first.
void MobileSDKComponent::SendEvent_SuperBurger(int level, int lv) {
    SendCustomEvent(kEvent_SuperBurger, Members({{kLv, lv}, {kLevel, level}}));
}
void MobileSDKComponent::SendEvent_VipCustomer(int level, int lv) {
    SendCustomEvent(kEvent_VipCustomer, Members({{kLv, lv}, {kLevel, level}}));
}
void MobileSDKComponent::SendEvent_Task(int type, int playerLevel) {
    SendCustomEvent(kEvent_Task, Members({{kType, type}, {kPlayerLevel, playerLevel}}));
}
void MobileSDKComponent::SendEvent_TreasureReward(int sceneId, int treasureType, int playerLevel) {
    SendCustomEvent(kEvent_TreasureReward,
                    Members({{kSceneId, sceneId}, {kTreasureType, treasureType}, {kPlayerLevel, playerLevel}}));
}
void MobileSDKComponent::SendEvent_NewGift(const std::string& method) {
    SendCustomEvent(kEvent_NewGift, Members({{kMethod, method}}));
}
void MobileSDKComponent::SendEvent_Achievement(int type, int level) {
    SendCustomEvent(kEvent_Achivement, Members({{kType, type}, {kLevel, level}}));
}
void MobileSDKComponent::SendEvent_Challenge(int type, int status, int level) {
    SendCustomEvent(kEvent_Challenge, Members({{kType, type}, {kStatus, status}, {kLevel, level}}));
}

// ---- Store and the rest. ----

void MobileSDKComponent::BuyProduct(const std::string& productId) {
    // The outcome does not come back from this call but through OnProductBought or OnBoughtFailed.
    sendMorvikMassage(Framework::NativeMethod::BuyProduct, {productId});
}
// The handler OnRestoreProduct takes one product id per callback.
void MobileSDKComponent::RestoreProducts() { sendMorvikMassage(Framework::NativeMethod::RestoreProducts, {}); }
void MobileSDKComponent::ConsumePurchase(const std::string&) {}
void MobileSDKComponent::SubmitScore(int) {}
void MobileSDKComponent::SendPlayerLevelMessage(const std::string& msg) {
    Log::Debug("Player level message '{0}'.", msg);
}
void MobileSDKComponent::RefreshPushMessageText() {}
void MobileSDKComponent::SetupFreePushTask(std::int64_t) {}

std::string MobileSDKComponent::JoinPushMessageText() const {
    using L = LocalizeFormatHelper;
    // The order of the four parts is fixed. A text missing from the dictionary appears as its key,
    // so the number of parts stays the same.
    return fmt::format("{0}||{1}||{2}||{3}", L::GetLocalizedString("Push_FreeGems"),
                       L::GetLocalizedString("Push_2Hours"), L::GetLocalizedString("Push_24Hours"),
                       L::GetLocalizedString("Push_48Hours"));
}

// ---- Callbacks. ----

void MobileSDKComponent::OnCallback(const std::string& objectName, const std::string& method,
                                    const std::string& argument) {
    // The object name is checked before the method, so a known method addressed to another object
    // is dropped too.
    if (objectName != kObjectName) {
        Log::Warning("Native callback '{0}' for unknown object '{1}' ignored.", method, objectName);
        return;
    }
    namespace N = Framework::NativeCallback;
    // The constants in N are the method names as the plug-in sends them, compared exactly. The
    // argument is handed on as raw text, and a handler that needs a certain form checks it itself.
    if (method == N::OnVideoReady) {
        this->OnVideoReady(argument);
    } else if (method == N::OnRewardVideoCompleted) {
        this->OnRewardVideoCompleted(argument);
    } else if (method == N::OnVideoFailed) {
        this->OnVideoFailed(argument);
    } else if (method == N::OnProductBought) {
        this->OnProductBought(argument);
    } else if (method == N::OnBoughtFailed) {
        this->OnBoughtFailed(argument);
    } else if (method == N::OnRestoreProduct) {
        this->OnRestoreProduct(argument);
    } else if (method == N::BackgroundBonus) {
        this->BackgroundBonus(argument);
    } else if (method == N::PauseGame) {
        this->PauseGame(argument);
    } else if (method == N::ResumeGame) {
        this->ResumeGame(argument);
    } else {
        Log::Warning("Unknown native callback '{0}' ignored.", method);
    }
}

void MobileSDKComponent::OnVideoReady(const std::string&) { Log::Debug("reward video loaded"); }

void MobileSDKComponent::OnRewardVideoCompleted(const std::string&) {
    // A completed video restarts the same clock that ShowInterstitialAd reads, so an interstitial
    // that is not for a level-up has to wait its full interval after it.
    Global::IntAdShowTime = Engine::LocalClock::Now();
    // The stored type goes back with the answer, so the screen can compare it with its own. After
    // the screen is gone the slot is null and just the clock is changed.
    if (m_AdSource != nullptr) m_AdSource->AdEvent(true, m_AdType);
}

void MobileSDKComponent::OnVideoFailed(const std::string&) {
    // The tip opens before the screen is told, and also when no screen is waiting.
    OpenTip("Tips_UnAdvertisement");
    if (m_AdSource != nullptr) m_AdSource->AdEvent(false, m_AdType);
}

void MobileSDKComponent::OnProductBought(const std::string& purchaseJson) {
    // Only a record the game can read is passed on; the buyer reads its productId.
    if (!PurchaseData::Parse(purchaseJson)) {
        Log::Warning("Unreadable purchase record '{0}' ignored.", purchaseJson);
        return;
    }
    auto* events = GameEntry::Event();
    if (events == nullptr) return;
    auto* e = Framework::ReferencePool::Acquire<ProductBoughtArgs>();
    e->EventData = purchaseJson;
    // Success and failure share one event type, and this flag tells them apart. EventData is the
    // purchase record here and a plain message in OnBoughtFailed.
    e->Success = true;
    events->Fire(this, e);
}

void MobileSDKComponent::OnBoughtFailed(const std::string& message) {
    auto* events = GameEntry::Event();
    if (events == nullptr) return;
    // The object comes from a pool, so both fields are filled in for each use.
    auto* e = Framework::ReferencePool::Acquire<ProductBoughtArgs>();
    e->EventData = message;
    e->Success = false;
    events->Fire(this, e);
}

void MobileSDKComponent::OnRestoreProduct(const std::string& productId) {
    // The flags are set before the event is fired, so a listener that reads the record already
    // finds the restored product in it.
    if (auto* record = GameEntry::PersistentData()) {
        if (productId == Constant::ProductId::NPGiftPId) {
            record->SetNewPlayerGiftFlag(true);
            // The new player gift includes freedom from ads, so it sets this flag as well as its
            // own.
            record->SetNoAdFlag(true);
            AchievementInstance::Instance()._AddAchievementCount(AchievementType::TotalGetFreshCount, BigInteger(1));
        } else if (productId == Constant::ProductId::NoAdPid) {
            record->SetNoAdFlag(true);
        } else if (productId == Constant::ProductId::LobbyPId) {
            record->SetLobbyFlag(true);
        } else if (productId == Constant::ProductId::DutyPId) {
            record->SetDutyFlag(true);
        }
    }
    // The event does not depend on the flags: it is fired for an unknown product id and without a
    // record too.
    auto* events = GameEntry::Event();
    if (events == nullptr) return;
    auto* e = Framework::ReferencePool::Acquire<ProductRestoreArgs>();
    e->ProductId = productId;
    events->Fire(this, e);
}

void MobileSDKComponent::BackgroundBonus(const std::string& seconds) {
    // An empty result means unreadable text and is logged; a readable zero or negative number is
    // dropped below without a message.
    const auto value = ParseWholeNumber(seconds);
    if (!value) {
        Log::Warning("Background bonus '{0}' is not a whole number; ignored.", seconds);
        return;
    }
    if (*value <= 0) return;
    // Absences beyond the int range are far past any offline cap.
    const int interval = static_cast<int>(std::min<std::int64_t>(*value, INT32_MAX));
    Global::CheckOfflineReward(interval);
}

Engine::Routine MobileSDKComponent::PauseAtEndOfFrame() {
    co_await Engine::WaitForEndOfFrame();
    // The handle is cleared before pausing, so PausePending is already false when the pause takes
    // hold.
    m_PauseRoutine = {};
    PauseNow();
}

bool MobileSDKComponent::PausePending() const {
    // The handle alone does not prove that the routine still runs, since it may have ended without
    // reaching the line that clears it. The scene's routine list decides.
    return m_PauseRoutine && m_CarrierScene != nullptr && m_CarrierScene->routines().IsRunning(m_PauseRoutine);
}

void MobileSDKComponent::PauseNow() {
    auto* base = GameEntry::Base();
    // A game the player paused himself stays his to resume.
    if (base == nullptr || base->IsGamePaused()) return;
    base->PauseGame();
    // Marked only when this call did the pausing; ResumeGame relies on it.
    m_PausedByPlugin = true;
}

void MobileSDKComponent::PauseGame(const std::string&) {
    // Looked up anew at each call. A missing or inactive carrier cannot run the routine, so the
    // pause then happens at once instead of at the end of the frame.
    Engine::SceneObject* carrier = m_CarrierScene ? m_CarrierScene->FindById(m_CarrierId) : nullptr;
    if (carrier != nullptr && carrier->activeInHierarchy()) {
        // A second pause call in the same frame keeps the waiting routine, so there is one handle
        // for ResumeGame to stop.
        if (!PausePending()) m_PauseRoutine = carrier->StartRoutine(PauseAtEndOfFrame());
        return;
    }
    PauseNow();
}

void MobileSDKComponent::ResumeGame(const std::string&) {
    // A pause still waiting for the end of the frame is called off.
    if (PausePending()) {
        if (auto* carrier = m_CarrierScene ? m_CarrierScene->FindById(m_CarrierId) : nullptr)
            carrier->StopRoutine(m_PauseRoutine);
    }
    // Cleared in either case, so a handle whose routine has already ended is not kept.
    m_PauseRoutine = {};
    // When pause and resume arrive in one frame, the routine was stopped before PauseNow ran. The
    // mark is still false, so the call ends here and the game was not paused at all. A pause made
    // elsewhere is left alone in the same way.
    if (!m_PausedByPlugin) return;
    // Cleared before resuming, so a second resume call does nothing.
    m_PausedByPlugin = false;
    if (auto* base = GameEntry::Base()) base->ResumeGame();
}

} // namespace Tovaro
