#pragma once
// Show argument of every game entity: which entity (id), which row and asset (type id),
// and where it goes. Subclasses add what their entity needs; the show helpers hand it
// over as std::shared_ptr<EntityData>.
#include "platform/engine/Math.h"

namespace Tovaro {

class EntityData {
public:
    EntityData(int entityId, int typeId) : m_Id(entityId), m_TypeId(typeId) {}
    virtual ~EntityData() = default;

    int Id() const { return m_Id; }
    int TypeId() const { return m_TypeId; }

    Engine::Vector3 Position() const { return m_Position; }
    void SetPosition(Engine::Vector3 position) { m_Position = position; }
    Engine::Quaternion Rotation() const { return m_Rotation; }
    void SetRotation(Engine::Quaternion rotation) { m_Rotation = rotation; }
    // Carried for subclasses; the entity base always resets the scale to one.
    Engine::Vector3 Scale() const { return m_Scale; }
    void SetScale(Engine::Vector3 scale) { m_Scale = scale; }

    // Keep the position the asset was authored with (customers, bosses).
    bool UseNativePosition = false;

protected:
    int m_Id;
    int m_TypeId;
    Engine::Vector3 m_Position{0, 0, 0};
    Engine::Quaternion m_Rotation = Engine::Quaternion::Identity();
    Engine::Vector3 m_Scale{1, 1, 1};
};

} // namespace Tovaro
