#pragma once
// Creates every framework component and plugs their per-frame work into the engine loop:
// at the loop's event stage the event pool delivers; at its update stage the resource
// component completes loads, then sounds, procedures, state machines, web requests,
// entities and forms update, in that order. The game asks Get<T>() for each component.
// The engine loop and its scene must outlive the host.
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/framework/AssetFileSystem.h"
#include "platform/framework/AudioOutput.h"
#include "platform/framework/BaseComponent.h"
#include "platform/framework/ConfigComponent.h"
#include "platform/framework/DataTableComponent.h"
#include "platform/framework/EntityComponent.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/LocalizationComponent.h"
#include "platform/framework/MinorComponents.h"
#include "platform/framework/ObjectPoolComponent.h"
#include "platform/framework/ProcedureComponent.h"
#include "platform/framework/ResourceComponent.h"
#include "platform/framework/SceneComponent.h"
#include "platform/framework/SettingComponent.h"
#include "platform/framework/SoundComponent.h"
#include "platform/framework/UIComponent.h"

namespace Tovaro::Engine {
class GameLoop;
}

namespace Tovaro::Framework {

struct FrameworkHostOptions {
    // Where assets come from; the build's asset folder when null.
    std::shared_ptr<IAssetFileSystem> assets;
    // Directory of settings.json; empty keeps settings in memory only.
    std::string dataDirectory;
    // The sound device; a silent recording one when null.
    std::shared_ptr<IAudioOutput> audio;
    std::vector<SoundComponent::GroupConfig> soundGroups = SoundComponent::DefaultGroups();
    std::vector<std::pair<std::string, int>> uiGroups;                 // name, depth
    std::vector<std::pair<std::string, std::size_t>> entityGroups;     // name, instance capacity
};

class FrameworkHost {
public:
    explicit FrameworkHost(Engine::GameLoop& loop, FrameworkHostOptions options = {});
    ~FrameworkHost();
    FrameworkHost(const FrameworkHost&) = delete;
    FrameworkHost& operator=(const FrameworkHost&) = delete;

    // The component of kind T (BaseComponent, EventComponent, ...), null for other types.
    template <typename T>
    T* Get() const {
        auto it = m_Registry.find(typeid(T));
        return it == m_Registry.end() ? nullptr : static_cast<T*>(it->second);
    }

    Engine::GameLoop& Loop() const { return m_Loop; }
    BaseComponent& Base() { return *m_Base; }
    ConfigComponent& Config() { return *m_Config; }
    DataNodeComponent& DataNode() { return *m_DataNode; }
    DataTableComponent& DataTable() { return *m_DataTable; }
    DebuggerComponent& Debugger() { return *m_Debugger; }
    DownloadComponent& Download() { return *m_Download; }
    EntityComponent& Entity() { return *m_Entity; }
    EventComponent& Event() { return *m_Event; }
    FsmComponent& Fsm() { return *m_Fsm; }
    LocalizationComponent& Localization() { return *m_Localization; }
    NetworkComponent& Network() { return *m_Network; }
    ObjectPoolComponent& ObjectPool() { return *m_ObjectPool; }
    ProcedureComponent& Procedure() { return *m_Procedure; }
    ResourceComponent& Resource() { return *m_Resource; }
    SceneComponent& Scene() { return *m_Scene; }
    SettingComponent& Setting() { return *m_Setting; }
    SoundComponent& Sound() { return *m_Sound; }
    UIComponent& UI() { return *m_UI; }
    WebRequestComponent& WebRequest() { return *m_WebRequest; }

    // The two frame steps (run by the loop; public for tools that drive frames themselves).
    void DeliverEvents();
    void UpdateComponents(float elapseSeconds, float realElapseSeconds);
    // Leaves the current procedure, hides entities, closes forms, stops sounds, drops queued
    // events. Also run by the destructor.
    void Shutdown();

private:
    template <typename T>
    void Register(T* component) { m_Registry[typeid(T)] = component; }

    Engine::GameLoop& m_Loop;
    std::unique_ptr<EventComponent> m_Event;
    std::unique_ptr<ObjectPoolComponent> m_ObjectPool;
    std::unique_ptr<ResourceComponent> m_Resource;
    std::unique_ptr<BaseComponent> m_Base;
    std::unique_ptr<ConfigComponent> m_Config;
    std::unique_ptr<DataNodeComponent> m_DataNode;
    std::unique_ptr<DataTableComponent> m_DataTable;
    std::unique_ptr<DebuggerComponent> m_Debugger;
    std::unique_ptr<DownloadComponent> m_Download;
    std::unique_ptr<FsmComponent> m_Fsm;
    std::unique_ptr<LocalizationComponent> m_Localization;
    std::unique_ptr<NetworkComponent> m_Network;
    std::unique_ptr<ProcedureComponent> m_Procedure;
    std::unique_ptr<SceneComponent> m_Scene;
    std::unique_ptr<SettingComponent> m_Setting;
    std::unique_ptr<SoundComponent> m_Sound;
    std::unique_ptr<WebRequestComponent> m_WebRequest;
    std::unique_ptr<EntityComponent> m_Entity;
    std::unique_ptr<UIComponent> m_UI;
    std::unordered_map<std::type_index, void*> m_Registry;
    bool m_ShutDown = false;
};

} // namespace Tovaro::Framework
