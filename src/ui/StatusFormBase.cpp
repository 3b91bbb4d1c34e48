#include "ui/StatusFormBase.h"

#include <algorithm>
#include <cmath>

#include "data/AssetUtility.h"
#include "data/ItemResourceHelper.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/engine/Tween.h"
#include "platform/engine/Widgets.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/ReferencePool.h"
#include "playerdata/PersistentDataComponent.h"
#include "shell/GameEntry.h"
#include "shell/events/BurgerEvents.h"
#include "shell/events/CommonEvent.h"
#include "simulation/ParMove.h"

namespace Tovaro {

void StatusFormBase::OnInit(const Framework::UserData& userData) {
    IPxLayout::OnInit(userData);
    CloseButton = FindView<Engine::Button>("CloseButton");
    CoinText = FindView<Engine::Text>("CoinText");
    DiamondText = FindView<Engine::Text>("DiamondText");
    LevelTitleText = FindView<Engine::Text>("LevelTitleText");
    Bind(CloseButton, [this] {
        PlaySound(5);
        Close();
    });
}

void StatusFormBase::OnOpen(const Framework::UserData& userData) {
    IPxLayout::OnOpen(userData);
    InitStatusBarText();
    if (auto* events = GameEntry::Event())
        m_BurgerOutToken = events->Subscribe(BurgerOutEvent::EventId(),
                                             [this](void*, const Framework::GameEventArgs& e) { OnBurgerOut(e); });
    coinEffects.clear();
    diamondEffects.clear();
    ++m_OpenCount;
    m_Open = true;
    LoadEffects("P_GetReward_Coin", &coinEffects);
    LoadEffects("P_GetReward_Diamond", &diamondEffects);
}

void StatusFormBase::LoadEffects(const char* assetName, std::vector<Engine::ObjectRef>* into) {
    Engine::ObjectRef self(gameObject());
    // A load that completes after this opening ended (closed, or closed and opened again)
    // is dropped, so each opening has exactly its three effects of each kind.
    const int opening = m_OpenCount;
    ItemResourceHelper::SharedInstance().LoadPrefab(
        AssetUtility::GetEffectAssets(assetName), [this, self, into, opening](ItemResourceHelper::Prefab prefab) {
            auto* go = self.Get();
            if (!prefab || !go || !m_Open || opening != m_OpenCount) return;
            for (int i = 0; i < 3; ++i) into->emplace_back(Engine::Instantiate(*prefab, go));
        });
}

void StatusFormBase::InitStatusBarText() {
    auto* data = GameEntry::PersistentData();
    if (!data) return;
    if (LevelTitleText)
        LevelTitleText->text = LocalizeFormatHelper::FormatValue(LocalizeFormatHelper::GetLocalizedString("Level_Level"),
                                                                 data->GetPlayerLevel());
    if (CoinText) CoinText->text = data->GetCoinCount().CustomString();
    UpdateDiamondText();
}

void StatusFormBase::UpdateDiamondText() {
    if (auto* data = GameEntry::PersistentData(); data && DiamondText)
        DiamondText->text = std::to_string(data->GetDiamondCount());
}

void StatusFormBase::OnBurgerOut(const Framework::GameEventArgs& e) {
    // The coins are stored already; only the label follows.
    AddCoins(static_cast<const BurgerOutEvent&>(e).AddedCoin, true);
}

Engine::SceneObject* StatusFormBase::FreeEffect(const std::vector<Engine::ObjectRef>& effects) const {
    for (const auto& ref : effects) {
        auto* o = ref.Get();
        if (!o) continue;
        auto* ps = o->GetComponentInChildren<Engine::ParticleSystem>(true);
        if (!ps || !ps->isPlaying()) return o;
    }
    return nullptr;
}

void StatusFormBase::AddCoins(const BigInteger& diff, bool saved) {
    auto* data = GameEntry::PersistentData();
    if (!data) return;
    if (!saved && diff > BigInteger::Zero) {
        if (auto* effect = FreeEffect(coinEffects); effect && tagTransform)
            if (auto* move = effect->GetComponent<ParMove>()) move->Play(*tagTransform);
        PlaySound(11);
    }
    BigInteger start = data->GetCoinCount();
    if (saved) start = start - diff;
    else data->SetCoinCount(start + diff);
    StopRoutine(coinCoroutine);
    coinCoroutine = StartRoutine(CoinCountUp(0.5f, start, diff));
}

Engine::Routine StatusFormBase::CoinCountUp(float duration, BigInteger start, BigInteger diff) {
    if (!CoinText) co_return;
    // Nothing to count, but a count-up this one replaced may have left the label midway.
    if (diff == BigInteger::Zero) {
        CoinText->text = start.CustomString();
        co_return;
    }
    if (diff > BigInteger::Zero)
        if (auto* icon = CoinText->gameObject()->GetComponentInChildren<Engine::Image>(true))
            Engine::Tweens::RestartById(icon->gameObject(), "Coin_Zoom");
    float t = 0;
    while (t < duration) {
        t += Engine::Time::deltaTime();
        const float p = std::clamp(t / duration, 0.0f, 1.0f);
        CoinText->text = (start + diff * BigInteger(static_cast<int>(std::floor(p * 100))) / BigInteger(100)).CustomString();
        co_await Engine::WaitForEndOfFrame();
    }
    CoinText->text = (start + diff).CustomString();
}

void StatusFormBase::AddDiamond(int diff) {
    auto* data = GameEntry::PersistentData();
    if (!data) return;
    if (auto* effect = FreeEffect(diamondEffects); diff > 0 && effect && tagTransform) {
        if (auto* move = effect->GetComponent<ParMove>()) move->Play(*tagTransform);
        PlaySound(1);
    }
    const int start = data->GetDiamondCount();
    StopRoutine(diamondCoroutine);
    diamondCoroutine = StartRoutine(DiamondCountUp(0.5f, start, diff));
    data->SetDiamondCount(start + diff);
    if (auto* events = GameEntry::Event()) {
        auto* e = Framework::ReferencePool::Acquire<CommonEvent>();
        e->EventType = CommonEventType::DiamondChanged;
        e->ExtraData.reset();
        events->Fire(this, e);
    }
}

Engine::Routine StatusFormBase::DiamondCountUp(float duration, int start, int diff) {
    if (diff == 0 || !DiamondText) co_return;
    if (diff > 0)
        if (auto* icon = DiamondText->gameObject()->GetComponentInChildren<Engine::Image>(true))
            Engine::Tweens::RestartById(icon->gameObject(), "Coin_Zoom");
    float t = 0;
    while (t < duration) {
        t += Engine::Time::deltaTime();
        const float p = std::clamp(t / duration, 0.0f, 1.0f);
        DiamondText->text = std::to_string(start + static_cast<int>(p * static_cast<float>(diff)));
        co_await Engine::WaitForEndOfFrame();
    }
    DiamondText->text = std::to_string(start + diff);
}

void StatusFormBase::SetCoinEffectPosition(Engine::Transform& transform, Engine::Transform* tt) {
    if (auto* effect = FreeEffect(coinEffects)) {
        effect->transform().SetPosition(transform.position());
        tagTransform = tt;
    }
}

void StatusFormBase::SetDiamondEffectPosition(Engine::Transform& transform, Engine::Transform* tt) {
    if (auto* effect = FreeEffect(diamondEffects)) {
        effect->transform().SetPosition(transform.position());
        tagTransform = tt;
    }
}

void StatusFormBase::OnClose(bool isShutdown, const Framework::UserData& userData) {
    IPxLayout::OnClose(isShutdown, userData);
    m_Open = false;
    for (auto& ref : coinEffects) if (auto* o = ref.Get()) o->Destroy();
    for (auto& ref : diamondEffects) if (auto* o = ref.Get()) o->Destroy();
    coinEffects.clear();
    diamondEffects.clear();
    if (auto* events = GameEntry::Event(); events && m_BurgerOutToken) events->Unsubscribe(BurgerOutEvent::EventId(), m_BurgerOutToken);
    m_BurgerOutToken = 0;
}

} // namespace Tovaro
