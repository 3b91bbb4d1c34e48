/*
 * Runs a challenge boss from its entrance to its win or lose animation. OnShow takes the challenge
 * from BossData and starts the entrance tween, whose completion announces the boss as ready. From
 * then on GotAnBurger adds each burger's value to gotValue, reports the new total and checks it
 * against the target. Stop() freezes the total until the next OnShow. OnHide removes the tween
 * listeners so that the pooled object can be shown again.
 */
#include "simulation/Boss.h"

#include "data/DRBurger.h"
#include "data/DRChallenge.h"
#include "economy/BurgerUtility.h"
#include "platform/engine/Animation.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Tween.h"
#include "platform/framework/EntityComponent.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/Log.h"
#include "platform/framework/ReferencePool.h"
#include "platform/numeric/Decimal.h"
#include "shell/GameEntry.h"
#include "shell/events/CommonEvent.h"

namespace Tovaro {

namespace {
// Paths below the boss object, switched off in OnHide so that no effect carries over to the next
// show.
constexpr const char* kEffectChildren[] = {"Head/Face/Eye/Fire_L", "Head/Face/Eye/Fire_R", "Head/Face/Mouth/Lose"};

// Takes over the pooled event: it goes to the event component, or back to the pool when there is
// none. Callers must not use it afterwards.
void FireEvent(void* sender, Framework::GameEventArgs* e) {
    if (auto* events = GameEntry::Event()) events->Fire(sender, e);
    else Framework::ReferencePool::Release(e);
}
} // namespace

BigInteger Boss::BurgerValue(const DRBurger& burger, bool isGolden) {
    if (isGolden) {
        const Numeric::Decimal m = BurgerUtility::GetParamDecimal("GoldenBurger", Numeric::Decimal(2));
        // The multiplier is turned into whole thousandths so that the price stays a BigInteger. A
        // factor of 1.5 becomes 1500, and a price of 150 gives 150 * 1500 / 1000 = 225. Digits
        // past the third decimal are cut off.
        const std::int64_t perMille = (m * Numeric::Decimal(1000)).Truncate().ToInt64();
        return BigInteger(perMille) * burger.BurgerPrice() / BigInteger(1000);
    }
    // Tested after the golden case, so a golden burger is priced by the multiplier even if its row
    // is an advertised one.
    if (burger.IsAdvBurger()) return BurgerUtility::AdvBurgerCoin();
    return burger.BurgerPrice();
}

void Boss::OnShow(const Framework::UserData& userData) {
    Person::OnShow(userData);
    stopFlag = false;
    // The instance may have been shown before, so the totals and the stop flag start afresh even
    // when the data below turns out to be invalid.
    gotValue = BigInteger(0);
    gotBurgerCount = 0;
    auto* data = DataAs<BossData>();
    Challenge = data ? data->DRChallenge() : nullptr;
    if (data == nullptr) {
        Framework::Log::Error("Boss data is invalid.");
        return;
    }
    if (auto* entities = GameEntry::Entity()) entities->AttachEntity(Id(), data->ParentId());

    m_VipIn = Engine::Tweens::First(gameObject(), kVipInTween, true);
    if (m_VipIn != nullptr) {
        // Start listeners left on the tween are cleared first, so the entrance event fires once.
        // The returned tokens are kept for OnHide.
        m_VipIn->onStart.RemoveAllListeners();
        m_VipInStart = m_VipIn->onStart.AddListener([this] { PlayVipIn(); });
        m_VipInComplete = m_VipIn->onComplete.AddListener([this] { OnVipInComplete(); });
        m_VipIn->DORestart();
    } else {
        // Without an entrance the boss is seated at once, so the challenge still runs.
        Framework::Log::Warning("Boss '{0}' has no '{1}' tween.", gameObject()->name(), kVipInTween);
        PlayVipIn();
        OnVipInComplete();
    }
    // Queued after the entrance has been started, and only for final bosses, as are the eat, win
    // and lose clips.
    if (Challenge && Challenge->FinalBoss()) QueueClip(Challenge->ResetAnimation());
}

void Boss::OnHide(bool isShutdown, const Framework::UserData& userData) {
    Person::OnHide(isShutdown, userData);
    for (const char* path : kEffectChildren)
        if (auto* o = gameObject()->Find(path)) o->SetActive(false);
    // Rewinding returns the tweened parts to their starting pose for the next show.
    Engine::Tweens::RewindAll(gameObject(), true);
    if (m_VipIn != nullptr) {
        m_VipIn->onStart.RemoveListener(m_VipInStart);
        m_VipIn->onComplete.RemoveListener(m_VipInComplete);
    }
    m_VipIn = nullptr;
    m_VipInStart = m_VipInComplete = 0;
}

void Boss::PlayVipIn() { FireCustomAnimationEvent(CustomerAnimationEvent::AnimationType::In, CustomerAnimationEvent::AnimationState::Playing); }

void Boss::OnVipInComplete() {
    // The sender is passed as an untyped pointer, so it is converted to Person* first; receivers
    // have to cast it back to that same type.
    FireEvent(static_cast<Person*>(this), Framework::ReferencePool::Acquire<CustomerReadyEvent>());
    auto* shown = Framework::ReferencePool::Acquire<BossShowEvent>();
    shown->EventType = BossShowType::BossShown;
    FireEvent(static_cast<Person*>(this), shown);
}

void Boss::FireCustomAnimationEvent(CustomerAnimationEvent::AnimationType type, CustomerAnimationEvent::AnimationState state) {
    auto* e = Framework::ReferencePool::Acquire<CustomerAnimationEvent>();
    e->Customer = this;
    e->Type = type;
    e->State = state;
    FireEvent(static_cast<Person*>(this), e);
}

void Boss::QueueClip(const std::string& clip) {
    if (CachedAnimation == nullptr || clip.empty()) return;
    // Stopping a running clip lets the queued one start over, so quick bites each show the
    // animation from its beginning.
    if (CachedAnimation->IsPlaying(clip)) CachedAnimation->Stop();
    CachedAnimation->PlayQueued(clip);
}

void Boss::GotAnBurger(const DRBurger& burger, bool isGolden) {
    // Burgers eaten after Stop(), or without a challenge, change neither the total nor the
    // animation.
    if (stopFlag || Challenge == nullptr) return;
    if (Challenge->FinalBoss()) QueueClip(Challenge->EatAnimation());
    gotValue += BurgerValue(burger, isGolden);

    // The update goes out before the finish check, so the total that reaches the target is
    // reported ahead of ChallengeFinished.
    auto* update = Framework::ReferencePool::Acquire<BossChallengeEvent>();
    update->EventType = ChallengeEventType::BossValueUpdate;
    update->ExtraData = gotValue;
    FireEvent(static_cast<Person*>(this), update);

    if (GotEnough()) {
        auto* finished = Framework::ReferencePool::Acquire<CommonEvent>();
        finished->EventType = CommonEventType::ChallengeFinished;
        finished->ExtraData.reset();
        FireEvent(static_cast<Person*>(this), finished);
    }
}

bool Boss::GotEnough() const { return Challenge != nullptr && gotValue >= Challenge->Target(); }

void Boss::PlayWinAnimation() {
    if (Challenge && Challenge->FinalBoss()) QueueClip(Challenge->WinAnimation());
}

void Boss::PlayLoseAnimation() {
    if (Challenge == nullptr) return;
    // Final bosses have a lose clip and a star effect; the others only restart the shared lose
    // tween.
    if (Challenge->FinalBoss()) {
        QueueClip(Challenge->LoseAnimation());
        if (auto* o = gameObject()->FindDescendant(kStarsParticle))
            if (auto* particles = o->GetComponent<Engine::ParticleSystem>()) particles->Play();
        return;
    }
    Engine::Tweens::RestartById(gameObject(), kLoseTween, false);
}

} // namespace Tovaro
