// Which boss challenge a scene faces, how far the scene is through its challenges, and
// the reward texts.
#include <fmt/format.h>

#include "data/DRChallenge.h"
#include "data/DRScene.h"
#include "data/DataTableExtension.h"
#include "economy/BurgerUtility.h"
#include "platform/framework/DataTableComponent.h"
#include "playerdata/PersistentDataComponent.h"
#include "shell/GameData.h"
#include "shell/GameEntry.h"

namespace Tovaro {

// Scene id 0 stands for the player's current scene. With no boss beaten yet, a row of the scene is
// taken; otherwise the row must have the id right after the beaten boss. After the scene's last
// challenge, or at a gap in the ids, the result is null.
const DRChallenge* DRChallenge::CurChallengeInScene(int sceneId) {
    auto& record = Record();
    if (sceneId == 0) sceneId = record.GetCurrentLevel();
    const auto* table = Table<DRChallenge>();
    if (table == nullptr) return nullptr;
    const int prev = record.GetPrevBossId(sceneId);
    if (prev == 0) return table->GetDataRow([&](const DRChallenge& c) { return c.SceneId() == sceneId; });
    return table->GetDataRow([&](const DRChallenge& c) { return c.SceneId() == sceneId && c.Id() == prev + 1; });
}

const DRChallenge* DRChallenge::PrevChallenge() {
    auto& record = Record();
    const int scene = record.GetCurrentLevel();
    const int prev = record.GetPrevBossId(scene);
    const auto* table = Table<DRChallenge>();
    if (table == nullptr) return nullptr;
    // A previous boss id of 0 means none was beaten, as in CurChallengeInScene; the lookup then
    // finds a row only if one has that id.
    return table->GetDataRow([&](const DRChallenge& c) { return c.SceneId() == scene && c.Id() == prev; });
}

const DRChallenge* DRChallenge::NextAvailableChallenge() {
    const auto* scenes = Table<DRScene>();
    if (scenes == nullptr) return nullptr;
    // Scenes are tried in table order and one without a remaining challenge is passed over, so the
    // first scene with an open challenge wins.
    for (const auto& scene : scenes->Rows()) {
        // Scene id 0 would mean "the current scene" to the lookup; no real scene has it.
        if (scene->Id() == 0) continue;
        if (const auto* c = CurChallengeInScene(scene->Id())) return c;
    }
    return nullptr;
}

int DRChallenge::CurrentChallengeIndex(int& total) const {
    // The total is cleared before the table lookup, so a missing table reports 0 of 0.
    total = 0;
    int beaten = 0;
    const int prev = Record().GetPrevBossId(m_SceneId);
    if (const auto* table = Table<DRChallenge>()) {
        for (const auto& c : table->Rows()) {
            if (c->SceneId() != m_SceneId) continue;
            ++total;
            // Relies on ids rising in the order the bosses are fought. With ids 11, 12 and 13 and
            // 12 beaten last, the method returns 2 and sets total to 3.
            if (prev != 0 && c->Id() <= prev) ++beaten;
        }
    }
    return beaten;
}

std::vector<Pair<RewardType, BigInteger>> DRChallenge::GetRewards() const {
    std::vector<Pair<RewardType, BigInteger>> rewards;
    if (m_Rewards.empty()) return rewards;
    // The text is cut at each semicolon and every non-empty entry must hold a type and an amount.
    // "1,500;2,10;" gives 500 coins and 10 diamonds, and the empty piece at the end is skipped.
    // One malformed entry throws, so a partial list is not returned.
    std::string_view rest = m_Rewards;
    while (true) {
        const auto end = rest.find(';');
        const std::string_view entry = rest.substr(0, end);
        // An empty entry (a trailing ";") carries no reward.
        if (!entry.empty()) {
            const auto parts = DataTableExtension::SplitList(entry);
            int type = 0;
            BigInteger amount;
            if (parts.size() < 2 || !DataTableExtension::TryParseInt(parts[0], type) ||
                !DataTableExtension::TryParseBig(parts[1], amount))
                throw GameDataError(fmt::format("Challenge '{0}' has the reward '{1}', which is not 'type,amount'.", m_Id, entry));
            rewards.emplace_back(static_cast<RewardType>(type), std::move(amount));
        }
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return rewards;
}

std::optional<std::string> DRChallenge::GetBossShadePrefab() const {
    // A challenge without the final-boss flag has no shade, told apart from an empty name by
    // nullopt.
    if (!m_FinalBoss) return std::nullopt;
    return fmt::format("{0}_Shade", m_UIPrefab);
}

} // namespace Tovaro
