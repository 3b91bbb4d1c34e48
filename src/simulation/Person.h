#pragma once
// Someone who sits at the counter and is served: a customer or a boss. The level keeps
// persons by seat and calls these at every sale.
#include "simulation/Entity.h"

namespace Tovaro {

class DRBurger;
class DRChallengeTask;

class Person : public Entity {
public:
    Person() = default;
    Person(const Person& other) : Entity(other) {}

    int gotBurgerCount = 0;
    int WantBurgerCount() const { return m_WantBurgerCount; }
    void SetWantBurgerCount(int count) { m_WantBurgerCount = count; }

    virtual void GotAnBurger(const DRBurger& burger, bool isGolden) {}
    virtual bool GotEnough() const { return false; }
    virtual int GotBurgerCount() const { return gotBurgerCount; }
    virtual bool IsBoss() const { return false; }
    // The challenge task this person carries, or null.
    virtual const DRChallengeTask* GetChallengeTask() const { return nullptr; }

protected:
    int m_WantBurgerCount = 0;
};

} // namespace Tovaro
