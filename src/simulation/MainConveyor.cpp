/*
 * Moves plates along one belt and hands over those that arrive. Plates enter through QueuePlate,
 * which checks spacing and slides them to the middle, or through PutPlateToHorConveyor, which
 * takes them as they are. Update then drops plates that are gone, moves the rest and passes one
 * arrival to Report, which fires PlateGotTargetEvent with type 0 for the upward belt and 1
 * otherwise. The lists plates and m_PlateObjects share their indices and have to change together,
 * through Add and RemoveAt.
 */
#include "simulation/MainConveyor.h"

#include <cmath>

#include "economy/BurgerUtility.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Time.h"
#include "platform/framework/BaseComponent.h"
#include "platform/framework/EntityComponent.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/ReferencePool.h"
#include "shell/GameEntry.h"
#include "shell/events/LevelEvents.h"
#include "simulation/Plate.h"

namespace Tovaro {

MainConveyor::MainConveyor() {
    plates.reserve(20);
    m_PlateObjects.reserve(20);
}

void MainConveyor::Start() {
    ConveyorBase::Start();
    UpdateSpeedAndGap();
    TileTexture();
}

void MainConveyor::SetDirection(ConveyorDirection direction) {
    ConveyorBase::SetDirection(direction);
    TileTexture();
}

// Depends on the direction as well as the size, so both Start and SetDirection call it. A belt
// without length keeps its present scale.
void MainConveyor::TileTexture() {
    auto* renderer = GetComponent<Engine::SpriteRenderer>();
    if (renderer == nullptr) return;
    const Engine::Rect b = renderer->bounds();
    const bool vertical = m_Direction == ConveyorDirection::DownToUp || m_Direction == ConveyorDirection::UpToDown;
    const float length = vertical ? b.height : b.width;
    if (length <= 0.0f) return;
    (vertical ? renderer->material->mainTextureScale.y : renderer->material->mainTextureScale.x) = length / kTextureRepeat;
}

// The configured gap is in hundredths of a unit: 120 becomes 1.2.
void MainConveyor::UpdateSpeedAndGap() {
    Speed = BurgerUtility::BurgerConveyorSpeed();
    PlateMinGap = BurgerUtility::BurgerGap() / 100.0f;
}

void MainConveyor::Add(Plate* plate) {
    plates.push_back(plate);
    m_PlateObjects.emplace_back(plate->gameObject());
}

void MainConveyor::RemoveAt(std::size_t index) {
    plates.erase(plates.begin() + static_cast<std::ptrdiff_t>(index));
    m_PlateObjects.erase(m_PlateObjects.begin() + static_cast<std::ptrdiff_t>(index));
}

// The object reference is tested first because the raw Plate pointer dangles once its object is
// destroyed; swapping the two tests would read freed memory.
bool MainConveyor::Alive(std::size_t index) const {
    return m_PlateObjects[index].Get() != nullptr && plates[index]->Available();
}

bool MainConveyor::QueuePlate(Plate* plate, bool ignoreDistance) {
    if (plate == nullptr) return false;
    Engine::Transform& t = plate->transform();
    if (ignoreDistance) {
        Add(plate);
        Engine::Vector3 p = t.position();
        t.SetPosition({0.0f, p.y, p.z});
        plate->SetMainConveyorFlag(true);
        return true;
    }
    const float y = t.position().y;
    // d narrows the blocked window a little on both sides. At speed 2 with a 0.02 step it is 2 *
    // 0.02 * 0.12 + 0.01 = 0.0148, so with a gap of 1 another plate blocks when it is less than
    // 0.9852 above or below.
    const float d = EffectiveSpeed() * Engine::Time::fixedDeltaTime() * PlateGetInDuration + 0.01f;
    const float low = y + d - PlateMinGap;
    const float high = y - d + PlateMinGap;
    for (std::size_t i = 0; i < plates.size(); ++i) {
        if (m_PlateObjects[i].Get() == nullptr) continue;
        const float h = plates[i]->transform().position().y;
        if (h > low && h < high) return false;
    }
    StartRoutine(GetPlateIn(plate, Engine::ObjectRef(plate->gameObject())));
    return true;
}

// Slides the plate sideways to x = 0. It joins the list at the start, so its place already counts
// for the spacing test, while the cleared flag keeps Update from lifting it until it is centred.
// Time advances by the physics step once per frame: with 0.02 the 0.12 slide takes about six
// frames. The object is checked again after each wait, since the plate may be destroyed in
// between.
Engine::Routine MainConveyor::GetPlateIn(Plate* plate, Engine::ObjectRef object) {
    plate->SetMainConveyorFlag(false);
    Add(plate);
    float t = 0.0f;
    const float x0 = plate->transform().position().x;
    while (t < PlateGetInDuration) {
        if (!object) co_return;
        t += Engine::Time::fixedDeltaTime();
        Engine::Vector3 p = plate->transform().position();
        const float k = std::min(t / PlateGetInDuration, 1.0f);
        plate->transform().SetPosition({x0 + (0.0f - x0) * k, p.y, p.z});
        co_await Engine::WaitForEndOfFrame();
    }
    if (!object) co_return;
    Engine::Vector3 p = plate->transform().position();
    plate->transform().SetPosition({0.0f, p.y, p.z});
    plate->SetMainConveyorFlag(true);
}

void MainConveyor::PutPlateToHorConveyor(Plate* plate) {
    if (plate != nullptr) Add(plate);
}

void MainConveyor::Update() {
    if (auto* base = GameEntry::Base(); base != nullptr && base->IsGamePaused()) return;
    const float step = EffectiveSpeed() * Engine::Time::fixedDeltaTime();
    const ConveyorDirection direction = Direction();

    if (auto* renderer = GetComponent<Engine::SpriteRenderer>()) {
        Engine::Vector2& offset = renderer->material->mainTextureOffset;
        const float shift = step / kTextureRepeat;
        if (direction == ConveyorDirection::DownToUp) offset.y -= shift;
        else if (direction == ConveyorDirection::LeftToRight) offset.x -= shift;
        else offset.x += shift;
    }

    // A plate hidden or destroyed under us (it may come back from the pool as another
    // burger) is no longer this belt's: drop it quietly.
    for (std::size_t i = plates.size(); i-- > 0;)
        if (!Alive(i)) RemoveAt(i);

    // The last match wins. If plates 1 and 3 arrive in the same frame, 3 is reported now and 1,
    // which stays at its target, in a following frame.
    int arrived = -1;
    for (std::size_t i = 0; i < plates.size(); ++i) {
        Plate* plate = plates[i];
        Engine::Transform& t = plate->transform();
        Engine::Vector3 p = t.position();
        if (direction == ConveyorDirection::DownToUp) {
            if (!plate->MainConveyorFlag()) continue;
            p = MoveTowards(p, targetPos, step);
            t.SetPosition(p);
            if (std::fabs(p.y - targetPos.y) < 0.0001f) arrived = static_cast<int>(i);
        } else {
            // Looked up afresh each frame, so a change of customerIndex redirects a plate already
            // under way.
            const float seatX = BurgerUtility::CustomerIndexToPos(plate->customerIndex);
            p = MoveTowards(p, {seatX, p.y, p.z}, step);
            t.SetPosition(p);
            if (std::fabs(p.x - seatX) < 0.001f) arrived = static_cast<int>(i);
        }
    }
    if (arrived < 0) return;
    Plate* plate = plates[static_cast<std::size_t>(arrived)];
    // Take the plate off before reporting it, so a handler can put it on another belt while this
    // one no longer moves it.
    RemoveAt(static_cast<std::size_t>(arrived));
    Report(plate, direction == ConveyorDirection::DownToUp ? 0 : 1);
}

void MainConveyor::Report(Plate* plate, int eventType) {
    auto* e = Framework::ReferencePool::Acquire<PlateGotTargetEvent>();
    e->EventType = eventType;
    e->Plate = plate;
    if (auto* events = GameEntry::Event()) events->Fire(this, e);
    else Framework::ReferencePool::Release(e);
}

// Hides the plates still on the belt, skipping destroyed objects, whose Plate pointers must not be
// touched.
void MainConveyor::OnDestroy() {
    auto* entities = GameEntry::Entity();
    for (std::size_t i = 0; i < plates.size(); ++i) {
        if (entities == nullptr || m_PlateObjects[i].Get() == nullptr) continue;
        const int id = plates[i]->Id();
        if (id != 0 && entities->HasEntity(id)) entities->HideEntity(id);
    }
    plates.clear();
    m_PlateObjects.clear();
}

} // namespace Tovaro
