#pragma once
// Unloads stale scenes, loads the "Main" engine scene and starts the background music,
// then moves on to the main procedure (or the menu when the next scene id is 0).
#include <map>

#include "platform/framework/EventComponent.h"
#include "shell/procedure/ProcedureBase.h"

namespace Tovaro {

class ProcedureChangeScene : public ProcedureBase {
public:
    static constexpr int MenuSceneId = 0;

    bool IsChangeSceneComplete() const { return m_IsChangeSceneComplete; }

protected:
    void OnEnter(ProcedureOwner& owner) override;
    void OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(ProcedureOwner& owner, bool isShutdown) override;

private:
    void OnLoadSceneSuccess(const Framework::GameEventArgs& e);
    void OnLoadSceneFailure(const Framework::GameEventArgs& e);
    void OnLoadSceneUpdate(const Framework::GameEventArgs& e);
    void OnLoadSceneDependencyAsset(const Framework::GameEventArgs& e);

    bool m_ChangeToMenu = false;
    bool m_IsChangeSceneComplete = false;
    int m_BackgroundMusicId = 0;
    std::map<int, Framework::EventToken> m_Subscriptions;
};

} // namespace Tovaro
