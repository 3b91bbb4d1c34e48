/*
 * Runs the life of entities from request to pooled reuse. ShowEntity queues a request either for a
 * template load or for a pooled instance; the load callback or Update then passes it to
 * ShowInstance, which binds the logic and enters the entity in the shown lists. InternalHide
 * reverses this and gives the instance back to its group's pool. The lookup map, the show order
 * and the group's list must hold the same entities, so they change together in those two methods.
 * Outcomes are queued on the event component, so listeners hear of them later than the hooks.
 */
#include "platform/framework/EntityComponent.h"

#include <algorithm>

#include "platform/engine/Scene.h"
#include "platform/framework/EngineAssets.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/FrameworkEvents.h"
#include "platform/framework/Log.h"
#include "platform/framework/ResourceComponent.h"

namespace Tovaro::Framework {

namespace {
// The pool has no other link to its group than this text, so creation, lookup and destruction must
// all build it here. Group "Enemy" gives "Entity Instance Pool (Enemy)".
std::string PoolName(const std::string& group) { return "Entity Instance Pool (" + group + ")"; }
} // namespace

// A pooled logic still points to its entity, but InternalHide resets that entity's id, so the
// result is 0 there too.
int EntityLogic::Id() const { return m_Entity ? m_Entity->Id() : 0; }

EntityComponent::EntityComponent(Engine::Scene& scene, ResourceComponent& resource, EventComponent& events,
                                 ObjectPoolComponent& pools)
    : m_Scene(scene), m_Resource(resource), m_Events(events), m_Pools(pools) {
    m_Root = m_Scene.CreateObject("Entity Instances");
    m_Root->DontDestroyOnLoad();
}

// Shutdown comes first because hiding returns entities to the pools. The pools live in the
// separate pool component, so they are removed by name afterwards.
EntityComponent::~EntityComponent() {
    Shutdown();
    for (auto& g : m_Groups) m_Pools.DestroyObjectPool<Entity>(PoolName(g->m_Name));
}

bool EntityComponent::AddEntityGroup(const std::string& name, std::size_t instanceCapacity) {
    // The name is the key of both the group and its pool, so an empty or repeated one is refused
    // before anything is created.
    if (name.empty() || HasEntityGroup(name)) return false;
    auto group = std::make_unique<EntityGroup>();
    group->m_Name = name;
    group->m_Capacity = instanceCapacity;
    group->m_Root = m_Scene.CreateObject("Entity Group - " + name, m_Root);
    // Runs when the pool gives up an instance. The object may have been destroyed from outside
    // already, hence the check; the logic is a component of that object and is only forgotten
    // here.
    m_Pools.CreateObjectPool<Entity>(PoolName(name), instanceCapacity, [](Entity& e) {
        if (Engine::SceneObject* o = e.m_Object.Get()) Engine::Destroy(o);
        e.m_Object = {};
        e.m_Logic = nullptr;
    });
    m_Groups.push_back(std::move(group));
    return true;
}

EntityGroup* EntityComponent::GetEntityGroup(const std::string& name) const {
    for (auto& g : m_Groups) {
        if (g->m_Name == name) return g.get();
    }
    return nullptr;
}

std::vector<EntityGroup*> EntityComponent::GetAllEntityGroups() const {
    std::vector<EntityGroup*> out;
    for (auto& g : m_Groups) out.push_back(g.get());
    return out;
}

// The result is dereferenced unchecked, so the group must exist. ShowEntity verifies that before a
// request is stored, and groups are not removed while the component lives.
ObjectPool<Entity>& EntityComponent::PoolOf(const std::string& groupName) {
    return *m_Pools.GetObjectPool<Entity>(PoolName(groupName));
}

// Skips cancelled requests, so an id can be requested again while its old load is still running.
// The pointer leads into a vector and is valid only until that list changes.
EntityComponent::Pending* EntityComponent::FindPending(int id) {
    for (auto* list : {&m_Loading, &m_Reusing}) {
        for (auto& p : *list) {
            if (p.id == id && !p.cancelled) return &p;
        }
    }
    return nullptr;
}

// Copies what listeners need into the event, because the request is gone by the time the event is
// delivered. The event component releases the event after delivery.
void EntityComponent::FireFailure(const Pending& p, const std::string& message) {
    Log::Warning("Show entity '{0}' from '{1}' failure: {2}", p.id, p.assetName, message);
    auto* e = AcquireEvent<ShowEntityFailureEventArgs>();
    e->EntityId = p.id;
    e->EntityAssetName = p.assetName;
    e->EntityGroupName = p.groupName;
    e->ErrorMessage = message;
    e->UserData = p.userData;
    m_Events.Fire(this, e);
}

void EntityComponent::ShowEntity(int entityId, const EntityLogicType& logicType, const std::string& entityAssetName,
                                 const std::string& entityGroupName, int priority, UserData userData) {
    // Built before the checks so that FireFailure can report the full request. It also records the
    // current frame, which Update compares for pooled shows.
    Pending p{++m_NextSerial, entityId, logicType, entityAssetName, entityGroupName, std::move(userData),
              m_Scene.time().FrameCount(), priority};
    if (!logicType.IsValid()) return FireFailure(p, "Entity logic type is invalid.");
    // An id counts as taken while its entity is shown and also while a request for it is waiting.
    if (HasEntity(entityId) || FindPending(entityId)) {
        return FireFailure(p, "Entity id '" + std::to_string(entityId) + "' is already exist.");
    }
    if (!HasEntityGroup(entityGroupName)) return FireFailure(p, "Entity group '" + entityGroupName + "' is not exist.");
    // This only looks for a free instance and does not reserve it; Update takes it later and falls
    // back to loading if it is gone.
    if (PoolOf(entityGroupName).CanSpawn(entityAssetName)) {
        m_Reusing.push_back(std::move(p));
        return;
    }
    StartLoad(std::move(p));
}

void EntityComponent::StartLoad(Pending p) {
    // These values are copied out because the request is moved into the list, and it must be
    // listed before the load starts so that the callback can find it.
    int serial = p.serial;
    int priority = p.priority;
    std::string asset = p.assetName;
    m_Loading.push_back(std::move(p));
    // The callbacks carry the serial, not a pointer or the id: the vector may move its elements,
    // and an id can be requested again after a cancel.
    LoadTemplate(
        m_Resource, asset, priority, [this, serial](const Asset& a, float duration) { OnTemplateLoaded(serial, a, duration); },
        [this, serial](const std::string& message) { OnTemplateFailed(serial, message); });
}

void EntityComponent::OnTemplateLoaded(int serial, const Asset& asset, float duration) {
    // Removes the request before anything else happens, so the id no longer counts as loading when
    // hooks run. Example: show 7, hide 7, show 7 leaves two entries with different serials; the
    // first is dropped when its template arrives and the second is shown.
    std::optional<Pending> taken = TakePending(m_Loading, &Pending::serial, serial);
    if (!taken) return;
    Pending& p = *taken;
    if (p.cancelled || m_ShuttingDown) return;
    EntityGroup* group = GetEntityGroup(p.groupName);
    std::string error;
    Engine::SceneObject* object = InstantiateTemplate(asset, p.assetName, m_Scene, group->m_Root, error);
    if (object == nullptr) return FireFailure(p, error);
    auto entity = std::make_unique<Entity>();
    entity->m_Object = object;
    // The asset name is the key by which later CanSpawn and Spawn calls find this instance.
    Entity* raw = PoolOf(p.groupName).Register(std::move(entity), p.assetName, true);
    ShowInstance(p, raw, true, duration);
}

void EntityComponent::OnTemplateFailed(int serial, const std::string& message) {
    std::optional<Pending> taken = TakePending(m_Loading, &Pending::serial, serial);
    if (!taken) return;
    Pending& p = *taken;
    // A cancelled request ends silently whether its load succeeds or fails.
    if (!p.cancelled) FireFailure(p, message);
}

// Common end of both show paths. The object must be alive: a new one was just created, and Update
// discards dead pooled ones before calling this.
void EntityComponent::ShowInstance(Pending& p, Entity* entity, bool isNewInstance, float duration) {
    EntityGroup* group = GetEntityGroup(p.groupName);
    entity->m_Id = p.id;
    entity->m_AssetName = p.assetName;
    entity->m_Group = group;
    entity->m_Shown = true;
    Engine::SceneObject* object = entity->m_Object.Get();
    object->SetActive(true);

    EntityLogic* logic = entity->m_Logic;
    // The same asset may be shown with another logic class, so the exact runtime type is compared.
    // A match keeps the logic and skips OnInit; a new instance has no logic yet and always gets
    // one.
    if (logic == nullptr || std::type_index(typeid(*logic)) != p.logicType.type) {
        if (logic != nullptr) {
            // Unlinked before destruction, so the old logic no longer reports this entity or its
            // id.
            logic->m_Entity = nullptr;
            Engine::Destroy(logic);
        }
        logic = static_cast<EntityLogic*>(object->AttachComponent(p.logicType.create()));
        logic->m_Entity = entity;
        entity->m_Logic = logic;
        logic->OnInit(p.userData);
    }
    // Listed before OnShow, so the hook can already look up its own entity by id and attach it.
    m_Shown[p.id] = entity;
    m_ShowOrder.push_back(entity);
    group->m_Entities.push_back(entity);
    logic->m_Available = true;
    logic->OnShow(p.userData);

    auto* e = AcquireEvent<ShowEntitySuccessEventArgs>();
    e->Entity = entity;
    e->Duration = duration;
    e->UserData = p.userData;
    m_Events.Fire(this, e);
}

bool EntityComponent::HideEntity(int entityId, const UserData& userData) {
    if (Pending* p = FindPending(entityId)) {
        // Only marked: the entry stays listed until its callback or Update removes it. No hide
        // event follows, as nothing was shown.
        p->cancelled = true;
        return true;
    }
    Entity* entity = GetEntity(entityId);
    if (entity == nullptr) {
        Log::Warning("Can not hide entity '{0}' which is not exist.", entityId);
        return false;
    }
    InternalHide(entity, userData, false);
    return true;
}

bool EntityComponent::HideEntity(Entity* entity, const UserData& userData) {
    // A pooled entity is not shown, so a pointer kept after hiding is refused while the entity
    // waits for reuse.
    if (entity == nullptr || !entity->m_Shown) return false;
    InternalHide(entity, userData, false);
    return true;
}

// Children go first and hooks run before the object is deactivated. The instance is handed to the
// pool last, because the pool may then destroy it.
void EntityComponent::InternalHide(Entity* entity, const UserData& userData, bool isShutdown) {
    if (!entity->m_Shown) return;
    while (!entity->m_Children.empty()) InternalHide(entity->m_Children.back(), userData, isShutdown);
    // DetachEntity looks the child up by id in the shown map, so this must happen before the entry
    // is erased below.
    if (entity->m_Parent) DetachEntity(entity->m_Id, userData);
    // Cleared before the hooks, so a HideEntity call for this entity from inside OnHide returns
    // without hiding it twice.
    entity->m_Shown = false;
    int id = entity->m_Id;
    m_Shown.erase(id);
    m_ShowOrder.erase(std::remove(m_ShowOrder.begin(), m_ShowOrder.end(), entity), m_ShowOrder.end());
    EntityGroup* group = entity->m_Group;
    group->m_Entities.erase(std::remove(group->m_Entities.begin(), group->m_Entities.end(), entity), group->m_Entities.end());

    // An object destroyed from outside took its logic with it: no hooks then.
    Engine::SceneObject* object = entity->m_Object.Get();
    EntityLogic* logic = object ? entity->m_Logic : nullptr;
    if (logic) {
        logic->m_Available = false;
        logic->OnHide(isShutdown, userData);
    }
    // Read again because OnHide may have destroyed the object.
    object = entity->m_Object.Get();
    if (object != nullptr) {
        object->SetActive(false);
        // Game code may have moved the object elsewhere; back under the group root it does not
        // share the fate of that other parent.
        if (object->parent() != group->m_Root) object->SetParent(group->m_Root, true);
    }
    if (logic && object) logic->OnRecycle();

    auto* e = AcquireEvent<HideEntityCompleteEventArgs>();
    e->EntityId = id;
    e->EntityAssetName = entity->m_AssetName;
    e->EntityGroup = group;
    e->UserData = userData;
    m_Events.Fire(this, e);

    // The event above already holds the old id, so it can be cleared; the logic's Id() now returns
    // 0.
    entity->m_Id = 0;
    if (entity->m_Object.Get() == nullptr) {
        // Destroyed from outside while shown: nothing to reuse.
        entity->m_Logic = nullptr;
        PoolOf(group->m_Name).ReleaseObject(entity);
    } else {
        PoolOf(group->m_Name).Unspawn(entity);
    }
}

// Takes the last shown entity until none is left, since one call may also remove children. With A,
// its child B, then C shown in that order, C goes first, then A takes B along only if B is still
// there; here B is next and A last.
void EntityComponent::HideAllLoadedEntities(const UserData& userData) {
    while (!m_ShowOrder.empty()) InternalHide(m_ShowOrder.back(), userData, m_ShuttingDown);
}

// Loads cannot be recalled, so their entries stay, marked, for the callback to drop. Pooled shows
// have no callback and are simply erased.
void EntityComponent::HideAllLoadingEntities() {
    for (auto& p : m_Loading) p.cancelled = true;
    m_Reusing.clear();
}

Entity* EntityComponent::GetEntity(int entityId) const {
    auto it = m_Shown.find(entityId);
    return it == m_Shown.end() ? nullptr : it->second;
}

// Several entities can share an asset; the one shown earliest is returned.
Entity* EntityComponent::GetEntity(const std::string& entityAssetName) const {
    for (Entity* e : m_ShowOrder) {
        if (e->m_AssetName == entityAssetName) return e;
    }
    return nullptr;
}

std::vector<Entity*> EntityComponent::GetEntities(const std::string& entityAssetName) const {
    std::vector<Entity*> out;
    for (Entity* e : m_ShowOrder) {
        if (e->m_AssetName == entityAssetName) out.push_back(e);
    }
    return out;
}

std::vector<Entity*> EntityComponent::GetAllLoadedEntities() const { return m_ShowOrder; }

// The cast only reaches the non-const search; nothing is modified.
bool EntityComponent::IsLoadingEntity(int entityId) const {
    return const_cast<EntityComponent*>(this)->FindPending(entityId) != nullptr;
}

// Includes shows that wait for a pooled instance, not just template loads.
std::vector<int> EntityComponent::GetAllLoadingEntityIds() const {
    std::vector<int> ids;
    for (auto* list : {&m_Loading, &m_Reusing}) {
        for (auto& p : *list) {
            if (!p.cancelled) ids.push_back(p.id);
        }
    }
    return ids;
}

bool EntityComponent::AttachEntity(int childEntityId, int parentEntityId, const std::string& parentTransformPath,
                                   const UserData& userData) {
    return AttachEntity(GetEntity(childEntityId), GetEntity(parentEntityId), parentTransformPath, userData);
}

bool EntityComponent::AttachEntity(Entity* child, Entity* parent, const std::string& parentTransformPath,
                                   const UserData& userData) {
    if (child == nullptr || parent == nullptr || !child->m_Shown || !parent->m_Shown || !child->Handle() || !parent->Handle()) {
        Log::Warning("Can not attach entity: child or parent entity is not shown.");
        return false;
    }
    // Walks up from the new parent to prevent a cycle. If B is under A, attaching A to B visits B,
    // then A, which is the child, so it is refused. Attaching an entity to itself fails at the
    // first step.
    for (Entity* p = parent; p != nullptr; p = p->m_Parent) {
        if (p == child) {
            Log::Warning("Can not attach entity '{0}' to its own descendant '{1}'.", child->m_Id, parent->m_Id);
            return false;
        }
    }
    // The target is resolved before the old parent is left, so a wrong path keeps the existing
    // attachment.
    Engine::SceneObject* target = parent->Handle();
    if (!parentTransformPath.empty()) {
        target = parent->Handle()->Find(parentTransformPath);
        if (target == nullptr) {
            Log::Warning("Can not find transform path '{0}' in entity '{1}'.", parentTransformPath, parent->m_Id);
            return false;
        }
    }
    if (child->m_Parent) DetachEntity(child->m_Id, userData);
    child->m_Parent = parent;
    parent->m_Children.push_back(child);
    child->Handle()->SetParent(target, true);
    // Both hooks run after the links and the scene hierarchy are updated, the child's before the
    // parent's.
    child->m_Logic->OnAttachTo(parent->m_Logic, &target->transform(), userData);
    parent->m_Logic->OnAttached(child->m_Logic, &target->transform(), userData);
    return true;
}

bool EntityComponent::DetachEntity(int childEntityId, const UserData& userData) {
    Entity* child = GetEntity(childEntityId);
    if (child == nullptr || child->m_Parent == nullptr) return false;
    Entity* parent = child->m_Parent;
    // Both sides of the link are cleared before the hooks, so these see the child as already free.
    child->m_Parent = nullptr;
    parent->m_Children.erase(std::remove(parent->m_Children.begin(), parent->m_Children.end(), child), parent->m_Children.end());
    Engine::SceneObject* childObject = child->Handle();
    // Without this move the child's object would stay beneath the former parent's object.
    if (childObject) childObject->SetParent(child->m_Group->m_Root, true);
    // A destroyed object took its logic with it, so the hooks need both objects alive. The link is
    // removed and true returned either way.
    if (childObject && parent->Handle()) {
        child->m_Logic->OnDetachFrom(parent->m_Logic, userData);
        parent->m_Logic->OnDetached(child->m_Logic, userData);
    }
    return true;
}

void EntityComponent::DetachChildEntities(int parentEntityId, const UserData& userData) {
    Entity* parent = GetEntity(parentEntityId);
    if (parent == nullptr) return;
    while (!parent->m_Children.empty()) DetachEntity(parent->m_Children.back()->m_Id, userData);
}

Entity* EntityComponent::GetParentEntity(int childEntityId) const {
    Entity* child = GetEntity(childEntityId);
    return child ? child->m_Parent : nullptr;
}

std::vector<Entity*> EntityComponent::GetChildEntities(int parentEntityId) const {
    Entity* parent = GetEntity(parentEntityId);
    return parent ? parent->m_Children : std::vector<Entity*>{};
}

void EntityComponent::Update(float elapseSeconds, float realElapseSeconds) {
    auto frame = m_Scene.time().FrameCount();
    std::vector<Pending> due;
    for (auto it = m_Reusing.begin(); it != m_Reusing.end();) {
        // Strictly earlier, so a request made in frame 10 is served in frame 11 at the soonest.
        if (it->frame < frame) {
            due.push_back(std::move(*it));
            it = m_Reusing.erase(it);
        } else {
            ++it;
        }
    }
    // Higher priority first, and equal ones in request order: priorities 0, 5, 0 become 5, first
    // 0, second 0.
    std::stable_sort(due.begin(), due.end(), [](auto& a, auto& b) { return a.priority > b.priority; });
    for (auto& p : due) {
        if (p.cancelled) continue;
        Entity* entity = PoolOf(p.groupName).Spawn(p.assetName);
        // An instance can lose its object while pooled, so dead ones are released until a live one
        // or none is left.
        while (entity != nullptr && entity->Handle() == nullptr) {
            PoolOf(p.groupName).ReleaseObject(entity); // destroyed while pooled
            entity = PoolOf(p.groupName).Spawn(p.assetName);
        }
        if (entity == nullptr) {
            // Another show took the free instance meanwhile.
            StartLoad(std::move(p));
            continue;
        }
        ShowInstance(p, entity, false, 0);
    }
    // Works on a copy because OnUpdate may show or hide entities. One shown by such a hook gets
    // its first OnUpdate in the next call; pooled ones shown above are already included.
    auto shown = m_ShowOrder;
    for (Entity* e : shown) {
        if (!e->m_Shown) continue;
        if (e->Handle() == nullptr) {
            InternalHide(e, {}, false); // destroyed from outside: forget it
            continue;
        }
        e->m_Logic->OnUpdate(elapseSeconds, realElapseSeconds);
    }
}

void EntityComponent::Shutdown() {
    if (m_ShuttingDown) return;
    // Set before hiding, so OnHide is told of the shutdown and templates arriving later are
    // dropped. It also makes the destructor's call harmless after an explicit one.
    m_ShuttingDown = true;
    HideAllLoadingEntities();
    HideAllLoadedEntities();
}

} // namespace Tovaro::Framework
