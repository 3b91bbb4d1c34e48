#pragma once
// Scene objects: a named node with an active flag, a transform, children and components.
// Objects are owned by their parent (roots by the Scene). Destroy() is deferred: the object
// stops updating at once and is deleted at the end of the frame (Scene::FlushDestroyed);
// until then it is still reachable through pointers but no longer found by path.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Routine.h"

namespace Tovaro::Engine {

class Component;
class Scene;
class SceneObject;
class RectTransform;

class Transform {
public:
    explicit Transform(SceneObject& owner) : m_Owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& gameObject() const { return m_Owner; }
    Transform* parent() const;
    int childCount() const;
    Transform& GetChild(int index) const;
    // Path relative to this object: "Board/Board_BG/Locked". Nullptr when absent.
    Transform* Find(std::string_view path) const;
    void SetParent(Transform* parent, bool worldPositionStays = true);

    Vector3 localPosition() const;
    void SetLocalPosition(Vector3 p);
    Vector3 position() const;
    void SetPosition(Vector3 p);

    Quaternion localRotation() const { return m_LocalRotation; }
    void SetLocalRotation(Quaternion q);
    Vector3 localEulerAngles() const { return m_LocalEuler; }
    void SetLocalEulerAngles(Vector3 degrees);
    Quaternion rotation() const;
    void SetRotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }

    Vector3 localScale() const { return m_LocalScale; }
    void SetLocalScale(Vector3 s) { m_LocalScale = s; }
    Vector3 lossyScale() const;

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 v) const { return rotation() * v; }
    void Translate(Vector3 delta) { SetPosition(position() + delta); }

    // Set when the object carries a RectTransform; its anchored position then drives x/y.
    RectTransform* rectTransform() const { return m_Rect; }

private:
    friend class SceneObject;
    friend class RectTransform;
    SceneObject& m_Owner;
    Vector3 m_LocalPosition;
    Quaternion m_LocalRotation;
    Vector3 m_LocalEuler;
    Vector3 m_LocalScale{1, 1, 1};
    RectTransform* m_Rect = nullptr;
};

class SceneObject {
public:
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    std::string tag;
    int layer = 0;

    std::uint64_t InstanceId() const { return m_Id; }
    Scene* scene() const { return m_Scene; }
    Transform& transform() { return m_Transform; }
    const Transform& transform() const { return m_Transform; }

    bool activeSelf() const { return m_ActiveSelf; }
    bool activeInHierarchy() const { return m_ActiveInHierarchy; }
    // Deactivating calls OnDisable on the subtree's enabled components and ends the
    // routines owned by the subtree; activating runs the pending Awake/OnEnable calls.
    void SetActive(bool active);

    SceneObject* parent() const { return m_Parent; }
    int childCount() const { return static_cast<int>(m_Children.size()); }
    SceneObject* GetChild(int index) const;
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return m_Children; }
    // worldPositionStays keeps the world position, rotation and scale (as far as possible).
    void SetParent(SceneObject* parent, bool worldPositionStays = true);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsChildOf(const SceneObject* ancestor) const; // true for itself

    // "A/B/C" relative to this object; empty path = this object. Inactive objects are found.
    SceneObject* Find(std::string_view path) const;
    // Depth-first search by exact name among descendants.
    SceneObject* FindDescendant(std::string_view name) const;
    // Full path from the scene root ("Root/A/B").
    std::string Path() const;

    template <typename T, typename... Args> T* AddComponent(Args&&... args) {
        return static_cast<T*>(AttachComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component* AttachComponent(std::unique_ptr<Component> component);
    template <typename T> T* GetComponent() const;
    template <typename T> std::vector<T*> GetComponents() const;
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T> T* GetComponentInParent() const;
    template <typename T> T* GetOrAddComponent() { if (T* c = GetComponent<T>()) return c; return AddComponent<T>(); }
    const std::vector<std::unique_ptr<Component>>& components() const { return m_Components; }

    // Deferred to the end of the frame (see above).
    void Destroy();
    bool IsDestroyed() const { return m_PendingDestroy; }
    // Keep this root when another engine scene is loaded.
    void DontDestroyOnLoad() { m_Persistent = true; }
    bool IsPersistent() const { return m_Persistent; }

    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    // Creation order over the whole process; breaks draw-order ties.
    std::uint64_t CreationIndex() const { return m_Id; }

private:
    friend class Scene;
    friend class Transform;
    friend class Component;
    friend class RoutineScheduler;
    SceneObject(Scene* scene, std::string name);

    void CollectSubtree(std::vector<SceneObject*>& out);
    void Detach(std::unique_ptr<SceneObject>& holder);

    Scene* m_Scene;
    std::string m_Name;
    std::uint64_t m_Id;
    Transform m_Transform{*this};
    SceneObject* m_Parent = nullptr;
    std::vector<std::unique_ptr<SceneObject>> m_Children;
    std::vector<std::unique_ptr<Component>> m_Components;
    bool m_ActiveSelf = true;
    // activeInHierarchy, kept up to date on SetActive and re-parenting: the frame steps ask
    // it for every component, so it must not walk the parents each time.
    bool m_ActiveInHierarchy = true;
    void RefreshActiveInHierarchy();
    bool m_PendingDestroy = false;
    bool m_Persistent = false;
    int m_RoutineCount = 0;
};

// A non-owning reference that notices destruction: Get() is null once the object is gone
// (or marked destroyed).
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(SceneObject* o);
    SceneObject* Get() const;
    explicit operator bool() const { return Get() != nullptr; }
    SceneObject* operator->() const { return Get(); }

private:
    Scene* m_Scene = nullptr;
    std::uint64_t m_Id = 0;
    // The last lookup by id. Ids are never reused, so it stays right until the scene
    // deletes an object; references are read every frame, deletions are rare.
    mutable SceneObject* m_Found = nullptr;
    mutable std::uint64_t m_FoundAt = 0; // the scene's Deletions() then; 0 = not looked up
};

} // namespace Tovaro::Engine

#include "platform/engine/Component.h"

namespace Tovaro::Engine {

template <typename T> T* SceneObject::GetComponent() const {
    for (const auto& c : m_Components)
        if (!c->IsDestroyed())
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}
template <typename T> std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : m_Components)
        if (!c->IsDestroyed())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}
template <typename T> T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : m_Children) {
        if (child->m_PendingDestroy) continue;
        if (!includeInactive && !child->m_ActiveSelf) continue;
        if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}
template <typename T> std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy()) return out;
    auto walk = [&](auto& self, const SceneObject* o) -> void {
        for (T* t : o->GetComponents<T>()) out.push_back(t);
        for (const auto& child : o->m_Children) {
            if (child->m_PendingDestroy) continue;
            if (!includeInactive && !child->m_ActiveSelf) continue;
            self(self, child.get());
        }
    };
    walk(walk, this);
    return out;
}
template <typename T> T* SceneObject::GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->m_Parent)
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
}

} // namespace Tovaro::Engine
