/*
 * Implements the object tree with its transforms, components and id-based references. Each object
 * is owned by its parent's child list or by the scene's root list, and reparenting or deleting
 * moves that ownership through Detach. World transforms are not stored but worked out by recursion
 * up the parents. Whether an object is active in the hierarchy is stored, and it is refreshed for
 * the whole subtree before the scene runs any callbacks. Activation, destruction and routines are
 * handed on to the scene.
 */
#include "platform/engine/SceneObject.h"

#include <algorithm>
#include <atomic>

#include "platform/engine/Diagnostics.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"

namespace Tovaro::Engine {

namespace {
// Shared by all scenes and counting from 1, which leaves 0 free to mean no object in ObjectRef.
std::atomic<std::uint64_t> g_NextObjectId{1};

void Warn(const std::string& text) { Diagnostics::Warning(text); }
} // namespace

// ---- Transform ----

Transform* Transform::parent() const { return m_Owner.m_Parent ? &m_Owner.m_Parent->m_Transform : nullptr; }
int Transform::childCount() const { return m_Owner.childCount(); }
Transform& Transform::GetChild(int index) const { return m_Owner.GetChild(index)->transform(); }
Transform* Transform::Find(std::string_view path) const {
    SceneObject* o = m_Owner.Find(path);
    return o ? &o->transform() : nullptr;
}
void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    m_Owner.SetParent(parent ? &parent->m_Owner : nullptr, worldPositionStays);
}

Vector3 Transform::localPosition() const {
    // With a RectTransform, x and y come from the anchors: a reference of (100, 50) and an
    // anchored position of (10, -5) give (110, 45). Only z is read from m_LocalPosition.
    if (m_Rect) {
        Vector2 p = m_Rect->AnchorReference() + m_Rect->m_AnchoredPosition;
        return {p.x, p.y, m_LocalPosition.z};
    }
    return m_LocalPosition;
}

void Transform::SetLocalPosition(Vector3 p) {
    if (m_Rect) {
        // The reverse of localPosition(): (110, 45) with a reference of (100, 50) is stored as
        // (10, -5).
        m_Rect->m_AnchoredPosition = p.xy() - m_Rect->AnchorReference();
        m_LocalPosition.z = p.z;
        return;
    }
    m_LocalPosition = p;
}

Vector3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->TransformPoint(localPosition()) : localPosition();
}

// The world point is first brought into the parent's space; a root has none, so world and local
// are the same there.
void Transform::SetPosition(Vector3 world) {
    const Transform* p = parent();
    SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

void Transform::SetLocalRotation(Quaternion q) {
    float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    // Brings the quaternion to length 1, so (0, 0, 0, 2) becomes (0, 0, 0, 1). One of length 0 is
    // stored as it is, since dividing would give NaN.
    if (n > 0) q = {q.x / n, q.y / n, q.z / n, q.w / n};
    m_LocalRotation = q;
    m_LocalEuler = q.EulerAngles();
}

void Transform::SetLocalEulerAngles(Vector3 degrees) {
    // Keeps the degrees as given, for example 370, whereas SetLocalRotation derives them from the
    // quaternion.
    m_LocalEuler = degrees;
    m_LocalRotation = Quaternion::Euler(degrees);
}

Quaternion Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() * m_LocalRotation : m_LocalRotation;
}

void Transform::SetRotation(Quaternion q) {
    const Transform* p = parent();
    // rotation() puts the parent on the left, so its inverse has to go on the left here for the
    // two to cancel out to q.
    SetLocalRotation(p ? p->rotation().Inverse() * q : q);
}

// Multiplies axis by axis and ignores rotation: (2, 2, 1) above (0.5, 1, 1) gives (1, 2, 1).
Vector3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? Vector3::Scale(p->lossyScale(), m_LocalScale) : m_LocalScale;
}

Vector3 Transform::TransformPoint(Vector3 v) const {
    // The order is scale, rotate, move. With scale 2, no rotation and position (10, 0, 0), the
    // point (3, 0, 0) becomes (16, 0, 0).
    Vector3 r = m_LocalRotation * Vector3::Scale(m_LocalScale, v) + localPosition();
    const Transform* p = parent();
    return p ? p->TransformPoint(r) : r;
}

Vector3 Transform::InverseTransformPoint(Vector3 w) const {
    const Transform* p = parent();
    // Undoes TransformPoint in reverse order, so the ancestors come off first and this object's
    // scale last: (16 - 10) / 2 = 3.
    Vector3 v = p ? p->InverseTransformPoint(w) : w;
    v = m_LocalRotation.Inverse() * (v - localPosition());
    // An axis scaled to 0 has no inverse; it yields 0 instead of infinity or NaN.
    auto div = [](float a, float s) { return s == 0 ? 0.0f : a / s; };
    return {div(v.x, m_LocalScale.x), div(v.y, m_LocalScale.y), div(v.z, m_LocalScale.z)};
}

// ---- SceneObject ----

SceneObject::SceneObject(Scene* scene, std::string name)
    : m_Scene(scene), m_Name(std::move(name)), m_Id(g_NextObjectId++) {}

SceneObject::~SceneObject() {
    // Components first (they may look at their object), then children.
    m_Components.clear();
    m_Children.clear();
}

// Reads the parent's stored flag, so the parent has to be up to date first. The recursion sees to
// that by going from the top down.
void SceneObject::RefreshActiveInHierarchy() {
    const bool active = m_ActiveSelf && (m_Parent == nullptr || m_Parent->m_ActiveInHierarchy);
    if (active == m_ActiveInHierarchy) return; // the subtree below already agrees
    m_ActiveInHierarchy = active;
    // Activation can make a waiting component due for Start, so the scene has to scan its start
    // list again.
    if (active && m_Scene) ++m_Scene->m_StartEpoch;
    for (auto& child : m_Children) child->RefreshActiveInHierarchy();
}

// Callbacks run only when the effective state changes. Under an inactive parent both readings are
// false, and only m_ActiveSelf is changed.
void SceneObject::SetActive(bool active) {
    if (m_ActiveSelf == active) return;
    const bool was = activeInHierarchy();
    m_ActiveSelf = active;
    RefreshActiveInHierarchy();
    const bool now = activeInHierarchy();
    // An object marked for destruction only has its flags changed; its OnDisable calls come when
    // it is deleted.
    if (!m_Scene || m_PendingDestroy) return;
    if (was && !now) m_Scene->OnBecameInactive(this);
    else if (!was && now) m_Scene->OnBecameActive(this);
}

SceneObject* SceneObject::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return m_Children[static_cast<std::size_t>(index)].get();
}

// The walk begins at the object itself, so an object counts as its own child. SetParent relies on
// this to refuse parenting an object to itself.
bool SceneObject::IsChildOf(const SceneObject* ancestor) const {
    for (const SceneObject* o = this; o; o = o->m_Parent)
        if (o == ancestor) return true;
    return false;
}

// Moves the owning pointer into holder and leaves m_Parent alone. From then on holder keeps the
// object alive, and resetting it deletes the whole subtree.
void SceneObject::Detach(std::unique_ptr<SceneObject>& holder) {
    auto& list = m_Parent ? m_Parent->m_Children : m_Scene->m_Roots;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == this) {
            holder = std::move(*it);
            list.erase(it);
            return;
        }
    }
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
    if (parent == m_Parent) return;
    if (parent && parent->IsChildOf(this)) {
        Warn("Can not parent '" + m_Name + "' under its own descendant '" + parent->m_Name + "'.");
        return;
    }
    if (parent && parent->m_Scene != m_Scene) {
        Warn("Can not parent '" + m_Name + "' under an object of another scene.");
        return;
    }
    // The world values depend on the parent chain, so they are read while the old parent is still
    // in place.
    const Vector3 worldPos = m_Transform.position();
    const Quaternion worldRot = m_Transform.rotation();
    const Vector3 worldScale = m_Transform.lossyScale();
    const bool was = activeInHierarchy();

    // Owns the object while it is in neither list. It then goes to the end of the new one, making
    // it the last sibling.
    std::unique_ptr<SceneObject> self;
    Detach(self);
    m_Parent = parent;
    (parent ? parent->m_Children : m_Scene->m_Roots).push_back(std::move(self));
    RefreshActiveInHierarchy();

    // Without this flag the stored local values stay as they are and are read relative to the new
    // parent.
    if (worldPositionStays) {
        m_Transform.SetRotation(worldRot);
        Vector3 ps = parent ? parent->transform().lossyScale() : Vector3::one();
        // A world scale of 4 under a parent scale of 2 gives a local 2. Under a parent scale of 0
        // no local value can restore it, so the 4 is kept.
        auto div = [](float a, float s) { return s == 0 ? a : a / s; };
        m_Transform.SetLocalScale({div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
        m_Transform.SetPosition(worldPos);
    }
    const bool now = activeInHierarchy();
    // Callbacks come last, when the tree, the active flags and the transform have their final
    // values.
    if (m_PendingDestroy) return;
    if (was && !now) m_Scene->OnBecameInactive(this);
    else if (!was && now) m_Scene->OnBecameActive(this);
}

int SceneObject::GetSiblingIndex() const {
    const auto& list = m_Parent ? m_Parent->m_Children : m_Scene->m_Roots;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void SceneObject::SetSiblingIndex(int index) {
    auto& list = m_Parent ? m_Parent->m_Children : m_Scene->m_Roots;
    int from = GetSiblingIndex();
    if (from < 0) return;
    // The list holds at least this object, as it was found above, so the upper bound is never
    // below 0.
    int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from == to) return;
    auto self = std::move(list[static_cast<std::size_t>(from)]);
    list.erase(list.begin() + from);
    // The index counts in the finished list. Moving A to 2 in [A, B, C, D] leaves [B, C, D] after
    // the erase and [B, C, A, D] after the insert.
    list.insert(list.begin() + to, std::move(self));
}

// Any index past the end is clamped to the last place, so a very large number will do.
void SceneObject::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void SceneObject::SetAsFirstSibling() { SetSiblingIndex(0); }

// Takes the first live child of each name and does not go back: if that child lacks the next part,
// a sibling of the same name is not tried. An empty path returns the object itself.
SceneObject* SceneObject::Find(std::string_view path) const {
    // Walked in place, without splitting into a list: animations look paths up every frame.
    const SceneObject* cur = this;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        if (end > start) { // empty parts ("A//B", a trailing '/') are skipped
            const std::string_view part = path.substr(start, end - start);
            const SceneObject* next = nullptr;
            for (const auto& c : cur->m_Children)
                if (!c->m_PendingDestroy && c->m_Name == part) { next = c.get(); break; }
            if (!next) return nullptr;
            cur = next;
        }
        // Steps over the slash. In "A//B" start goes 0, 2, 3, 5; the part at 2 is empty, and 5 is
        // past the length of 4, which ends the loop.
        start = end + 1;
    }
    return const_cast<SceneObject*>(cur);
}

// Searches depth first, so a match deep below the first child is found before a direct child
// further on. Subtrees marked destroyed are left out.
SceneObject* SceneObject::FindDescendant(std::string_view name) const {
    for (const auto& c : m_Children) {
        if (c->m_PendingDestroy) continue;
        if (c->m_Name == name) return c.get();
        if (SceneObject* d = c->FindDescendant(name)) return d;
    }
    return nullptr;
}

std::string SceneObject::Path() const {
    std::string p = m_Name;
    for (const SceneObject* o = m_Parent; o; o = o->m_Parent) p = o->m_Name + "/" + p;
    return p;
}

Component* SceneObject::AttachComponent(std::unique_ptr<Component> component) {
    if (!component) return nullptr;
    Component* c = component.get();
    c->m_Owner = this;
    m_Components.push_back(std::move(component));
    // Hooked up before any Awake, and also while the lifecycle is suspended.
    if (auto* rt = dynamic_cast<RectTransform*>(c)) rt->Hook();
    // A component that is not woken here gets its Awake later, when the object becomes active or
    // the suspended build is resumed.
    if (m_Scene && !m_Scene->LifecycleSuspended() && !m_PendingDestroy && activeInHierarchy())
        m_Scene->AwakeAndEnable(c);
    return c;
}

void SceneObject::CollectSubtree(std::vector<SceneObject*>& out) {
    out.push_back(this);
    for (auto& c : m_Children) c->CollectSubtree(out);
}

void SceneObject::Destroy() {
    if (m_Scene) m_Scene->MarkDestroyed(this);
}

RoutineHandle SceneObject::StartRoutine(Routine routine) {
    if (!m_Scene || m_PendingDestroy || !activeInHierarchy()) {
        Warn("Routine could not be started because the object '" + m_Name + "' is inactive.");
        return {};
    }
    // No component is passed, so the routine belongs to the object alone.
    return m_Scene->routines().Start(std::move(routine), this, nullptr);
}

void SceneObject::StopRoutine(RoutineHandle& handle) {
    if (m_Scene) m_Scene->routines().Stop(handle);
    // Cleared even without a scene, so the caller is not left with a handle to a stopped routine.
    handle = {};
}

void SceneObject::StopAllRoutines() {
    if (m_Scene) m_Scene->routines().StopOwnedBy(this);
}

// ---- Component ----

Transform& Component::transform() const { return m_Owner->transform(); }
Scene* Component::scene() const { return m_Owner ? m_Owner->scene() : nullptr; }

void Component::SetEnabled(bool enabled) {
    if (m_Enabled == enabled) return;
    m_Enabled = enabled;
    // Without a scene, or once destroyed, only the flag changes and no callback follows.
    if (!m_Owner || !m_Owner->m_Scene || m_Destroyed) return;
    if (enabled) ++m_Owner->m_Scene->m_StartEpoch;
    if (enabled) {
        // Before Awake only the flag is stored, and AwakeAndEnable reads it later. On an inactive
        // object OnEnable waits until the object becomes active.
        if (m_Awoken && !m_EnableCalled && m_Owner->activeInHierarchy() && !m_Owner->m_PendingDestroy) {
            m_EnableCalled = true;
            OnEnable();
        }
    } else if (m_EnableCalled) {
        m_EnableCalled = false;
        OnDisable();
    }
}

bool Component::isActiveAndEnabled() const {
    return m_Owner && m_Enabled && !m_Destroyed && m_Owner->activeInHierarchy();
}

std::string Component::TypeName() const { return ComponentRegistry::NameOf(*this); }

RoutineHandle Component::StartRoutine(Routine routine) {
    // m_Enabled is not among the conditions, so a disabled component on an active object can still
    // start routines.
    if (!m_Owner || !m_Owner->m_Scene || m_Destroyed || m_Owner->m_PendingDestroy || !m_Owner->activeInHierarchy()) {
        Warn("Routine could not be started because the object '" + (m_Owner ? m_Owner->name() : std::string("?")) +
             "' is inactive.");
        return {};
    }
    // Both owners are handed over, so the routine can be stopped through the object as well as
    // through this component.
    return m_Owner->m_Scene->routines().Start(std::move(routine), m_Owner, this);
}

void Component::StopRoutine(RoutineHandle& handle) {
    if (m_Owner && m_Owner->m_Scene) m_Owner->m_Scene->routines().Stop(handle);
    handle = {};
}

void Component::StopAllRoutines() {
    if (m_Owner && m_Owner->m_Scene) m_Owner->m_Scene->routines().StopOwnedBy(this);
}

// ---- ObjectRef ----

ObjectRef::ObjectRef(SceneObject* o) {
    if (o) { m_Scene = o->scene(); m_Id = o->InstanceId(); }
}

// Looks the id up only when something was deleted since the last look. A result found at count 5
// is reused until the count is 6, and then a deleted object comes back as null.
SceneObject* ObjectRef::Get() const {
    if (!m_Scene || m_Id == 0) return nullptr;
    const std::uint64_t deletions = m_Scene->Deletions();
    if (m_FoundAt != deletions) {
        m_Found = m_Scene->FindById(m_Id);
        m_FoundAt = deletions;
    }
    SceneObject* o = m_Found;
    // Marking an object does not raise the deletion count, so the flag is checked on every call.
    // The object reads as gone as soon as it is marked.
    return o && !o->IsDestroyed() ? o : nullptr;
}

} // namespace Tovaro::Engine
