#include "ui/LevelUpForm.h"

#include <algorithm>
#include <cmath>

#include "data/DRPlayerLevel.h"
#include "economy/BurgerUtility.h"
#include "monetisation/MobileSDKComponent.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Time.h"
#include "platform/engine/Tween.h"
#include "platform/engine/Widgets.h"
#include "platform/framework/DataTableComponent.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/Log.h"
#include "platform/framework/ReferencePool.h"
#include "playerdata/PersistentDataComponent.h"
#include "shell/GameEntry.h"
#include "shell/events/CommonEvent.h"

namespace Tovaro {

namespace {
const DRPlayerLevel* LevelRow(int level) {
    auto* tables = GameEntry::DataTable();
    auto* table = tables ? tables->GetDataTable<DRPlayerLevel>() : nullptr;
    return table ? table->GetDataRow(level) : nullptr;
}
} // namespace

int LevelUpForm::MultipleFac() { return BurgerUtility::GetParamInt("Advertisement_LevelUp", 3); }

void LevelUpForm::OnInit(const Framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    OldLevel = FindView<Engine::Text>("OldLevel");
    NewLevel = FindView<Engine::Text>("NewLevel");
    AdButton = FindView<Engine::Button>("AdButton");
    CloseButton = FindView<Engine::Button>("CloseButton");
    FacText = FindView<Engine::Text>("FacText");
    RewardText = FindView<Engine::Text>("RewardText");
}

void LevelUpForm::OnOpen(const Framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    PlaySound(8);
    m_Paid = false;
    if (RewardText) RewardText->text = "0";
    if (auto* frameIn = Engine::Tweens::First(gameObject(), "Frame_In", true)) {
        // Once: the roll starts with the frame's animation.
        auto token = std::make_shared<std::uint64_t>(0);
        *token = frameIn->onStart.AddListener([this, frameIn, token] {
            frameIn->onStart.RemoveListener(*token);
            if (Available()) StartRoutine(RewardRoll());
        });
        frameIn->DORestart();
    } else {
        StartRoutine(RewardRoll());
    }
    if (auto* shadow = Engine::Tweens::First(gameObject(), "Shadow_In", true)) shadow->DORestart();

    if (OldLevel) oldFormat = OldLevel->text;
    if (NewLevel) newFormat = NewLevel->text;
    auto* data = GameEntry::PersistentData();
    const int p = data ? data->GetPlayerLevel() : 0;
    if (OldLevel) OldLevel->text = LocalizeFormatHelper::FormatValue(oldFormat, p - 1);
    if (NewLevel) NewLevel->text = LocalizeFormatHelper::FormatValue(newFormat, p);
    const DRPlayerLevel* row = LevelRow(p);
    if (!row) Framework::Log::Error("Can not find player level '{0}' from data table.", p);
    reward = row ? row->Reward() : BigInteger::Zero;

    Bind(AdButton, [this] { OnAdClicked(); });
    Bind(CloseButton, [this] { OnCloseClicked(); });
    if (FacText) FacText->text = "x" + std::to_string(MultipleFac());
}

Engine::Routine LevelUpForm::RewardRoll() {
    co_await Engine::WaitForSeconds(0.3);
    constexpr float kDuration = 0.3f;
    float t = 0;
    while (t < kDuration) {
        t += Engine::Time::deltaTime();
        const float q = std::min(1.0f, t / kDuration);
        if (RewardText)
            RewardText->text = (reward * BigInteger(static_cast<int>(std::floor(q * 100))) / BigInteger(100)).CustomString();
        co_await Engine::NextFrame();
    }
    if (RewardText) RewardText->text = reward.CustomString();
    if (CloseButton) Engine::Tweens::PlayById(CloseButton->gameObject(), "Button_In", true);
}

void LevelUpForm::OnCloseClicked() {
    PlaySound(5);
    // One payment per opening: a second tap during the closing animation pays nothing.
    if (m_Paid) return;
    m_Paid = true;
    if (auto* data = GameEntry::PersistentData()) data->SetCoinCount(data->GetCoinCount() + reward);
    PlaySound(2);
    SendEvent(false);
    AnimationClose();
}

void LevelUpForm::OnAdClicked() {
    PlaySound(5);
    if (m_Paid) return;
    auto* sdk = GameEntry::MobileSDK();
    if (!sdk) return;
    sdk->ShowRewardVideo(this, AdType::LevelUp);
    auto* data = GameEntry::PersistentData();
    sdk->SendEvent_RewardAd("levelup", data ? data->GetPlayerLevel() : 0);
}

void LevelUpForm::AdEvent(bool played, AdType adType) {
    if (adType != AdType::LevelUp || !played || m_Paid || !Available()) return;
    m_Paid = true;
    if (auto* data = GameEntry::PersistentData()) data->SetCoinCount(data->GetCoinCount() + reward * BigInteger(MultipleFac()));
    PlaySound(2);
    SendEvent(true);
    AnimationClose();
}

void LevelUpForm::SendEvent(bool adShown) {
    if (auto* events = GameEntry::Event()) {
        auto* e = Framework::ReferencePool::Acquire<CommonEvent>();
        e->EventType = CommonEventType::GotLevelBonus;
        e->ExtraData = adShown;
        events->Fire(this, e);
    }
    if (auto* sdk = GameEntry::MobileSDK()) {
        auto* data = GameEntry::PersistentData();
        sdk->SendEvent_PlayerLevelUp(data ? data->GetPlayerLevel() : 0, adShown ? 3 : 1);
    }
}

void LevelUpForm::AnimationClose() {
    if (auto* frameOut = Engine::Tweens::First(gameObject(), "Frame_Out", true)) frameOut->DORestart();
    auto* shadowOut = Engine::Tweens::First(gameObject(), "Shadow_Out", true);
    if (!shadowOut) {
        Close();
        return;
    }
    shadowOut->OnNextComplete([this, self = Engine::ObjectRef(gameObject())] {
        if (self.Get() && Available()) Close();
    });
    shadowOut->DORestart();
}

void LevelUpForm::OnClose(bool isShutdown, const Framework::UserData& userData) {
    UGuiForm::OnClose(isShutdown, userData);
    if (OldLevel) OldLevel->text = oldFormat;
    if (NewLevel) NewLevel->text = newFormat;
    Engine::Tweens::RewindAll(gameObject());
}

} // namespace Tovaro
