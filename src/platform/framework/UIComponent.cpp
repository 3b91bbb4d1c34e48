/*
 * Turns open requests into live forms and keeps the pause, cover and depth state of a group's
 * forms in step with their stack. OpenUIForm either queues a request in m_Reusing, which Update
 * serves from the instance pool in a later frame, or puts it in m_Loading until its template
 * answers; both paths meet in OpenInstance. The pool owns the UIForm objects, while m_Open and a
 * group's m_Forms hold plain pointers that InternalClose removes before the form goes back.
 * Whoever changes a group's stack must then call UIGroup::Refresh, because OnResume, OnReveal and
 * OnDepthChanged are called from there.
 */
#include "platform/framework/UIComponent.h"

#include <algorithm>

#include "platform/engine/RectTransform.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Scene.h"
#include "platform/framework/EngineAssets.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/FrameworkEvents.h"
#include "platform/framework/Log.h"
#include "platform/framework/ResourceComponent.h"

namespace Tovaro::Framework {

// ---- UIGroup ----

void UIGroup::SetDepth(int depth) {
    if (m_Depth == depth) return;
    m_Depth = depth;
    // The helper runs before Refresh, so the group's own sorting is already set when the forms get
    // OnDepthChanged.
    if (m_Owner && m_Owner->m_GroupHelper) m_Owner->m_GroupHelper(*this, depth);
    Refresh();
}

void UIGroup::SetPause(bool pause) {
    if (m_Pause == pause) return;
    m_Pause = pause;
    Refresh();
}

bool UIGroup::HasUIForm(int serialId) const { return GetUIForm(serialId) != nullptr; }
bool UIGroup::HasUIForm(const std::string& assetName) const { return GetUIForm(assetName) != nullptr; }

UIForm* UIGroup::GetUIForm(int serialId) const {
    for (UIForm* f : m_Forms) {
        if (f->m_SerialId == serialId) return f;
    }
    return nullptr;
}

// Searches from the top, so with several forms of one asset the uppermost wins;
// UIComponent::GetUIForm by name returns the one opened first instead.
UIForm* UIGroup::GetUIForm(const std::string& assetName) const {
    for (auto it = m_Forms.rbegin(); it != m_Forms.rend(); ++it) {
        if ((*it)->m_AssetName == assetName) return *it;
    }
    return nullptr;
}

// A form enters as paused and covered without any hook call. The next Refresh sees those flags and
// calls OnResume and OnReveal where the form's place allows it.
void UIGroup::Add(UIForm* form) {
    form->m_Group = this;
    form->m_Paused = true;
    form->m_Covered = true;
    m_Forms.push_back(form);
}

// A form that is still revealed or running gets OnCover and then OnPause before it leaves. The
// caller must Refresh afterwards so that the forms below can take over.
void UIGroup::Remove(UIForm* form) {
    auto it = std::find(m_Forms.begin(), m_Forms.end(), form);
    if (it == m_Forms.end()) return;
    if (!form->m_Covered) {
        form->m_Covered = true;
        form->m_Logic->OnCover();
    }
    if (!form->m_Paused) {
        form->m_Paused = true;
        form->m_Logic->OnPause();
    }
    // Searched again because the hooks above may have changed m_Forms, which would leave the first
    // iterator invalid.
    m_Forms.erase(std::find(m_Forms.begin(), m_Forms.end(), form));
}

void UIGroup::MoveToTop(UIForm* form) {
    auto it = std::find(m_Forms.begin(), m_Forms.end(), form);
    if (it == m_Forms.end()) return;
    m_Forms.erase(it);
    m_Forms.push_back(form);
}

// Walks from the top with two flags that can only turn on: pause stops all forms further down,
// cover marks that a running form lies above. Take A, B, C with C on top. If C does not pause
// covered forms, C is revealed while B and A run but are covered. If C does, B and A are covered
// and paused. Hooks fire only when a flag changes, except OnDepthChanged, which is called on every
// pass.
void UIGroup::Refresh() {
    bool pause = m_Pause;
    bool cover = false;
    // Hooks may close forms; walk a copy and skip what left the group.
    auto forms = m_Forms;
    for (int i = static_cast<int>(forms.size()) - 1; i >= 0; --i) {
        UIForm* form = forms[i];
        if (std::find(m_Forms.begin(), m_Forms.end(), form) == m_Forms.end()) continue;
        form->m_Depth = i;
        form->m_Logic->OnDepthChanged(m_Depth, i);
        if (pause) {
            if (!form->m_Covered) {
                form->m_Covered = true;
                form->m_Logic->OnCover();
            }
            if (!form->m_Paused) {
                form->m_Paused = true;
                form->m_Logic->OnPause();
            }
            continue;
        }
        if (form->m_Paused) {
            form->m_Paused = false;
            form->m_Logic->OnResume();
        }
        // Set after this form's own resume, so the form that asks for the pause keeps running and
        // only those below it stop.
        if (form->m_PauseCovered) pause = true;
        if (cover) {
            if (!form->m_Covered) {
                form->m_Covered = true;
                form->m_Logic->OnCover();
            }
        } else {
            if (form->m_Covered) {
                form->m_Covered = false;
                form->m_Logic->OnReveal();
            }
            cover = true;
        }
    }
}

void UIGroup::Update(float elapseSeconds, float realElapseSeconds) {
    auto forms = m_Forms;
    for (auto it = forms.rbegin(); it != forms.rend(); ++it) {
        UIForm* form = *it;
        if (std::find(m_Forms.begin(), m_Forms.end(), form) == m_Forms.end()) continue;
        // Refresh pauses a group from some form down to the bottom, so nothing below the first
        // paused form needs an update.
        if (form->m_Paused) break;
        form->m_Logic->OnUpdate(elapseSeconds, realElapseSeconds);
    }
}

// ---- UIComponent ----

UIComponent::UIComponent(Engine::Scene& scene, ResourceComponent& resource, EventComponent& events, ObjectPoolComponent& pools)
    : m_Scene(scene), m_Resource(resource), m_Events(events), m_Pools(pools) {
    m_Root = m_Scene.CreateObject("UI Form Instances");
    m_Root->DontDestroyOnLoad();
    m_Root->AddComponent<Engine::RectTransform>();
    m_Root->AddComponent<Engine::Canvas>();
    // The callback is how the pool disposes of an instance: it destroys the scene object if there
    // still is one, then clears the pointers that would dangle.
    m_Pool = &m_Pools.CreateObjectPool<UIForm>(kInstancePoolName, 16, [](UIForm& f) {
        if (Engine::SceneObject* o = f.m_Object.Get()) Engine::Destroy(o);
        f.m_Object = {};
        f.m_Logic = nullptr;
    });
}

UIComponent::~UIComponent() {
    // Closing comes first because it hands the forms back to the pool, which must still exist at
    // that point.
    Shutdown();
    m_Pools.DestroyObjectPool<UIForm>(kInstancePoolName);
}

void UIComponent::SetGroupHelper(GroupHelper helper) {
    m_GroupHelper = std::move(helper);
    if (m_GroupHelper) {
        // Groups added before the helper was set get their depth applied now.
        for (auto& g : m_Groups) m_GroupHelper(*g, g->m_Depth);
    }
}

bool UIComponent::AddUIGroup(const std::string& name, int depth) {
    if (name.empty() || HasUIGroup(name)) return false;
    auto group = std::make_unique<UIGroup>();
    group->m_Owner = this;
    group->m_Name = name;
    group->m_Depth = depth;
    group->m_Root = m_Scene.CreateObject("UI Group - " + name, m_Root);
    group->m_Root->AddComponent<Engine::RectTransform>()->StretchOverParent();
    UIGroup& ref = *group;
    // Groups are held by unique_ptr, so a UIGroup pointer stays valid when this vector grows.
    m_Groups.push_back(std::move(group));
    if (m_GroupHelper) m_GroupHelper(ref, depth);
    return true;
}

UIGroup* UIComponent::GetUIGroup(const std::string& name) const {
    for (auto& g : m_Groups) {
        if (g->m_Name == name) return g.get();
    }
    return nullptr;
}

std::vector<UIGroup*> UIComponent::GetAllUIGroups() const {
    std::vector<UIGroup*> out;
    for (auto& g : m_Groups) out.push_back(g.get());
    return out;
}

// Skips cancelled requests. The result points into a vector, so use it before anything is added to
// or removed from the lists.
UIComponent::Pending* UIComponent::FindPending(int serialId) {
    for (auto* list : {&m_Loading, &m_Reusing}) {
        for (auto& p : *list) {
            if (p.serialId == serialId && !p.cancelled) return &p;
        }
    }
    return nullptr;
}

void UIComponent::FireFailure(const Pending& p, const std::string& message) {
    Log::Warning("Open UI form '{0}' failure: {1}", p.assetName, message);
    auto* e = AcquireEvent<OpenUIFormFailureEventArgs>();
    e->SerialId = p.serialId;
    e->UIFormAssetName = p.assetName;
    e->UIGroupName = p.groupName;
    e->PauseCoveredUIForm = p.pauseCovered;
    e->ErrorMessage = message;
    e->UserData = p.userData;
    m_Events.Fire(this, e);
}

int UIComponent::OpenUIForm(const std::string& uiFormAssetName, const std::string& uiGroupName, int priority,
                            bool pauseCoveredUIForm, UserData userData) {
    // Ids start at 1, and a request that fails at once still uses one up. The frame number is what
    // makes Update leave a queued request alone until a later frame.
    Pending p{++m_Serial, uiFormAssetName, uiGroupName, pauseCoveredUIForm, std::move(userData),
              m_Scene.time().FrameCount(), priority};
    if (!HasUIGroup(uiGroupName)) {
        FireFailure(p, "UI group '" + uiGroupName + "' is not exist.");
        return p.serialId;
    }
    int serial = p.serialId;
    // This only checks and reserves nothing. Two opens of one asset with a single idle instance
    // can both be queued; Update gives it to the first and starts a load for the second.
    if (m_Pool->CanSpawn(uiFormAssetName)) {
        m_Reusing.push_back(std::move(p));
    } else {
        StartLoad(std::move(p));
    }
    return serial;
}

void UIComponent::StartLoad(Pending p) {
    int serial = p.serialId;
    std::string asset = p.assetName;
    int priority = p.priority;
    // The request is stored before the load starts, so an answer that comes at once can find it.
    // The callbacks carry the id, not a pointer, since m_Loading may move its elements.
    m_Loading.push_back(std::move(p));
    LoadTemplate(
        m_Resource, asset, priority, [this, serial](const Asset& a, float duration) { OnTemplateLoaded(serial, a, duration); },
        [this, serial](const std::string& message) { OnTemplateFailed(serial, message); });
}

void UIComponent::OnTemplateLoaded(int serialId, const Asset& asset, float duration) {
    std::optional<Pending> taken = TakePending(m_Loading, &Pending::serialId, serialId);
    if (!taken) return;
    Pending& p = *taken;
    // A cancelled request waits in m_Loading for its answer and is dropped here without an event.
    if (p.cancelled || m_ShuttingDown) return;
    UIGroup* group = GetUIGroup(p.groupName);
    std::string error;
    // The group is not null here: OpenUIForm checked the name, and groups are never removed.
    Engine::SceneObject* object = InstantiateTemplate(asset, p.assetName, m_Scene, group->m_Root, error);
    if (object == nullptr) return FireFailure(p, error);
    UIFormLogic* logic = object->GetComponent<UIFormLogic>();
    if (logic == nullptr) {
        Engine::Destroy(object);
        return FireFailure(p, "UI form '" + p.assetName + "' has no form logic component.");
    }
    auto form = std::make_unique<UIForm>();
    form->m_Object = object;
    form->m_Logic = logic;
    logic->m_UIForm = form.get();
    UIForm* raw = m_Pool->Register(std::move(form), p.assetName, true);
    OpenInstance(p, raw, true, duration);
}

void UIComponent::OnTemplateFailed(int serialId, const std::string& message) {
    std::optional<Pending> taken = TakePending(m_Loading, &Pending::serialId, serialId);
    if (!taken) return;
    Pending& p = *taken;
    if (!p.cancelled) FireFailure(p, message);
}

// Shared last step for new and reused instances. The logic sees OnInit (new instances only),
// OnOpen, then from Refresh OnDepthChanged and, unless the group or a form above prevents it,
// OnResume and OnReveal. Keep this order, because form logic relies on being set up before it
// resumes.
void UIComponent::OpenInstance(Pending& p, UIForm* form, bool isNewInstance, float duration) {
    UIGroup* group = GetUIGroup(p.groupName);
    form->m_SerialId = p.serialId;
    form->m_AssetName = p.assetName;
    form->m_PauseCovered = p.pauseCovered;
    form->m_Depth = -1;
    form->m_Open = true;
    Engine::SceneObject* object = form->m_Object.Get();
    // A reused instance may last have been open in another group.
    if (object->parent() != group->m_Root) object->SetParent(group->m_Root, false);
    object->SetAsLastSibling();
    object->SetActive(true);
    if (isNewInstance) form->m_Logic->OnInit(p.userData);
    group->Add(form);
    m_Open.push_back(form);
    form->m_Logic->m_Available = true;
    form->m_Logic->OnOpen(p.userData);
    group->Refresh();

    auto* e = AcquireEvent<OpenUIFormSuccessEventArgs>();
    e->UIForm = form;
    e->Duration = duration;
    e->UserData = p.userData;
    m_Events.Fire(this, e);
}

bool UIComponent::CloseUIForm(int serialId, const UserData& userData) {
    if (Pending* p = FindPending(serialId)) {
        // Only flagged, not erased: the load answer or Update discards the request later, and no
        // failure event is fired.
        p->cancelled = true;
        return true;
    }
    UIForm* form = GetUIForm(serialId);
    if (form == nullptr) {
        Log::Warning("Can not close UI form '{0}' which is not exist.", serialId);
        return false;
    }
    InternalClose(form, userData, false);
    return true;
}

bool UIComponent::CloseUIForm(UIForm* uiForm, const UserData& userData) {
    if (!IsValidUIForm(uiForm)) return false;
    InternalClose(uiForm, userData, false);
    return true;
}

void UIComponent::InternalClose(UIForm* form, const UserData& userData, bool isShutdown) {
    if (!form->m_Open) return;
    UIGroup* group = form->m_Group;
    // A form object destroyed from outside took its logic with it: no hooks then.
    bool alive = form->m_Object.Get() != nullptr;
    // With both flags already set, Remove calls no hooks on the logic that is gone.
    if (!alive) form->m_Covered = form->m_Paused = true;
    group->Remove(form);
    form->m_Open = false;
    m_Open.erase(std::remove(m_Open.begin(), m_Open.end(), form), m_Open.end());
    if (alive) {
        form->m_Logic->m_Available = false;
        form->m_Logic->OnClose(isShutdown, userData);
    }
    // Fetched again because OnClose may have destroyed the object.
    Engine::SceneObject* object = form->m_Object.Get();
    bool usable = object != nullptr;
    if (usable) {
        object->SetActive(false);
        form->m_Logic->OnRecycle();
    }
    // The forms below may now be resumed or revealed. At shutdown they are about to close too, so
    // this is skipped.
    if (!isShutdown) group->Refresh();

    auto* e = AcquireEvent<CloseUIFormCompleteEventArgs>();
    // The event carries the id and name as values, since the form itself is about to be returned
    // or released.
    e->SerialId = form->m_SerialId;
    e->UIFormAssetName = form->m_AssetName;
    e->UIGroup = group;
    e->UserData = userData;
    m_Events.Fire(this, e);

    if (usable) {
        m_Pool->Unspawn(form);
    } else {
        form->m_Logic = nullptr;
        m_Pool->ReleaseObject(form);
    }
}

// Closes the newest form first and reads m_Open afresh each round, so hooks that close further
// forms do not upset the loop.
void UIComponent::CloseAllLoadedUIForms(const UserData& userData) {
    while (!m_Open.empty()) InternalClose(m_Open.back(), userData, m_ShuttingDown);
}

void UIComponent::CloseAllLoadingUIForms() {
    // Loads in flight will still answer and need their entry; queued reuses have nothing
    // outstanding and can be dropped.
    for (auto& p : m_Loading) p.cancelled = true;
    m_Reusing.clear();
}

void UIComponent::RefocusUIForm(UIForm* uiForm, const UserData& userData) {
    if (!IsValidUIForm(uiForm)) return;
    UIGroup* group = uiForm->m_Group;
    group->MoveToTop(uiForm);
    if (Engine::SceneObject* o = uiForm->Handle()) o->SetAsLastSibling();
    group->Refresh();
    // Called last, so the logic already sees its new depth and its resumed or revealed state.
    uiForm->m_Logic->OnRefocus(userData);
}

UIForm* UIComponent::GetUIForm(int serialId) const {
    for (UIForm* f : m_Open) {
        if (f->m_SerialId == serialId) return f;
    }
    return nullptr;
}

UIForm* UIComponent::GetUIForm(const std::string& uiFormAssetName) const {
    for (UIForm* f : m_Open) {
        if (f->m_AssetName == uiFormAssetName) return f;
    }
    return nullptr;
}

std::vector<UIForm*> UIComponent::GetUIForms(const std::string& uiFormAssetName) const {
    std::vector<UIForm*> out;
    for (UIForm* f : m_Open) {
        if (f->m_AssetName == uiFormAssetName) out.push_back(f);
    }
    return out;
}

std::vector<UIForm*> UIComponent::GetAllLoadedUIForms() const { return m_Open; }

// The cast is harmless because FindPending changes nothing. A request waiting for a pooled
// instance counts as loading too.
bool UIComponent::IsLoadingUIForm(int serialId) const { return const_cast<UIComponent*>(this)->FindPending(serialId) != nullptr; }

bool UIComponent::IsLoadingUIForm(const std::string& uiFormAssetName) const {
    for (auto* list : {&m_Loading, &m_Reusing}) {
        for (auto& p : *list) {
            if (p.assetName == uiFormAssetName && !p.cancelled) return true;
        }
    }
    return false;
}

std::vector<int> UIComponent::GetAllLoadingUIFormSerialIds() const {
    std::vector<int> ids;
    for (auto* list : {&m_Loading, &m_Reusing}) {
        for (auto& p : *list) {
            if (!p.cancelled) ids.push_back(p.serialId);
        }
    }
    return ids;
}

bool UIComponent::IsValidUIForm(const UIForm* uiForm) const {
    // The flag is read before the list is searched, so the pointer must be null or a form the pool
    // still holds.
    return uiForm != nullptr && uiForm->m_Open && std::find(m_Open.begin(), m_Open.end(), uiForm) != m_Open.end();
}

void UIComponent::Update(float elapseSeconds, float realElapseSeconds) {
    auto frame = m_Scene.time().FrameCount();
    std::vector<Pending> due;
    for (auto it = m_Reusing.begin(); it != m_Reusing.end();) {
        if (it->frame < frame) {
            // Moved out first, because opening runs hooks that may call OpenUIForm and so add to
            // m_Reusing.
            due.push_back(std::move(*it));
            it = m_Reusing.erase(it);
        } else {
            ++it;
        }
    }
    // Higher priority opens first and equal ones keep request order: 0, 5, 0 becomes 5, first 0,
    // second 0. The one opened last ends on top within its group.
    std::stable_sort(due.begin(), due.end(), [](auto& a, auto& b) { return a.priority > b.priority; });
    for (auto& p : due) {
        if (p.cancelled) continue;
        UIForm* form = m_Pool->Spawn(p.assetName);
        while (form != nullptr && form->Handle() == nullptr) {
            m_Pool->ReleaseObject(form); // destroyed while pooled
            form = m_Pool->Spawn(p.assetName);
        }
        if (form == nullptr) {
            // No usable instance is left, so the request loads the template under the same serial
            // id.
            StartLoad(std::move(p));
            continue;
        }
        OpenInstance(p, form, false, 0);
    }
    // Forms whose object was destroyed from outside are closed without hooks.
    auto open = m_Open;
    for (UIForm* form : open) {
        if (form->m_Open && form->Handle() == nullptr) InternalClose(form, {}, false);
    }
    // Uses an index because a hook may add a group, which would invalidate iterators.
    for (std::size_t i = 0; i < m_Groups.size(); ++i) m_Groups[i]->Update(elapseSeconds, realElapseSeconds);
}

void UIComponent::Shutdown() {
    if (m_ShuttingDown) return;
    // Set before closing so that OnClose receives isShutdown as true and templates arriving later
    // are ignored. It also makes the destructor's second call do nothing.
    m_ShuttingDown = true;
    CloseAllLoadingUIForms();
    CloseAllLoadedUIForms();
}

} // namespace Tovaro::Framework
