#pragma once
// The player's saved progress. Every piece of progress is one key of the preference store;
// this component is the only code that touches the store. Values pass through a write-through
// cache: a key is read from the store at most once per run, and written on every change.
//
// Keys are case-sensitive and must never change: they are what existing saves hold.
// A scene argument of 0 means the current scene (the value of "CurrentLevel").
#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "economy/BigInteger.h"
#include "platform/engine/Clock.h"
#include "shell/AchievementType.h"

namespace Tovaro::Framework {
class IPreferenceStore;
class EventComponent;
class DataTableComponent;
} // namespace Tovaro::Framework

namespace Tovaro {

class DRParam;
class DRScene;
class DRBurger;

// A stored boost: First is the shop boost's id (GetEarningData) or the ad boost's length in
// seconds (GetAdEarning); Second is its local start time. Typed, so callers need no casts.
struct EarningPair {
    std::int32_t First = 0;
    Engine::LocalDateTime Second;
    bool operator==(const EarningPair&) const = default;
};

class PersistentDataComponent {
public:
    // Stored keys (texts with "{0}"/"{1}" are filled with the decimal arguments).
    static constexpr std::string_view kCoinCount = "CoinCount";
    static constexpr std::string_view kTotalScore = "TotalScore";
    static constexpr std::string_view kDiamondCount = "DiamondCount";
    static constexpr std::string_view kCurrentLevel = "CurrentLevel";
    static constexpr std::string_view kPlayerLevel = "Player_Level";
    static constexpr std::string_view kBossTime = "BossTime";
    static constexpr std::string_view kVipShownCount = "VipShownCount";
    static constexpr std::string_view kSuperBurgerShownCount = "SuperBurgerShownCount";
    static constexpr std::string_view kNewPlayerGiftFlag = "NewPlayerGiftFlag";
    static constexpr std::string_view kNoAdFlag = "NoAdFlag";
    static constexpr std::string_view kLobbyBoughtFlag = "LobbyBoughtFlag";
    static constexpr std::string_view kDutyBoughtFlag = "DutyBoughtFlag";
    static constexpr std::string_view kShopLobbyManagerAdTimes = "ShopLobbyManagerAdTimes";
    static constexpr std::string_view kShopDutyManagerAdTimes = "ShopDutyManagerAdTimes";
    static constexpr std::string_view kFreeDiamondTime = "FreeDiamondTime";
    static constexpr std::string_view kGotFreeDiamondTimes = "GotFreeDiamondTimes";
    static constexpr std::string_view kBuyCoinsTimesHigh = "BuyCoinsTimes_High";
    static constexpr std::string_view kBuyCoinsTimesLow = "BuyCoinsTimes_Low";
    static constexpr std::string_view kEarningId = "EarningId";
    static constexpr std::string_view kEarningSetTime = "EarningSetTime";
    static constexpr std::string_view kAdEarningSetTime = "AdEarningSetTime";
    static constexpr std::string_view kAdEarningDuration = "AdEarningDuration";
    static constexpr std::string_view kSuperBurgerLevel = "SuperBurgerLevel";
    static constexpr std::string_view kVipCustomerLevel = "VipCustomerLevel";
    static constexpr std::string_view kGameReviewed = "GameReviewed";
    static constexpr std::string_view kDefaultResourceParam = "Defalut_Resource";

    // What the date keys read as when never written (the earliest representable date).
    static constexpr Engine::LocalDateTime kMinDate{1, 1, 1, 0, 0, 0};

    // `store` must outlive the component. `events` receives the achievement reports and
    // `dataTables` supplies the parameter, scene and burger tables; either may be null (no
    // reports; table-driven answers fall back as if the rows were missing).
    explicit PersistentDataComponent(Framework::IPreferenceStore& store, Framework::EventComponent* events = nullptr,
                                     Framework::DataTableComponent* dataTables = nullptr);
    PersistentDataComponent(const PersistentDataComponent&) = delete;
    PersistentDataComponent& operator=(const PersistentDataComponent&) = delete;

    void SetEventComponent(Framework::EventComponent* events) { m_Events = events; }
    void SetDataTableComponent(Framework::DataTableComponent* dataTables) { m_DataTables = dataTables; }
    // Where SetPlayerLevel reports the new level (the platform bridge's SendPlayerLevelMessage).
    using PlayerLevelMessageSender = std::function<void(const std::string& level)>;
    void SetPlayerLevelMessageSender(PlayerLevelMessageSender sender) { m_SendPlayerLevelMessage = std::move(sender); }

    // ---- Generic operations: every key goes through these. ----
    std::int32_t GetIntValue(std::string_view key, std::int32_t defaultValue = 0);
    void SetIntValue(std::string_view key, std::int32_t value, bool onlyInMemory = false);
    bool GetBoolValue(std::string_view key, bool defaultValue = false);
    void SetBoolValue(std::string_view key, bool value, bool onlyInMemory = false);
    float GetFloatValue(std::string_view key, float defaultValue = 0.0f);
    void SetFloatValue(std::string_view key, float value, bool onlyInMemory = false);
    std::optional<std::string> GetStringValue(std::string_view key);
    void SetStringValue(std::string_view key, std::string_view value, bool onlyInMemory = false);
    // Whether the store (not the cache) holds the key.
    bool HasKey(std::string_view key) const;
    bool OnlyCachedInMemory(std::string_view key) const;
    void AddOnlyInMemoryKey(std::string_view key);

    // ---- Money and levels. ----
    BigInteger GetCoinCount();
    // Reports an increase to the achievements (GetCoin) before storing.
    void SetCoinCount(const BigInteger& count);
    BigInteger GetScore();
    void SetScore(const BigInteger& score);
    std::int32_t GetDiamondCount();
    // Reports an increase to the achievements (GetDiamond) before storing.
    void SetDiamondCount(std::int32_t count);
    std::int32_t GetCurrentLevel();
    void SetCurrentLevel(std::int32_t sceneId);
    std::int32_t GetPlayerLevel();
    // Stores the level, then reports it to the platform bridge.
    void SetPlayerLevel(std::int32_t level);

    // ---- Scenes. ----
    // Scene 1 is never locked.
    bool GetLevelLockState(std::int32_t sceneId, bool defaultValue);
    void SetLevelLockState(std::int32_t sceneId, bool locked);
    // The unlocked scene ids among `levelIds` (all scenes of the scene table when none), in order.
    std::vector<std::int32_t> GetUnlockLevels(const std::optional<std::vector<std::int32_t>>& levelIds = std::nullopt);
    // The unlocked scene latest in the scene table; 0 when none.
    std::int32_t GetMaxUnlockLevelId();
    std::int32_t GetWatchUnlockAdCount(std::int32_t scene = 0);
    void SetWatchUnlockAdCount(std::int32_t count, std::int32_t scene = 0);
    bool CanUnlockByDiamondFlag(std::int32_t scene = 0);
    void SetCanUnlockByDiamondFlag(std::int32_t scene = 0);
    bool CanUnlcokByAdFlag(std::int32_t scene = 0);
    void SetCanUnlockByAdFlag(std::int32_t scene = 0);
    bool GotBoxReward(std::int32_t treasureType, std::int32_t scene = 0);
    void SetBoxReward(std::int32_t treasureType, std::int32_t scene = 0);

    // ---- Bosses. ----
    std::int32_t GetPrevBossId(std::int32_t scene = 0);
    void SetPrevBossId(std::int32_t bossId, std::int32_t scene = 0);
    bool HasBossTime();
    // kMinDate when never set (or unreadable).
    Engine::LocalDateTime GetPrevBossTime();
    // Stores now.
    void SetPrevBossTime();

    // ---- Burgers and upgrades. ----
    std::int32_t GetBurgerLevel(std::int32_t burgerId);
    void SetBurgerLevel(std::int32_t burgerId, std::int32_t level);
    std::int32_t GetBurgerPriceLevel(std::int32_t scene = 0);
    void SetBurgerPriceLevel(std::int32_t level, std::int32_t scene = 0);
    std::int32_t GetSpeedLevel(std::int32_t scene = 0);
    void SetSpeedLevel(std::int32_t level, std::int32_t scene = 0);
    std::int32_t GetCustomerUpgradeLevel(std::int32_t scene = 0);
    void SetCustomerUpgradeLevel(std::int32_t level, std::int32_t scene = 0);

    // ---- Work stations (index 0-5). Station 0 is always unlocked. ----
    bool WorkStationIsUnlock(std::int32_t index, std::int32_t scene = 0);
    // Index 0 (or a negative one) is an error of the caller: logged, false.
    bool WorkStationCanUnlock(std::int32_t index, std::int32_t scene = 0);
    bool UnlockWorkStation(std::int32_t index, std::int32_t scene = 0);

    // ---- Special burgers and VIPs. ----
    bool AdvBurgerShown(std::int32_t burgerId);
    void SetAdvBurgerShown(std::int32_t burgerId);
    bool VipShown(std::int32_t customerId);
    void SetVipShown(std::int32_t customerId);
    std::int32_t GetVipShownCount();
    void SetVipShownCount(std::int32_t count);
    std::int32_t GetSuperBurgerShownCnt();
    void SetSuperBurgerShownCnt(std::int32_t count);
    std::int32_t GetSuperBurgerLevel();
    void SetSuperBurgerLevel(std::int32_t level);
    std::int32_t GetVipLevel();
    void SetVipLevel(std::int32_t level);

    // ---- Properties and tasks (the enumerations are passed by value or as their number). ----
    std::int32_t GetPropertyCount(std::int32_t propertyType);
    void SetPropertyCount(std::int32_t propertyType, std::int32_t count);
    // The key holds the name of the task type ("PlayerLevelTask" for 1).
    std::int32_t GetCurrentTaskId(std::int32_t taskType);
    void SetCurrentTaskId(std::int32_t taskType, std::int32_t id);
    template <typename E, typename = std::enable_if_t<std::is_enum_v<E>>>
    std::int32_t GetPropertyCount(E type) { return GetPropertyCount(static_cast<std::int32_t>(type)); }
    template <typename E, typename = std::enable_if_t<std::is_enum_v<E>>>
    void SetPropertyCount(E type, std::int32_t count) { SetPropertyCount(static_cast<std::int32_t>(type), count); }
    template <typename E, typename = std::enable_if_t<std::is_enum_v<E>>>
    std::int32_t GetCurrentTaskId(E type) { return GetCurrentTaskId(static_cast<std::int32_t>(type)); }
    template <typename E, typename = std::enable_if_t<std::is_enum_v<E>>>
    void SetCurrentTaskId(E type, std::int32_t id) { SetCurrentTaskId(static_cast<std::int32_t>(type), id); }
    // The names the task-type keys are formed with; empty for an unknown value.
    static std::string_view TaskTypeKeyName(std::int32_t taskType);

    // ---- Purchases and shop. ----
    bool GetNewPlayerGiftFlag();
    void SetNewPlayerGiftFlag(bool value);
    bool NoAdFlag();
    void SetNoAdFlag(bool value);
    bool GetLobbyFlag();
    void SetLobbyFlag(bool value);
    bool GetDutyFlag();
    void SetDutyFlag(bool value);
    std::int32_t GetShopLobbyManagerAdTimes();
    void SetShopLobbyManagerAdTimes(std::int32_t times);
    std::int32_t GetShopDutyManagerAdTimes();
    void SetShopDutyManagerAdTimes(std::int32_t times);
    bool GetReviewFlag();
    void SetReviewFlag(bool value);

    // ---- Daily counters (local calendar date). ----
    Engine::LocalDateTime GetFreeDiamondTime();
    void SetFreeDiamondTime(); // stores now
    std::int32_t GotFreeDiamondTimes();
    void SetGotFreeDiamondTimes(std::int32_t count);
    std::int32_t GetBuyCoinsTimes(bool high);
    void BuyCoins(bool high);

    // ---- Earning boosts. ----
    // (id, start) of the boost bought in the shop, or none.
    std::optional<EarningPair> GetEarningData();
    void SetEarningData(std::int32_t earningId);
    // (length in seconds, start) of the current ad boost, or none.
    std::optional<EarningPair> GetAdEarning();
    // Starts an ad boost of `seconds`, or extends the running one (capped at `maxSeconds`);
    // ends a running shop boost.
    void SetAdEarning(std::int32_t seconds, std::int32_t maxSeconds);

    // ---- Achievements. ----
    std::optional<std::string> GetAchievementData(AchievementType type);
    void SetAchievementData(AchievementType type, std::string_view json);

    // Parses the date texts the record holds ("yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd",
    // "yyyy/MM/dd" and the like); none when the text is not a valid date.
    static std::optional<Engine::LocalDateTime> ParseDate(std::string_view text);

private:
    std::int32_t SceneOrCurrent(std::int32_t scene);
    // The stored text of `key` as a big integer; none when absent or unreadable (warned once).
    std::optional<BigInteger> ReadBigInteger(std::string_view key);
    // The stored date of `key`; none when absent or unreadable (warned once).
    std::optional<Engine::LocalDateTime> ReadDate(std::string_view key);
    void WarnUnreadable(std::string_view key, const std::string& text, std::string_view expected);
    // The n-th (0-based) number of "Defalut_Resource", 0 when the row or the number is missing.
    std::int32_t DefaultResource(std::size_t index);
    void ReportAchievement(int type, BigInteger increase);
    const DRParam* FindParam(std::string_view name) const;
    std::vector<const DRScene*> SceneRows() const;
    std::vector<const DRBurger*> SceneBurgers(std::int32_t sceneId) const;

    Framework::IPreferenceStore& m_Store;
    Framework::EventComponent* m_Events = nullptr;
    Framework::DataTableComponent* m_DataTables = nullptr;
    PlayerLevelMessageSender m_SendPlayerLevelMessage;

    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    template <typename V>
    using Cache = std::unordered_map<std::string, V, KeyHash, std::equal_to<>>;

    Cache<std::int32_t> m_CachedIntData;
    Cache<bool> m_CachedBoolData;
    Cache<float> m_CachedFloatData;
    Cache<std::string> m_CachedStringData;
    std::vector<std::string> m_OnlyInMemoryKeys;
    // Keys whose unreadable stored text was already reported in this run.
    std::set<std::string, std::less<>> m_WarnedKeys;
};

} // namespace Tovaro
