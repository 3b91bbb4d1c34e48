#pragma once
// The few scene, entity and form operations the start-up procedures need, through
// GameEntry's components. Missing components make these do nothing.
#include <string>
#include <vector>

#include "platform/framework/UserData.h"

namespace Tovaro::SceneAccess {

bool IsLoaded(const std::string& sceneAssetName);
void Unload(const std::string& sceneAssetName);
void Load(const std::string& sceneAssetName, int priority, Framework::UserData userData);
std::vector<std::string> LoadedSceneNames();

// Hides every entity still loading, then every loaded entity.
void HideAllEntities();
// Closes every loaded form, then every form still loading.
void CloseAllForms();

} // namespace Tovaro::SceneAccess
