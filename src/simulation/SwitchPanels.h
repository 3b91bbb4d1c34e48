#pragma once
// A toggle that shows one of two panels: Menu while on, Panel while off.
#include <cstdint>
#include <string>

#include "platform/engine/Component.h"

namespace Tovaro {

class SwitchPanels : public Engine::Component {
public:
    static void Register();

    Engine::SceneObject* Menu = nullptr;
    Engine::SceneObject* Panel = nullptr;
    // Paths below this object, read from the template.
    std::string menuPath = "Menu";
    std::string panelPath = "Panel";

    void OnToggleClick(bool isActive);

    void Awake() override;
    void OnDestroy() override;
    void ReadFields(const Engine::FieldReader& f) override;

private:
    std::uint64_t m_Listener = 0;
};

} // namespace Tovaro
