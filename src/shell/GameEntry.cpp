/*
 * Fills and empties the process-wide set of component pointers that other code reads through
 * GameEntry. The host overload of Start collects the framework components and passes them, with
 * the game's own three, to the other overload, which stores them and hooks up localisation and
 * atlas loading. StartProcedures has to come after that, since it takes the procedure component
 * from the stored set. Shutdown undoes the wiring and empties the set last.
 */
#include "shell/GameEntry.h"

#include "data/ItemResourceHelper.h"
#include "economy/XmlLocalizationHelper.h"
#include "platform/engine/Sprite.h"
#include "platform/framework/BaseComponent.h"
#include "platform/framework/FrameworkHost.h"
#include "platform/framework/ProcedureComponent.h"
#include "progression/AchievementInstance.h"
#include "progression/GuideInstance.h"
#include "shell/Global.h"
#include "shell/procedure/ProcedureChangeScene.h"
#include "shell/procedure/ProcedureCheckVersion.h"
#include "shell/procedure/ProcedureLaunch.h"
#include "shell/procedure/ProcedureMain.h"
#include "shell/procedure/ProcedureMenu.h"
#include "shell/procedure/ProcedurePreload.h"
#include "shell/procedure/ProcedureSplash.h"

namespace Tovaro {

void GameEntry::Start(const GameEntryComponents& components) {
    // The whole set is replaced, not merged: a component that is null in the argument becomes null
    // here even if an earlier Start supplied it.
    s_C = components;
    if (s_C.Base != nullptr) s_C.Base->SetFrameRate(30);
    // The dictionaries are XML; the localisation component reads them through our parser.
    if (s_C.Localization != nullptr) XmlLocalizationHelper::Install(*s_C.Localization);
    Engine::SpriteAtlasManager::SetRequestHandler([](const std::string& atlasName) { RequestAtlas(atlasName); });
}

void GameEntry::RegisterProcedures(Framework::ProcedureComponent& procedure) {
    // ProcedureLaunch stands for all seven: when it is present the others are taken as added, and
    // a repeated call just sets the entrance again.
    if (!procedure.HasProcedure<ProcedureLaunch>()) {
        procedure.AddProcedure<ProcedureLaunch>();
        procedure.AddProcedure<ProcedureSplash>();
        procedure.AddProcedure<ProcedurePreload>();
        procedure.AddProcedure<ProcedureChangeScene>();
        procedure.AddProcedure<ProcedureMenu>();
        procedure.AddProcedure<ProcedureCheckVersion>();
        procedure.AddProcedure<ProcedureMain>();
    }
    procedure.SetEntranceProcedure<ProcedureLaunch>();
}

void GameEntry::Start(const Framework::FrameworkHost& host, BuildDataComponent* buildData,
                      PersistentDataComponent* persistentData, MobileSDKComponent* mobileSDK) {
    using namespace Framework;
    GameEntryComponents c;
    c.Base = host.Get<BaseComponent>();
    c.Config = host.Get<ConfigComponent>();
    c.DataNode = host.Get<DataNodeComponent>();
    c.DataTable = host.Get<DataTableComponent>();
    c.Debugger = host.Get<DebuggerComponent>();
    c.Download = host.Get<DownloadComponent>();
    c.Entity = host.Get<EntityComponent>();
    c.Event = host.Get<EventComponent>();
    c.Fsm = host.Get<FsmComponent>();
    c.Localization = host.Get<LocalizationComponent>();
    c.Network = host.Get<NetworkComponent>();
    c.ObjectPool = host.Get<ObjectPoolComponent>();
    c.Procedure = host.Get<ProcedureComponent>();
    c.Resource = host.Get<ResourceComponent>();
    c.Scene = host.Get<SceneComponent>();
    c.Setting = host.Get<SettingComponent>();
    c.Sound = host.Get<SoundComponent>();
    c.UI = host.Get<UIComponent>();
    c.WebRequest = host.Get<WebRequestComponent>();
    c.BuildData = buildData;
    c.PersistentData = persistentData;
    c.MobileSDK = mobileSDK;
    // The static set changes only with this call; until then the accessors return what they held
    // before.
    Start(c);
}

bool GameEntry::StartProcedures() {
    auto* procedure = s_C.Procedure;
    // A current procedure means the machine is already running, so a second call leaves before
    // registering anything.
    if (procedure == nullptr || procedure->CurrentProcedure() != nullptr) return false;
    RegisterProcedures(*procedure);
    return procedure->Start();
}

void GameEntry::Shutdown() {
    // The process-wide keepers let go of the components that are about to go.
    AchievementInstance::Instance().Stop();
    GuideInstance::Instance().Stop();
    Global::ResetRunState();
    // An empty function replaces the handler before the clearing below, so from here on no engine
    // request reaches the item cache through it.
    Engine::SpriteAtlasManager::SetRequestHandler({});
    Engine::SpriteAtlasManager::Clear(); // the atlases came through the components that go now
    ItemResourceHelper::SharedInstance().Clear();
    // Done last, so the steps above still run with the components in place; afterwards each
    // accessor returns null.
    s_C = {};
}

void GameEntry::RequestAtlas(const std::string& assetName, std::function<void(bool)> callback) {
    // The item cache answers in a later frame and hands the atlas to the engine's
    // atlas manager, which resolves the waiting references.
    ItemResourceHelper::SharedInstance().LoadSpriteAtlas(assetName, [callback = std::move(callback)](ItemResourceHelper::Atlas atlas) {
        // A null atlas is reported as false. The test on callback is needed because the default is
        // an empty std::function, and calling one throws.
        if (callback) callback(atlas != nullptr);
    });
}

} // namespace Tovaro
