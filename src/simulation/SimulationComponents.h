#pragma once
// Registers the restaurant's own scene components by type name so templates can use
// them ("TovaroCamera", "ParMove", "ClickDetector", "AnimationPlay", "SwitchPanels",
// "BossDemand"). Safe to call more than once; call before loading templates.
namespace Tovaro::SimulationComponents {

void Register();

} // namespace Tovaro::SimulationComponents
