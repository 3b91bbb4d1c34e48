/*
 * Keeps the player's progress as separate keys of a preference store, with one in-memory cache per
 * value type in front of it. The named accessors build a key, often from a prefix, an id and a
 * resolved scene, and pass it to the generic getters and setters, which consult the cache first
 * and the store second. Big integers and dates are held as text and parsed on each read;
 * unreadable text is logged once and replaced by a default. Starting resources and unlock rules
 * come from data tables. The daily counts carry their own date, so a new day resets them on
 * reading, without a write.
 */
#include "playerdata/PersistentDataComponent.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include <fmt/format.h>

#include "data/DRBurger.h"
#include "data/DRParam.h"
#include "data/DRScene.h"
#include "platform/framework/DataTableComponent.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/Log.h"
#include "platform/framework/ReferencePool.h"
#include "platform/store/IPreferenceStore.h"
#include "shell/events/ProgressionEvents.h"

namespace Tovaro {
namespace {

using Framework::Log;
using Engine::LocalDateTime;

// Key("Level_", 3) gives "Level_3".
std::string Key(std::string_view prefix, std::int32_t a) { return std::string(prefix) + std::to_string(a); }

// Key("Burger", 12, "_Level") gives "Burger12_Level".
std::string Key(std::string_view prefix, std::int32_t a, std::string_view suffix) {
    return Key(prefix, a) + std::string(suffix);
}

// The level reads station states every frame: this key is built on the stack.
class StationKey {
public:
    // Index 2 and scene 3 give "WorkStationStatus2_SceneId3", 27 characters. The longest case is
    // 17 + 11 + 8 + 11 = 47, within the 64 of the buffer. No terminating zero is written, so the
    // text must be read together with its size.
    StationKey(std::int32_t index, std::int32_t scene) {
        const auto end = fmt::format_to_n(m_Text, sizeof m_Text, "WorkStationStatus{}_SceneId{}", index, scene);
        // The size reported by format_to_n is the length the whole text would need, even if it was
        // cut off; the minimum keeps the view inside the buffer if the pattern ever grows.
        m_Size = std::min(static_cast<std::size_t>(end.size), sizeof m_Text); // two ints always fit
    }
    // The view points into this object. A temporary StationKey passed straight to a getter or
    // setter lives until that call ends, but the view must not be kept longer than the key.
    operator std::string_view() const { return {m_Text, m_Size}; }

private:
    char m_Text[64];
    std::size_t m_Size = 0;
};

// Returns at least one part: empty text gives one empty part, and "a,,b" gives "a", "" and "b".
// The parts are views into the given text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

// Strips spaces and tabs alone; a line break stays and makes the number and date parsers refuse
// the text.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// Accepts a text only if all of it is one 32-bit decimal number: " +12 " gives 12, while "12a", ""
// and "3000000000" give none.
std::optional<std::int32_t> ParseInt(std::string_view text) {
    text = Trim(text);
    // from_chars accepts a minus sign but not a plus sign, so the plus is dropped first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::int32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// Pads with zeros, so 7 March 2024 with '/' is "2024/03/07". GetBuyCoinsTimes compares this text
// character by character, so changing the layout would make counts already saved for the day read
// as 0.
std::string FormatDate(const LocalDateTime& t, char separator) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d%c%02d%c%02d", t.year, separator, t.month, separator, t.day);
    return text;
}

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month must be 1 to 12, because it indexes the table directly; ParseDate checks that before
// calling.
int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

} // namespace

// Nothing is read from the store here; each key is fetched when it is first asked for.
PersistentDataComponent::PersistentDataComponent(Framework::IPreferenceStore& store, Framework::EventComponent* events,
                                                 Framework::DataTableComponent* dataTables)
    : m_Store(store), m_Events(events), m_DataTables(dataTables) {}

// ---- Generic operations ----

std::int32_t PersistentDataComponent::GetIntValue(std::string_view key, std::int32_t defaultValue) {
    // Each value type has its own cache, so a key must keep one type: a bool already cached does
    // not notice a later SetIntValue on the same key.
    if (auto it = m_CachedIntData.find(key); it != m_CachedIntData.end()) return it->second;
    // The default of a first read stays cached until the key is written.
    const std::int32_t value = m_Store.GetInt(key, defaultValue);
    // A later call with a different default therefore still gets the first one, until the key is
    // set.
    m_CachedIntData.emplace(std::string(key), value);
    return value;
}

// The cache is updated in both modes, which is how a memory-only value is found again by the
// getter. The list of memory-only keys is just a record: a later call without the flag still
// writes to the store.
void PersistentDataComponent::SetIntValue(std::string_view key, std::int32_t value, bool onlyInMemory) {
    m_CachedIntData.insert_or_assign(std::string(key), value);
    if (onlyInMemory) {
        AddOnlyInMemoryKey(key);
        return;
    }
    m_Store.SetInt(key, value);
}

bool PersistentDataComponent::GetBoolValue(std::string_view key, bool defaultValue) {
    if (auto it = m_CachedBoolData.find(key); it != m_CachedBoolData.end()) return it->second;
    // The store is used with integers for bools, so anything but 0 reads as true and the default
    // has to be turned into 0 or 1 first.
    const bool value = m_Store.GetInt(key, defaultValue ? 1 : 0) != 0;
    m_CachedBoolData.emplace(std::string(key), value);
    return value;
}

void PersistentDataComponent::SetBoolValue(std::string_view key, bool value, bool onlyInMemory) {
    m_CachedBoolData.insert_or_assign(std::string(key), value);
    if (onlyInMemory) {
        AddOnlyInMemoryKey(key);
        return;
    }
    m_Store.SetInt(key, value ? 1 : 0);
}

float PersistentDataComponent::GetFloatValue(std::string_view key, float defaultValue) {
    if (auto it = m_CachedFloatData.find(key); it != m_CachedFloatData.end()) return it->second;
    const float value = m_Store.GetFloat(key, defaultValue);
    m_CachedFloatData.emplace(std::string(key), value);
    return value;
}

void PersistentDataComponent::SetFloatValue(std::string_view key, float value, bool onlyInMemory) {
    m_CachedFloatData.insert_or_assign(std::string(key), value);
    if (onlyInMemory) {
        AddOnlyInMemoryKey(key);
        return;
    }
    m_Store.SetFloat(key, value);
}

// Takes no default, so that callers can tell an absent text from an empty one. Since absence is
// not cached, an absent key asks the store again on every call.
std::optional<std::string> PersistentDataComponent::GetStringValue(std::string_view key) {
    if (auto it = m_CachedStringData.find(key); it != m_CachedStringData.end()) return it->second;
    auto value = m_Store.FindString(key);
    if (!value) return std::nullopt; // absent texts are not cached
    m_CachedStringData.emplace(std::string(key), *value);
    return value;
}

void PersistentDataComponent::SetStringValue(std::string_view key, std::string_view value, bool onlyInMemory) {
    m_CachedStringData.insert_or_assign(std::string(key), std::string(value));
    // A fresh text gets a fresh chance to be reported if it is unreadable.
    if (auto it = m_WarnedKeys.find(key); it != m_WarnedKeys.end()) m_WarnedKeys.erase(it);
    if (onlyInMemory) {
        AddOnlyInMemoryKey(key);
        return;
    }
    m_Store.SetString(key, value);
}

// A value set with onlyInMemory does not make this true, although the getters return it.
bool PersistentDataComponent::HasKey(std::string_view key) const { return m_Store.HasKey(key); }

bool PersistentDataComponent::OnlyCachedInMemory(std::string_view key) const {
    return std::find(m_OnlyInMemoryKeys.begin(), m_OnlyInMemoryKeys.end(), key) != m_OnlyInMemoryKeys.end();
}

void PersistentDataComponent::AddOnlyInMemoryKey(std::string_view key) {
    // Keeps the list free of duplicates when the same key is set in memory repeatedly.
    if (!OnlyCachedInMemory(key)) m_OnlyInMemoryKeys.emplace_back(key);
}

// ---- Unreadable stored texts ----

void PersistentDataComponent::WarnUnreadable(std::string_view key, const std::string& text, std::string_view expected) {
    // The getters parse their text again on each call, so without this check one bad value would
    // log on every read.
    if (m_WarnedKeys.count(key) != 0) return;
    m_WarnedKeys.emplace(key);
    Log::Warning("Stored value of '{0}' is not {1}: '{2}'. Using its default until it is written again.", key,
                 expected, text);
}

std::optional<BigInteger> PersistentDataComponent::ReadBigInteger(std::string_view key) {
    auto text = GetStringValue(key);
    // An absent key returns before any parsing, so a new save causes no warnings.
    if (!text) return std::nullopt;
    try {
        // The constructor reports bad text by throwing; the exception is turned into an empty
        // result here, so callers need to handle just one kind of failure.
        return BigInteger(*text);
    } catch (const BigIntegerException&) {
        WarnUnreadable(key, *text, "a whole number");
        return std::nullopt;
    }
}

std::optional<LocalDateTime> PersistentDataComponent::ReadDate(std::string_view key) {
    auto text = GetStringValue(key);
    if (!text) return std::nullopt;
    auto date = ParseDate(*text);
    if (!date) WarnUnreadable(key, *text, "a date");
    return date;
}

// Scans from left to right with one shared position. Fields that are not given stay 0, so
// "2024/3/7" is midnight of that day and "2024-03-07T9:05" is 09:05:00. Mixed separators, as in
// "2024-03/07", are refused.
std::optional<LocalDateTime> PersistentDataComponent::ParseDate(std::string_view text) {
    text = Trim(text);
    // Date: y-M-d or y/M/d; then optionally ' ' or 'T' and H:m[:s].
    int fields[6] = {0, 0, 0, 0, 0, 0};
    std::size_t pos = 0;
    // Reads between one and maxDigits digits and fails if there is none. The limit also rules out
    // overflow. Surplus digits are left for the next check to refuse: "12345-01-01" yields 1234
    // and then finds '5' where a separator must be.
    auto number = [&](int& out, std::size_t maxDigits) {
        std::size_t start = pos;
        out = 0;
        while (pos < text.size() && pos - start < maxDigits && text[pos] >= '0' && text[pos] <= '9')
            out = out * 10 + (text[pos++] - '0');
        return pos > start;
    };
    if (!number(fields[0], 4) || pos >= text.size()) return std::nullopt;
    const char dateSeparator = text[pos];
    if (dateSeparator != '-' && dateSeparator != '/') return std::nullopt;
    ++pos;
    if (!number(fields[1], 2) || pos >= text.size() || text[pos] != dateSeparator) return std::nullopt;
    ++pos;
    if (!number(fields[2], 2)) return std::nullopt;
    if (pos < text.size()) {
        if (text[pos] != ' ' && text[pos] != 'T') return std::nullopt;
        while (pos < text.size() && (text[pos] == ' ' || text[pos] == 'T')) ++pos;
        // Once something follows the date, hours and minutes are both required; only the seconds
        // may be missing.
        if (!number(fields[3], 2) || pos >= text.size() || text[pos] != ':') return std::nullopt;
        ++pos;
        if (!number(fields[4], 2)) return std::nullopt;
        if (pos < text.size() && text[pos] == ':') {
            ++pos;
            if (!number(fields[5], 2)) return std::nullopt;
        }
        // Refuses leftovers such as fractions of a second or a zone letter instead of ignoring
        // them.
        if (pos != text.size()) return std::nullopt;
    }
    LocalDateTime t{fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]};
    // The month is checked before DaysInMonth uses it as an index, so the order of these tests
    // matters. 2024-02-29 passes and 2023-02-29 does not. The time fields need no lower bound,
    // because the scanner takes no minus sign.
    if (t.year < 1 || t.month < 1 || t.month > 12 || t.day < 1 || t.day > DaysInMonth(t.year, t.month) ||
        t.hour > 23 || t.minute > 59 || t.second > 59)
        return std::nullopt;
    return t;
}

// ---- Data tables ----

const DRParam* PersistentDataComponent::FindParam(std::string_view name) const {
    // No table component, no table and no matching row all give null, so callers have a single
    // case to handle.
    if (m_DataTables == nullptr) return nullptr;
    auto* table = m_DataTables->GetDataTable<DRParam>();
    if (table == nullptr) return nullptr;
    return table->GetDataRow([name](const DRParam& row) { return row.Name() == name; });
}

std::vector<const DRScene*> PersistentDataComponent::SceneRows() const {
    if (m_DataTables == nullptr) return {};
    auto* table = m_DataTables->GetDataTable<DRScene>();
    return table == nullptr ? std::vector<const DRScene*>{} : table->GetAllDataRows();
}

// The position of a row in the result is its work station index, as WorkStationCanUnlock relies
// on. Rows with a non-zero IsAdvBurger are left out and take up no index.
std::vector<const DRBurger*> PersistentDataComponent::SceneBurgers(std::int32_t sceneId) const {
    if (m_DataTables == nullptr) return {};
    auto* table = m_DataTables->GetDataTable<DRBurger>();
    if (table == nullptr) return {};
    auto rows = table->GetDataRows(
        [sceneId](const DRBurger& row) { return row.SceneId() == sceneId && row.IsAdvBurger() == 0; });
    // Sorting by id makes the station order independent of the row order: ids 12, 10, 11 put
    // burger 10 at station 0 and burger 11 at station 1.
    std::stable_sort(rows.begin(), rows.end(), [](const DRBurger* a, const DRBurger* b) { return a->Id() < b->Id(); });
    return rows;
}

// Position 0 is the starting coins and position 1 the starting diamonds. With the value "500,20"
// they are 500 and 20, and position 2 logs an error and gives 0.
std::int32_t PersistentDataComponent::DefaultResource(std::size_t index) {
    const DRParam* row = FindParam(kDefaultResourceParam);
    // A missing row is not logged, since the tables are optional.
    if (row == nullptr) return 0;
    const auto parts = Split(row->Value(), ',');
    std::optional<std::int32_t> value = index < parts.size() ? ParseInt(parts[index]) : std::nullopt;
    if (!value) {
        // A malformed parameter is an error of the data; the game still needs a number.
        Log::Error("Parameter '{0}' has no number at position {1}: '{2}'.", kDefaultResourceParam, index + 1,
                   row->Value());
        return 0;
    }
    return *value;
}

// ---- Achievements report ----

void PersistentDataComponent::ReportAchievement(int type, BigInteger increase) {
    // Without an event component the report is dropped, while the caller still stores its new
    // value.
    if (m_Events == nullptr) return;
    auto* e = Framework::ReferencePool::Acquire<AchievementSystemEvent>();
    // The parameter is a plain int in the header and becomes the event's enumeration here.
    e->Type = static_cast<AchievementEventType>(type);
    e->Data = std::move(increase);
    m_Events->Fire(this, e);
}

// ---- Money and levels ----

BigInteger PersistentDataComponent::GetCoinCount() {
    // An absent and an unreadable value both fall back to the starting amount. That amount is not
    // written back, so it follows the table until the first SetCoinCount.
    if (auto coins = ReadBigInteger(kCoinCount)) return *coins;
    return BigInteger(static_cast<std::int64_t>(DefaultResource(0)));
}

void PersistentDataComponent::SetCoinCount(const BigInteger& count) {
    // The old amount has to be read before the new one is stored, or the difference would be zero.
    // On a new save it counts from the starting amount: with 500 to start, setting 650 reports
    // 150. Spending gives a negative difference and reports nothing.
    BigInteger increase = count - GetCoinCount();
    if (increase > BigInteger()) ReportAchievement(static_cast<int>(AchievementEventType::GetCoin), std::move(increase));
    SetStringValue(kCoinCount, count.ToString());
}

BigInteger PersistentDataComponent::GetScore() { return ReadBigInteger(kTotalScore).value_or(BigInteger()); }

void PersistentDataComponent::SetScore(const BigInteger& score) { SetStringValue(kTotalScore, score.ToString()); }

std::int32_t PersistentDataComponent::GetDiamondCount() {
    // -1 marks a key that was never written. Caching this marker instead of the table's number
    // means the starting amount is looked up again on each read, so tables attached later still
    // take effect.
    const std::int32_t stored = GetIntValue(kDiamondCount, -1);
    if (stored >= 0) return stored;
    return DefaultResource(1);
}

void PersistentDataComponent::SetDiamondCount(std::int32_t count) {
    // Widened to 64 bits because the difference of two 32-bit numbers may not fit into 32 bits.
    const std::int64_t increase = static_cast<std::int64_t>(count) - GetDiamondCount();
    if (increase > 0) ReportAchievement(static_cast<int>(AchievementEventType::GetDiamond), BigInteger(increase));
    SetIntValue(kDiamondCount, count);
}

// A new save starts in scene 1, the one GetLevelLockState reports as unlocked without reading a
// key.
std::int32_t PersistentDataComponent::GetCurrentLevel() { return GetIntValue(kCurrentLevel, 1); }
void PersistentDataComponent::SetCurrentLevel(std::int32_t sceneId) { SetIntValue(kCurrentLevel, sceneId); }

std::int32_t PersistentDataComponent::GetPlayerLevel() { return GetIntValue(kPlayerLevel, 0); }

void PersistentDataComponent::SetPlayerLevel(std::int32_t level) {
    SetIntValue(kPlayerLevel, level);
    // The level is already stored when the sender runs, so a sender that reads it back sees the
    // new one. It is called on every set, even if the level did not change.
    if (m_SendPlayerLevelMessage) m_SendPlayerLevelMessage(std::to_string(level));
}

// Keys are built from the resolved id, so progress stays with its scene when the player moves on.
// While the current level is 3, GetSpeedLevel(0) and GetSpeedLevel(3) both read
// "UpgradeSpeedLevel_3".
std::int32_t PersistentDataComponent::SceneOrCurrent(std::int32_t scene) { return scene == 0 ? GetCurrentLevel() : scene; }

// ---- Scenes ----

bool PersistentDataComponent::GetLevelLockState(std::int32_t sceneId, bool defaultValue) {
    // Returns before the key is read, so locking scene 1 through SetLevelLockState has no effect
    // on this answer.
    if (sceneId == 1) return false;
    return GetBoolValue(Key("Level_", sceneId), defaultValue);
}

void PersistentDataComponent::SetLevelLockState(std::int32_t sceneId, bool locked) {
    SetBoolValue(Key("Level_", sceneId), locked);
}

// The scene with the smallest id in the table counts as unlocked whatever its key says. With
// scenes 2, 3 and 4 and nothing stored, the result is just 2.
std::vector<std::int32_t> PersistentDataComponent::GetUnlockLevels(const std::optional<std::vector<std::int32_t>>& levelIds) {
    const auto scenes = SceneRows();
    std::optional<std::int32_t> smallest;
    // The minimum is taken over the whole table, not over levelIds, and does not assume that the
    // rows are sorted.
    for (const DRScene* row : scenes) smallest = smallest ? std::min(*smallest, row->Id()) : row->Id();
    std::vector<std::int32_t> ids;
    // An empty list is not the same as none: it gives an empty result, while none means all
    // scenes.
    if (levelIds) {
        ids = *levelIds;
    } else {
        for (const DRScene* row : scenes) ids.push_back(row->Id());
    }
    std::vector<std::int32_t> unlocked;
    // The default of true makes a scene without a stored state count as locked.
    for (std::int32_t id : ids)
        if ((smallest && id == *smallest) || !GetLevelLockState(id, true)) unlocked.push_back(id);
    return unlocked;
}

std::int32_t PersistentDataComponent::GetMaxUnlockLevelId() {
    // Walks the table from its end, so row order decides and not the size of the id: with rows 1,
    // 3, 2 all unlocked the answer is 2.
    const auto scenes = SceneRows();
    for (auto it = scenes.rbegin(); it != scenes.rend(); ++it)
        if (!GetLevelLockState((*it)->Id(), true)) return (*it)->Id();
    return 0;
}

std::int32_t PersistentDataComponent::GetWatchUnlockAdCount(std::int32_t scene) {
    return GetIntValue(Key("WatchUnlockAd_Count_", SceneOrCurrent(scene)), 0);
}
void PersistentDataComponent::SetWatchUnlockAdCount(std::int32_t count, std::int32_t scene) {
    SetIntValue(Key("WatchUnlockAd_Count_", SceneOrCurrent(scene)), count);
}

bool PersistentDataComponent::CanUnlockByDiamondFlag(std::int32_t scene) {
    return GetBoolValue(Key("KnowCanUnlockByDiamond_", SceneOrCurrent(scene)), false);
}
// Works one way: it stores true, and clearing the flag takes a SetBoolValue on the same key.
void PersistentDataComponent::SetCanUnlockByDiamondFlag(std::int32_t scene) {
    SetBoolValue(Key("KnowCanUnlockByDiamond_", SceneOrCurrent(scene)), true);
}

bool PersistentDataComponent::CanUnlcokByAdFlag(std::int32_t scene) {
    return GetBoolValue(Key("KnowCanUnlockByAd_", SceneOrCurrent(scene)), false);
}
void PersistentDataComponent::SetCanUnlockByAdFlag(std::int32_t scene) {
    SetBoolValue(Key("KnowCanUnlockByAd_", SceneOrCurrent(scene)), true);
}

bool PersistentDataComponent::GotBoxReward(std::int32_t treasureType, std::int32_t scene) {
    // Type 2 in scene 3 uses the key "BoxReward_Flag2_Sid3", so each scene has its own flag per
    // type.
    return GetBoolValue(Key("BoxReward_Flag", treasureType, "_Sid" + std::to_string(SceneOrCurrent(scene))), false);
}
void PersistentDataComponent::SetBoxReward(std::int32_t treasureType, std::int32_t scene) {
    SetBoolValue(Key("BoxReward_Flag", treasureType, "_Sid" + std::to_string(SceneOrCurrent(scene))), true);
}

// ---- Bosses ----

std::int32_t PersistentDataComponent::GetPrevBossId(std::int32_t scene) {
    return GetIntValue(Key("Scene_", SceneOrCurrent(scene), "_Boss"), 0);
}
void PersistentDataComponent::SetPrevBossId(std::int32_t bossId, std::int32_t scene) {
    SetIntValue(Key("Scene_", SceneOrCurrent(scene), "_Boss"), bossId);
}

// An unreadable date counts as none, like everywhere else.
bool PersistentDataComponent::HasBossTime() { return ReadDate(kBossTime).has_value(); }
LocalDateTime PersistentDataComponent::GetPrevBossTime() { return ReadDate(kBossTime).value_or(kMinDate); }
// The text made by ToString must stay in a form ParseDate accepts, because the getters read it
// back that way.
void PersistentDataComponent::SetPrevBossTime() { SetStringValue(kBossTime, Engine::LocalClock::Now().ToString()); }

// ---- Burgers and upgrades ----

std::int32_t PersistentDataComponent::GetBurgerLevel(std::int32_t burgerId) {
    // Burger levels start at 1, whereas the per-scene upgrade levels below start at 0.
    return GetIntValue(Key("Burger", burgerId, "_Level"), 1);
}
void PersistentDataComponent::SetBurgerLevel(std::int32_t burgerId, std::int32_t level) {
    SetIntValue(Key("Burger", burgerId, "_Level"), level);
}

std::int32_t PersistentDataComponent::GetBurgerPriceLevel(std::int32_t scene) {
    return GetIntValue(Key("UpgradePriceLevel_", SceneOrCurrent(scene)), 0);
}
void PersistentDataComponent::SetBurgerPriceLevel(std::int32_t level, std::int32_t scene) {
    SetIntValue(Key("UpgradePriceLevel_", SceneOrCurrent(scene)), level);
}

std::int32_t PersistentDataComponent::GetSpeedLevel(std::int32_t scene) {
    return GetIntValue(Key("UpgradeSpeedLevel_", SceneOrCurrent(scene)), 0);
}
void PersistentDataComponent::SetSpeedLevel(std::int32_t level, std::int32_t scene) {
    SetIntValue(Key("UpgradeSpeedLevel_", SceneOrCurrent(scene)), level);
}

std::int32_t PersistentDataComponent::GetCustomerUpgradeLevel(std::int32_t scene) {
    return GetIntValue(Key("CustomerUpgradeLevel_", SceneOrCurrent(scene)), 0);
}
void PersistentDataComponent::SetCustomerUpgradeLevel(std::int32_t level, std::int32_t scene) {
    SetIntValue(Key("CustomerUpgradeLevel_", SceneOrCurrent(scene)), level);
}

// ---- Work stations ----

bool PersistentDataComponent::WorkStationIsUnlock(std::int32_t index, std::int32_t scene) {
    if (index == 0) return true;
    return GetBoolValue(StationKey(index, SceneOrCurrent(scene)), false);
}

// True means the station can be unlocked right now, so one that is already unlocked gives false.
// The station needs the player level of the burger at the same position: a scene with four normal
// burgers offers stations 1 to 3, and index 4 gives false.
bool PersistentDataComponent::WorkStationCanUnlock(std::int32_t index, std::int32_t scene) {
    if (index <= 0) {
        Log::Error("Invalid station index");
        return false;
    }
    // Resolved once for both lookups; passing the non-zero id on to WorkStationIsUnlock leaves it
    // unchanged.
    scene = SceneOrCurrent(scene);
    if (WorkStationIsUnlock(index, scene)) return false;
    const auto burgers = SceneBurgers(scene);
    if (static_cast<std::size_t>(index) >= burgers.size()) return false;
    return GetPlayerLevel() >= burgers[static_cast<std::size_t>(index)]->NeedPlayerLevel();
}

bool PersistentDataComponent::UnlockWorkStation(std::int32_t index, std::int32_t scene) {
    // Station 0 must be answered here, because WorkStationCanUnlock would log it as an error.
    if (index == 0) return true;
    scene = SceneOrCurrent(scene);
    // Also false for a station that was unlocked earlier, so a false result does not prove that
    // the station is locked. No price is charged here.
    if (!WorkStationCanUnlock(index, scene)) return false;
    SetBoolValue(StationKey(index, scene), true);
    return true;
}

// ---- Special burgers and VIPs ----

bool PersistentDataComponent::AdvBurgerShown(std::int32_t burgerId) { return GetBoolValue(Key("AdvBurgerShown_", burgerId), false); }
void PersistentDataComponent::SetAdvBurgerShown(std::int32_t burgerId) { SetBoolValue(Key("AdvBurgerShown_", burgerId), true); }
bool PersistentDataComponent::VipShown(std::int32_t customerId) { return GetBoolValue(Key("VipShown_", customerId), false); }
void PersistentDataComponent::SetVipShown(std::int32_t customerId) { SetBoolValue(Key("VipShown_", customerId), true); }
// This count has a key of its own; SetVipShown does not change it, so the caller has to keep both
// up to date.
std::int32_t PersistentDataComponent::GetVipShownCount() { return GetIntValue(kVipShownCount, 0); }
void PersistentDataComponent::SetVipShownCount(std::int32_t count) { SetIntValue(kVipShownCount, count); }
std::int32_t PersistentDataComponent::GetSuperBurgerShownCnt() { return GetIntValue(kSuperBurgerShownCount, 0); }
void PersistentDataComponent::SetSuperBurgerShownCnt(std::int32_t count) { SetIntValue(kSuperBurgerShownCount, count); }
std::int32_t PersistentDataComponent::GetSuperBurgerLevel() { return GetIntValue(kSuperBurgerLevel, 1); }
void PersistentDataComponent::SetSuperBurgerLevel(std::int32_t level) { SetIntValue(kSuperBurgerLevel, level); }
std::int32_t PersistentDataComponent::GetVipLevel() { return GetIntValue(kVipCustomerLevel, 1); }
void PersistentDataComponent::SetVipLevel(std::int32_t level) { SetIntValue(kVipCustomerLevel, level); }

// ---- Properties and tasks ----

std::int32_t PersistentDataComponent::GetPropertyCount(std::int32_t propertyType) {
    return GetIntValue(Key("Property_", propertyType), 0);
}
void PersistentDataComponent::SetPropertyCount(std::int32_t propertyType, std::int32_t count) {
    SetIntValue(Key("Property_", propertyType), count);
}

// These names are part of stored keys: renaming one would leave the saved task ids of that type
// behind under the old key.
std::string_view PersistentDataComponent::TaskTypeKeyName(std::int32_t taskType) {
    switch (taskType) {
    case 1: return "PlayerLevelTask";
    case 2: return "FunctionLevelTask";
    case 3: return "BurgerLevelTask";
    case 4: return "SpecialTask";
    default: return {};
    }
}

namespace {
// Type 1 gives "CurrentTaskId_Type_PlayerLevelTask" and an unknown type 7 gives
// "CurrentTaskId_Type_7".
std::string TaskKey(std::int32_t taskType) {
    std::string_view name = PersistentDataComponent::TaskTypeKeyName(taskType);
    // An unknown value still gets a key of its own rather than sharing one.
    return "CurrentTaskId_Type_" + (name.empty() ? std::to_string(taskType) : std::string(name));
}
} // namespace

std::int32_t PersistentDataComponent::GetCurrentTaskId(std::int32_t taskType) { return GetIntValue(TaskKey(taskType), 0); }
void PersistentDataComponent::SetCurrentTaskId(std::int32_t taskType, std::int32_t id) { SetIntValue(TaskKey(taskType), id); }

// ---- Purchases and shop ----

bool PersistentDataComponent::GetNewPlayerGiftFlag() { return GetBoolValue(kNewPlayerGiftFlag, false); }
void PersistentDataComponent::SetNewPlayerGiftFlag(bool value) { SetBoolValue(kNewPlayerGiftFlag, value); }
bool PersistentDataComponent::NoAdFlag() { return GetBoolValue(kNoAdFlag, false); }
void PersistentDataComponent::SetNoAdFlag(bool value) { SetBoolValue(kNoAdFlag, value); }
bool PersistentDataComponent::GetLobbyFlag() { return GetBoolValue(kLobbyBoughtFlag, false); }
void PersistentDataComponent::SetLobbyFlag(bool value) { SetBoolValue(kLobbyBoughtFlag, value); }
bool PersistentDataComponent::GetDutyFlag() { return GetBoolValue(kDutyBoughtFlag, false); }
void PersistentDataComponent::SetDutyFlag(bool value) { SetBoolValue(kDutyBoughtFlag, value); }
std::int32_t PersistentDataComponent::GetShopLobbyManagerAdTimes() { return GetIntValue(kShopLobbyManagerAdTimes, 0); }
void PersistentDataComponent::SetShopLobbyManagerAdTimes(std::int32_t times) { SetIntValue(kShopLobbyManagerAdTimes, times); }
std::int32_t PersistentDataComponent::GetShopDutyManagerAdTimes() { return GetIntValue(kShopDutyManagerAdTimes, 0); }
void PersistentDataComponent::SetShopDutyManagerAdTimes(std::int32_t times) { SetIntValue(kShopDutyManagerAdTimes, times); }
bool PersistentDataComponent::GetReviewFlag() { return GetBoolValue(kGameReviewed, false); }
void PersistentDataComponent::SetReviewFlag(bool value) { SetBoolValue(kGameReviewed, value); }

// ---- Daily counters ----

LocalDateTime PersistentDataComponent::GetFreeDiamondTime() { return ReadDate(kFreeDiamondTime).value_or(kMinDate); }
void PersistentDataComponent::SetFreeDiamondTime() {
    SetStringValue(kFreeDiamondTime, Engine::LocalClock::Now().ToString());
}

// The text holds the date first and the count second, as in "2024-03-07,2". The count is valid on
// that local date; on any other day the result is 0 and the old text stays until the next set.
std::int32_t PersistentDataComponent::GotFreeDiamondTimes() {
    const auto text = GetStringValue(kGotFreeDiamondTimes);
    if (!text || text->empty()) return 0;
    const auto parts = Split(*text, ',');
    // A wrong number of parts gives 0 without a warning, unlike two parts that do not parse.
    if (parts.size() != 2) return 0;
    const auto date = ParseDate(parts[0]);
    const auto count = ParseInt(parts[1]);
    if (!date || !count) {
        WarnUnreadable(kGotFreeDiamondTimes, *text, "a date and a count");
        return 0;
    }
    return date->SameDate(Engine::LocalClock::Now()) ? *count : 0;
}

void PersistentDataComponent::SetGotFreeDiamondTimes(std::int32_t count) {
    // Date first and with '-', the reverse of the layout BuyCoins writes, so the two texts cannot
    // share a parser as they are.
    SetStringValue(kGotFreeDiamondTimes, FormatDate(Engine::LocalClock::Now(), '-') + "," + std::to_string(count));
}

std::int32_t PersistentDataComponent::GetBuyCoinsTimes(bool high) {
    const std::string_view key = high ? kBuyCoinsTimesHigh : kBuyCoinsTimesLow;
    const auto text = GetStringValue(key);
    if (!text) return 0;
    const auto parts = Split(*text, ',');
    // The date is compared as text, so it must be written exactly as FormatDate does it with '/':
    // "3,2024/03/07" counts on that day, while "3,2024/3/7" would not. The count is parsed after
    // this test, so bad text from an earlier day raises no warning.
    if (parts.size() < 2 || parts[1] != FormatDate(Engine::LocalClock::Now(), '/')) return 0;
    const auto count = ParseInt(parts[0]);
    if (!count) {
        WarnUnreadable(key, *text, "a count and a date");
        return 0;
    }
    return *count;
}

void PersistentDataComponent::BuyCoins(bool high) {
    // The getter gives 0 for an older date, which restarts the count at 1. After "3,2024/03/07", a
    // purchase on the same day writes "4,2024/03/07" and one on the next day "1,2024/03/08".
    const std::int32_t times = GetBuyCoinsTimes(high) + 1;
    SetStringValue(high ? kBuyCoinsTimesHigh : kBuyCoinsTimesLow,
                   std::to_string(times) + "," + FormatDate(Engine::LocalClock::Now(), '/'));
}

// ---- Earning boosts ----

std::optional<EarningPair> PersistentDataComponent::GetEarningData() {
    const std::int32_t id = GetIntValue(kEarningId, 0);
    // Id 0 stands for no boost; SetAdEarning writes it to end a shop boost. Expiry is not checked
    // here, so the caller must judge from the id and the start time whether the boost still runs.
    if (id == 0) return std::nullopt;
    const auto start = ReadDate(kEarningSetTime);
    if (!start) return std::nullopt;
    return EarningPair{id, *start};
}

void PersistentDataComponent::SetEarningData(std::int32_t earningId) {
    SetStringValue(kEarningSetTime, Engine::LocalClock::Now().ToString());
    SetIntValue(kEarningId, earningId);
}

std::optional<EarningPair> PersistentDataComponent::GetAdEarning() {
    if (!GetStringValue(kAdEarningSetTime)) return std::nullopt;
    const auto start = ReadDate(kAdEarningSetTime);
    if (!start) return std::nullopt;
    // A boost that has run out is returned as well; the caller has to compare the start plus the
    // length with the present time.
    return EarningPair{GetIntValue(kAdEarningDuration, 0), *start};
}

// Rebuilds a running boost as what is left plus `seconds`, counted from now. With 300 seconds
// started 100 seconds ago, adding 300 under a maximum of 400 gives 300 + 300 - 100 = 500, stored
// as 400.
void PersistentDataComponent::SetAdEarning(std::int32_t seconds, std::int32_t maxSeconds) {
    const LocalDateTime now = Engine::LocalClock::Now();
    bool extended = false;
    if (const auto start = ReadDate(kAdEarningSetTime)) {
        const std::int64_t elapsed = now.ToSerialSeconds() - start->ToSerialSeconds();
        std::int64_t duration = GetIntValue(kAdEarningDuration, 0);
        // At elapsed equal to duration the boost is over, and the call starts a new one instead of
        // extending it.
        if (elapsed < duration) {
            duration = duration + seconds - elapsed;
            SetIntValue(kAdEarningDuration, static_cast<std::int32_t>(std::min<std::int64_t>(maxSeconds, duration)));
            extended = true;
        }
    }
    // The start moves to now in both cases. The elapsed time has already been taken off the
    // length, so keeping the old start would subtract it twice. It must also follow the read of
    // the old start above.
    SetStringValue(kAdEarningSetTime, now.ToString());
    // The maximum applies to extensions; a new boost gets `seconds` as given.
    if (!extended) SetIntValue(kAdEarningDuration, seconds);
    // Clearing the id is enough to end the shop boost, since GetEarningData checks it before the
    // start time.
    SetIntValue(kEarningId, 0);
}

// ---- Achievements ----

std::optional<std::string> PersistentDataComponent::GetAchievementData(AchievementType type) {
    // The type's name is itself the stored key, so it must stay stable and differ from the other
    // keys. An empty name marks an unknown type.
    const std::string_view name = AchievementTypeName(type);
    if (name.empty()) return std::nullopt;
    return GetStringValue(name);
}

void PersistentDataComponent::SetAchievementData(AchievementType type, std::string_view json) {
    const std::string_view name = AchievementTypeName(type);
    if (name.empty()) {
        Log::Error("Achievement data of unknown type '{0}' is not stored.", static_cast<int>(type));
        return;
    }
    // The text is stored as given, without checking that it is valid JSON.
    SetStringValue(name, json);
}

} // namespace Tovaro
