#pragma once
// The cover shown while the restaurant changes.
#include "ui/UGuiForm.h"

namespace Tovaro {

class LoadingForm : public UGuiForm {
public:
    LoadingForm() = default;
    LoadingForm(const LoadingForm& other) : UGuiForm(other) {}
    void OnOpen(const Framework::UserData& userData) override;
    void OnClose(bool isShutdown, const Framework::UserData& userData) override;
};

} // namespace Tovaro
