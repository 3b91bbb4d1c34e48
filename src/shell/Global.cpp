/*
 * Resets the shared run state and answers small questions that join the player record with the
 * data tables. AdvBurgerWanted, StarCount and GetCurrentTask take progress from Record() and find
 * the matching rows through Table. A missing table is treated case by case: StarCount gives 0,
 * GetCurrentTask gives null, and AdvBurgerWanted throws above level 1. CheckOfflineReward shows
 * its form through OpenForm, and the two pointer tests fall back to the current scene when none is
 * passed.
 */
#include "shell/Global.h"

#include <fmt/format.h>

#include "data/AssetUtility.h"
#include "data/DRBurger.h"
#include "data/DRSuperBurgerLevel.h"
#include "data/DRTask.h"
#include "data/DRUIForm.h"
#include "data/RowValueTypes.h"
#include "economy/BurgerUtility.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/Scene.h"
#include "platform/framework/DataTableComponent.h"
#include "platform/framework/Log.h"
#include "platform/framework/UIComponent.h"
#include "playerdata/PersistentDataComponent.h"
#include "shell/Constant.h"
#include "shell/GameData.h"
#include "shell/GameEntry.h"
#include "shell/SoundExtension.h"

namespace Tovaro {

namespace {

// Row id of the offline-earning form in the UI-form table.
constexpr int kOfflineEarningFormId = 5;

// Opens a form by its UI-form row, as every form is opened: sound 6, the row's asset and
// group, priority 50.
void OpenForm(int formId, Framework::UserData userData) {
    auto* ui = GameEntry::UI();
    if (ui == nullptr) return;
    const auto* table = Table<DRUIForm>();
    const DRUIForm* row = table ? table->GetDataRow(formId) : nullptr;
    if (row == nullptr) {
        Framework::Log::Warning("Can not load UI form '{0}' from data table.", formId);
        return;
    }
    // Played only once the row is known, so a missing row gives the warning without a sound. A
    // missing sound component does not keep the form from opening.
    if (auto* sound = GameEntry::Sound()) SoundExtension::PlaySound(*sound, Constant::Sound::FormOpen);
    ui->OpenUIForm(AssetUtility::GetUIFormAsset(row->AssetName()), row->UIGroupName(),
                   Constant::AssetPriority::UIFormAsset, row->PauseCoveredUIForm(), std::move(userData));
}

// The current scene may itself be null, so both callers test the result again.
const Engine::Scene* SceneOrCurrent(const Engine::Scene* scene) { return scene ? scene : Engine::Scene::Current(); }

} // namespace

// Each static field of Global is put back by hand, so a new one has to be added here as well.
void Global::ResetRunState() {
    OfflineFormShown = false;
    IntAdShowTime = {};
    GameStartEventSent = false;
    LoadingFrom = nullptr;
    customerCnt = 0;
    InChallenge = false;
    BurgerFormOpened = false;
    ChallengeCommonUserCnt = 0;
    TaskCommonUserRealCnt = 0;
    TaskProductCnt.clear();
    ChallengeSuc = false;
    PlayDaySent = false;
}

void Global::StartChallenge() {
    ChallengeCommonUserCnt = 0;
    TaskCommonUserRealCnt = 0;
    ChallengeSuc = false;
    // A fresh map drops the Person pointers of the previous challenge. The reserve makes room for
    // five entries and is not a limit.
    TaskProductCnt = {};
    TaskProductCnt.reserve(5);
}

int Global::AdvBurgerWanted() {
    const int level = Record().GetSuperBurgerLevel();
    if (level > 1) {
        const auto* table = Table<DRSuperBurgerLevel>();
        const auto* row = table ? table->GetDataRow(level) : nullptr;
        // From level 2 up the row has to exist: missing data throws and does not fall back to the
        // parameter.
        if (row == nullptr) throw GameDataError(fmt::format("Super-burger level row '{0}' is missing.", level));
        return row->Quantity();
    }
    return BurgerUtility::GetParamInt("Advertisement_Burger", 3);
}

void Global::CheckOfflineReward(int interval) {
    if (OfflineFormShown) return;
    BigInteger coins = BurgerUtility::GetDeactiveRewardCoinCount(interval);
    if (coins > BigInteger()) {
        OpenForm(kOfflineEarningFormId, std::move(coins));
        OfflineFormShown = true;
    }
}

int Global::StarCount(int sceneId) {
    const auto* table = Table<DRBurger>();
    if (table == nullptr) return 0;
    // Fetched after the table test, so without a table the answer is 0 even when there is no
    // record and this call would throw.
    auto& record = Record();
    int stars = 0;
    // Counts just the burgers that pass the filter below, so it is a position among this scene's
    // ordinary burgers and not a row id. It relies on Rows() giving them in station order.
    int station = 0;
    for (const auto& burger : table->Rows()) {
        if (burger->SceneId() != sceneId || burger->IsAdvBurger() != 0) continue;
        // Stops rather than skips: with stations 0 and 1 open at 3 and 2 stars and station 2
        // locked, the sum is 5 whatever comes later.
        if (!record.WorkStationIsUnlock(station, sceneId)) break;
        stars += burger->BurgerStar();
        ++station;
    }
    return stars;
}

const DRTask* Global::GetCurrentTask(int type) {
    auto& record = Record();
    const int id = record.GetCurrentTaskId(type);
    if (id == -1) return nullptr;
    const auto* table = Table<DRTask>();
    if (table == nullptr) return nullptr;
    const DRTask* task = nullptr;
    // An id of 0 is not looked up as a row; it selects the lowest id of this type. Table order
    // does not matter: of 12, 7 and 9, task 7 is taken.
    if (id == 0) {
        for (const auto& t : table->Rows())
            if (t->TaskType() == type && (task == nullptr || t->Id() < task->Id())) task = t.get();
    } else {
        task = table->GetDataRow(id);
    }
    if (task == nullptr) return nullptr;
    // With a ConditionValue of 10, player level 9 gets null and level 10 gets the task. Other
    // condition types are not tested here, so their tasks are returned as they are.
    if (task->ConditionType() == static_cast<int>(TaskConditionType::Level) &&
        record.GetPlayerLevel() < task->ConditionValue())
        return nullptr;
    return task;
}

bool Global::IsPointerOverUIObject(Engine::Vector2 screenPosition, const Engine::Scene* scene) {
    scene = SceneOrCurrent(scene);
    return scene != nullptr && Engine::EventSystem::IsPointerOverUIObject(*scene, screenPosition);
}

Engine::SceneObject* Global::ClickObject(Engine::Vector2 screenPosition, const Engine::Scene* scene) {
    scene = SceneOrCurrent(scene);
    return scene ? Engine::EventSystem::Raycast(*scene, screenPosition) : nullptr;
}

std::string Global::FormatSeconds(int seconds) {
    // Clamped first, because % on a negative number gives a negative or zero remainder in C++.
    if (seconds < 0) seconds = 0;
    // Whole days drop out: 90000 seconds are 25 hours and show as 01:00:00, while 86400 leaves 0
    // hours and takes the short form 00:00.
    const int hours = (seconds / 3600) % 24; // hours within a day, as a time span shows them
    const int minutes = (seconds / 60) % 60;
    const int secs = seconds % 60;
    if (hours == 0) return fmt::format("{0:02}:{1:02}", minutes, secs);
    return fmt::format("{0:02}:{1:02}:{2:02}", hours, minutes, secs);
}

} // namespace Tovaro
