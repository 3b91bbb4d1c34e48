#pragma once
// A shown entity: id, asset, group, its scene object and logic. Entities are owned by the
// entity component; an instance and its Entity are pooled after hiding and reused by a
// later show of the same asset.
#include <string>
#include <vector>

#include "platform/engine/SceneObject.h"
#include "platform/framework/EntityLogic.h"

namespace Tovaro::Framework {

class EntityGroup;

class Entity {
public:
    int Id() const { return m_Id; }
    const std::string& EntityAssetName() const { return m_AssetName; }
    EntityGroup* GetEntityGroup() const { return m_Group; }
    // Null once the object was destroyed from outside.
    Engine::SceneObject* Handle() const { return m_Object.Get(); }
    EntityLogic* Logic() const { return m_Logic; }
    template <typename T> T* LogicAs() const { return dynamic_cast<T*>(m_Logic); }

private:
    friend class EntityComponent;
    int m_Id = 0;
    std::string m_AssetName;
    EntityGroup* m_Group = nullptr;
    Engine::ObjectRef m_Object;
    EntityLogic* m_Logic = nullptr;
    bool m_Shown = false;
    Entity* m_Parent = nullptr;
    std::vector<Entity*> m_Children;
};

class EntityGroup {
public:
    const std::string& Name() const { return m_Name; }
    // Hidden instances kept for reuse; the oldest beyond this are destroyed.
    std::size_t InstanceCapacity() const { return m_Capacity; }
    Engine::SceneObject* Handle() const { return m_Root; }
    std::size_t EntityCount() const { return m_Entities.size(); }
    const std::vector<Entity*>& Entities() const { return m_Entities; }

private:
    friend class EntityComponent;
    std::string m_Name;
    std::size_t m_Capacity = 16;
    Engine::SceneObject* m_Root = nullptr;
    std::vector<Entity*> m_Entities; // shown, in show order
};

} // namespace Tovaro::Framework
