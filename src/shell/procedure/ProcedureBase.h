#pragma once
// Base of the game's procedures: named-data helpers over the procedure machine and the
// deferred unload of the scene that was current when the procedure was entered.
#include <optional>
#include <string>
#include <string_view>

#include "platform/framework/ProcedureComponent.h"

namespace Tovaro {

using ProcedureOwner = Framework::ProcedureOwner;

class ProcedureBase : public Framework::ProcedureBase {
public:
    bool ShouldUnloadPreviousScene = false;

    virtual bool UseNativeDialog() const { return false; }

    // The next update unloads the scene that was current on entry (unless it still is).
    void UnloadPreviousScene() { ShouldUnloadPreviousScene = true; }
    const std::string& PreviousSceneName() const { return previousSceneName; }

    static int GetIntValue(ProcedureOwner& owner, std::string_view key, int defaultValue);
    static void SetIntValue(ProcedureOwner& owner, std::string_view key, int value);
    static std::optional<std::string> GetStringValue(ProcedureOwner& owner, std::string_view key);
    static void SetStringValue(ProcedureOwner& owner, std::string_view key, std::string value);
    static bool GetBoolValue(ProcedureOwner& owner, std::string_view key, bool defaultValue);
    static void SetBoolValue(ProcedureOwner& owner, std::string_view key, bool value);

    static void SetNextSceneId(ProcedureOwner& owner, int sceneId);
    static int GetNextSceneId(ProcedureOwner& owner);
    static void SetCurrentSceneName(ProcedureOwner& owner, std::string name);
    static std::optional<std::string> GetCurrentSceneName(ProcedureOwner& owner);

protected:
    void OnEnter(ProcedureOwner& owner) override;
    void OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) override;

    std::string previousSceneName;
};

} // namespace Tovaro
