#pragma once
// A pass-through layer between the form base and the HUD.
#include "ui/UGuiForm.h"

namespace Tovaro {

class IPxLayout : public UGuiForm {
public:
    IPxLayout() = default;
    IPxLayout(const IPxLayout& other) : UGuiForm(other) {}
    void OnOpen(const Framework::UserData& userData) override { UGuiForm::OnOpen(userData); }

protected:
    bool offsetChanged = false;
};

} // namespace Tovaro
