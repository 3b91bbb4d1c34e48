#pragma once
// Engine scenes (".vanta" templates) loaded side by side: loading one instantiates the
// template's children as scene roots, unloading destroys them. Loads are asynchronous and
// report LoadSceneSuccess/Failure (with one LoadSceneUpdate at progress 1 before success);
// unloads report UnloadSceneSuccess/Failure.
#include <string>
#include <vector>

#include "platform/engine/SceneObject.h"
#include "platform/framework/UserData.h"

namespace Tovaro::Engine {
class Scene;
}

namespace Tovaro::Framework {

class Asset;
class EventComponent;
class ResourceComponent;

class SceneComponent {
public:
    SceneComponent(Engine::Scene& scene, ResourceComponent& resource, EventComponent& events)
        : m_Scene(scene), m_Resource(resource), m_Events(events) {}
    ~SceneComponent();

    void LoadScene(const std::string& sceneAssetName, int priority = 0, UserData userData = {});
    void UnloadScene(const std::string& sceneAssetName, UserData userData = {});

    bool SceneIsLoaded(const std::string& sceneAssetName) const;
    bool SceneIsLoading(const std::string& sceneAssetName) const;
    bool SceneIsUnloading(const std::string& sceneAssetName) const { return false; } // unloads finish at once
    bool HasScene(const std::string& sceneAssetName) const;
    // In load order.
    std::vector<std::string> GetLoadedSceneAssetNames() const;
    std::vector<std::string> GetLoadingSceneAssetNames() const;
    // The root objects a loaded scene made (empty when not loaded).
    std::vector<Engine::SceneObject*> GetSceneRoots(const std::string& sceneAssetName) const;

    void Shutdown();

private:
    struct Loaded {
        std::string name;
        std::vector<Engine::ObjectRef> roots; // notice roots destroyed from outside
    };
    void OnLoaded(const std::string& name, const Asset& asset, float duration, const UserData& userData);
    void Fail(const std::string& name, const std::string& message, const UserData& userData);

    Engine::Scene& m_Scene;
    ResourceComponent& m_Resource;
    EventComponent& m_Events;
    std::vector<Loaded> m_Loaded;
    std::vector<std::string> m_Loading;
    std::vector<std::string> m_UnloadWhenLoaded;
};

} // namespace Tovaro::Framework
