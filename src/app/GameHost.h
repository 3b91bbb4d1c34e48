#pragma once
// Everything the game runs on, wired once: the engine scene and its frame loop, the
// framework host (every framework component, updated by the loop), the preference store
// and the game's components, and the entry object that starts the procedures.
// Both back ends drive the same host.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/store/SqlitePreferenceStore.h"

namespace Tovaro::Engine {
class Scene;
class GameLoop;
}
namespace Tovaro::Framework {
class FrameworkHost;
class IAssetFileSystem;
class IAudioOutput;
class IPreferenceStore;
class DesktopNativePlugin;
} // namespace Tovaro::Framework

namespace Tovaro {
class BuildDataComponent;
class PersistentDataComponent;
class MobileSDKComponent;
}

namespace Tovaro::App {

struct GameHostOptions {
    std::string AssetRoot;               // empty = the build's asset folder
    std::string DataDir;                 // empty = settings and progress kept in memory only
    std::optional<std::uint64_t> Seed;   // random numbers of the scene
    std::shared_ptr<Framework::IAudioOutput> Audio; // null = silent (recording) output
    bool AdsFail = false;                // every rewarded video of the desktop stand-in fails
    // How far each save goes before it returns: a played game keeps every save through a
    // power loss; a headless run only through a kill of the process.
    Framework::StoreSync StoreSync = Framework::StoreSync::Full;
};

class GameHost {
public:
    explicit GameHost(const GameHostOptions& options);
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    // Fills the entry object and starts the procedure machine at the launch procedure.
    // False when the procedures could not start.
    bool Start();

    Engine::Scene& Scene() { return *m_Scene; }
    Engine::GameLoop& Loop() { return *m_Loop; }
    Framework::FrameworkHost& Framework() { return *m_Framework; }
    const Framework::IAssetFileSystem& Assets() const { return *m_Assets; }
    // Replaces where sounds go (the SDL back end brings a real device); null = silent.
    void SetAudioOutput(std::shared_ptr<Framework::IAudioOutput> output);

    // Name of the procedure the game is in ("" before Start).
    std::string CurrentProcedureName() const;
    // The desktop stand-in of the native plug-in is showing an advertisement.
    bool AdShowing() const;
    Framework::DesktopNativePlugin& NativePlugin() { return *m_Plugin; }

private:
    std::unique_ptr<Engine::Scene> m_Scene;
    std::unique_ptr<Engine::GameLoop> m_Loop;
    std::shared_ptr<Framework::IAssetFileSystem> m_Assets;
    std::unique_ptr<Framework::FrameworkHost> m_Framework;
    std::unique_ptr<Framework::IPreferenceStore> m_Store;
    std::unique_ptr<BuildDataComponent> m_BuildData;
    std::unique_ptr<PersistentDataComponent> m_PersistentData;
    std::unique_ptr<Framework::DesktopNativePlugin> m_Plugin;
    std::unique_ptr<MobileSDKComponent> m_MobileSDK;
    bool m_Started = false;
};

} // namespace Tovaro::App
