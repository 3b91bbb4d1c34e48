// Data-table rows from hostile text: the first byte picks a row class, the rest is the
// table text. Parsing must never crash; a row that parses must hold sane fields, a row
// that does not must say why; the whole-table parse must agree with the row parses.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "data/DRAcheive.h"
#include "data/DRBurger.h"
#include "data/DRBurgerPrefab.h"
#include "data/DRChallenge.h"
#include "data/DRChallengeItem.h"
#include "data/DRChallengeTask.h"
#include "data/DRCoin.h"
#include "data/DRCustomer.h"
#include "data/DRCustomerUpgrade.h"
#include "data/DRDiamond.h"
#include "data/DREarning.h"
#include "data/DREntity.h"
#include "data/DRIAP.h"
#include "data/DRMap.h"
#include "data/DRMaterail.h"
#include "data/DRMusic.h"
#include "data/DRParam.h"
#include "data/DRParts.h"
#include "data/DRPlayerLevel.h"
#include "data/DRPriceUpgrade.h"
#include "data/DRScene.h"
#include "data/DRSound.h"
#include "data/DRSpeedUpgrade.h"
#include "data/DRSuperBurgerLevel.h"
#include "data/DRTask.h"
#include "data/DRTreasure.h"
#include "data/DRUIForm.h"
#include "data/DRVipLevel.h"
#include "data/DataTableExtension.h"
#include "platform/framework/DataTable.h"

using namespace Tovaro;

namespace {

// The view has no terminator, so the precision argument bounds what is printed; printing still
// ends early at a NUL byte in the data. The abort is what makes libFuzzer record the input as a
// crash.
[[noreturn]] void Die(const char* what, std::string_view detail) {
    std::fprintf(stderr, "DataRow fuzz: %s: %.*s\n", what, static_cast<int>(detail.size()), detail.data());
    std::abort();
}

// A cell never spans a tab: the splitter would have cut it there.
bool Check(const std::string& s) { return s.find('\t') == std::string::npos; }
// Whole numbers and flags have no bad values as far as these checks go. The overloads exist so
// that Sane can take such fields in the same pack as the others.
bool Check(int) { return true; }
bool Check(bool) { return true; }
// NaN and both infinities fail; zero, negative and very large finite values pass.
bool Check(float f) { return std::isfinite(f); }
// An amount must be non-negative, survive a trip through its own text, and print as decimal digits
// alone, so a sign, a point or a suffix in ToString fails the row.
bool Check(const BigInteger& b) {
    if (b.IsNegative()) return false;
    const std::string text = b.ToString();
    return BigInteger(text) == b && text.find_first_not_of("0123456789") == std::string::npos;
}
template <typename T>
bool Check(const std::vector<T>& list) {
    // A list cell always yields at least one element.
    if (list.empty()) return false;
    // Elements go through the overload for their own type, so one non-finite float or negative
    // amount fails the entire list.
    for (const auto& v : list)
        if (!Check(v)) return false;
    return true;
}
// Overload resolution prefers this non-template version to the one above for lists of strings,
// which is how they get the extra comma rule. An element still reading "a,b" means the list was
// not split there; an empty element passes.
bool Check(const std::vector<std::string>& list) {
    for (const auto& v : list)
        if (!Check(v) || v.find(',') != std::string::npos) return false;
    return !list.empty();
}
// The constraint limits this to enums. Without it, a field of a class type that has no overload
// would be accepted unchecked instead of failing to compile. Enum values are not range-checked.
template <typename E>
    requires std::is_enum_v<E>
bool Check(E) { return true; }

// The fold stops at the first field that fails, and the caller learns only that the row is bad,
// not which field. It has to follow the Check overloads: argument-dependent lookup finds nothing
// for int, bool or float, so those must already be declared here.
template <typename... Fields>
bool Sane(const Fields&... fields) { return (Check(fields) && ...); }

// Hides the row type behind two std::function members, so that classes with different accessors
// can sit in one vector and be picked at run time.
struct RowKind {
    // Also used to build the asset path, and searched for in the error of a refused table.
    const char* name;
    // Parses one line; returns whether it parsed and, when it did, checks its fields.
    std::function<bool(std::string_view line, std::string& error, int& id)> parseLine;
    // Whole-table parse; fills ids in file order.
    std::function<bool(std::string_view text, std::string& error, std::size_t& count,
                       const std::function<bool(int)>& hasRow)> parseTable;
};

// Both closures end up in a static vector, so sane is captured by value and name must point to
// storage that lasts as long, such as a string literal.
template <typename T, typename SaneFn>
RowKind Row(const char* name, SaneFn sane) {
    RowKind kind;
    kind.name = name;
    kind.parseLine = [sane, name](std::string_view line, std::string& error, int& id) {
        T row;
        // On refusal id keeps the caller's value and only error is meaningful.
        if (!row.ParseDataRow(line, error)) return false;
        // Insane fields end the process here, so a true result means the row both parsed and
        // passed its checks.
        if (!sane(row)) Die(name, line);
        id = row.Id();
        return true;
    };
    kind.parseTable = [name](std::string_view text, std::string& error, std::size_t& count,
                             const std::function<bool(int)>& expectRow) {
        // A new table for each call keeps rows of an earlier input from showing up as duplicates
        // or inflating the count.
        Framework::DataTable<T> table(name);
        const bool ok = table.ParseData(text, std::string("Assets/Game/DataTables/") + name + ".txt", error);
        // Set before the result is looked at, because the caller also checks the count after a
        // failure.
        count = table.Count();
        if (ok) {
            // Comparing addresses shows that the index leads to this very row, which two rows
            // sharing an id could not both satisfy. The ids are checked in one direction only,
            // table to row pass; the caller's count comparison covers the other.
            for (const auto& r : table.Rows())
                if (table.GetDataRow(r->Id()) != r.get() || !expectRow(r->Id())) Die("row index", text);
        }
        return ok;
    };
    return kind;
}

// Built once, on first use. The position in the list is what the selector byte addresses: with 28
// entries, byte 30 picks index 2, BurgerPrefab. Inserting or reordering entries changes which
// class a saved input exercises.
const std::vector<RowKind>& Kinds() {
    static const std::vector<RowKind> kinds = {
    Row<DRAcheive>("Acheive", [](const DRAcheive& r) { return Sane(r.AchievementType(), r.AchievementSubType(), r.TrophyTypes(), r.TrophyIcons(), r.AchievementDes(), r.AchievementIcon(), r.AchievementCompleteIcon(), r.AchievementTargets(), r.AchievementTargetType(), r.AchievementRewardType(), r.AchievementRewardCounts()); }),
    Row<DRBurger>("Burger", [](const DRBurger& r) { return Sane(r.NeedPlayerLevel(), r.SceneId(), r.Name(), r.MaterailIds(), r.MaxLevel(), r.TimeRelLevel(), r.MakingTime(), r.IsAdvBurger(), r.LevelPhase(), r.RevenueBase(), r.RevenueAdd(), r.AddValue(), r.FeeBase(), r.FeePower(), r.FeeCalculate()); }),
    Row<DRBurgerPrefab>("BurgerPrefab", [](const DRBurgerPrefab& r) { return Sane(r.BurgerId(), r.Level(), r.Prefab()); }),
    Row<DRChallenge>("Challenge", [](const DRChallenge& r) { return Sane(r.PrefabId(), r.UIPrefab(), r.SceneId(), r.FinalBoss(), r.Target(), r.SubRoleCount(), r.SubTargetDuration(), r.Rewards(), r.ChallengeTime(), r.BossName(), r.EatAnimation(), r.WinAnimation(), r.LoseAnimation(), r.ResetAnimation()); }),
    Row<DRChallengeItem>("ChallengeItem", [](const DRChallengeItem& r) { return Sane(r.Type(), r.Effect(), r.Cost(), r.CDTime(), r.Name(), r.Desc(), r.Icon()); }),
    Row<DRChallengeTask>("ChallengeTask", [](const DRChallengeTask& r) { return Sane(r.BossId(), r.Type(), r.SpecialValue(), r.Target(), r.Weight()); }),
    Row<DRCoin>("Coin", [](const DRCoin& r) { return Sane(r.Lower(), r.Higher()); }),
    Row<DRCustomer>("Customer", [](const DRCustomer& r) { return Sane(r.IsVip(), r.ImagePath(), r.MakingTime(), r.VipSpeed(), r.BurgerCount(), r.EntityId(), r.EatAnimation(), r.GetPtAnimation(), r.ShowFlag(), r.AchieveNum()); }),
    Row<DRCustomerUpgrade>("CustomerUpgrade", [](const DRCustomerUpgrade& r) { return Sane(r.SceneId(), r.Level(), r.Price(), r.IdleCustomerFactor(), r.CustomerSpace(), r.UpgradePercentage()); }),
    Row<DRDiamond>("Diamond", [](const DRDiamond& r) { return Sane(r.Icon(), r.Base(), r.Free(), r.Flag(), r.FreeLabel(), r.Times()); }),
    Row<DREarning>("Earning", [](const DREarning& r) { return Sane(r.Multiple(), r.Time(), r.DiamondCost(), r.Icon()); }),
    Row<DREntity>("Entity", [](const DREntity& r) { return Sane(r.AssetName()); }),
    Row<DRIAP>("IAP", [](const DRIAP& r) { return Sane(r.ProductId(), r.Price()); }),
    Row<DRMap>("Map", [](const DRMap& r) { return Sane(r.SceneId(), r.Type(), r.Icon(), r.RefId()); }),
    Row<DRMaterail>("Materail", [](const DRMaterail& r) { return Sane(r.Type(), r.Name(), r.Image(), r.Level(), r.Price()); }),
    Row<DRMusic>("Music", [](const DRMusic& r) { return Sane(r.AssetName()); }),
    Row<DRParam>("Param", [](const DRParam& r) { return Sane(r.Name(), r.Value()); }),
    Row<DRParts>("Parts", [](const DRParts& r) { return Sane(r.PartCategory(), r.Sex(), r.SceneId(), r.Image(), r.SecondImage(), r.ChangedImage()); }),
    Row<DRPlayerLevel>("PlayerLevel", [](const DRPlayerLevel& r) { return Sane(r.Target(), r.Reward(), r.OfflineReward(), r.SuperBurger()); }),
    Row<DRPriceUpgrade>("PriceUpgrade", [](const DRPriceUpgrade& r) { return Sane(r.SceneId(), r.Level(), r.Price(), r.PriceFactor(), r.GoldenBurger(), r.UpgradePercentage()); }),
    Row<DRScene>("Scene", [](const DRScene& r) { return Sane(r.Level(), r.Price(), r.BackgroundId(), r.PlateImage(), r.FlagImage(), r.Name(), r.DiamondUnlockLevel(), r.DiamondUnlockCost(), r.AdUnlockLevel(), r.AdUnlockTimes(), r.BurgerDiamondReward(), r.BackgroundImage(), r.ShadingColor(), r.LabelColor()); }),
    Row<DRSound>("Sound", [](const DRSound& r) { return Sane(r.AssetName(), r.Priority(), r.Loop(), r.Volume(), r.SpatialBlend(), r.MaxDistance()); }),
    Row<DRSpeedUpgrade>("SpeedUpgrade", [](const DRSpeedUpgrade& r) { return Sane(r.SceneId(), r.Level(), r.Price(), r.ConveyorSpeedFactor(), r.BurgerSpaceFactor(), r.UpgradePercentage()); }),
    Row<DRSuperBurgerLevel>("SuperBurgerLevel", [](const DRSuperBurgerLevel& r) { return Sane(r.Quantity(), r.Cost(), r.Icon()); }),
    Row<DRTask>("Task", [](const DRTask& r) { return Sane(r.TaskType(), r.ConditionType(), r.ConditionValue(), r.TaskTagType(), r.TaskTagValue(), r.TaskDesc(), r.TaskIcon(), r.RewardType(), r.RewardAmount(), r.SceneIcon()); }),
    Row<DRTreasure>("Treasure", [](const DRTreasure& r) { return Sane(r.SceneId(), r.TreasureType(), r.RewardType(), r.RewardValue()); }),
    Row<DRUIForm>("UIForm", [](const DRUIForm& r) { return Sane(r.AssetName(), r.UIGroupName(), r.PauseCoveredUIForm()); }),
    Row<DRVipLevel>("VipLevel", [](const DRVipLevel& r) { return Sane(r.Quantity(), r.Cost(), r.Icon()); }),
    };
    return kinds;
}

// The lines that hold rows, as the table loader sees them.
std::vector<std::string_view> RowLines(std::string_view text) {
    // A UTF-8 byte order mark would otherwise become part of the first line and hide a leading
    // '#'. On text shorter than three bytes substr just returns what is there.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::vector<std::string_view> lines;
    std::size_t pos = 0;
    // For "a\r\n#b\nc" the passes yield "a", then "#b", which is dropped, then "c", which ends at
    // the text's end instead of a newline. The views point into text and copy nothing.
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        // Strips one carriage return, so files with Windows line ends give the same cells.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Only a '#' in the very first position marks a comment; after a blank or a tab it belongs
        // to a row.
        if (!line.empty() && line.front() != '#' && line.find_first_not_of(" \t") != std::string_view::npos)
            lines.push_back(line);
        if (end == text.size()) break;
    }
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // One byte is needed for the selector. A size of exactly one is valid and tests the empty
    // table, which must parse with zero rows.
    if (size < 1 || size > 4096) return 0;
    const RowKind& kind = Kinds()[data[0] % Kinds().size()];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    // Row by row, the way the loader walks the file; stop at the first refusal as it does.
    bool allParsed = true;
    // Ids accepted so far; used to spot duplicates here and to vouch for the table's rows below.
    std::unordered_set<int> ids;
    std::size_t rows = 0;
    for (std::string_view line : RowLines(text)) {
        std::string error;
        int id = 0;
        if (!kind.parseLine(line, error, id)) {
            if (error.empty()) Die("refused without a reason", line);
            allParsed = false;
            break;
        }
        // The id is column 1 as the cell parser reads it.
        const auto columns = DataTableExtension::SplitDataRow(line);
        int expected = 0;
        // The size test comes first because it guards columns[1]. A line of an empty cell, "5" and
        // "x" must give id 5; what column 0 holds does not matter.
        if (columns.size() < 2 || !DataTableExtension::TryParseInt(columns[1], expected) || expected != id)
            Die("id is not column 1", line);
        if (!ids.insert(id).second) {
            allParsed = false; // a duplicate id refuses the table
            break;
        }
        // Reached only by lines that parsed and brought a new id.
        ++rows;
    }

    std::string error;
    std::size_t count = 0;
    const bool tableOk = kind.parseTable(text, error, count, [&](int id) { return ids.count(id) != 0; });
    // Catches both directions: a table that accepts a line the row parser refuses, and one that
    // refuses text whose rows all parse with distinct ids.
    if (tableOk != allParsed) Die("table and rows disagree", text);
    if (tableOk && count != rows) Die("row count", text);
    // A refused table must end up empty, even when good rows came before the bad one: two good
    // lines and a broken third leave rows at 2, yet count must be 0.
    if (!tableOk && (count != 0 || error.find(kind.name) == std::string::npos || error.find("line ") == std::string::npos))
        Die("table error does not name the table and line", error);
    return 0;
}
