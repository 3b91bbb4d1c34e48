#pragma once
// The serving belts: the vertical one lifts finished plates up the middle to the counter,
// the two horizontal ones carry them sideways to the seats. Plates move once per rendered
// frame by speed x the physics step length; each belt reports at most one arrival a frame.
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"
#include "simulation/ConveyorBase.h"

namespace Tovaro {

class Plate;

class MainConveyor : public ConveyorBase {
public:
    MainConveyor();

    std::vector<Plate*> plates;
    // End point of the vertical belt (set by the level).
    Engine::Vector3 targetPos;
    float PlateMinGap = 1.0f;
    float PlateGetInDuration = 0.12f;

    void UpdateSpeedAndGap();
    void SetTargetPosition(Engine::Vector3 pos) { targetPos = pos; }
    // Asks the vertical belt to take a plate; false when there is no room at its height.
    // `ignoreDistance` places it in the middle at once, whatever the spacing.
    bool QueuePlate(Plate* plate, bool ignoreDistance);
    void PutPlateToHorConveyor(Plate* plate);

    float EffectiveSpeed() const { return SpecialSpeed() ? VipSpeed : Speed; }

    // Also tiles the belt's texture along the way it runs.
    void SetDirection(ConveyorDirection direction) override;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Engine::Routine GetPlateIn(Plate* plate, Engine::ObjectRef object);
    void Add(Plate* plate);
    void RemoveAt(std::size_t index);
    bool Alive(std::size_t index) const;
    void Report(Plate* plate, int eventType);
    void TileTexture();

    // Parallel to `plates`: notices a plate object that was destroyed under us.
    std::vector<Engine::ObjectRef> m_PlateObjects;
};

} // namespace Tovaro
