#pragma once
// The boss of a challenge: enters by its "VIP_In" tween at seat 3, adds up the value of
// what it eats and fires ChallengeFinished when the target is reached. Final bosses have
// their own eat/win/lose clips. Events fired have the Person* of the boss as sender.
#include <cstdint>
#include <functional>
#include <string>

#include "economy/BigInteger.h"
#include "platform/engine/Event.h"
#include "shell/events/LevelEvents.h"
#include "simulation/Person.h"

namespace Tovaro::Engine {
class TweenAnimation;
}

namespace Tovaro {

class DRChallenge;

class BossData : public EntityData {
public:
    BossData(int entityId, int typeId, int parentId, const Tovaro::DRChallenge* challenge)
        : EntityData(entityId, typeId), m_ParentId(parentId), m_Challenge(challenge) {}

    int ParentId() const { return m_ParentId; }
    const Tovaro::DRChallenge* DRChallenge() const { return m_Challenge; }

private:
    int m_ParentId;
    const Tovaro::DRChallenge* m_Challenge;
};

class Boss : public Person {
public:
    static constexpr const char* kVipInTween = "VIP_In";
    static constexpr const char* kLoseTween = "Lose";
    static constexpr const char* kStarsParticle = "P_stars_looping";

    Boss() = default;
    Boss(const Boss& other) : Person(other) {}

    const Tovaro::DRChallenge* Challenge = nullptr;
    BigInteger gotValue;
    bool stopFlag = false;

    void GotAnBurger(const DRBurger& burger, bool isGolden) override;
    bool IsBoss() const override { return true; }
    bool GotEnough() const override;

    void Stop() { stopFlag = true; }
    void PlayWinAnimation();
    void PlayLoseAnimation();
    void FireCustomAnimationEvent(CustomerAnimationEvent::AnimationType type, CustomerAnimationEvent::AnimationState state);

    // Value one burger adds to the boss's total.
    static BigInteger BurgerValue(const DRBurger& burger, bool isGolden);

    void OnShow(const Framework::UserData& userData) override;
    void OnHide(bool isShutdown, const Framework::UserData& userData) override;

private:
    void PlayVipIn();
    void OnVipInComplete();
    void QueueClip(const std::string& clip);

    Engine::TweenAnimation* m_VipIn = nullptr;
    std::uint64_t m_VipInStart = 0;
    std::uint64_t m_VipInComplete = 0;
};

} // namespace Tovaro
