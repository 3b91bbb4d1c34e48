#pragma once
// Common part of the belts: the direction they run in and the speed override that a VIP
// customer, the conveyor power-up or an advertised-burger batch puts in force.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Tovaro {

class DRCustomer;

// Moves `current` towards `target` by at most `maxDistance`, landing exactly on it.
inline Engine::Vector3 MoveTowards(Engine::Vector3 current, Engine::Vector3 target, float maxDistance) {
    const Engine::Vector3 delta = target - current;
    const float distance = delta.Magnitude();
    if (distance <= maxDistance || distance == 0.0f) return target;
    return current + delta / distance * maxDistance;
}

enum class ConveyorDirection : int { LeftToRight = 1, RightToLeft = 2, DownToUp = 3, UpToDown = 4 };

class ConveyorBase : public Engine::Component {
public:
    // World units of belt per texture picture. The belts scroll their texture by
    // step / kTextureRepeat pictures, so the surface moves with what rides on it only when
    // the texture repeats this often.
    static constexpr float kTextureRepeat = 0.6f;
    // 1 = no override; anything above 1 is the speed in force.
    float VipSpeed = 1.0f;
    // Normal speed; units differ per belt kind.
    float Speed = 0.0f;

    virtual ConveyorDirection Direction() const { return m_Direction; }
    virtual void SetDirection(ConveyorDirection direction) { m_Direction = direction; }

    void Start() override;
    // No customer: the conveyor power-up (8). A VIP row: its own speed. Others: nothing.
    virtual void VipShown(const DRCustomer* customer);
    virtual void VipLeave();
    void StartAdvBurger() { VipSpeed = 5.0f; }
    void AdvBurgerEnd() { VipSpeed = 1.0f; }

    bool SpecialSpeed() const { return VipSpeed > 1.0f; }

protected:
    ConveyorDirection m_Direction = ConveyorDirection::LeftToRight;
};

} // namespace Tovaro
