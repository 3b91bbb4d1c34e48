#pragma once
// First procedure: settings (language, resource variant, quality, sound), resources, the
// "Action" atlas and the splash scene.
#include "platform/framework/EventComponent.h"
#include "shell/procedure/ProcedureBase.h"

namespace Tovaro {

class ProcedureLaunch : public ProcedureBase {
public:
    bool UseNativeDialog() const override { return true; }

    // The quality level applied at launch (the engine keeps no notion of its own).
    static int QualityLevel() { return s_QualityLevel; }

protected:
    void OnEnter(ProcedureOwner& owner) override;
    void OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(ProcedureOwner& owner, bool isShutdown) override;

private:
    void InitLanguageSettings();
    void InitCurrentVariant();
    void InitQualitySettings();
    void InitSoundSettings();
    void OnResourceInitComplete();
    void OnLoadSceneSuccess(const Framework::GameEventArgs& e);
    void OnLoadSceneFailure(const Framework::GameEventArgs& e);

    bool splashLoaded = false;
    Framework::EventToken m_LoadSceneSuccessToken = 0;
    Framework::EventToken m_LoadSceneFailureToken = 0;
    static inline int s_QualityLevel = 5;
};

} // namespace Tovaro
