/*
 * Loads scene templates side by side into one engine scene and keeps track of which names are
 * loading or loaded. LoadScene files the name as loading and passes the request to the resource
 * component, whose later answer reaches OnLoaded or the failure callback. A good answer turns the
 * template into root objects and a loaded entry, while UnloadScene destroys those roots, or marks
 * the name if its load is still running. Outcomes are reported as events, not return values.
 */
#include "platform/framework/SceneComponent.h"

#include <algorithm>

#include "platform/engine/Scene.h"
#include "platform/framework/EngineAssets.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/FrameworkEvents.h"
#include "platform/framework/Log.h"
#include "platform/framework/ResourceComponent.h"

namespace Tovaro::Framework {

SceneComponent::~SceneComponent() { Shutdown(); }

// Empty, loading and already loaded names are refused with a failure event, so one name has at
// most one load or one loaded copy. A name stays loading until the resource component answers, so
// loading it again right after UnloadScene interrupted it is refused too.
void SceneComponent::LoadScene(const std::string& sceneAssetName, int priority, UserData userData) {
    if (sceneAssetName.empty()) {
        Fail(sceneAssetName, "Scene asset name is invalid.", userData);
        return;
    }
    if (SceneIsLoading(sceneAssetName)) {
        Fail(sceneAssetName, "Scene asset '" + sceneAssetName + "' is being loaded.", userData);
        return;
    }
    if (SceneIsLoaded(sceneAssetName)) {
        Fail(sceneAssetName, "Scene asset '" + sceneAssetName + "' is already loaded.", userData);
        return;
    }
    // Recorded before the request is made, because both callbacks erase the name from this list. A
    // path that LoadAsset refuses at once still gets its failure callback in a later frame, so the
    // entry is cleared in that case as well.
    m_Loading.push_back(sceneAssetName);
    LoadAssetCallbacks callbacks;
    callbacks.success = [this](const std::string& name, const Asset& asset, float duration, const UserData& ud) {
        OnLoaded(name, asset, duration, ud);
    };
    callbacks.failure = [this](const std::string& name, LoadResourceStatus, const std::string& message, const UserData& ud) {
        m_Loading.erase(std::find(m_Loading.begin(), m_Loading.end(), name));
        // Drops a waiting unload mark along with the failed load; if it stayed, the next
        // successful load of this name would be thrown away.
        m_UnloadWhenLoaded.erase(std::remove(m_UnloadWhenLoaded.begin(), m_UnloadWhenLoaded.end(), name), m_UnloadWhenLoaded.end());
        Fail(name, message, ud);
    };
    m_Resource.LoadAsset(sceneAssetName, AssetKind::Scene, priority, std::move(callbacks), std::move(userData));
}

void SceneComponent::OnLoaded(const std::string& name, const Asset& asset, float duration, const UserData& userData) {
    m_Loading.erase(std::find(m_Loading.begin(), m_Loading.end(), name));
    auto unload = std::find(m_UnloadWhenLoaded.begin(), m_UnloadWhenLoaded.end(), name);
    if (unload != m_UnloadWhenLoaded.end()) {
        // Unloaded while it was loading: never show it.
        m_UnloadWhenLoaded.erase(unload);
        // The load is answered with a failure although UnloadScene has already reported its own
        // success for the same name.
        Fail(name, "Scene asset '" + name + "' was unloaded while loading.", userData);
        return;
    }
    auto tmpl = TemplateOf(asset);
    if (!tmpl) {
        Fail(name, "Asset '" + name + "' is not an engine scene.", userData);
        return;
    }
    // The roots are kept as ObjectRef, not raw pointers, so a root destroyed elsewhere reads as
    // null later on.
    Loaded loaded{name, {}};
    // An exception during instantiation becomes a failure event, and the name is not added to
    // m_Loaded.
    try {
        for (Engine::SceneObject* root : tmpl->InstantiateChildrenAsRoots(m_Scene)) loaded.roots.emplace_back(root);
    } catch (const std::exception& e) {
        Fail(name, e.what(), userData);
        return;
    }
    // Stored before the events are fired, so a handler that asks for this scene finds it loaded.
    m_Loaded.push_back(std::move(loaded));

    auto* update = AcquireEvent<LoadSceneUpdateEventArgs>();
    update->SceneAssetName = name;
    update->Progress = 1.0f;
    update->UserData = userData;
    m_Events.Fire(this, update);
    auto* e = AcquireEvent<LoadSceneSuccessEventArgs>();
    e->SceneAssetName = name;
    e->Duration = duration;
    e->UserData = userData;
    m_Events.Fire(this, e);
}

void SceneComponent::Fail(const std::string& name, const std::string& message, const UserData& userData) {
    auto* e = AcquireEvent<LoadSceneFailureEventArgs>();
    e->SceneAssetName = name;
    e->ErrorMessage = message;
    e->UserData = userData;
    m_Events.Fire(this, e);
}

void SceneComponent::UnloadScene(const std::string& sceneAssetName, UserData userData) {
    if (SceneIsLoading(sceneAssetName)) {
        // One mark is enough, and a second would do harm: OnLoaded erases just one, so a leftover
        // would discard the next load of this name.
        if (std::find(m_UnloadWhenLoaded.begin(), m_UnloadWhenLoaded.end(), sceneAssetName) == m_UnloadWhenLoaded.end())
            m_UnloadWhenLoaded.push_back(sceneAssetName);
        auto* e = AcquireEvent<UnloadSceneSuccessEventArgs>();
        e->SceneAssetName = sceneAssetName;
        e->UserData = userData;
        m_Events.Fire(this, e);
        return;
    }
    auto it = std::find_if(m_Loaded.begin(), m_Loaded.end(), [&](auto& l) { return l.name == sceneAssetName; });
    if (it == m_Loaded.end()) {
        Log::Warning("Can not unload scene '{0}' which is not loaded.", sceneAssetName);
        auto* e = AcquireEvent<UnloadSceneFailureEventArgs>();
        e->SceneAssetName = sceneAssetName;
        e->UserData = userData;
        m_Events.Fire(this, e);
        return;
    }
    for (auto& ref : it->roots) {
        // Roots that are already gone give null here and are skipped.
        if (Engine::SceneObject* root = ref.Get()) Engine::Destroy(root);
    }
    m_Loaded.erase(it);
    auto* e = AcquireEvent<UnloadSceneSuccessEventArgs>();
    e->SceneAssetName = sceneAssetName;
    e->UserData = userData;
    m_Events.Fire(this, e);
}

bool SceneComponent::SceneIsLoaded(const std::string& sceneAssetName) const {
    return std::any_of(m_Loaded.begin(), m_Loaded.end(), [&](auto& l) { return l.name == sceneAssetName; });
}

bool SceneComponent::SceneIsLoading(const std::string& sceneAssetName) const {
    return std::find(m_Loading.begin(), m_Loading.end(), sceneAssetName) != m_Loading.end();
}

bool SceneComponent::HasScene(const std::string& sceneAssetName) const { return m_Resource.HasAsset(sceneAssetName); }

std::vector<std::string> SceneComponent::GetLoadedSceneAssetNames() const {
    std::vector<std::string> names;
    for (auto& l : m_Loaded) names.push_back(l.name);
    return names;
}

// Includes scenes that were unloaded while loading, until their request is answered.
std::vector<std::string> SceneComponent::GetLoadingSceneAssetNames() const { return m_Loading; }

// Roots destroyed from outside are left out, so a scene that is still loaded can also give an
// empty list.
std::vector<Engine::SceneObject*> SceneComponent::GetSceneRoots(const std::string& sceneAssetName) const {
    std::vector<Engine::SceneObject*> out;
    for (auto& l : m_Loaded) {
        if (l.name != sceneAssetName) continue;
        for (auto& ref : l.roots) {
            if (Engine::SceneObject* root = ref.Get()) out.push_back(root);
        }
    }
    return out;
}

// Clears the bookkeeping only: the roots already made stay in the engine scene, and no unload
// events are fired.
void SceneComponent::Shutdown() {
    m_Loaded.clear();
    m_Loading.clear();
    m_UnloadWhenLoaded.clear();
}

} // namespace Tovaro::Framework
