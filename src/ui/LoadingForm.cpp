#include "ui/LoadingForm.h"

#include "platform/engine/Tween.h"
#include "shell/Global.h"

namespace Tovaro {

void LoadingForm::OnOpen(const Framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    if (auto* tween = Engine::Tweens::First(gameObject(), "Shadow_In", true)) tween->DORestart();
    Global::LoadingFrom = this;
}

void LoadingForm::OnClose(bool isShutdown, const Framework::UserData& userData) {
    UGuiForm::OnClose(isShutdown, userData);
    Engine::Tweens::RewindAll(gameObject());
    if (Global::LoadingFrom == this) Global::LoadingFrom = nullptr;
}

} // namespace Tovaro
