#pragma once
// One work table: keeps its orders, makes one burger at a time (an empty plate on the
// table, filled by the level from the line conveyor, handed to the vertical conveyor when
// done), decides whether the plate is golden, and drives the chef's animations.
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/framework/EventComponent.h"

namespace Tovaro::Engine {
class Animation;
}

namespace Tovaro {

class DRBurger;
class DRCustomer;
class Person;
class Plate;

class WorkStation : public Engine::Component {
public:
    static constexpr int kVipSeat = 3;
    static constexpr const char* kMatchColor = "#E64545";

    Plate* mPlate = nullptr;
    int plateId = 0;
    // (seat, person); the first entry is served next.
    std::vector<std::pair<int, Person*>> personList;
    bool burgerMaking = false;
    int vipBurgerCntFlag = 0;
    bool playingHurry = false;
    const DRBurger* Burger = nullptr;
    int VipLevelupBurgerCnt = 0;
    int VipInnerBurgerCnt = 0;
    bool UsingGoldenProperty = false;

    WorkStation();

    void StartNext(int index, Person* person);
    bool WouldWork(const Person* person) const;
    void VipShown(const DRCustomer* vip);
    void BurgerOut();
    void UseGoldenProperty();

    void StartMakingAnimation(bool isHurry);
    void StopMakingAnimation();
    void ChefIdleAnimation();
    void ToClickIdle(bool idle);
    // The chef's object and clip names of the current scene.
    static std::string GetAnimationName(const std::string& name);

    void SetMatchColor();
    void RemoveMatchColor();

    // Unsubscribes; the level calls it before destroying the component.
    void OnHide();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void AddPlate();
    void OnPlateShown(void* sender, const Framework::GameEventArgs& e);
    void OnBurgerDone(void* sender, const Framework::GameEventArgs& e);
    Engine::Routine NextBurger();
    Engine::Routine GoldenPropertyCo(float seconds);
    Engine::Routine RewindCo(bool hurry);
    Engine::Routine ToClickIdleCo(bool idle);
    Engine::Animation* Body() const;
    Engine::Animation* Face() const;
    void Queue(Engine::Animation* animation, const char* clip);
    void FireSelf(Framework::GameEventArgs* e);

    std::vector<std::pair<int, Framework::EventToken>> m_Subscriptions;
};

} // namespace Tovaro
