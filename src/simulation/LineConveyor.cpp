/*
 * Drives one row of ingredients through three phases held in flags: preMoving brings the row up,
 * delay holds it still, moving runs it to tagPos. PrePutResource requests the ingredient entities
 * and derives the speeds, and ChildResLoaded starts the approach once the whole row has reported
 * in. From then on FixedUpdate does the work, with TextureAnimate shifting belt and row and
 * RemoveFirstRes announcing an ingredient that reached the end. Taps and the power-up change just
 * the step length, through clicked. SetDirection must run before a row is laid, because it places
 * tagPos.
 */
#include "simulation/LineConveyor.h"

#include <algorithm>

#include "data/DRChallengeItem.h"
#include "data/DRCustomer.h"
#include "data/EntityExtension.h"
#include "data/RowValueTypes.h"
#include "economy/BurgerUtility.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Input.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Time.h"
#include "platform/framework/DataTableComponent.h"
#include "platform/framework/EntityComponent.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/ReferencePool.h"
#include "shell/GameEntry.h"
#include "shell/Global.h"
#include "shell/events/CommonEvent.h"
#include "shell/events/LevelEvents.h"
#include "simulation/HamBurgResourceBase.h"
#include "simulation/HamburgBottom.h"
#include "simulation/HamburgTop.h"

namespace Tovaro {

LineConveyor::LineConveyor() { mChildList.reserve(10); }

// Gives zero width and height when there is no sprite renderer, so callers that divide by the
// width or scale by it have to check first.
Engine::Vector2 LineConveyor::BeltSize() const {
    if (auto* renderer = GetComponent<Engine::SpriteRenderer>()) {
        const Engine::Rect b = renderer->bounds();
        return {b.width, b.height};
    }
    return {0.0f, 0.0f};
}

// Works out the end point from the belt's centre. With a belt 6 wide and resWidth 0.75, along is 3
// - 0.375 = 2.625, added to x or taken from it by direction; both branches end 0.2 below the
// centre. The width comes from the renderer's bounds, so call this again if the belt is resized.
void LineConveyor::SetDirection(ConveyorDirection direction) {
    m_Direction = direction;
    const float w = BeltSize().x;
    // The scroll moves the texture by step / kTextureRepeat pictures per step; with one
    // picture every kTextureRepeat units the belt surface keeps pace with the ingredients.
    if (auto* renderer = GetComponent<Engine::SpriteRenderer>(); renderer && w > 0.0f)
        renderer->material->mainTextureScale.x = w / kTextureRepeat;
    const Engine::Vector3 p = transform().position();
    const float along = w / 2.0f - resWidth / 2.0f;
    if (direction == ConveyorDirection::LeftToRight) tagPos = p + Engine::Vector3(along, -0.2f, 0.0f);
    else tagPos = p - Engine::Vector3(along, 0.2f, 0.0f);
}

void LineConveyor::Start() {
    ConveyorBase::Start();
    moving = clicked = preMoving = delay = false;
    movingDelayCnt = 0;
    vipSp = 1.0f;
    clickedSpeed = BurgerUtility::OperationSpeedUp() * Speed;
}

// The row is laid outward from the entry end, first item nearest the table, one resWidth apart.
// resCnt and mChildList are set before the entities are requested, because ChildResLoaded compares
// the two.
void LineConveyor::PrePutResource(const std::vector<std::pair<int, int>>& items, float makingTime) {
    resCnt = 0;
    mChildList = items;
    moving = false;
    const float w = BeltSize().x;
    const Engine::Vector3 p = transform().position();
    const bool leftToRight = Direction() == ConveyorDirection::LeftToRight;
    float x = leftToRight ? p.x - w / 2.0f - resWidth : p.x + w / 2.0f - resWidth;
    for (const auto& [entityId, materialId] : items) {
        PutResource(entityId, materialId, {x, p.y - 0.2f, p.z});
        x += leftToRight ? -resWidth : resWidth;
    }
    const float sum = static_cast<float>(items.size()) * resWidth;
    // Six ingredients of 0.75 make a row of 4.5; with a making time of 3 seconds that is 4.5 / 3 /
    // 60 = 0.025 per step. makingTime must not be zero.
    Speed = sum / makingTime / 60.0f;
    const DRCustomer* vip = nullptr;
    if (auto* tables = GameEntry::DataTable())
        if (auto* table = tables->GetDataTable<DRCustomer>()) vip = table->GetDataRow([](const DRCustomer& c) { return c.IsVip(); });
    // Without a VIP row, or with a making time of zero, vipSp keeps the value it had.
    if (vip != nullptr && vip->MakingTime() > 0.0f) vipSp = sum / vip->MakingTime() / 60.0f;
    // The cap lets a hurried row cover its own length in no less than 30 steps, half a second: for
    // a row of 4.5 it is 0.15 per step.
    clickedSpeed = std::min(BurgerUtility::OperationSpeedUp() * Speed, 2.0f * sum / 60.0f);
}

// The data carries a raw pointer to this belt, so whoever calls back through it later has to check
// AliveToken first.
void LineConveyor::PutResource(int entityId, int resTypeId, Engine::Vector3 position) {
    auto data = std::make_shared<HamburgResourceDataBase>(entityId, resTypeId, 0);
    data->SetPosition(position);
    data->ParentIsPlate = false;
    data->Conveyor = this;
    if (auto* entities = GameEntry::Entity()) EntityExtension::ShowHamburgResource(*entities, std::move(data));
}

// The test is for equality, so it fires once per row, on the last picture. An empty row does not
// start, since resCnt is already 1 at the first call.
void LineConveyor::ChildResLoaded() {
    resCnt += 1;
    if (resCnt == static_cast<int>(mChildList.size())) {
        preMoving = true;
        moving = false;
    }
}

int LineConveyor::MakingFlag() const {
    if (SpecialSpeed()) return mChildList.empty() ? 0 : 2;
    if (!clicked) return moving ? 1 : 0;
    return mChildList.empty() ? 3 : 2;
}

// The order sets the priority: the approach runs at its own speed whatever was tapped, and
// SpecialSpeed() outranks a tap.
float LineConveyor::CurrentStep() const {
    if (preMoving) return kApproachSpeed;
    if (SpecialSpeed()) return vipSp;
    if (clicked) return clickedSpeed;
    return Speed;
}

void LineConveyor::FixedUpdate() {
    if (moving || preMoving) TextureAnimate();
    // While delay is set neither moving nor preMoving is, so belt and row stand still. The step
    // that ends the approach already counts as the first of the kPauseSteps.
    if (delay) {
        movingDelayCnt += 1;
        if (movingDelayCnt >= kPauseSteps) {
            delay = false;
            moving = true;
            movingDelayCnt = 0;
        }
    }
    Engine::Vector2 point;
    if (TappedThisStep(point) && IsInnerClicked(point)) SpeedUp(false);
}

// Accepts a press at most once per rendered frame, and the frame is marked even if the press turns
// out to lie outside the belt. Presses over UI are refused without marking it.
bool LineConveyor::TappedThisStep(Engine::Vector2& position) {
    const Engine::Input& input = Engine::Input::Current();
    const std::int64_t frame = Engine::Time::frameCount();
    if (frame == m_LastTapFrame) return false;
    if (input.TouchSupported()) {
        if (input.TouchCount() == 0) return false;
        const Engine::Touch touch = input.GetTouch(0);
        if (touch.phase != Engine::TouchPhase::Began || Global::IsPointerOverUIObject(touch.position)) return false;
        position = touch.position;
    } else {
        if (!input.GetMouseButtonDown(0) || Global::IsPointerOverUIObject(input.MousePosition())) return false;
        position = input.MousePosition();
    }
    m_LastTapFrame = frame;
    return true;
}

bool LineConveyor::IsInnerClicked(Engine::Vector2 screenPosition) const {
    Engine::Camera* camera = Engine::Camera::main();
    if (camera == nullptr) return false;
    const Engine::Vector3 world = camera->ScreenToWorldPoint({screenPosition.x, screenPosition.y, 0.0f});
    const Engine::Vector2 size = BeltSize();
    const Engine::Vector3 centre = transform().position();
    float left = centre.x - size.x / 2.0f;
    if (Direction() != ConveyorDirection::LeftToRight) left -= WorkStationWidth;
    const float width = size.x + WorkStationWidth;
    // The tap area is centred on the belt's lower edge, not on its middle. With the centre at 0, a
    // belt 1 high and a station 2 high, it runs from -1.5 to 0.5.
    const float bottom = centre.y - size.y / 2.0f - WorkStationHeight / 2.0f;
    const float height = WorkStationHeight;
    return world.x >= left && world.x <= left + width && world.y >= bottom && world.y <= bottom + height;
}

void LineConveyor::SpeedUp(bool useProperty) {
    // Stop the earlier countdown first; otherwise its end would clear clicked while the new one is
    // still running. A second tap therefore restarts the time instead of adding to it.
    StopRoutine(speedCor);
    float duration = 0.0f;
    if (useProperty) {
        const DRChallengeItem* item = nullptr;
        if (auto* tables = GameEntry::DataTable())
            if (auto* table = tables->GetDataTable<DRChallengeItem>())
                item = table->GetDataRow([](const DRChallengeItem& r) { return r.Type() == static_cast<int>(PropertyType::SpeedUpMaking); });
        duration = item ? static_cast<float>(item->Effect()) : 0.0f;
    } else {
        duration = static_cast<float>(BurgerUtility::GetParamInt("Touch_SpeedUp", 3));
    }
    speedCor = StartRoutine(SpeedUpCo(duration));
    auto* e = Framework::ReferencePool::Acquire<CommonEvent>();
    e->EventType = CommonEventType::ManualSpeedUp;
    e->ExtraData.reset();
    if (auto* events = GameEntry::Event()) events->Fire(this, e);
    else Framework::ReferencePool::Release(e);
}

Engine::Routine LineConveyor::SpeedUpCo(float duration) {
    clicked = true;
    co_await Engine::WaitForSeconds(duration);
    clicked = false;
}

// Shifts the texture even when the list is empty, then moves the whole row by the same step so
// that spacing is kept until the front reaches tagPos. The approach ends 0.15 short of it, which
// leaves the front ingredient to arrive after the pause. One call removes at most one ingredient.
void LineConveyor::TextureAnimate() {
    const float step = CurrentStep();
    const bool leftToRight = Direction() == ConveyorDirection::LeftToRight;
    if (auto* renderer = GetComponent<Engine::SpriteRenderer>())
        renderer->material->mainTextureOffset.x += leftToRight ? -step / kTextureRepeat : step / kTextureRepeat;
    if (mChildList.empty()) return;

    auto* entities = GameEntry::Entity();
    if (entities == nullptr) return;
    for (const auto& item : mChildList) {
        Framework::Entity* entity = entities->GetEntity(item.first);
        Engine::SceneObject* object = entity ? entity->Handle() : nullptr;
        if (object == nullptr) continue;
        Engine::Transform& t = object->transform();
        t.SetPosition(MoveTowards(t.position(), tagPos, step));
    }
    Framework::Entity* first = entities->GetEntity(mChildList.front().first);
    Engine::SceneObject* object = first ? first->Handle() : nullptr;
    if (object == nullptr) return;
    const float x = object->transform().position().x;
    if (leftToRight) {
        if (preMoving) {
            if (x >= tagPos.x - 0.15f) { preMoving = false; delay = true; }
        } else if (x >= tagPos.x) {
            RemoveFirstRes();
        }
    } else {
        if (preMoving) {
            if (x <= tagPos.x + 0.15f) { preMoving = false; delay = true; }
        } else if (x <= tagPos.x) {
            RemoveFirstRes();
        }
    }
}

void LineConveyor::RemoveFirstRes() {
    // Copied by value, because the erase below destroys the element while materialId is still
    // needed for the event.
    const auto [entityId, materialId] = mChildList.front();
    if (auto* entities = GameEntry::Entity(); entities != nullptr && entities->HasEntity(entityId)) entities->HideEntity(entityId);
    mChildList.erase(mChildList.begin());
    auto* e = Framework::ReferencePool::Acquire<HRGotEndPoint>();
    e->ResTypeId = materialId;
    if (auto* events = GameEntry::Event()) events->Fire(this, e);
    else Framework::ReferencePool::Release(e);
    if (mChildList.empty()) moving = false;
}

void LineConveyor::OnDestroy() {
    // Expire the token before hiding anything, so pictures that finish loading later find the belt
    // gone. Entities still loading are hidden too, or they would turn up without a belt.
    m_Alive.reset();
    auto* entities = GameEntry::Entity();
    if (entities == nullptr) return;
    for (const auto& item : mChildList)
        if (entities->HasEntity(item.first) || entities->IsLoadingEntity(item.first)) entities->HideEntity(item.first);
}

} // namespace Tovaro
