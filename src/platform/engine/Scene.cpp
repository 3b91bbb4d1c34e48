/*
 * Keeps a world of objects running: it owns the roots, wakes and enables components, calls their
 * frame steps and deletes what was marked. A component joins the start and step lists just before
 * its Awake, gets Start on the first walk that finds it able to run, and then its fixed, update
 * and late steps. Destroy() sets flags, stops routines and queues the work, and FlushDestroyed
 * later runs the callbacks and frees the memory. Callbacks may add, disable or mark components in
 * the middle of a walk, so walks go by index, removal nulls an entry, and m_Iterating holds back
 * compaction until no walk is left.
 */
#include "platform/engine/Scene.h"

#include <algorithm>
#include <typeindex>
#include <typeinfo>
#include <unordered_set>

#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Diagnostics.h"
#include "platform/engine/Template.h"

namespace Tovaro::Engine {

namespace {
// Not an owner: it is filled by a scene constructed while none is current, or by MakeCurrent, and
// emptied when that scene is destroyed.
Scene* g_Current = nullptr;
} // namespace

// The scheduler keeps a reference to m_Time, which is declared before it in the class and
// therefore outlives it.
Scene::Scene() : m_Routines(m_Time) {
    if (!g_Current) g_Current = this;
}

Scene::~Scene() {
    m_Routines.StopAll();
    // Callbacks for everything first, then delete, so OnDestroy may still look at others.
    for (auto& r : m_Roots) r->m_PendingDestroy = true;
    // Parents come before their children in this list, so the callbacks below reach a parent's
    // components first.
    std::vector<SceneObject*> all;
    for (auto& r : m_Roots) r->CollectSubtree(all);
    for (SceneObject* o : all)
        for (auto& c : o->m_Components)
            if (c->m_EnableCalled) { c->m_EnableCalled = false; c->OnDisable(); }
    for (SceneObject* o : all)
        for (auto& c : o->m_Components)
            if (c->m_Awoken && !c->m_Destroyed) { c->m_Destroyed = true; c->OnDestroy(); }
    // The callbacks above may have started routines, so they are stopped once more before their
    // owners are freed.
    m_Routines.StopAll();
    // These lists hold raw pointers to components owned through m_Roots, so they are emptied
    // before the roots go.
    m_StartList.clear();
    for (auto& list : m_StepLists) list.clear();
    m_Canvases.clear();
    m_Cameras.clear();
    m_Roots.clear();
    if (g_Current == this) g_Current = nullptr;
}

Scene* Scene::Current() { return g_Current; }
void Scene::MakeCurrent() { g_Current = this; }

SceneObject* Scene::CreateObject(std::string name, SceneObject* parent) {
    // A parent from another scene is dropped, and the new object becomes a root here instead.
    if (parent && parent->m_Scene != this) parent = nullptr;
    std::unique_ptr<SceneObject> o(new SceneObject(this, std::move(name)));
    SceneObject* raw = o.get();
    Register(raw);
    raw->m_Parent = parent;
    (parent ? parent->m_Children : m_Roots).push_back(std::move(o));
    // Needs m_Parent to be set already: an object created under an inactive parent comes out
    // inactive in the hierarchy.
    raw->RefreshActiveInHierarchy();
    return raw;
}

void Scene::Register(SceneObject* o) { m_Objects[o->m_Id] = o; }
// Raising m_Deletions makes each ObjectRef look its id up again instead of using its remembered
// pointer.
void Scene::Unregister(SceneObject* o) {
    m_Objects.erase(o->m_Id);
    ++m_Deletions;
}

// The first live root with the right name decides the result. If the rest of the path is not below
// it, a later root of the same name is not tried.
SceneObject* Scene::Find(std::string_view path) const {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    if (path.empty()) return nullptr;
    std::size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (const auto& r : m_Roots) {
        if (r->m_PendingDestroy || r->m_Name != first) continue;
        if (slash == std::string_view::npos) return r.get();
        // For "A/B/C" the slash is at 1 and "B/C" goes on to the root. For "A/" the rest is empty,
        // and the object's Find then returns the root itself.
        return r->Find(path.substr(slash + 1));
    }
    return nullptr;
}

SceneObject* Scene::FindById(std::uint64_t id) const {
    auto it = m_Objects.find(id);
    return it == m_Objects.end() ? nullptr : it->second;
}

void Scene::LoadScene(const ObjectTemplate& sceneTemplate) {
    // MarkDestroyed leaves m_Roots untouched, so the loop can walk it directly; the roots leave
    // the list in the flush below.
    for (auto& r : m_Roots)
        if (!r->m_Persistent) MarkDestroyed(r.get());
    // The old roots get OnDisable and OnDestroy and are freed before the first new object is
    // built, so the two sets do not coexist.
    FlushDestroyed();
    m_SceneName = sceneTemplate.name();
    sceneTemplate.InstantiateChildrenAsRoots(*this);
}

void Scene::SetScreenSize(Vector2 size) {
    if (size.x <= 0 || size.y <= 0) return;
    m_ScreenSize = size;
    // Only a canvas that is its own root is fitted; nested canvases are passed over.
    for (Canvas* c : m_Canvases)
        if (c->rootCanvas() == c) c->FitScreen();
}

// Goes by registration order. With an untagged A before a main B the answer is B, and A when B is
// disabled.
Camera* Scene::mainCamera() const {
    Camera* first = nullptr;
    for (Camera* c : m_Cameras) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->isMain) return c;
        if (!first) first = c;
    }
    return first;
}

void Scene::SetSortingLayers(std::vector<std::string> names) {
    // Layer values are positions in this list. {"Back", "Front"} becomes {"Default", "Back",
    // "Front"}, so "Front" has the value 2.
    if (std::find(names.begin(), names.end(), "Default") == names.end()) names.insert(names.begin(), "Default");
    m_SortingLayers = std::move(names);
}

int Scene::SortingLayerValue(std::string_view name) const {
    for (std::size_t i = 0; i < m_SortingLayers.size(); ++i)
        if (m_SortingLayers[i] == name) return static_cast<int>(i);
    // Unknown layers draw with "Default".
    for (std::size_t i = 0; i < m_SortingLayers.size(); ++i)
        if (m_SortingLayers[i] == "Default") return static_cast<int>(i);
    return 0;
}

// A second registration of the same canvas is ignored, so one UnregisterCanvas call is enough to
// remove it.
void Scene::RegisterCanvas(Canvas* c) {
    if (std::find(m_Canvases.begin(), m_Canvases.end(), c) == m_Canvases.end()) m_Canvases.push_back(c);
}
void Scene::UnregisterCanvas(Canvas* c) { std::erase(m_Canvases, c); }
void Scene::RegisterCamera(Camera* c) {
    if (std::find(m_Cameras.begin(), m_Cameras.end(), c) == m_Cameras.end()) m_Cameras.push_back(c);
}
void Scene::UnregisterCamera(Camera* c) { std::erase(m_Cameras, c); }

// ---- lifecycle ----

void Scene::AwakeAndEnable(Component* c) {
    SceneObject* o = c->m_Owner;
    if (c->m_Destroyed || o->m_PendingDestroy) return;
    if (!c->m_Awoken) {
        // Set before the callback, so an Awake that switches its own object off and on does not
        // lead to a second Awake.
        c->m_Awoken = true;
        // Listing comes before Awake, so a component attached by that Awake lands behind this one
        // and the lists keep Awake order.
        AddToStepLists(c);
        c->Awake();
    }
    // Awake may have disabled or destroyed the component, so EnableComponent checks all its
    // conditions afresh. A disabled component still gets Awake, just no OnEnable.
    EnableComponent(c);
}

// m_EnableCalled pairs the callbacks: OnEnable runs only while it is false and DisableComponent
// acts only while it is true, so repeated calls do nothing.
void Scene::EnableComponent(Component* c) {
    if (c->m_Enabled && !c->m_EnableCalled && !c->m_Destroyed && !c->m_Owner->m_PendingDestroy &&
        c->m_Owner->activeInHierarchy()) {
        c->m_EnableCalled = true;
        c->OnEnable();
    }
}

void Scene::DisableComponent(Component* c) {
    if (c->m_EnableCalled) {
        c->m_EnableCalled = false;
        c->OnDisable();
    }
}

void Scene::OnBecameActive(SceneObject* root) {
    if (m_LifecycleSuspended > 0) return; // the builder activates the whole tree afterwards
    auto visit = [&](auto& self, SceneObject* o) -> void {
        if (o != root && !o->m_ActiveSelf) return;
        // Walks by index and reads the size each time, because a callback can attach components
        // and make the vector reallocate.
        for (std::size_t i = 0; i < o->m_Components.size(); ++i) {
            if (!o->activeInHierarchy()) return; // a callback deactivated it again
            AwakeAndEnable(o->m_Components[i].get());
        }
        for (std::size_t i = 0; i < o->m_Children.size(); ++i) self(self, o->m_Children[i].get());
    };
    visit(visit, root);
}

void Scene::OnBecameInactive(SceneObject* root) {
    auto visit = [&](auto& self, SceneObject* o) -> void {
        if (o != root && !o->m_ActiveSelf) return;
        for (std::size_t i = 0; i < o->m_Components.size(); ++i) DisableComponent(o->m_Components[i].get());
        // Routines of a deactivated object end here, and OnBecameActive does not start them again.
        m_Routines.StopOwnedBy(o);
        for (std::size_t i = 0; i < o->m_Children.size(); ++i) self(self, o->m_Children[i].get());
    };
    visit(visit, root);
}

void Scene::ResumeLifecycle(SceneObject* builtRoot) {
    // Suspensions nest. With a count of 2 the inner call only lowers it to 1, so an inner tree
    // wakes through the root given to the outermost call.
    if (m_LifecycleSuspended > 0) --m_LifecycleSuspended;
    if (m_LifecycleSuspended == 0 && builtRoot && builtRoot->activeInHierarchy()) OnBecameActive(builtRoot);
}

void Scene::ResumeLifecycle(const std::vector<SceneObject*>& builtRoots) {
    if (m_LifecycleSuspended > 0) --m_LifecycleSuspended;
    if (m_LifecycleSuspended > 0) return;
    // The callbacks of one root may deactivate or mark a later one, so each root is checked just
    // before its turn.
    for (SceneObject* r : builtRoots)
        if (r && r->activeInHierarchy() && !r->IsDestroyed()) OnBecameActive(r);
}

// ---- destruction ----

void Scene::MarkDestroyed(SceneObject* o) {
    if (!o || o->m_PendingDestroy || o->m_Scene != this) return;
    std::vector<SceneObject*> sub;
    o->CollectSubtree(sub);
    for (SceneObject* s : sub) {
        s->m_PendingDestroy = true;
        m_Routines.StopOwnedBy(s); // routines end with their owner, at once
    }
    // Only the top of the subtree is queued, and by id rather than pointer, since the object may
    // be deleted before the flush reaches it.
    m_PendingObjects.push_back(o->m_Id);
}

void Scene::MarkDestroyed(Component* c) {
    if (!c || c->m_Destroyed || !c->m_Owner) return;
    // This flag also keeps a component from being queued twice, so m_PendingComponents holds each
    // pointer at most once.
    c->m_Destroyed = true;
    m_Routines.StopOwnedBy(c);
    m_PendingComponents.push_back(c);
}

void Scene::DestroyImmediate(SceneObject* o) {
    if (!o || o->m_Scene != this) return;
    if (!o->m_PendingDestroy) {
        MarkDestroyed(o);
    }
    // The object is deleted right below, so an entry left by an earlier Destroy() is taken out of
    // the queue.
    std::erase(m_PendingObjects, o->m_Id);
    DestroyNow(o);
}

// Works in passes over the whole subtree: OnDisable for everything, then OnDestroy, then the
// registry, then the memory. An OnDestroy can therefore still look at the other objects of the
// subtree.
void Scene::DestroyNow(SceneObject* o) {
    std::vector<SceneObject*> sub;
    o->CollectSubtree(sub);
    for (SceneObject* s : sub)
        for (auto& c : s->m_Components) DisableComponent(c.get());
    for (SceneObject* s : sub) {
        m_Routines.StopOwnedBy(s);
        for (auto& c : s->m_Components) {
            c->m_Destroyed = true;
            // m_Destroyed may have been set long before by marking, so m_DestroyCalled records
            // whether the callback itself has run. A component that never had Awake gets no
            // OnDestroy.
            if (c->m_Awoken && !c->m_DestroyCalled) { c->m_DestroyCalled = true; c->OnDestroy(); }
            m_Routines.StopOwnedBy(c.get());
            RemoveFromStepLists(c.get());
        }
        // The queue holds raw pointers, and entries belonging to this object would dangle once it
        // is freed.
        std::erase_if(m_PendingComponents, [s](Component* c) { return c->m_Owner == s; });
    }
    // Done while the memory still exists, so no id leads to a freed object and every ObjectRef is
    // made to look again.
    for (SceneObject* s : sub) Unregister(s);
    std::unique_ptr<SceneObject> holder;
    // Takes the object out of its parent's or the scene's list first, so that list is already
    // consistent when the destructors run.
    o->Detach(holder);
    holder.reset();
}

void Scene::FlushDestroyed() {
    // Components first (their objects may live on), then objects; callbacks may destroy more.
    for (std::size_t i = 0; i < m_PendingComponents.size(); ++i) {
        Component* c = m_PendingComponents[i];
        SceneObject* o = c->m_Owner;
        // Still gives OnDisable although m_Destroyed is set, because DisableComponent looks at
        // m_EnableCalled alone.
        DisableComponent(c);
        if (c->m_Awoken && !c->m_DestroyCalled) { c->m_DestroyCalled = true; c->OnDestroy(); }
        // Must come before the erase below, which frees the component the lists point to.
        RemoveFromStepLists(c);
        auto& list = o->m_Components;
        for (auto it = list.begin(); it != list.end(); ++it)
            if (it->get() == c) { list.erase(it); break; }
    }
    // A component marked by the object callbacks below is queued after this point and waits for
    // the next flush, unless its owner is deleted first.
    m_PendingComponents.clear();
    for (std::size_t i = 0; i < m_PendingObjects.size(); ++i) {
        // Objects inside an already destroyed subtree went with it.
        if (SceneObject* o = FindById(m_PendingObjects[i])) DestroyNow(o);
    }
    m_PendingObjects.clear();
    CompactUpdateList();
}

namespace {
// Steps whose base version a component type was seen to run, by type: whether a step is
// overridden belongs to the type, so its other instances (inactive ones included) are
// never put in those lists.
std::uint8_t& BaseSteps(const Component& c) {
    // A type asked about for the first time gets a mask of 0, so its components enter every step
    // list until NotStepped sets a bit.
    thread_local std::unordered_map<std::type_index, std::uint8_t> steps;
    return steps[std::type_index(typeid(c))];
}
} // namespace

void Scene::AddToStepLists(Component* c) {
    c->m_StartIndex = static_cast<std::uint32_t>(m_StartList.size());
    m_StartList.push_back(c);
    // Tells RunPendingStarts that a scan is worthwhile again.
    ++m_StartEpoch;
    const std::uint8_t skip = BaseSteps(*c);
    for (int step = 0; step < Component::kStepCount; ++step) {
        // Bit number is step number: a mask of 2 (binary 10) leaves out step 1 and no other.
        if (skip & (1u << step)) continue;
        c->m_StepIndex[step] = static_cast<std::uint32_t>(m_StepLists[step].size());
        m_StepLists[step].push_back(c);
    }
}

void Scene::RemoveFromStepLists(Component* c) {
    // The stored index makes removal a direct access instead of a search. Comparing the slot with
    // c makes sure no other component's entry is cleared.
    if (c->m_StartIndex != Component::kNoIndex && c->m_StartIndex < m_StartList.size() && m_StartList[c->m_StartIndex] == c) {
        m_StartList[c->m_StartIndex] = nullptr;
        m_UpdateListDirty = true;
    }
    c->m_StartIndex = Component::kNoIndex;
    for (int step = 0; step < Component::kStepCount; ++step) DropStep(c, step);
}

// Nulling keeps the list's length and the other indices unchanged, so it may be called while this
// same list is being walked.
void Scene::DropStep(Component* c, int step) {
    std::uint32_t& index = c->m_StepIndex[step];
    auto& list = m_StepLists[step];
    if (index != Component::kNoIndex && index < list.size() && list[index] == c) {
        list[index] = nullptr;
        m_UpdateListDirty = true;
    }
    index = Component::kNoIndex;
}

// Affects later instances through the type's mask and this one through DropStep. Instances listed
// earlier stay until the call is made for them too.
void Component::NotStepped(Step step) {
    // This type leaves the step to the base: no need to visit it, or its kind, there again.
    BaseSteps(*this) |= static_cast<std::uint8_t>(1u << step);
    if (m_Owner && m_Owner->m_Scene) m_Owner->m_Scene->DropStep(this, step);
}

void Scene::CompactUpdateList() {
    // Walks use counts taken at their start, so shrinking a list under them would send them past
    // its end. The dirty flag stays set for a later call.
    if (!m_UpdateListDirty || m_Iterating > 0) return;
    std::erase(m_StartList, nullptr);
    // Erasing shifts entries but keeps their order: [A, null, B] becomes [A, B], and B's index
    // must change from 2 to 1.
    for (std::size_t i = 0; i < m_StartList.size(); ++i) m_StartList[i]->m_StartIndex = static_cast<std::uint32_t>(i);
    for (int step = 0; step < Component::kStepCount; ++step) {
        auto& list = m_StepLists[step];
        std::erase(list, nullptr);
        for (std::size_t i = 0; i < list.size(); ++i) list[i]->m_StepIndex[step] = static_cast<std::uint32_t>(i);
    }
    m_UpdateListDirty = false;
}

// ---- frame steps ----

namespace {
// A throwing behaviour is reported and the frame goes on with the others.
template <typename F> void Guarded(Component* c, const char* step, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Diagnostics::Error(std::string(step) + " of '" + c->TypeName() + "' on '" + c->gameObject()->Path() + "' failed: " + e.what());
    } catch (...) {
        Diagnostics::Error(std::string(step) + " of '" + c->TypeName() + "' on '" + c->gameObject()->Path() + "' failed.");
    }
}

// Null stands for an entry removed since the last compaction. Walks ask this right before each
// call, because an earlier callback may have disabled or destroyed the component.
inline bool Runs(const Component* c) {
    return c && c->enabled() && !c->IsDestroyed() && !c->gameObject()->IsDestroyed() && c->gameObject()->activeInHierarchy();
}
} // namespace

// Start for the components waiting for it, in Awake order, up to `n` of the list.
void Scene::RunPendingStarts(std::size_t n) {
    // A waiting component only becomes due by being added, enabled or activated; when none
    // of that happened since the last look, none is due.
    if (m_StartEpoch == m_StartScanEpoch) return;
    // Remembered before the loop, as a Start may itself attach or enable something. If the epoch
    // goes from 7 to 8 meanwhile, 7 is stored below and the next call scans again.
    const std::uint64_t epoch = m_StartEpoch;
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = m_StartList[i];
        if (!Runs(c) || c->m_Started) continue;
        // Set, and the entry removed, before the call: a Start that throws is reported once and
        // not repeated. Components that can not run yet keep their place.
        c->m_Started = true;
        m_StartList[i] = nullptr;
        c->m_StartIndex = Component::kNoIndex;
        m_UpdateListDirty = true;
        Guarded(c, "Start", [c] { c->Start(); });
    }
    m_StartScanEpoch = epoch;
}

void Scene::RunFixedUpdate() {
    ++m_Iterating;
    // Components attached during this step wait for the next one.
    const std::size_t nStart = m_StartList.size();
    auto& fixed = m_StepLists[Component::kFixedStep];
    const std::size_t n = fixed.size();
    // Start comes before a component's first step of any kind.
    RunPendingStarts(nStart);
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = fixed[i];
        // m_Started holds back a component that an earlier callback in this walk enabled; it first
        // needs the next Start pass.
        if (Runs(c) && c->m_Started) Guarded(c, "FixedUpdate", [c] { c->FixedUpdate(); });
    }
    --m_Iterating;
    CompactUpdateList();
}

void Scene::RunUpdate() {
    ++m_Iterating;
    const std::size_t nStart = m_StartList.size();
    auto& update = m_StepLists[Component::kUpdateStep];
    auto& late = m_StepLists[Component::kLateStep];
    const std::size_t nUpdate = update.size();
    // Both counts are taken before any callback, so a component attached by a Start or an Update
    // gets no LateUpdate in this frame either.
    const std::size_t nLate = late.size();
    RunPendingStarts(nStart);
    for (std::size_t i = 0; i < nUpdate; ++i) {
        Component* c = update[i];
        if (Runs(c) && c->m_Started) Guarded(c, "Update", [c] { c->Update(); });
    }
    for (std::size_t i = 0; i < nLate; ++i) {
        Component* c = late[i];
        if (Runs(c) && c->m_Started) Guarded(c, "LateUpdate", [c] { c->LateUpdate(); });
    }
    --m_Iterating;
    CompactUpdateList();
}

void Scene::RunRoutines() { m_Routines.ResumeFrameWaits(); }

void Scene::RunEndOfFrame() {
    m_Routines.ResumeEndOfFrame();
    const float dt = m_Time.DeltaTime();
    const float udt = m_Time.UnscaledDeltaTime();
    auto& animate = m_StepLists[Component::kAnimateStep];
    // Counted after the routines, so components they attached are animated in the same frame.
    const std::size_t n = animate.size();
    ++m_Iterating;
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = animate[i];
        // Unlike the other steps this does not ask for m_Started, so Animate can come before a
        // component's Start.
        if (Runs(c)) Guarded(c, "Animate", [&] { c->Animate(dt, udt); });
    }
    --m_Iterating;
    // Comes after m_Iterating is lowered, since otherwise the compaction at its end would be put
    // off.
    FlushDestroyed();
}

// ---- helpers ----

int Screen::width() {
    const Scene* s = Scene::Current();
    return s ? static_cast<int>(s->screenSize().x) : 1080;
}
int Screen::height() {
    const Scene* s = Scene::Current();
    return s ? static_cast<int>(s->screenSize().y) : 1920;
}

SceneObject* Instantiate(const ObjectTemplate& t, SceneObject* parent) {
    // The parent's scene takes precedence over the current one; with neither, nothing is created.
    Scene* s = parent ? parent->scene() : Scene::Current();
    if (!s) return nullptr;
    return t.Instantiate(*s, parent, "(Clone)");
}

void Destroy(SceneObject* object) { if (object) object->Destroy(); }
void Destroy(Component* component) {
    if (component && component->scene()) component->scene()->DestroyComponent(component);
}

} // namespace Tovaro::Engine
