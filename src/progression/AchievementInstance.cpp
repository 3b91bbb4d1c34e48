/*
 * Keeps a counter and a claimed level per achievement type and turns game events into progress on
 * them. Events arrive in the On... handlers, which work out a type and an amount and pass them to
 * _AddAchievementCount; that adds to the record, announces the change and stores the record as
 * JSON in the player data. What a counter has reached is worked out on demand from the achievement
 * table, while claiming raises the stored level one step at a time. Start must run before anything
 * is counted or claimed, because until then record lookups return null. Start fills the records
 * from the store, or seeds them from older player progress when the coin record is absent, and
 * then subscribes; Stop undoes this.
 */
#include "progression/AchievementInstance.h"

#include <nlohmann/json.hpp>

#include "data/DRAcheive.h"
#include "data/DRBurger.h"
#include "data/DRCustomer.h"
#include "data/DRCustomerUpgrade.h"
#include "data/DRPriceUpgrade.h"
#include "data/DRSpeedUpgrade.h"
#include "platform/framework/DataTableComponent.h"
#include "platform/framework/Log.h"
#include "platform/framework/ReferencePool.h"
#include "playerdata/PersistentDataComponent.h"
#include "shell/GameEntry.h"
#include "shell/Pair.h"
#include "shell/events/ProgressionEvents.h"

namespace Tovaro {

using Framework::Log;
using T = AchievementType;

namespace {

// Guide steps a player passes in the whole tutorial (the members of GuideStepEnum).
constexpr int kGuideStepCount = 14;
constexpr int kFlagClicksNeeded = 5;
constexpr int kMaxBurgerLevel = 50;

T TypeOf(int value) { return static_cast<T>(value); }
int ValueOf(T type) { return static_cast<int>(type); }
// None is rejected along with values past the end, so slot 0 of the record array is not reachable
// through the lookups.
bool InEnum(T type) { return ValueOf(type) > 0 && ValueOf(type) < AchievementTypeCount; }

// None fills position 0 so that table positions can start at 1: Range(12, 19) has nine entries,
// with 12 at index 1 and 19 at index 8.
std::vector<T> Range(int first, int last) {
    std::vector<T> out{T::None};
    for (int v = first; v <= last; ++v) out.push_back(TypeOf(v));
    return out;
}

// Null when the table component is absent; callers test the result before reading rows.
template <typename Row> const Framework::DataTable<Row>* Table() {
    auto* tables = GameEntry::DataTable();
    return tables ? tables->GetDataTable<Row>() : nullptr;
}

// any_cast matches the exact stored type, so const and non-const row pointers need separate
// attempts. The pointer form yields null on a mismatch instead of throwing, so a foreign payload
// ends as "not a VIP".
std::optional<int> DefaultVipReader(const std::any& data) {
    const DRCustomer* row = nullptr;
    if (auto* p = std::any_cast<const DRCustomer*>(&data))
        row = *p;
    else if (auto* q = std::any_cast<DRCustomer*>(&data))
        row = *q;
    if (row == nullptr || !row->IsVip()) return std::nullopt;
    return row->AchieveNum();
}

// One reader shared by the whole program, built on first use. Returning a reference lets
// SetVipCustomerReader replace it in place, before or after Start.
AchievementInstance::VipCustomerReader& VipReader() {
    static AchievementInstance::VipCustomerReader reader = DefaultVipReader;
    return reader;
}

} // namespace

// ---- The record. ----

BigInteger Achievement::Count() const { return BigInteger::TryParse(val).value_or(BigInteger()); }

// The sum is made on the number and written back as text. Text that does not parse counts as 0 in
// Count(), so adding 5 to it leaves "5".
void Achievement::AddCount(const BigInteger& count) { val = (Count() + count).ToString(); }

// The counter is written as a string because it may outgrow what a JSON integer can carry. The
// ordered variant keeps the keys in the sequence they are set here.
std::string Achievement::ToJson() const {
    nlohmann::ordered_json j;
    j["id"] = id;
    j["level"] = level;
    j["val"] = val;
    return j.dump();
}

std::optional<Achievement> Achievement::FromJson(std::string_view text) {
    // With exceptions turned off, malformed text gives a discarded value, which is not an object,
    // so the next test covers both broken JSON and JSON of another shape.
    const auto j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    auto id = j.find("id");
    auto level = j.find("level");
    auto val = j.find("val");
    if (id == j.end() || !id->is_number_integer() || level == j.end() || !level->is_number_integer() || val == j.end())
        return std::nullopt;
    // An unsigned number above INT64_MAX would wrap into range when read as signed.
    if ((id->is_number_unsigned() && id->get<std::uint64_t>() > static_cast<std::uint64_t>(INT32_MAX)) ||
        (level->is_number_unsigned() && level->get<std::uint64_t>() > static_cast<std::uint64_t>(INT32_MAX)))
        return std::nullopt;
    // Both numbers are read as 64 bits and range-checked before they are narrowed to int. A
    // negative id passes, which does no harm in Start since it replaces the id anyway; a negative
    // level is refused.
    const auto idValue = id->get<std::int64_t>();
    const auto levelValue = level->get<std::int64_t>();
    if (idValue < INT32_MIN || idValue > INT32_MAX || levelValue < 0 || levelValue > INT32_MAX) return std::nullopt;
    std::string counter;
    // The parser marks non-negative integers as unsigned, so a negative or fractional number falls
    // through to the refusal. An integer too large for 64 bits is parsed as floating point and is
    // refused too; such counters have to be strings.
    if (val->is_string())
        counter = val->get<std::string>();
    else if (val->is_number_unsigned())
        counter = std::to_string(val->get<std::uint64_t>());
    else
        return std::nullopt;
    const auto parsed = BigInteger::TryParse(counter);
    if (!parsed || *parsed < BigInteger()) return std::nullopt;
    Achievement a;
    a.id = static_cast<int>(idValue);
    a.level = static_cast<int>(levelValue);
    a.val = parsed->ToString();
    return a;
}

// ---- Lookup tables. ----

const std::array<T, 9> AchievementInstance::_SceneFunctionLevelTypes = {T::None,
                                                                        T::TotalPassScene1Count,
                                                                        T::TotalPassScene2Count,
                                                                        T::TotalPassScene3Count,
                                                                        T::TotalPassScene4Count,
                                                                        T::TotalPassScene5Count,
                                                                        T::TotalPassScene6Count,
                                                                        T::TotalPassScene7Count,
                                                                        T::TotalPassScene8Count};
const std::array<T, 9> AchievementInstance::_SuperBurgerTypes = {T::None,
                                                                 T::MakeSuperBurger1Count,
                                                                 T::MakeSuperBurger2Count,
                                                                 T::MakeSuperBurger3Count,
                                                                 T::MakeSuperBurger4Count,
                                                                 T::MakeSuperBurger5Count,
                                                                 T::MakeSuperBurger6Count,
                                                                 T::MakeSuperBurger7Count,
                                                                 T::MakeSuperBurger8Count};
// Index 0 is a filler so that AchieveNum can be used directly as the index. OnAchievementSystem
// accepts 1 to 9 and reports other numbers.
const std::array<T, 10> AchievementInstance::_VipCustomerTypes = {T::None,
                                                                  T::TotalPassVIP1Count,
                                                                  T::TotalPassVIP2Count,
                                                                  T::TotalPassVIP3Count,
                                                                  T::TotalPassVIP4Count,
                                                                  T::TotalPassVIP5Count,
                                                                  T::TotalPassVIP6Count,
                                                                  T::TotalPassVIP7Count,
                                                                  T::TotalPassVIP8Count,
                                                                  T::TotalPassVIP9Count};

// The lists are built once, on the first call, and split the values 1 to 42 into groups of 11, 8
// and 23 without gaps. An unknown group gets the empty list, so callers can search or index-check
// it without a special case. Changing the order of the enumeration shifts these ranges and with
// them the table ids.
const std::vector<T>& AchievementInstance::_AchievementsKey(int group) {
    static const std::vector<T> groups[4] = {{}, Range(1, 11), Range(12, 19), Range(20, 42)};
    return group >= 1 && group <= 3 ? groups[group] : groups[0];
}

// The sign is tested before the cast, since a negative position would turn into a huge unsigned
// one. Group 3, position 5 gives the type with value 24; position 0 gives None.
AchievementType AchievementInstance::GetAchievementByTableId(int type, int subType) {
    const auto& list = _AchievementsKey(type);
    return subType >= 0 && static_cast<std::size_t>(subType) < list.size() ? list[subType] : T::None;
}

// The inverse of GetAchievementByTableId. The type with value 24 is fifth in group 3, so its id is
// 305. The search begins at index 1 because index 0 holds None, which must end up as 0. The scheme
// needs groups shorter than 100 entries.
int AchievementInstance::TableIdOf(AchievementType type) {
    for (int group = 1; group <= 3; ++group) {
        const auto& list = _AchievementsKey(group);
        for (std::size_t i = 1; i < list.size(); ++i)
            if (list[i] == type) return group * 100 + static_cast<int>(i);
    }
    return 0;
}

const DRAcheive* AchievementInstance::GetAchievementRow(AchievementType type) {
    const auto* table = Table<DRAcheive>();
    const int id = TableIdOf(type);
    // An id of 0 means the type has no place in the groups, so the table is not asked for it.
    return table && id != 0 ? table->GetDataRow(id) : nullptr;
}

void AchievementInstance::SetVipCustomerReader(VipCustomerReader reader) {
    // An empty function brings back the default. Calling an empty std::function throws, so the
    // stored reader must stay callable.
    VipReader() = reader ? std::move(reader) : VipCustomerReader(DefaultVipReader);
}

AchievementInstance& AchievementInstance::Instance() {
    static AchievementInstance instance;
    return instance;
}

// ---- Start and stop. ----

void AchievementInstance::Start() {
    auto* record = GameEntry::PersistentData();
    if (m_Started) {
        // A repeated call with the same components changes nothing; subscribing again would count
        // each event twice.
        if (m_Events == GameEntry::Event() && m_Record == record) return;
        // A new set of components (the previous host is gone): its pool is not touched.
        m_Subscriptions.clear();
        // If the new record is missing as well, the instance is left stopped and lookups return
        // null.
        m_Started = false;
    }
    if (record == nullptr) {
        Log::Error("Achievements can not start without the player record.");
        return;
    }
    m_Started = true;
    m_Events = GameEntry::Event();
    m_Record = record;
    // Each slot starts from zero, so a type whose stored text is missing or unreadable keeps a
    // valid record, and nothing carries over from an earlier start.
    for (int v = 0; v < AchievementTypeCount; ++v) m_Records[v] = Achievement{v, 0, "0"};

    // Records exist for every type the game counts, whatever the table holds.
    if (!record->HasKey(AchievementTypeName(T::TotalGetCoinCount))) {
        // The coin record doubles as the sign that records were created before. Saving all types
        // right after the seeding writes that key too, so the next start loads instead of seeding
        // a second time.
        _CheckOldPlayerData();
        for (int v = 1; v < AchievementTypeCount; ++v) Save(m_Records[v]);
    } else {
        for (int v = 1; v < AchievementTypeCount; ++v) {
            const T type = TypeOf(v);
            const auto text = record->GetAchievementData(type);
            if (!text) {
                // A type without stored text gets its zero record written now; the other records
                // are left as they are.
                Save(m_Records[v]);
                continue;
            }
            auto loaded = Achievement::FromJson(*text);
            if (!loaded) {
                // Kept in the store until the counter next changes, so it can still be looked at.
                Log::Warning("Achievement record '{0}' is unreadable and starts again from 0: '{1}'.",
                             AchievementTypeName(type), *text);
                continue;
            }
            // Save picks the storage key from the id, so a wrong id in the text would make this
            // record overwrite another type's. The key it was loaded from decides.
            loaded->id = v;
            m_Records[v] = *loaded;
        }
    }

    // Subscribing comes last so that handlers find the records already filled. Without an event
    // component the counters still work through direct calls, but nothing is announced.
    if (m_Events != nullptr) {
        // The stored callback captures this, so the instance must stay alive until Stop has
        // unsubscribed it. The tokens are kept for that purpose.
        auto subscribe = [this](int id, void (AchievementInstance::*handler)(void*, const Framework::GameEventArgs&)) {
            m_Subscriptions.emplace_back(
                id, m_Events->Subscribe(
                        id, [this, handler](void* s, const Framework::GameEventArgs& e) { (this->*handler)(s, e); }));
        };
        subscribe(SceneItemEvent::EventId(), &AchievementInstance::OnSceneItem);
        subscribe(GiftBoughtEvent::EventId(), &AchievementInstance::OnGiftBought);
        subscribe(AchievementSystemEvent::EventId(), &AchievementInstance::OnAchievementSystem);
        subscribe(GuideSystemToGameEvent::EventId(), &AchievementInstance::OnGuideSystemToGame);
    }
}

// Progress is not lost by clearing the records, since changes are saved as they happen. Afterwards
// counts are refused with a warning. A second call does nothing more, as the pointer and the list
// are already empty.
void AchievementInstance::Stop() {
    if (m_Events != nullptr)
        for (const auto& [id, token] : m_Subscriptions) m_Events->Unsubscribe(id, token);
    m_Subscriptions.clear();
    m_Events = nullptr;
    m_Record = nullptr;
    m_Started = false;
    m_Records = {};
}

// Rebuilds what can be derived from existing progress. It changes the records directly, without
// events or saving; Start saves them afterwards and has already made sure the player record
// exists.
void AchievementInstance::_CheckOldPlayerData() {
    auto& record = *GameEntry::PersistentData();
    auto add = [this](T type, int count) { m_Records[ValueOf(type)].AddCount(BigInteger(count)); };
    // Without any level progress there is nothing to scan, so the player is credited with one
    // level and one workstation to begin with.
    if (record.GetPlayerLevel() <= 0) {
        add(T::TotalPassLevelCount, 1);
        add(T::TotalUnlockWorkStationCount, 1);
        return;
    }
    const auto* speed = Table<DRSpeedUpgrade>();
    const auto* price = Table<DRPriceUpgrade>();
    const auto* customer = Table<DRCustomerUpgrade>();
    // Used to ask whether a further upgrade exists: at speed level 10 it looks for a row of that
    // scene with level 11, and finding none means the track is finished.
    auto hasRow = [](const auto* table, int scene, int level) {
        if (table == nullptr) return false;
        for (const auto& row : table->Rows())
            if (row->SceneId() == scene && row->Level() == level) return true;
        return false;
    };
    for (int scene : record.GetUnlockLevels()) {
        add(T::TotalPassLevelCount, 1);
        for (int station = 0; station < 6; ++station)
            if (record.WorkStationIsUnlock(station, scene)) add(T::TotalUnlockWorkStationCount, 1);
        const bool allDone = !hasRow(speed, scene, record.GetSpeedLevel(scene) + 1) &&
                             !hasRow(price, scene, record.GetBurgerPriceLevel(scene) + 1) &&
                             !hasRow(customer, scene, record.GetCustomerUpgradeLevel(scene) + 1);
        // The scene id indexes the lookup array, whose usable entries are 1 to 8; other scenes
        // still count as passed levels above but have no completion counter.
        if (allDone && scene > 0 && static_cast<std::size_t>(scene) < _SceneFunctionLevelTypes.size())
            add(_SceneFunctionLevelTypes[scene], 1);
    }
    int maxed = 0;
    if (const auto* burgers = Table<DRBurger>())
        for (const auto& burger : burgers->Rows())
            if (record.GetBurgerLevel(burger->Id()) >= kMaxBurgerLevel) ++maxed;
    if (maxed > 0) add(T::Total50LevelBurgerCount, maxed);
    // OnGiftBought adds nothing at a count of 1, so a gift recorded here is not counted again.
    if (record.GetNewPlayerGiftFlag()) add(T::TotalGetFreshCount, 1);
}

// ---- Counters, levels, claims. ----

Achievement* AchievementInstance::Record(AchievementType type) {
    return m_Started && InEnum(type) ? &m_Records[ValueOf(type)] : nullptr;
}

// Null before Start, after Stop and for types outside the enumeration, so callers must test the
// result. The pointer refers to a slot in the fixed array and shows later changes.
const Achievement* AchievementInstance::GetAchievement(AchievementType type) const {
    return m_Started && InEnum(type) ? &m_Records[ValueOf(type)] : nullptr;
}

// Writes the whole record under the type given by its id. The player record is fetched afresh
// because m_Record is a const pointer, held for the comparison in Start.
void AchievementInstance::Save(const Achievement& record) const {
    if (auto* data = GameEntry::PersistentData()) data->SetAchievementData(TypeOf(record.id), record.ToJson());
}

// This class subscribes to the same event it fires, so its announcements can come back to
// OnAchievementSystem, where they must stay in the default branch. The event is not used here
// after it is handed to Fire.
void AchievementInstance::FireEvent(int eventType, std::any data) const {
    if (m_Events == nullptr) return;
    auto* e = Framework::ReferencePool::Acquire<AchievementSystemEvent>();
    e->Type = static_cast<AchievementEventType>(eventType);
    e->Data = std::move(data);
    m_Events->Fire(const_cast<AchievementInstance*>(this), e);
}

void AchievementInstance::_AddAchievementCount(AchievementType type, const BigInteger& count) {
    Achievement* record = Record(type);
    if (record == nullptr) {
        Log::Warning("Achievement count for '{0}' ignored: achievements are not started.", ValueOf(type));
        return;
    }
    // Counters do not go down: FromJson refuses negative values, so a stored negative could not be
    // loaded again. Zero is accepted and still leads to a save.
    if (count < BigInteger()) {
        Log::Warning("Negative achievement count '{0}' for '{1}' ignored.", count.ToString(),
                     AchievementTypeName(type));
        return;
    }
    record->AddCount(count);
    // These four types announce each addition, with the type as payload. The other types send a
    // refresh when a step is claimed.
    if (type == T::TotalBurgerCount || type == T::TotalGoldBurgerCount || type == T::TotalGetCoinCount ||
        type == T::TotalGetDiamondCount)
        FireEvent(static_cast<int>(AchievementEventType::RefreshAchievement), type);
    // This compares with the claimed level, not with the count before the addition. With a first
    // target of 10 and nothing claimed, reaching 10 announces it and so does the next addition to
    // 11, until the step is claimed.
    if (GetAchievementHasNewLevel(type)) FireEvent(static_cast<int>(AchievementEventType::NewAchievementLevel), {});
    // The record is written as it stands after the announcements, so a claim made by a listener in
    // the meantime is included.
    Save(*record);
}

// Computed from the counter each time and not stored, so edits to the table's targets take effect
// on existing progress. A type without a row or a record is at level 0 and cannot be claimed.
int AchievementInstance::_CheckAchievementLevel(AchievementType type) const {
    const Achievement* record = GetAchievement(type);
    const DRAcheive* row = GetAchievementRow(type);
    if (record == nullptr || row == nullptr) return 0;
    const BigInteger count = record->Count();
    // Here the level is the number of targets reached: with targets 10, 50 and 100, a count of 60
    // gives level 2. The target itself counts as reached.
    if (row->AchievementTargetType() == 1) {
        int level = 0;
        for (const auto& target : row->AchievementTargets())
            if (count >= target) ++level;
        return level;
    }
    const int v = ValueOf(type);
    // The remaining kinds have a single step, so the result is 0 or 1. These types need one
    // occurrence, and the two below need their own totals. A type matched by none of these tests
    // stays at 0, so a new one needs a branch here or target type 1 in the table.
    if (v == 19 || (v >= 24 && v <= 31) || v == 42) return count >= BigInteger(1) ? 1 : 0;
    if (type == T::TotalPassGuideCount) return count >= BigInteger(kGuideStepCount) ? 1 : 0;
    if (type == T::TotalGermanFlagClickCount) return count >= BigInteger(kFlagClicksNeeded) ? 1 : 0;
    return 0;
}

// Stays true until the claims catch up: with level 3 reached and level 1 claimed, two claims are
// open.
bool AchievementInstance::GetAchievementHasNewLevel(AchievementType type) const {
    const Achievement* record = GetAchievement(type);
    return record != nullptr && _CheckAchievementLevel(type) > record->level;
}

// Looks at claimed levels, so a reached but unclaimed step still holds the result back. Disabled
// rows do not matter.
bool AchievementInstance::AllEnabledAtLastStep() const {
    const auto* table = Table<DRAcheive>();
    if (table == nullptr) return false;
    for (const auto& row : table->Rows()) {
        if (!row->isEnable()) continue;
        const T type = GetAchievementByTableId(row->AchievementType(), row->AchievementSubType());
        // The all-complete achievement waits on every other one; counting itself it could
        // never be reached.
        if (type == T::TotalPassAllAchievementCount) continue;
        // A row whose group and position lead to no type has no record and blocks completion.
        // Types with a single step can claim just level 1, so an enabled row for one must not list
        // more than one target.
        const Achievement* record = GetAchievement(type);
        if (record == nullptr || record->level < static_cast<int>(row->AchievementTargets().size())) return false;
    }
    return true;
}

// Claims a single step per call even when several are open, so each reward can be handed out
// separately. The new level is saved before listeners are told to refresh.
bool AchievementInstance::UpdateAchievement(AchievementType type) {
    Achievement* record = Record(type);
    if (record == nullptr || !GetAchievementHasNewLevel(type)) return false;
    record->level += 1;
    Save(*record);
    FireEvent(static_cast<int>(AchievementEventType::RefreshAchievement), type);
    // The last claim among the other achievements raises the all-complete counter. Its own claim
    // is excluded, since it would otherwise find the condition still met and raise the counter
    // again.
    if (type != T::TotalPassAllAchievementCount && AllEnabledAtLastStep())
        _AddAchievementCount(T::TotalPassAllAchievementCount, BigInteger(1));
    return true;
}

// Rows that map to no type have no record and count as having nothing to claim.
bool AchievementInstance::HasNewAchievementReward() const {
    const auto* table = Table<DRAcheive>();
    if (table == nullptr) return false;
    for (const auto& row : table->Rows())
        if (row->isEnable() &&
            GetAchievementHasNewLevel(GetAchievementByTableId(row->AchievementType(), row->AchievementSubType())))
            return true;
    return false;
}

// The same question for one group: firstType is compared with the row's group number.
bool AchievementInstance::CheckAchievementTypeHasLevelUp(int firstType) const {
    const auto* table = Table<DRAcheive>();
    if (table == nullptr) return false;
    for (const auto& row : table->Rows())
        if (row->isEnable() && row->AchievementType() == firstType &&
            GetAchievementHasNewLevel(GetAchievementByTableId(row->AchievementType(), row->AchievementSubType())))
            return true;
    return false;
}

// Recounts the burgers at the top level and adds the difference to the stored count, so it may be
// called after any upgrade without counting a burger twice. With 3 stored and 5 found it adds 2.
void AchievementInstance::HandleBurgerMaxLevelAchieve() {
    const Achievement* record = GetAchievement(T::Total50LevelBurgerCount);
    auto* data = GameEntry::PersistentData();
    const auto* burgers = Table<DRBurger>();
    if (record == nullptr || data == nullptr || burgers == nullptr) return;
    int maxed = 0;
    for (const auto& burger : burgers->Rows())
        if (burger->IsAdvBurger() == 0 && data->GetBurgerLevel(burger->Id()) >= kMaxBurgerLevel) ++maxed;
    const BigInteger count(maxed);
    // A recount at or below the stored value is dropped; the difference would be zero or negative.
    if (count > record->Count()) _AddAchievementCount(T::Total50LevelBurgerCount, count - record->Count());
}

// ---- Event reactions. ----

void AchievementInstance::OnSceneItem(void*, const Framework::GameEventArgs& e) {
    using Type = SceneItemEvent::SceneItemEventType;
    // The cast relies on Start registering this handler under SceneItemEvent's id alone.
    const auto& item = static_cast<const SceneItemEvent&>(e);
    if (item.EventType == Type::UnlockByCoins || item.EventType == Type::UnlockByDiamond ||
        item.EventType == Type::UnlockByAd) {
        // An unlocked scene adds one level and one workstation, the same pair a player without
        // progress is given in _CheckOldPlayerData.
        _AddAchievementCount(T::TotalPassLevelCount, BigInteger(1));
        _AddAchievementCount(T::TotalUnlockWorkStationCount, BigInteger(1));
    }
}

void AchievementInstance::OnGiftBought(void*, const Framework::GameEventArgs&) {
    const Achievement* record = GetAchievement(T::TotalGetFreshCount);
    // From 0 the first gift brings the count to 1, and later gifts then leave it there.
    if (record != nullptr && record->Count() != BigInteger(1))
        _AddAchievementCount(T::TotalGetFreshCount, BigInteger(1));
}

void AchievementInstance::OnGuideSystemToGame(void*, const Framework::GameEventArgs&) {
    // Each event counts as one step towards kGuideStepCount; the payload is not examined.
    _AddAchievementCount(T::TotalPassGuideCount, BigInteger(1));
}

void AchievementInstance::OnAchievementSystem(void*, const Framework::GameEventArgs& e) {
    const auto& a = static_cast<const AchievementSystemEvent&>(e);
    // The payload's type depends on the event's kind. The pointer form of any_cast gives null for
    // an unexpected type, so such an event is skipped without an exception.
    switch (a.Type) {
    case AchievementEventType::OpenWorkStation:
        _AddAchievementCount(T::TotalUnlockWorkStationCount, BigInteger(1));
        break;
    case AchievementEventType::CustomerLeave: {
        const auto num = VipReader()(a.Data);
        // No value means the person is not a VIP, which is ordinary and passes without a warning.
        if (!num) break;
        // Zero would select None and 10 would run past the array, so both are reported instead of
        // looked up.
        if (*num <= 0 || static_cast<std::size_t>(*num) >= _VipCustomerTypes.size()) {
            Log::Warning("VIP customer achievement number '{0}' has no counter.", *num);
            break;
        }
        _AddAchievementCount(_VipCustomerTypes[*num], BigInteger(1));
        break;
    }
    case AchievementEventType::ClickFlag:
        _AddAchievementCount(T::TotalGermanFlagClickCount, BigInteger(1));
        break;
    case AchievementEventType::EarningAdded: {
        // First selects the counter and Second is the amount: a pair of 5 and 30 adds 30 to the X5
        // counter. Other values of First are ignored.
        const auto* pair = std::any_cast<Pair<int, int>>(&a.Data);
        if (pair == nullptr) break;
        if (pair->First == 5)
            _AddAchievementCount(T::TotalX5AdSpeedUpCount, BigInteger(pair->Second));
        else if (pair->First == 2)
            _AddAchievementCount(T::TotalX2AdSpeedUpCount, BigInteger(pair->Second));
        break;
    }
    case AchievementEventType::GetCoin:
        // The payload must be a BigInteger; a plain int would not match and would be ignored.
        if (const auto* rise = std::any_cast<BigInteger>(&a.Data)) _AddAchievementCount(T::TotalGetCoinCount, *rise);
        break;
    case AchievementEventType::GetDiamond:
        if (const auto* rise = std::any_cast<BigInteger>(&a.Data)) _AddAchievementCount(T::TotalGetDiamondCount, *rise);
        break;
    default:
        break; // our own announcements
    }
}

} // namespace Tovaro
