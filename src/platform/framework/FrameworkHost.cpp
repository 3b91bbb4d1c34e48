/*
 * Builds the components in dependency order, hooks two steps into the engine loop and takes
 * everything down again. In each frame DeliverEvents runs the event handlers and UpdateComponents
 * advances the components, whose newly queued events wait for the next delivery. Shutdown stops
 * the components but keeps the objects, which are freed only with the host.
 */
#include "platform/framework/FrameworkHost.h"

#include "platform/engine/GameLoop.h"
#include "platform/engine/Scene.h"
#include "platform/framework/EngineAssets.h"

namespace Tovaro::Framework {

namespace {
constexpr const char* kEventsSystem = "Framework.Events";
constexpr const char* kUpdateSystem = "Framework.Update";
} // namespace

// The resource and event components come early because later constructors take references to them;
// entities and forms also need the object pool.
FrameworkHost::FrameworkHost(Engine::GameLoop& loop, FrameworkHostOptions options) : m_Loop(loop) {
    Engine::Scene& scene = loop.scene();
    auto assets = options.assets ? options.assets : std::make_shared<DirectoryAssetFileSystem>();
    m_Event = std::make_unique<EventComponent>();
    m_ObjectPool = std::make_unique<ObjectPoolComponent>();
    m_Resource = std::make_unique<ResourceComponent>(assets, m_Event.get());
    RegisterEngineDecoders(*m_Resource);
    m_Base = std::make_unique<BaseComponent>();
    // Both callbacks hold references into the loop and its scene: time scale goes to the scene's
    // clock, frame rate to the loop.
    m_Base->Bind([&scene](float scale) { scene.time().SetTimeScale(scale); },
                 [&loop](int fps) { loop.SetTargetFrameRate(fps); });
    m_Config = std::make_unique<ConfigComponent>(*m_Resource, *m_Event);
    m_DataNode = std::make_unique<DataNodeComponent>();
    m_DataTable = std::make_unique<DataTableComponent>(*m_Resource, *m_Event);
    m_Debugger = std::make_unique<DebuggerComponent>();
    m_Download = std::make_unique<DownloadComponent>();
    m_Fsm = std::make_unique<FsmComponent>();
    m_Localization = std::make_unique<LocalizationComponent>(*m_Resource, *m_Event);
    m_Network = std::make_unique<NetworkComponent>();
    m_Procedure = std::make_unique<ProcedureComponent>();
    m_Scene = std::make_unique<SceneComponent>(scene, *m_Resource, *m_Event);
    m_Setting = options.dataDirectory.empty() ? std::make_unique<SettingComponent>()
                                              : std::make_unique<SettingComponent>(options.dataDirectory);
    m_Sound = std::make_unique<SoundComponent>(*m_Resource, *m_Event, options.audio);
    m_Sound->AddSoundGroups(options.soundGroups);
    m_WebRequest = std::make_unique<WebRequestComponent>(*m_Event);
    m_Entity = std::make_unique<EntityComponent>(scene, *m_Resource, *m_Event, *m_ObjectPool);
    for (auto& [name, capacity] : options.entityGroups) m_Entity->AddEntityGroup(name, capacity);
    // Captures a raw pointer, so the check may run only while m_Entity exists. The destructor
    // shuts sound down before it resets the entities.
    m_Sound->SetEntityCheck([entity = m_Entity.get()](int id) { return entity->HasEntity(id); });
    m_UI = std::make_unique<UIComponent>(scene, *m_Resource, *m_Event, *m_ObjectPool);
    for (auto& [name, depth] : options.uiGroups) m_UI->AddUIGroup(name, depth);

    // Register keys each entry by the pointer's static type and Get<T>() casts back from void*, so
    // both must use exactly the same class. A new component needs its line here, or Get<T>()
    // returns null for it.
    Register(m_Base.get());
    Register(m_Config.get());
    Register(m_DataNode.get());
    Register(m_DataTable.get());
    Register(m_Debugger.get());
    Register(m_Download.get());
    Register(m_Entity.get());
    Register(m_Event.get());
    Register(m_Fsm.get());
    Register(m_Localization.get());
    Register(m_Network.get());
    Register(m_ObjectPool.get());
    Register(m_Procedure.get());
    Register(m_Resource.get());
    Register(m_Scene.get());
    Register(m_Setting.get());
    Register(m_Sound.get());
    Register(m_UI.get());
    Register(m_WebRequest.get());

    m_Loop.AddSystem(Engine::FrameStage::Events, kEventsSystem, [this](float, float) { DeliverEvents(); });
    m_Loop.AddSystem(Engine::FrameStage::Update, kUpdateSystem,
                     [this](float dt, float unscaled) { UpdateComponents(dt, unscaled); });
}

// The loop systems capture this, so they are removed before anything is torn down. The remaining
// components are destroyed in reverse order of declaration, which leaves the object pool and then
// the event component until last.
FrameworkHost::~FrameworkHost() {
    m_Loop.RemoveSystem(kEventsSystem);
    m_Loop.RemoveSystem(kUpdateSystem);
    Shutdown();
    // Forms and entities give their instances back to the pools they made.
    m_UI.reset();
    m_Entity.reset();
}

// BeginFrame has to precede the handlers, or loads they request would count towards the previous
// frame.
void FrameworkHost::DeliverEvents() {
    // Loads requested from here on belong to this frame and complete in a later one.
    m_Resource->BeginFrame();
    m_Event->Update();
}

void FrameworkHost::UpdateComponents(float elapseSeconds, float realElapseSeconds) {
    m_Resource->Update();
    m_Sound->Update();
    m_Procedure->Update(elapseSeconds, realElapseSeconds);
    m_Fsm->Update(elapseSeconds, realElapseSeconds);
    m_WebRequest->Update();
    m_Entity->Update(elapseSeconds, realElapseSeconds);
    m_UI->Update(elapseSeconds, realElapseSeconds);
}

// The flag is set first, so a repeated or nested call returns at once. Procedures leave while the
// other components are still up, and events go last so that anything queued during the earlier
// shutdowns is dropped too.
void FrameworkHost::Shutdown() {
    if (m_ShutDown) return;
    m_ShutDown = true;
    m_Procedure->Shutdown();
    m_Fsm->Shutdown();
    m_UI->Shutdown();
    m_Entity->Shutdown();
    m_Sound->Shutdown();
    m_Scene->Shutdown();
    m_Resource->Shutdown();
    m_Event->Shutdown();
}

} // namespace Tovaro::Framework
