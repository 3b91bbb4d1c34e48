#pragma once
// The game's only link to the native plug-in: rewarded videos for the screens that pay for
// them, analytics events, store results and the plug-in's life-cycle callbacks.
//
// Calls go to the plug-in by method name with text arguments; the plug-in answers by
// callback name on the scene object named kObjectName (OnCallback). Callback text is outside
// input: anything malformed is logged once and ignored, never half applied.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "monetisation/IAdSource.h"

#include "platform/engine/Routine.h"

namespace Tovaro::Engine {
class Scene;
class SceneObject;
} // namespace Tovaro::Engine

namespace Tovaro::Framework {
class NativePlugin;
}

namespace Tovaro {

// The store's purchase record as the plug-in delivers it (JSON text, fields by name).
struct PurchaseData {
    std::string orderId;
    std::string packageName;
    std::string productId;
    std::int64_t purchaseTime = 0;
    std::int32_t purchaseState = 0;
    std::string developerPayload;
    std::string purchaseToken;

    // None unless the text is a JSON object with a non-empty text `productId`; other
    // members are read when present and of the right type.
    static std::optional<PurchaseData> Parse(std::string_view json);
};

class MobileSDKComponent {
public:
    // Name of the scene object that carries the bridge; sent in "rewardVantaGame".
    static constexpr std::string_view kObjectName = "MobileSDK";
    static constexpr std::string_view kRewardVideoCallback = "OnRewardVideoCompleted";

    // Analytics vocabulary.
    static constexpr std::string_view kEvent_RewardAd = "active_rewardvideo";
    static constexpr std::string_view kEvent_InterstitialAd = "active_interstitial";
    static constexpr std::string_view kEvent_BurgerUnlock = "burger_unlock";
    static constexpr std::string_view kEvent_BurgerLevelUp = "burger_levelup";
    static constexpr std::string_view kEvent_PlayerLevelUp = "player_levelup";
    static constexpr std::string_view kEvent_PlayTime = "playtime";
    static constexpr std::string_view kEvent_PlayDay = "playday";
    static constexpr std::string_view kEvent_SceneUpgrade = "scene_upgrade";
    static constexpr std::string_view kEvent_OfflineReward = "offline_reward";
    static constexpr std::string_view kEvent_SceneUnlock = "scene_unlock";
    static constexpr std::string_view kEvent_SuperBurger = "superBurger";
    static constexpr std::string_view kEvent_VipCustomer = "VipCustomer";
    static constexpr std::string_view kEvent_IAPTry = "IAP_try";
    static constexpr std::string_view kEvent_IAPSuccess = "IAP_success";
    static constexpr std::string_view kEvent_DiamondTry = "diamond_try";
    static constexpr std::string_view kEvent_DiamondSuccess = "diamond_success";
    static constexpr std::string_view kEvent_EarningAd = "earning_AD";
    static constexpr std::string_view kEvent_EnterGame = "EnterGame";
    static constexpr std::string_view kEvent_Task = "Task";
    static constexpr std::string_view kEvent_TreasureReward = "TreasureReward";
    static constexpr std::string_view kEvent_NewGift = "Newgift";
    static constexpr std::string_view kEvent_Guide = "guide";
    static constexpr std::string_view kEvent_Achivement = "achivement";
    static constexpr std::string_view kEvent_Challenge = "challenge";
    static constexpr std::string_view kMethod = "method";
    static constexpr std::string_view kType = "type";
    static constexpr std::string_view kLevel = "level";
    static constexpr std::string_view kPlayerLevel = "playerlevel";
    static constexpr std::string_view kMultipleType = "multiple_type";
    static constexpr std::string_view kContent = "content";
    static constexpr std::string_view kCoin = "coin";
    static constexpr std::string_view kSource = "source";
    static constexpr std::string_view kTime = "time";
    static constexpr std::string_view kLv = "lv";
    static constexpr std::string_view kGoods = "goods";
    static constexpr std::string_view kDiamond = "diamond";
    static constexpr std::string_view kStatus = "status";
    static constexpr std::string_view kSceneId = "sceneId";
    static constexpr std::string_view kTreasureType = "treasureType";
    static constexpr std::string_view kScene = "scene";

    // `plugin` must outlive the component; null sends nothing (calls are logged at debug).
    explicit MobileSDKComponent(Framework::NativePlugin* plugin);
    ~MobileSDKComponent();
    MobileSDKComponent(const MobileSDKComponent&) = delete;
    MobileSDKComponent& operator=(const MobileSDKComponent&) = delete;

    // Issues "initAds" (once), starts taking callbacks and hooks SendPlayerLevelMessage into
    // GameEntry's player record.
    void Start();
    // Creates the persistent object that carries the bridge (named kObjectName) in `scene`;
    // PauseGame's end-of-frame wait runs on it. Without one, PauseGame pauses at once.
    Engine::SceneObject* CreateCarrier(Engine::Scene& scene);
    void SetCarrier(Engine::Scene* scene, Engine::SceneObject* carrier);
    // Per frame: lets the plug-in deliver its answers.
    void Update(float realElapseSeconds);

    // ---- Rewarded videos and interstitials. ----
    // Remembers (source, type) - replacing any earlier request - and asks for a video.
    void ShowRewardVideo(IAdSource* source, AdType type);
    // Stamps Global.IntAdShowTime; no interstitial is requested from the plug-in.
    void ShowIntAd();
    // The level's pacing of interstitials: nothing with the no-ads flag or at a player level
    // not above "Advertisement_level" (3); unless `isLevelup`, nothing until more than
    // `intervalSeconds` have passed since Global.IntAdShowTime. Otherwise shows one, stamps
    // the time and reports "active_interstitial" with "levelup" (flag 0), "burgerLevelup"
    // (flag 1) or "sceneUpgrade". True when one was shown.
    bool ShowInterstitialAd(bool isLevelup, int flag, int intervalSeconds);
    IAdSource* AdSource() const { return m_AdSource; }
    AdType CurrentAdType() const { return m_AdType; }

    // ---- Analytics. ----
    void SendCustomEvent(std::string_view eventName, std::string_view jsonString);
    void SendEvent_RewardAd(const std::string& source, int level);
    void SendEvent_InterstitialAd(const std::string& source);
    void SendEvent_EarningAd(int status);
    void SendEvent_EnterGame(int status);
    void SendEvent_Guide(int step);
    void SendEvent_IAPTry(const std::string& goods);
    void SendEvent_IAPSuccess(const std::string& goods);
    void SendEvent_DiamondTry(const std::string& goods, int level, int diamond);
    void SendEvent_DiamondSuccess(const std::string& goods, int level, int diamond);
    void SendEvent_BurgerUnlock(int type);
    void SendEvent_BugerLevelUp(int level, int playerLevel, int type);
    void SendEvent_PlayerLevelUp(int level, int multipleType);
    void SendEvent_SceneUnlock(int level, int scene, const std::string& method);
    void SendEvent_ScenUpgrade(int level, const std::string& content);
    void SendEvent_PlayTime(const std::string& coin);
    void SendEvent_PlayDay(const std::string& coin);
    void SendEvent_OfflineReward(int time, int level);
    void SendEvent_SuperBurger(int level, int lv);
    void SendEvent_VipCustomer(int level, int lv);
    void SendEvent_Task(int type, int playerLevel);
    void SendEvent_TreasureReward(int sceneId, int treasureType, int playerLevel);
    void SendEvent_NewGift(const std::string& method);
    void SendEvent_Achievement(int type, int level);
    void SendEvent_Challenge(int type, int status, int level);

    // ---- Store and the rest of the plug-in's interface. ----
    // Asks the plug-in for the purchase ("buyProduct"); the answer is OnProductBought or
    // OnBoughtFailed, whenever the store gives it.
    void BuyProduct(const std::string& productId);
    // Asks for the owned products again ("restoreProducts"); answers are OnRestoreProduct.
    void RestoreProducts();
    // These reach no plug-in method.
    void ConsumePurchase(const std::string& purchaseData);
    void SubmitScore(int score);
    void SendPlayerLevelMessage(const std::string& msg);
    void RefreshPushMessageText();
    void SetupFreePushTask(std::int64_t t);
    // The notification texts "Push_FreeGems", "Push_2Hours", "Push_24Hours", "Push_48Hours",
    // localised and joined by "||".
    std::string JoinPushMessageText() const;

    // ---- Callbacks from the plug-in. ----
    // Dispatches by name; an unknown name or another object's name is logged and ignored.
    void OnCallback(const std::string& objectName, const std::string& method, const std::string& argument);
    void OnVideoReady(const std::string& argument);
    void OnRewardVideoCompleted(const std::string& argument);
    void OnVideoFailed(const std::string& argument);
    void OnProductBought(const std::string& purchaseJson);
    void OnBoughtFailed(const std::string& message);
    void OnRestoreProduct(const std::string& productId);
    void BackgroundBonus(const std::string& seconds);
    // Pauses at the end of the frame, unless the game is paused already.
    void PauseGame(const std::string& argument = {});
    // Resumes only a pause the plug-in caused, and calls off one still waiting.
    void ResumeGame(const std::string& argument = {});

    // Clears a request whose screen is gone (IAdSource's destructor).
    void ForgetAdSource(const IAdSource* source);
    // Every live bridge (for IAdSource's destructor).
    static void ForgetAdSourceEverywhere(const IAdSource* source);

private:
    void sendMorvikMassage(std::string_view methodName, const std::vector<std::string>& args);
    void InitAndroidSDK();
    void AndroidShowRewardVideo(const std::string& tag);
    void AndroidSendCustomEvent(std::string_view eventName, std::string_view json);
    Engine::Routine PauseAtEndOfFrame();
    void PauseNow();
    bool PausePending() const;

    Framework::NativePlugin* m_Plugin = nullptr;
    IAdSource* m_AdSource = nullptr;
    AdType m_AdType = AdType::GameFormRightAd;
    // Looked up by id, so a carrier destroyed with its scene is never touched.
    Engine::Scene* m_CarrierScene = nullptr;
    std::uint64_t m_CarrierId = 0;
    Engine::RoutineHandle m_PauseRoutine;
    // The game is paused because the plug-in asked; only then does ResumeGame resume it.
    bool m_PausedByPlugin = false;
    bool m_Started = false;
};

} // namespace Tovaro
