#pragma once
// An ingredient belt beside a work station. It lays one burger's ingredients out in a row,
// brings them up fast, pauses, then runs them to the table at a speed that makes the whole
// row arrive within the burger's making time. It acts in physics steps: its speeds are
// distances per step, 60 steps to the second. A tap on the belt or its table hurries it.
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Routine.h"
#include "simulation/ConveyorBase.h"

namespace Tovaro {

class LineConveyor : public ConveyorBase {
public:
    LineConveyor();

    // (entity id, material id) still on the belt, first = nearest the table.
    std::vector<std::pair<int, int>> mChildList;
    float resWidth = 0.75f;
    bool moving = false;
    Engine::Vector3 tagPos;
    int resCnt = 0;
    float clickedSpeed = 0.0f;
    bool clicked = false;
    bool preMoving = false;
    bool delay = false;
    int movingDelayCnt = 0;
    float vipSp = 1.0f;
    float WorkStationWidth = 0.0f;
    float WorkStationHeight = 0.0f;
    Engine::RoutineHandle speedCor;

    static constexpr float kApproachSpeed = 0.25f;
    static constexpr int kPauseSteps = 15;

    ConveyorDirection Direction() const override { return m_Direction; }
    // Also places the end point half an ingredient inside the belt end nearest the table.
    void SetDirection(ConveyorDirection direction) override;

    // Starts a burger: shows its ingredients (in build order) and sets the speeds.
    void PrePutResource(const std::vector<std::pair<int, int>>& items, float makingTime);
    void PutResource(int entityId, int resTypeId, Engine::Vector3 position);
    // One more ingredient picture is in place; the row starts once all are.
    void ChildResLoaded();
    // 0 idle, 1 running, 2 hurrying with ingredients on the belt, 3 tapped while empty.
    int MakingFlag() const;
    // Tap (or the making power-up, `useProperty`): hurry for a while.
    void SpeedUp(bool useProperty);
    bool IsInnerClicked(Engine::Vector2 screenPosition) const;

    // The step the row moves by this physics step.
    float CurrentStep() const;

    // Expires when the belt goes; pictures that arrive later must not call back.
    std::weak_ptr<int> AliveToken() const { return m_Alive; }

    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void TextureAnimate();
    void RemoveFirstRes();
    bool TappedThisStep(Engine::Vector2& position);
    Engine::Routine SpeedUpCo(float duration);
    Engine::Vector2 BeltSize() const;

    std::shared_ptr<int> m_Alive = std::make_shared<int>(0);
    // The pointer-down of a frame is seen by every fixed step of that frame; count it once.
    std::int64_t m_LastTapFrame = -1;
};

} // namespace Tovaro
