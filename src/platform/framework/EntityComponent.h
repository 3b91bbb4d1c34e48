#pragma once
// Entities in named groups. ShowEntity loads the template asynchronously (or takes a hidden
// instance of the same asset from the group's pool), creates the logic, and reports
// ShowEntitySuccess/FailureEventArgs; showing always completes in a later frame. Hiding
// hides the entity's attached children first, detaches it, calls OnHide, deactivates the
// object and keeps it in the pool.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/framework/Entity.h"
#include "platform/framework/ObjectPoolComponent.h"
#include "platform/framework/UserData.h"

namespace Tovaro::Engine {
class Scene;
}

namespace Tovaro::Framework {

class EventComponent;
class ResourceComponent;
class Asset;

class EntityComponent {
public:
    EntityComponent(Engine::Scene& scene, ResourceComponent& resource, EventComponent& events, ObjectPoolComponent& pools);
    ~EntityComponent();

    bool AddEntityGroup(const std::string& name, std::size_t instanceCapacity = 16);
    bool HasEntityGroup(const std::string& name) const { return GetEntityGroup(name) != nullptr; }
    EntityGroup* GetEntityGroup(const std::string& name) const;
    std::vector<EntityGroup*> GetAllEntityGroups() const;

    void ShowEntity(int entityId, const EntityLogicType& logicType, const std::string& entityAssetName,
                    const std::string& entityGroupName, int priority = 0, UserData userData = {});
    template <typename T>
    void ShowEntity(int entityId, const std::string& entityAssetName, const std::string& entityGroupName, int priority = 0,
                    UserData userData = {}) {
        ShowEntity(entityId, EntityLogicType::Of<T>(), entityAssetName, entityGroupName, priority, std::move(userData));
    }

    // Hides a shown entity or cancels a loading one; false when the id is neither.
    bool HideEntity(int entityId, const UserData& userData = {});
    bool HideEntity(Entity* entity, const UserData& userData = {});
    void HideAllLoadedEntities(const UserData& userData = {});
    void HideAllLoadingEntities();

    bool HasEntity(int entityId) const { return GetEntity(entityId) != nullptr; }
    bool HasEntity(const std::string& entityAssetName) const { return GetEntity(entityAssetName) != nullptr; }
    Entity* GetEntity(int entityId) const;
    Entity* GetEntity(const std::string& entityAssetName) const;
    std::vector<Entity*> GetEntities(const std::string& entityAssetName) const;
    std::vector<Entity*> GetAllLoadedEntities() const;
    template <typename T> T* GetEntityLogic(int entityId) const {
        Entity* e = GetEntity(entityId);
        return e ? e->LogicAs<T>() : nullptr;
    }
    bool IsLoadingEntity(int entityId) const;
    std::vector<int> GetAllLoadingEntityIds() const;
    std::size_t EntityCount() const { return m_Shown.size(); }

    // Puts the child under the parent (or under the parent's object at `parentTransformPath`).
    bool AttachEntity(int childEntityId, int parentEntityId, const std::string& parentTransformPath = {},
                      const UserData& userData = {});
    bool AttachEntity(Entity* child, Entity* parent, const std::string& parentTransformPath = {},
                      const UserData& userData = {});
    bool DetachEntity(int childEntityId, const UserData& userData = {});
    void DetachChildEntities(int parentEntityId, const UserData& userData = {});
    Entity* GetParentEntity(int childEntityId) const;
    std::vector<Entity*> GetChildEntities(int parentEntityId) const;

    // Pool reuse waiting for this frame, then OnUpdate of every shown entity.
    void Update(float elapseSeconds, float realElapseSeconds);
    void Shutdown();

private:
    struct Pending {
        int serial;
        int id;
        EntityLogicType logicType;
        std::string assetName, groupName;
        UserData userData;
        std::int64_t frame;
        int priority = 0;
        bool cancelled = false;
    };
    Pending* FindPending(int id);
    void OnTemplateLoaded(int serial, const Asset& asset, float duration);
    void OnTemplateFailed(int serial, const std::string& message);
    void StartLoad(Pending p);
    void ShowInstance(Pending& p, Entity* entity, bool isNewInstance, float duration);
    void FireFailure(const Pending& p, const std::string& message);
    void InternalHide(Entity* entity, const UserData& userData, bool isShutdown);
    ObjectPool<Entity>& PoolOf(const std::string& groupName);

    Engine::Scene& m_Scene;
    ResourceComponent& m_Resource;
    EventComponent& m_Events;
    ObjectPoolComponent& m_Pools;
    Engine::SceneObject* m_Root = nullptr;
    std::vector<std::unique_ptr<EntityGroup>> m_Groups;
    std::vector<Pending> m_Loading;  // waiting for a template
    std::vector<Pending> m_Reusing;  // waiting for a later frame with a pooled instance
    std::map<int, Entity*> m_Shown;
    std::vector<Entity*> m_ShowOrder;
    int m_NextSerial = 0;
    bool m_ShuttingDown = false;
};

} // namespace Tovaro::Framework
