// Drawing a boss challenge's task by weight.
#include <algorithm>

#include "data/DRChallengeTask.h"
#include "data/RowValueTypes.h"
#include "platform/framework/DataTableComponent.h"
#include "shell/GameEntry.h"

namespace Tovaro {

const DRChallengeTask* DRChallengeTask::Pick(int bossId, const std::vector<int>& starCounts,
                                             const std::vector<int>& burgerIds, Engine::Random* random) {
    auto* tables = GameEntry::DataTable();
    const auto* table = tables ? tables->GetDataTable<DRChallengeTask>() : nullptr;
    if (table == nullptr) return nullptr;

    auto contains = [](const std::vector<int>& values, int v) {
        return std::find(values.begin(), values.end(), v) != values.end();
    };
    std::vector<const DRChallengeTask*> candidates;
    // The sum is kept in 64 bits so that many large weights cannot overflow it before it is
    // clamped to the int range below.
    long long total = 0;
    for (const auto& row : table->Rows()) {
        if (row->BossId() != bossId) continue;
        // The meaning of the special value depends on the task type: a star count for star-burger
        // tasks, a burger id for the two burger-count types. Rows of another type are never
        // candidates.
        const bool fits = row->Type() == static_cast<int>(ChallengeType::StarBurgerCount)
                              ? contains(starCounts, row->SpecialValue())
                              : (row->Type() == static_cast<int>(ChallengeType::BurgerCount) ||
                                 row->Type() == static_cast<int>(ChallengeType::GoldenBurgerCount)) &&
                                    contains(burgerIds, row->SpecialValue());
        if (!fits) continue;
        candidates.push_back(row.get());
        total += row->Weight();
    }
    if (candidates.empty()) return nullptr;

    // r from 0 to the total inclusive; the first candidate whose running sum reaches r wins.
    const int upper = static_cast<int>(std::min<long long>(total, 2147483646)) + 1;
    // Weights 3 and 5 give a total of 8 and draws from 0 to 8: 0 to 3 select the first candidate,
    // 4 to 8 the second. A null random source falls back to the engine's static generator.
    const int r = random ? random->Range(0, upper) : Engine::Random::RangeInt(0, upper);
    long long sum = 0;
    for (const auto* c : candidates) {
        sum += c->Weight();
        if (sum >= r) return c;
    }
    return nullptr; // only negative weights can leave r unreached
}

} // namespace Tovaro
