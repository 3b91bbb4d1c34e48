#pragma once
// Static access to every framework component and to the game's own components. Filled
// once at start-up by the entry object (Start) and read everywhere afterwards.
#include <functional>
#include <string>

namespace Tovaro::Framework {
class BaseComponent;
class ConfigComponent;
class DataNodeComponent;
class DataTableComponent;
class DebuggerComponent;
class DownloadComponent;
class EntityComponent;
class EventComponent;
class FsmComponent;
class LocalizationComponent;
class NetworkComponent;
class ObjectPoolComponent;
class ProcedureComponent;
class ResourceComponent;
class SceneComponent;
class SettingComponent;
class SoundComponent;
class UIComponent;
class WebRequestComponent;
class FrameworkHost;
} // namespace Tovaro::Framework

namespace Tovaro {

class BuildDataComponent;
class PersistentDataComponent;
class MobileSDKComponent;

// The components the entry object carries. Components the host does not have stay null.
struct GameEntryComponents {
    Framework::BaseComponent* Base = nullptr;
    Framework::ConfigComponent* Config = nullptr;
    Framework::DataNodeComponent* DataNode = nullptr;
    Framework::DataTableComponent* DataTable = nullptr;
    Framework::DebuggerComponent* Debugger = nullptr;
    Framework::DownloadComponent* Download = nullptr;
    Framework::EntityComponent* Entity = nullptr;
    Framework::EventComponent* Event = nullptr;
    Framework::FsmComponent* Fsm = nullptr;
    Framework::LocalizationComponent* Localization = nullptr;
    Framework::NetworkComponent* Network = nullptr;
    Framework::ObjectPoolComponent* ObjectPool = nullptr;
    Framework::ProcedureComponent* Procedure = nullptr;
    Framework::ResourceComponent* Resource = nullptr;
    Framework::SceneComponent* Scene = nullptr;
    Framework::SettingComponent* Setting = nullptr;
    Framework::SoundComponent* Sound = nullptr;
    Framework::UIComponent* UI = nullptr;
    Framework::WebRequestComponent* WebRequest = nullptr;
    BuildDataComponent* BuildData = nullptr;
    PersistentDataComponent* PersistentData = nullptr;
    MobileSDKComponent* MobileSDK = nullptr;
};

class GameEntry {
public:
    static Framework::BaseComponent* Base() { return s_C.Base; }
    static Framework::ConfigComponent* Config() { return s_C.Config; }
    static Framework::DataNodeComponent* DataNode() { return s_C.DataNode; }
    static Framework::DataTableComponent* DataTable() { return s_C.DataTable; }
    static Framework::DebuggerComponent* Debugger() { return s_C.Debugger; }
    static Framework::DownloadComponent* Download() { return s_C.Download; }
    static Framework::EntityComponent* Entity() { return s_C.Entity; }
    static Framework::EventComponent* Event() { return s_C.Event; }
    static Framework::FsmComponent* Fsm() { return s_C.Fsm; }
    static Framework::LocalizationComponent* Localization() { return s_C.Localization; }
    static Framework::NetworkComponent* Network() { return s_C.Network; }
    static Framework::ObjectPoolComponent* ObjectPool() { return s_C.ObjectPool; }
    static Framework::ProcedureComponent* Procedure() { return s_C.Procedure; }
    static Framework::ResourceComponent* Resource() { return s_C.Resource; }
    static Framework::SceneComponent* Scene() { return s_C.Scene; }
    static Framework::SettingComponent* Setting() { return s_C.Setting; }
    static Framework::SoundComponent* Sound() { return s_C.Sound; }
    static Framework::UIComponent* UI() { return s_C.UI; }
    static Framework::WebRequestComponent* WebRequest() { return s_C.WebRequest; }
    static BuildDataComponent* BuildData() { return s_C.BuildData; }
    static PersistentDataComponent* PersistentData() { return s_C.PersistentData; }
    static MobileSDKComponent* MobileSDK() { return s_C.MobileSDK; }

    // Entry object start-up: takes the components, sets 30 frames per second and installs
    // RequestAtlas as the engine's handler for atlases that are referenced but not loaded.
    static void Start(const GameEntryComponents& components);
    // The same with every framework component the host has, plus the game's three.
    static void Start(const Framework::FrameworkHost& host, BuildDataComponent* buildData,
                      PersistentDataComponent* persistentData, MobileSDKComponent* mobileSDK);
    // Adds the seven procedures (once) and makes ProcedureLaunch the entrance.
    static void RegisterProcedures(Framework::ProcedureComponent& procedure);
    // Registers the procedures and starts the procedure machine at ProcedureLaunch.
    // Returns false when the procedure component is missing or already running.
    static bool StartProcedures();
    // Entry object disabled: removes the atlas request handler, forgets the components and
    // the assets cached through them.
    static void Shutdown();

    // Answers an engine request for a sprite atlas: one frame later the atlas is loaded
    // through the item cache and handed to `callback`.
    static void RequestAtlas(const std::string& assetName, std::function<void(bool loaded)> callback = {});

private:
    static inline GameEntryComponents s_C{};
};

} // namespace Tovaro
