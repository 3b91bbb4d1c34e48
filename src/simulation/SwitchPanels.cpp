/*
 * Finds two panel objects at wake-up and sets them to opposite active states whenever the toggle
 * on the same object reports a change. The listener added in Awake is taken off again in
 * OnDestroy.
 */
#include "simulation/SwitchPanels.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/engine/Widgets.h"

namespace Tovaro {

void SwitchPanels::Register() {
    if (!Engine::ComponentRegistry::IsRegistered("SwitchPanels"))
        Engine::ComponentRegistry::Register<SwitchPanels>("SwitchPanels");
}

void SwitchPanels::ReadFields(const Engine::FieldReader& f) {
    f.Read("menu", menuPath);
    f.Read("panel", panelPath);
}

void SwitchPanels::Awake() {
    // A pointer that is already set wins over its path, and an unset one with an empty path stays
    // null, which OnToggleClick skips.
    if (Menu == nullptr && !menuPath.empty()) Menu = gameObject()->Find(menuPath);
    if (Panel == nullptr && !panelPath.empty()) Panel = gameObject()->Find(panelPath);
    if (auto* toggle = GetComponent<Engine::Toggle>())
        m_Listener = toggle->onValueChanged.AddListener([this](bool isOn) { OnToggleClick(isOn); });
}

void SwitchPanels::OnDestroy() {
    if (auto* toggle = GetComponent<Engine::Toggle>(); toggle && m_Listener) toggle->onValueChanged.RemoveListener(m_Listener);
    m_Listener = 0;
}

void SwitchPanels::OnToggleClick(bool isActive) {
    if (Menu) Menu->SetActive(isActive);
    if (Panel) Panel->SetActive(!isActive);
}

} // namespace Tovaro
