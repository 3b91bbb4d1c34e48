// The level's side of a challenge run that the main procedure drives: its end and the
// power-ups the player uses during it.
#include "data/AssetUtility.h"
#include "data/DRChallenge.h"
#include "data/DRChallengeItem.h"
#include "data/DRScene.h"
#include "data/ItemResourceHelper.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Tween.h"
#include "playerdata/PersistentDataComponent.h"
#include "shell/GameEntry.h"
#include "shell/GameData.h"
#include "simulation/Boss.h"
#include "simulation/GameBackground.h"
#include "simulation/LineConveyor.h"
#include "simulation/MainConveyor.h"
#include "simulation/WorkStation.h"

namespace Tovaro {

namespace {

// Matches the enum's numeric value against the row's type, so both numberings must agree. The
// answer is null when the table is absent, and callers must allow for that.
const DRChallengeItem* ItemOf(PropertyType type) {
    const auto* table = Table<DRChallengeItem>();
    return table ? table->GetDataRow([type](const DRChallengeItem& r) { return r.Type() == static_cast<int>(type); })
                 : nullptr;
}

} // namespace

// Seat 3 may be empty or hold someone who is not a Boss; the cast then leaves `boss` null and the
// run ends without an animation. The delay starts before the win/loss branch, so `then` is
// scheduled for both results and does not wait for any effect to load. A loss returns early and
// loads no end effects.
void GameBackground::EndChallenge(bool suc, std::function<void()> then) {
    StopRoutine(challengeCor);
    auto seat = m_Persons.find(kVipSeat);
    Boss* boss = seat != m_Persons.end() ? dynamic_cast<Boss*>(seat->second) : nullptr;
    if (boss) boss->Stop();
    StartRoutine(DelayCo(2.0f, std::move(then)));
    if (!suc) {
        if (boss) boss->PlayLoseAnimation();
        return;
    }
    if (boss) boss->PlayWinAnimation();
    const DRChallenge* challenge = DRChallenge::CurrentChallenge();
    std::weak_ptr<int> alive = m_Alive;
    Engine::ObjectRef self(gameObject());
    auto load = [&](const char* name, Engine::ObjectRef* into) {
        // The callback can arrive after this function has returned, so it holds its own copies of
        // the token, the level reference and `into`. Since `into` points at a member of this
        // level, the token has to be checked before anything is written through it.
        ItemResourceHelper::SharedInstance().LoadPrefab(
            AssetUtility::GetEffectAssets(name), [alive, self, into](ItemResourceHelper::Prefab prefab) {
                Engine::SceneObject* level = self.Get();
                if (alive.expired() || !prefab || level == nullptr) return;
                *into = Engine::Instantiate(*prefab, level);
            });
    };
    load("P_GameEnd", &GameEndEffect);
    if (challenge && challenge->FinalBoss()) load("P_GameEnd_Line", &GameEndLineEffect);
    if (Engine::SceneObject* back = gameObject()->Find("Background/BackImage")) Engine::Tweens::RestartById(back, "Boss_Win");
}

Engine::Routine GameBackground::DelayCo(float duration, std::function<void()> callback) {
    co_await Engine::WaitForSeconds(duration);
    if (callback) callback();
}

// The row's effect number means a plate count for VIPBurger and seconds for SpeedUpConveyor; the
// other types ignore it. Without a row it is 0, so no plate is sent and the belt change gets a
// zero-second wait.
void GameBackground::UseProperty(PropertyType type) {
    const DRChallengeItem* item = ItemOf(type);
    const int effect = item ? item->Effect() : 0;
    switch (type) {
    case PropertyType::SpeedUpMaking:
        for (LineConveyor* line : m_LineConvoyers)
            if (line) line->SpeedUp(true);
        break;
    case PropertyType::GolderBuger: {
        auto* rec = GameEntry::PersistentData();
        const int sceneId = mScene ? mScene->Id() : 0;
        // Without a player record no station turns golden, and stations still locked in the
        // current scene are passed over.
        for (int i = 0; i < static_cast<int>(m_WorkStations.size()); ++i)
            if (m_WorkStations[i] && rec && rec->WorkStationIsUnlock(i, sceneId)) m_WorkStations[i]->UseGoldenProperty();
        break;
    }
    case PropertyType::VIPBurger:
        StartRoutine(TakeVipBurgerToConveyorCo(effect));
        break;
    case PropertyType::SpeedUpConveyor:
        StartRoutine(ConveyorSpeedCo(static_cast<float>(effect)));
        break;
    default:
        break;
    }
}

// Ready super-burger plates wait below the screen; each one goes up the vertical belt to
// the boss at seat 3.
Engine::Routine GameBackground::TakeVipBurgerToConveyorCo(int count) {
    // A plate leaves the waiting list only once the belt accepts it. A refused plate stays at the
    // front for the next pass, but the pass is spent: with a count of 3 and one refusal, two
    // plates go up over about 1.5 seconds.
    for (int i = 0; i < count; ++i) {
        if (!VipBurgerPlates.empty() && m_VerticalConvoyer && m_VerticalConvoyer->QueuePlate(VipBurgerPlates.front(), true))
            VipBurgerPlates.erase(VipBurgerPlates.begin());
        co_await Engine::WaitForSeconds(0.5f);
    }
}

Engine::Routine GameBackground::ConveyorSpeedCo(float duration) {
    // VipShown and VipLeave are paired around the wait, so stopping this routine midway would
    // leave the belts without their VipLeave.
    for (MainConveyor* c : {m_HorLeftConvoyer, m_HorRightConvoyer, m_VerticalConvoyer})
        if (c) c->VipShown(nullptr);
    co_await Engine::WaitForSeconds(duration);
    for (MainConveyor* c : {m_HorLeftConvoyer, m_HorRightConvoyer, m_VerticalConvoyer})
        if (c) c->VipLeave();
}

} // namespace Tovaro
