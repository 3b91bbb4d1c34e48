/*
 * Hands registration on to each component class in turn; TovaroCamera and SwitchPanels look their
 * name up first, so a repeated call leaves their entries alone.
 */
#include "simulation/SimulationComponents.h"

#include "simulation/AnimationPlay.h"
#include "simulation/BossDemand.h"
#include "simulation/ClickDetector.h"
#include "simulation/ParMove.h"
#include "simulation/SwitchPanels.h"
#include "simulation/TovaroCamera.h"

namespace Tovaro::SimulationComponents {

void Register() {
    TovaroCamera::Register();
    ParMove::Register();
    ClickDetector::Register();
    AnimationPlay::Register();
    SwitchPanels::Register();
    BossDemand::Register();
}

} // namespace Tovaro::SimulationComponents
