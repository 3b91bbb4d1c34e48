#pragma once
// Behaviour of a shown entity: a component on the entity's scene object, so it can find
// its parts and run routines. The entity component calls the hooks:
//   OnInit once per instance and logic (with the first show's user data), OnShow on every
//   show (the object is active by then), OnHide (the object is deactivated afterwards,
//   which ends its routines), OnAttached/OnDetached on a parent, OnAttachTo/OnDetachFrom
//   on a child, OnUpdate every frame while shown.
#include <functional>
#include <memory>
#include <typeindex>

#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"
#include "platform/framework/UserData.h"

namespace Tovaro::Framework {

class Entity;

class EntityLogic : public Engine::Component {
public:
    EntityLogic() = default;
    // A cloned object gets its own entity/form when the framework shows it.
    EntityLogic(const EntityLogic& other) : Engine::Component(other) {}

    Entity* GetEntity() const { return m_Entity; }
    int Id() const;  // 0 while not shown
    // Between OnShow and OnHide.
    bool Available() const { return m_Available; }
    Engine::Transform& CachedTransform() const { return transform(); }

    virtual void OnInit(const UserData& userData) {}
    virtual void OnRecycle() {}
    virtual void OnShow(const UserData& userData) {}
    virtual void OnHide(bool isShutdown, const UserData& userData) {}
    virtual void OnAttached(EntityLogic* childEntity, Engine::Transform* parentTransform, const UserData& userData) {}
    virtual void OnDetached(EntityLogic* childEntity, const UserData& userData) {}
    virtual void OnAttachTo(EntityLogic* parentEntity, Engine::Transform* parentTransform, const UserData& userData) {}
    virtual void OnDetachFrom(EntityLogic* parentEntity, const UserData& userData) {}
    virtual void OnUpdate(float elapseSeconds, float realElapseSeconds) {}

private:
    friend class EntityComponent;
    Entity* m_Entity = nullptr;
    bool m_Available = false;
};

// A logic class as a value: what ShowEntity creates on the instance.
struct EntityLogicType {
    std::type_index type{typeid(void)};
    std::function<std::unique_ptr<EntityLogic>()> create;

    template <typename T>
    static EntityLogicType Of() {
        static_assert(std::is_base_of_v<EntityLogic, T>, "entity logic derives from EntityLogic");
        return {typeid(T), [] { return std::make_unique<T>(); }};
    }
    bool IsValid() const { return bool(create); }
    bool operator==(const EntityLogicType& o) const { return type == o.type; }
};

} // namespace Tovaro::Framework
