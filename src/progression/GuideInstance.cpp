#include "progression/GuideInstance.h"

#include <fmt/format.h>

#include "monetisation/MobileSDKComponent.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/Log.h"
#include "platform/framework/ReferencePool.h"
#include "playerdata/PersistentDataComponent.h"
#include "shell/GameEntry.h"

namespace Tovaro {

using S = GuideStepEnum;

GuideInstance& GuideInstance::Instance() {
    static GuideInstance instance;
    return instance;
}

std::string GuideInstance::GuideKey(GuideStepEnum step) {
    return fmt::format(fmt::runtime(_GuideSaveKey), static_cast<int>(step));
}

void GuideInstance::InitGuideRecord() {
    auto* record = GameEntry::PersistentData();
    if (record == nullptr) {
        Framework::Log::Error("The guide can not start without the player record.");
        return;
    }
    if (record->HasKey(GuideKey(S::ClickConveyor))) return;
    for (S step :
         {S::ClickConveyor, S::BurgerLevelUp, S::PlayerLevelTo3, S::PropertyLevelUp, S::PlayerToTask, S::PlayerToAd,
          S::WorkStationOpen, S::PlayerToMap, S::PlayerToShop, S::BurgerLevelUp_OpenForm, S::PlayerToTask_Done})
        SetGuideState(step, false);

    const int level = record->GetPlayerLevel();
    if (level <= 0) return;
    PassGuide(S::BurgerLevelUp);
    PassGuide(S::BurgerLevelUp_OpenForm);
    if (level >= 3) {
        PassGuide(S::PlayerLevelTo3);
        PassGuide(S::PropertyLevelUp);
    }
    if (level >= 4) {
        PassGuide(S::PlayerToTask);
        PassGuide(S::PlayerToTask_Done);
    }
    if (level >= 5) {
        PassGuide(S::PlayerToAd);
        PassGuide(S::PlayerToAd_Done);
        PassGuide(S::WorkStationOpen);
    }
    if (level >= 6) {
        PassGuide(S::PlayerToMap);
        PassGuide(S::PlayerToShop);
        PassGuide(S::PlayerToAchievement);
    }
}

bool GuideInstance::HasPassGuide(GuideStepEnum step) const {
    auto* record = GameEntry::PersistentData();
    return record != nullptr && record->GetBoolValue(GuideKey(step), false);
}

void GuideInstance::SetGuideState(GuideStepEnum step, bool hasPass) {
    if (auto* record = GameEntry::PersistentData()) record->SetBoolValue(GuideKey(step), hasPass);
}

void GuideInstance::PassGuide(GuideStepEnum step) {
    if (!HasPassGuide(step))
        if (auto* sdk = GameEntry::MobileSDK()) sdk->SendEvent_Guide(static_cast<int>(step));
    SetGuideState(step, true);
    _DestoryGuideHand(step);
    if (auto* events = GameEntry::Event()) {
        auto* e = Framework::ReferencePool::Acquire<GuideSystemToGameEvent>();
        e->Type = GuideEventType::SystemToGame_StepDone;
        events->Fire(this, e);
    }
}

void GuideInstance::_DestoryGuideHand(GuideStepEnum step) {
    auto it = m_GuideHands.find(step);
    if (it == m_GuideHands.end()) return;
    if (auto* hand = GuideHand(step)) hand->Destroy();
    m_GuideHands.erase(it);
}

void GuideInstance::SetGuideHand(GuideStepEnum step, Engine::SceneObject* hand) {
    if (hand == nullptr) {
        m_GuideHands.erase(step);
        return;
    }
    m_GuideHands[step] = Hand{hand->scene(), hand->InstanceId()};
}

Engine::SceneObject* GuideInstance::GuideHand(GuideStepEnum step) const {
    auto it = m_GuideHands.find(step);
    if (it == m_GuideHands.end() || it->second.scene == nullptr) return nullptr;
    return it->second.scene->FindById(it->second.id);
}

} // namespace Tovaro
