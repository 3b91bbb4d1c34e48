#pragma once
// Base behaviour of every game entity (level, plates, ingredients, customers, bosses):
// keeps the show argument, names and places the object on show, caches its animation.
// Subclasses override the hooks and call the base first.
#include <memory>

#include "platform/engine/Animation.h"
#include "platform/framework/EntityLogic.h"
#include "simulation/EntityData.h"

namespace Tovaro {

class Entity : public Framework::EntityLogic {
public:
    Entity() = default;
    Entity(const Entity& other) : Framework::EntityLogic(other) {}

    // The framework entity's id (0 while not shown).
    int Id() const { return Framework::EntityLogic::Id(); }
    // The object's animation component, looked up once at creation; null when it has none.
    Engine::Animation* CachedAnimation = nullptr;

    // The show argument; null when the entity was shown without one.
    const std::shared_ptr<EntityData>& Data() const { return m_EntityData; }
    template <typename T> T* DataAs() const { return dynamic_cast<T*>(m_EntityData.get()); }

    void OnInit(const Framework::UserData& userData) override;
    void OnShow(const Framework::UserData& userData) override;
    void OnHide(bool isShutdown, const Framework::UserData& userData) override;
    void OnAttached(Framework::EntityLogic* childEntity, Engine::Transform* parentTransform,
                    const Framework::UserData& userData) override;
    void OnDetached(Framework::EntityLogic* childEntity, const Framework::UserData& userData) override;
    void OnAttachTo(Framework::EntityLogic* parentEntity, Engine::Transform* parentTransform,
                    const Framework::UserData& userData) override;
    void OnDetachFrom(Framework::EntityLogic* parentEntity, const Framework::UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

    // The EntityData carried by a show argument (shared or raw pointer), else null.
    static std::shared_ptr<EntityData> DataFrom(const Framework::UserData& userData);

protected:
    std::shared_ptr<EntityData> m_EntityData;
};

} // namespace Tovaro
