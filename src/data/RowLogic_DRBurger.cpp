// Burger revenue, upgrade cost, star rank and making time, computed from the row's columns.
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "data/DRBurger.h"
#include "data/DRMaterail.h"
#include "data/DataTableExtension.h"
#include "data/RowValueTypes.h"
#include "economy/BurgerUtility.h"
#include "platform/framework/DataTableComponent.h"
#include "playerdata/PersistentDataComponent.h"
#include "shell/GameData.h"
#include "shell/GameEntry.h"

namespace Tovaro {

namespace {

int StoredLevel(int burgerId) {
    return Record().GetBurgerLevel(burgerId);
}

// Turns a missing table or row into a GameDataError that names both ids, so callers get a
// reference and need no null check. The row still belongs to the table.
const DRMaterail& Materail(int id, int burgerId) {
    const auto* table = Table<DRMaterail>();
    const DRMaterail* row = table ? table->GetDataRow(id) : nullptr;
    if (row == nullptr) throw GameDataError(fmt::format("Burger '{0}' names ingredient '{1}', which is not in the ingredient table.", burgerId, id));
    return *row;
}

// The highest index whose threshold is at most `level`; 0 when none is.
template <typename Container>
std::size_t PhaseIndex(const Container& thresholds, int level) {
    std::size_t index = 0;
    for (std::size_t i = 0; i < thresholds.size(); ++i)
        if (thresholds[i] <= level) index = i;
    return index;
}

} // namespace

// Linear in the level: a base of 100 and an addition of 20 give 160 at level 3.
BigInteger DRBurger::Price(int level) const { return m_RevenueBase + BigInteger(level) * m_RevenueAdd; }

BigInteger DRBurger::BurgerPrice() const {
    const int level = StoredLevel(m_Id);
    BigInteger sum;
    for (int id : m_MaterailIds) {
        const DRMaterail& m = Materail(id, m_Id);
        // An ingredient counts once the stored burger level reaches its own level, and one without
        // a positive price adds nothing. The per-mille factor is applied last, to ingredients and
        // level revenue together.
        if (m.Price() > BigInteger() && m.Level() <= level) sum += m.Price();
    }
    sum += Price(level);
    return BurgerUtility::ApplyPerMille(sum, BurgerUtility::BurgerPriceFactor());
}

BigInteger DRBurger::UpgradeCost(int level) const {
    std::vector<int> phases;
    for (auto part : DataTableExtension::SplitList(m_LevelPhase)) {
        int p = 0;
        if (!DataTableExtension::TryParseInt(part, p))
            throw GameDataError(fmt::format("Burger '{0}' has the level phases '{1}', which are not integers.", m_Id, m_LevelPhase));
        phases.push_back(p);
    }
    // The phase index picks the add value and, plus one, multiplies it. With thresholds 1, 10 and
    // 25, level 12 gives index 1, so the second add value is counted twice.
    const std::size_t i = PhaseIndex(phases, level);
    const auto addValues = DataTableExtension::SplitList(m_AddValue);
    BigInteger add;
    if (i >= addValues.size() || !DataTableExtension::TryParseBig(addValues[i], add))
        throw GameDataError(fmt::format("Burger '{0}' has no add value {1} in '{2}'.", m_Id, i, m_AddValue));

    // FeePower^level × 100 in double precision, saturating at the 32-bit range.
    const double scaled = std::pow(static_cast<double>(m_FeePower), static_cast<double>(level)) * 100.0;
    int percent = 0;
    // NaN is tested first because it fails both range comparisons, and converting it or an
    // out-of-range double to int is undefined.
    if (std::isnan(scaled)) percent = 0;
    else if (scaled >= 2147483647.0) percent = std::numeric_limits<int>::max();
    else if (scaled <= -2147483648.0) percent = std::numeric_limits<int>::min();
    else percent = static_cast<int>(scaled);

    // Multiplying before dividing keeps the percentage's effect in integer arithmetic: a base of
    // 50 at 114 percent gives 5700 / 100 = 57, while 114 / 100 first would give 1.
    return m_FeeBase * BigInteger(percent) / BigInteger(100) + add * BigInteger(static_cast<int>(i) + 1) +
           BigInteger(m_FeeCalculate);
}

int DRBurger::BurgerStar() const {
    const int level = StoredLevel(m_Id);
    const auto inner = GetInnerMaterials();
    // Searches from the last inner ingredient down, so the highest unlocked position sets the star
    // even if an earlier ingredient is still locked. Unlock levels 1, 5 and 20 at level 7 give 2
    // stars.
    for (std::size_t i = inner.size(); i-- > 0;)
        if (inner[i]->Level() <= level) return static_cast<int>(i) + 1;
    return 0;
}

float DRBurger::GetMakingTimeByBurgerLevel(int level) const {
    // A level below the first threshold still gets index 0, and so the first making time.
    const std::size_t i = PhaseIndex(m_TimeRelLevel, level);
    if (i >= m_MakingTime.size())
        throw GameDataError(fmt::format("Burger '{0}' has no making time {1}.", m_Id, i));
    return m_MakingTime[i];
}

std::vector<const DRMaterail*> DRBurger::GetInnerMaterials() const {
    std::vector<const DRMaterail*> out;
    out.reserve(m_MaterailIds.size());
    for (int id : m_MaterailIds) {
        const DRMaterail& m = Materail(id, m_Id);
        // Leaves out the bun top and keeps the row's order, which BurgerStar turns into star
        // numbers. The pointers refer to rows owned by the ingredient table.
        if (m.Type() != static_cast<int>(MaterailType::HamburgTop)) out.push_back(&m);
    }
    return out;
}

const DRBurger* DRBurger::PreviousBurger() const {
    const auto* table = Table<DRBurger>();
    // Neighbours are found by consecutive id within the same scene, so a gap in the ids or a scene
    // boundary ends the chain with null.
    return table ? table->GetDataRow([this](const DRBurger& b) { return b.SceneId() == m_SceneId && b.Id() == m_Id - 1; })
                 : nullptr;
}

const DRBurger* DRBurger::NextBurger() const {
    const auto* table = Table<DRBurger>();
    return table ? table->GetDataRow([this](const DRBurger& b) { return b.SceneId() == m_SceneId && b.Id() == m_Id + 1; })
                 : nullptr;
}

} // namespace Tovaro
