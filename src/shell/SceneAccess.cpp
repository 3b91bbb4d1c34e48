/*
 * Forwards each call to the scene, entity or UI component that GameEntry returns. The component is
 * looked up on each call, so nothing is cached here. With no scene component, IsLoaded answers
 * false and LoadedSceneNames gives an empty list.
 */
#include "shell/SceneAccess.h"

#include "platform/framework/EntityComponent.h"
#include "platform/framework/SceneComponent.h"
#include "platform/framework/UIComponent.h"
#include "shell/GameEntry.h"

namespace Tovaro::SceneAccess {

bool IsLoaded(const std::string& sceneAssetName) {
    auto* scene = GameEntry::Scene();
    return scene != nullptr && scene->SceneIsLoaded(sceneAssetName);
}

void Unload(const std::string& sceneAssetName) {
    if (auto* scene = GameEntry::Scene()) scene->UnloadScene(sceneAssetName);
}

void Load(const std::string& sceneAssetName, int priority, Framework::UserData userData) {
    if (auto* scene = GameEntry::Scene()) scene->LoadScene(sceneAssetName, priority, std::move(userData));
}

std::vector<std::string> LoadedSceneNames() {
    // The list is returned by value, so a caller may unload scenes while looping over it.
    auto* scene = GameEntry::Scene();
    return scene != nullptr ? scene->GetLoadedSceneAssetNames() : std::vector<std::string>{};
}

void HideAllEntities() {
    if (auto* entity = GameEntry::Entity()) {
        entity->HideAllLoadingEntities();
        entity->HideAllLoadedEntities();
    }
}

void CloseAllForms() {
    if (auto* ui = GameEntry::UI()) {
        ui->CloseAllLoadedUIForms();
        ui->CloseAllLoadingUIForms();
    }
}

} // namespace Tovaro::SceneAccess
