/*
 * Builds the whole game in the constructor and then starts it in a separate step. The scene and
 * loop come first, then the framework on top of them, the preference store, the game's components
 * and the native plug-in, and each later part gets references to earlier ones. Start hands these
 * parts to GameEntry and launches the procedures, so a caller can still replace the audio output
 * or set an input source in between. Once running, the loop drives the SDK component by a
 * registered system and the plug-in by a focus listener.
 */
#include "app/GameHost.h"

#include <utility>
#include <vector>

#include "platform/engine/GameLoop.h"
#include "platform/engine/Scene.h"
#include "platform/framework/AssetFileSystem.h"
#include "platform/framework/AudioOutput.h"
#include "platform/framework/FrameworkHost.h"
#include "platform/framework/Log.h"
#include "platform/native/DesktopNativePlugin.h"
#include "platform/store/InMemoryPreferenceStore.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "economy/XmlLocalizationHelper.h"
#include "monetisation/MobileSDKComponent.h"
#include "playerdata/PersistentDataComponent.h"
#include "shell/BuildDataComponent.h"
#include "shell/GameEntry.h"

namespace Tovaro::App {
using namespace Tovaro::Framework;

namespace {
// The entry object's settings: entity groups with their pool sizes, and form groups by
// depth (later groups draw over earlier ones).
const std::vector<std::pair<std::string, std::size_t>> kEntityGroups = {
    {"BackgroundGroup", 4}, {"HamburgGroup", 256}, {"Customer", 32}, {"Path", 16}};
const std::vector<std::pair<std::string, int>> kUIGroups = {{"Main", 0}, {"Popup", 1}, {"Tip", 2}};
} // namespace

// The order here follows the order of the members in the class, so destruction runs backwards and
// a part goes away before the parts it refers to.
GameHost::GameHost(const GameHostOptions& options) {
    m_Scene = std::make_unique<Engine::Scene>();
    m_Scene->MakeCurrent();
    // Seeded before the loop and the components exist, so whatever they draw from this generator
    // already follows the seed.
    if (options.Seed) m_Scene->random().Seed(*options.Seed);
    m_Loop = std::make_unique<Engine::GameLoop>(*m_Scene);

    m_Assets = options.AssetRoot.empty() ? std::make_shared<DirectoryAssetFileSystem>()
                                         : std::make_shared<DirectoryAssetFileSystem>(options.AssetRoot);
    FrameworkHostOptions framework;
    framework.assets = m_Assets;
    framework.dataDirectory = options.DataDir;
    framework.audio = options.Audio;
    framework.entityGroups = kEntityGroups;
    framework.uiGroups = kUIGroups;
    m_Framework = std::make_unique<FrameworkHost>(*m_Loop, std::move(framework));
    XmlLocalizationHelper::Install(m_Framework->Localization());

    // The same empty directory also reaches the framework and the plug-in through their own
    // options.
    if (options.DataDir.empty()) {
        m_Store = std::make_unique<InMemoryPreferenceStore>();
    } else {
        m_Store = SqlitePreferenceStore::OpenInDirectory(options.DataDir, options.StoreSync);
    }
    m_BuildData = std::make_unique<BuildDataComponent>();
    m_PersistentData = std::make_unique<PersistentDataComponent>(*m_Store, &m_Framework->Event(), &m_Framework->DataTable());

    DesktopNativePluginOptions native;
    native.DataDirectory = options.DataDir;
    native.AdsFail = options.AdsFail;
    native.Settings = &m_Framework->Setting();
    m_Plugin = std::make_unique<DesktopNativePlugin>(native);
    m_MobileSDK = std::make_unique<MobileSDKComponent>(m_Plugin.get());
    // The plug-in answers in a later frame, from its own update; leaving the window
    // pauses the game and coming back pays the background bonus.
    m_Loop->AddSystem(Engine::FrameStage::Update, "MobileSDK",
                      [this](float, float realSeconds) { m_MobileSDK->Update(realSeconds); });
    // This callback and the system above capture this, which is why the host can't be copied.
    m_Loop->AddFocusListener([this](bool hasFocus) { m_Plugin->OnFocusChanged(hasFocus); });
}

GameHost::~GameHost() {
    // Leave the procedures and hide what is shown while the game's components still exist.
    m_Framework->Shutdown();
    // GameEntry holds raw pointers to members of this host, so it lets go of them before they are
    // destroyed.
    if (m_Started) GameEntry::Shutdown();
}

void GameHost::SetAudioOutput(std::shared_ptr<IAudioOutput> output) {
    // A null output is swapped for a recording one, so the sound component is handed a real object
    // either way.
    m_Framework->Sound().SetOutput(output ? std::move(output) : std::make_shared<RecordingAudioOutput>());
}

bool GameHost::Start() {
    GameEntry::Start(*m_Framework, m_BuildData.get(), m_PersistentData.get(), m_MobileSDK.get());
    // Set before the procedures are tried, so a failed start is also undone by the destructor.
    m_Started = true;
    m_MobileSDK->CreateCarrier(*m_Scene);
    m_MobileSDK->Start();
    if (!GameEntry::StartProcedures()) {
        Log::Error("Can not start the procedures.");
        return false;
    }
    return true;
}

std::string GameHost::CurrentProcedureName() const { return m_Framework->Procedure().CurrentProcedureName(); }

bool GameHost::AdShowing() const { return m_Plugin->AdShowing(); }

} // namespace Tovaro::App
