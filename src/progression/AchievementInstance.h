#pragma once
// The keeper of the 42 lifetime achievement counters: raised by events from all over the
// game, each with a ladder of targets; a reached step becomes claimable in the
// achievements form. Every change is stored at once, one JSON record per type under the
// type's name.
#include <any>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "economy/BigInteger.h"
#include "platform/framework/EventComponent.h"
#include "shell/AchievementType.h"

namespace Tovaro {

class DRAcheive;
class DRCustomer;
class PersistentDataComponent;

// One type's stored progress: `level` steps claimed, `val` the counter in decimal.
struct Achievement {
    int id = 0;
    int level = 0;
    std::string val = "0";

    BigInteger Count() const;
    void AddCount(const BigInteger& count);

    // {"id":..,"level":..,"val":".."}
    std::string ToJson() const;
    // None unless the text is such an object with a non-negative level and a non-negative
    // decimal counter (a counter written as a JSON number is accepted too).
    static std::optional<Achievement> FromJson(std::string_view json);
};

class AchievementInstance {
public:
    static AchievementInstance& Instance();

    // Index -> type: by scene id, by special burger id, by a VIP customer's AchieveNum.
    static const std::array<AchievementType, 9> _SceneFunctionLevelTypes;
    static const std::array<AchievementType, 9> _SuperBurgerTypes;
    static const std::array<AchievementType, 10> _VipCustomerTypes;
    // Group (1-3, the form's tab) -> its types by position (AchievementSubType).
    static const std::vector<AchievementType>& _AchievementsKey(int group);

    // How a leaving person's data is read: the AchieveNum of a VIP customer, none for anyone
    // else. The default understands a DRCustomer row pointer; the level installs the reader
    // for its persons.
    using VipCustomerReader = std::function<std::optional<int>(const std::any& data)>;
    static void SetVipCustomerReader(VipCustomerReader reader);

    AchievementInstance() = default;
    // Stop() before the event pool goes away; the destructor does not touch it.
    ~AchievementInstance() = default;
    AchievementInstance(const AchievementInstance&) = delete;
    AchievementInstance& operator=(const AchievementInstance&) = delete;

    // Once, when the main procedure is entered: loads the records (or creates and migrates
    // them on the first run) and subscribes to the events it counts. Uses GameEntry's
    // event pool, data tables and player record.
    void Start();
    // Unsubscribes and forgets the records (shutdown, tests).
    void Stop();
    bool Started() const { return m_Started; }

    // Adds, notifies, saves.
    void _AddAchievementCount(AchievementType type, const BigInteger& count);
    // The level the counter has reached (not the claimed one).
    int _CheckAchievementLevel(AchievementType type) const;
    bool GetAchievementHasNewLevel(AchievementType type) const;
    // Claims one step; true when one was claimable.
    bool UpdateAchievement(AchievementType type);
    bool HasNewAchievementReward() const;
    bool CheckAchievementTypeHasLevelUp(int firstType) const;
    // Null for None or a type outside the enumeration.
    const Achievement* GetAchievement(AchievementType type) const;
    // None for a position outside the group's list.
    static AchievementType GetAchievementByTableId(int type, int subType);
    // Group number and position written with two digits: 101, 201, 305, 323; 0 for None.
    static int TableIdOf(AchievementType type);
    // The type's achievement row, or null.
    static const DRAcheive* GetAchievementRow(AchievementType type);
    void HandleBurgerMaxLevelAchieve();

private:
    Achievement* Record(AchievementType type);
    void Save(const Achievement& record) const;
    void FireEvent(int eventType, std::any data) const;
    void _CheckOldPlayerData();
    bool AllEnabledAtLastStep() const;
    void OnSceneItem(void* sender, const Framework::GameEventArgs& e);
    void OnGiftBought(void* sender, const Framework::GameEventArgs& e);
    void OnAchievementSystem(void* sender, const Framework::GameEventArgs& e);
    void OnGuideSystemToGame(void* sender, const Framework::GameEventArgs& e);

    std::array<Achievement, AchievementTypeCount> m_Records{};
    std::vector<std::pair<int, Framework::EventToken>> m_Subscriptions;
    Framework::EventComponent* m_Events = nullptr;
    const PersistentDataComponent* m_Record = nullptr; // the record started with
    bool m_Started = false;
};

} // namespace Tovaro
