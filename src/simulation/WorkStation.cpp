/*
 * Turns a queue of waiting customers into plates, one burger at a time. Update starts NextBurger
 * when somebody waits and burgerMaking is clear; after a short wait AddPlate decides whether the
 * burger is golden and requests the plate entity. The plate's shown and done events are matched by
 * entity id and passed on as the station's own events. burgerMaking stays set until BurgerOut, or
 * an early exit, clears it. BurgerOut also decides whether the front customer leaves the queue, so
 * the front entry must remain the one being served.
 */
#include "simulation/WorkStation.h"

#include <fmt/format.h>

#include "data/DRBurger.h"
#include "data/DRChallengeItem.h"
#include "data/DRChallengeTask.h"
#include "data/DRCustomer.h"
#include "data/EntityExtension.h"
#include "data/RowValueTypes.h"
#include "economy/BurgerUtility.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Random.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/framework/DataTableComponent.h"
#include "platform/framework/EntityComponent.h"
#include "platform/framework/ReferencePool.h"
#include "playerdata/PersistentDataComponent.h"
#include "shell/GameEntry.h"
#include "shell/Global.h"
#include "shell/events/BurgerEvents.h"
#include "shell/events/LevelEvents.h"
#include "simulation/Person.h"
#include "simulation/Plate.h"

namespace Tovaro {

WorkStation::WorkStation() { personList.reserve(20); }

void WorkStation::Awake() {
    auto* events = GameEntry::Event();
    if (events == nullptr) return;
    // Both subscriptions go by event type alone, so the handlers compare the sender's id with
    // plateId. The tokens are kept because the lambdas hold this and must be unsubscribed before
    // the station goes away.
    m_Subscriptions.emplace_back(PlateShownEvent::EventId(), events->Subscribe(PlateShownEvent::EventId(),
        [this](void* sender, const Framework::GameEventArgs& e) { OnPlateShown(sender, e); }));
    m_Subscriptions.emplace_back(BurgerDoneEvent::EventId(), events->Subscribe(BurgerDoneEvent::EventId(),
        [this](void* sender, const Framework::GameEventArgs& e) { OnBurgerDone(sender, e); }));
}

void WorkStation::OnHide() {
    if (auto* events = GameEntry::Event())
        for (const auto& [id, token] : m_Subscriptions) events->Unsubscribe(id, token);
    // Emptying the list makes a second call do nothing, which matters because OnDestroy calls
    // OnHide again.
    m_Subscriptions.clear();
}

void WorkStation::OnDestroy() {
    OnHide();
    if (auto* entities = GameEntry::Entity(); entities != nullptr && plateId != 0) {
        // A plate that is still loading is hidden too, or it could appear after its station is
        // gone.
        if (entities->HasEntity(plateId) || entities->IsLoadingEntity(plateId)) entities->HideEntity(plateId);
    }
    mPlate = nullptr;
    personList.clear();
}

// Outside a challenge, or without a task, everybody is accepted. A task customer must match this
// station's burger, by id for the two count types and by star for StarBurgerCount. StartNext drops
// a refused person without queueing them.
bool WorkStation::WouldWork(const Person* person) const {
    if (!Global::InChallenge || person == nullptr) return true;
    const DRChallengeTask* task = person->GetChallengeTask();
    if (task == nullptr) return true;
    if (Burger == nullptr) return false;
    switch (static_cast<ChallengeType>(task->Type())) {
    case ChallengeType::BurgerCount:
    case ChallengeType::GoldenBurgerCount: return task->SpecialValue() == Burger->Id();
    case ChallengeType::StarBurgerCount: return Burger->BurgerStar() == task->SpecialValue();
    default: return false;
    }
}

void WorkStation::StartNext(int index, Person* person) {
    if (!WouldWork(person)) return;
    if (index == kVipSeat) {
        // During making, the front entry belongs to the current burger, so the VIP goes in second:
        // [A, B] becomes [A, VIP, B]. An idle station takes the VIP first.
        const std::size_t at = burgerMaking && !personList.empty() ? 1 : 0;
        personList.insert(personList.begin() + static_cast<std::ptrdiff_t>(at), {index, person});
        return;
    }
    if (!Global::InChallenge) {
        personList.emplace_back(index, person);
        return;
    }
    // Challenge customers go before the boss, who is served when nobody else waits.
    auto it = personList.begin();
    while (it != personList.end() && !(it->second != nullptr && it->second->IsBoss())) ++it;
    // With [A, boss] waiting, B lands between them; with no boss the search runs to the end and
    // the person is appended.
    personList.insert(it, {index, person});
    SetMatchColor();
}

void WorkStation::VipShown(const DRCustomer* vip) {
    if (vip != nullptr) VipInnerBurgerCnt = vip->BurgerCount();
}

void WorkStation::Update() {
    if (personList.empty() || burgerMaking) return;
    // The last entry of a challenge resets the board colour, and its burger is held back while
    // TaskCommonUserRealCnt is not zero. The test is repeated on each Update, so making starts by
    // itself when the count reaches zero.
    if (Global::InChallenge && personList.size() == 1) {
        RemoveMatchColor();
        if (Global::TaskCommonUserRealCnt != 0) return;
    }
    StartRoutine(NextBurger());
}

Engine::Routine WorkStation::NextBurger() {
    // Set before the wait, so that Update does not start a second routine during those frames.
    burgerMaking = true;
    co_await Engine::WaitFrames(personList.empty() ? 60 : 5);
    // The order may have been withdrawn during the wait.
    if (personList.empty()) {
        burgerMaking = false;
        co_return;
    }
    AddPlate();
}

void WorkStation::AddPlate() {
    mPlate = nullptr;
    const int seat = personList.front().first;
    Person* person = personList.front().second;
    const bool isBoss = person != nullptr && person->IsBoss();
    bool golden = UsingGoldenProperty;
    if (!golden && seat == kVipSeat && !isBoss) golden = true;
    // The random draw is made only when neither the property nor the VIP seat has decided: with a
    // ratio of 0.1, a draw of 0.07 gives a golden burger.
    if (!golden) golden = Engine::Random::RangeFloat(0.0f, 1.0f) <= BurgerUtility::GoldenBurgerRatio();

    if (Global::InChallenge && !isBoss && person != nullptr) {
        if (const DRChallengeTask* task = person->GetChallengeTask()) {
            int& made = Global::TaskProductCnt[person];
            // With a target of 3, three counted plates bring made to 3; the next call then removes
            // the customer and clears burgerMaking, so Update can go on with whoever follows.
            if (made >= task->Target()) {
                personList.erase(personList.begin());
                burgerMaking = false;
                return;
            }
            // Plates are counted when ordered, not when delivered. For a golden task a plain
            // burger is still made but leaves the count as it is.
            if (task->Type() != static_cast<int>(ChallengeType::GoldenBurgerCount) || golden) made += 1;
        }
    }

    auto* entities = GameEntry::Entity();
    if (entities == nullptr) {
        burgerMaking = false;
        return;
    }
    // The id must be stored before ShowPlate, because OnPlateShown ignores a plate whose id
    // differs from plateId.
    plateId = EntityExtension::GenerateSerialId(entities);
    auto data = std::make_shared<PlateData>(plateId, Plate::kTypeId, 0, golden);
    data->CustomerIndex = seat;
    const Engine::Vector3 p = transform().position();
    float height = 0.0f;
    if (auto* renderer = GetComponent<Engine::SpriteRenderer>()) height = renderer->bounds().height;
    // The plate sits above the station's position by 0.21 of the sprite height, 0.42 units for a
    // height of 2; without a renderer the offset is zero.
    data->SetPosition({p.x, p.y + 0.21f * height, p.z});
    EntityExtension::ShowPlate(*entities, std::move(data));
}

void WorkStation::OnPlateShown(void* sender, const Framework::GameEventArgs&) {
    auto* plate = static_cast<Plate*>(sender);
    if (plate == nullptr || plateId == 0 || plate->Id() != plateId) return;
    mPlate = plate;
    FireSelf(Framework::ReferencePool::Acquire<WorkStationIdleEvent>());
}

void WorkStation::OnBurgerDone(void* sender, const Framework::GameEventArgs&) {
    auto* plate = static_cast<Plate*>(sender);
    if (plate == nullptr || plateId == 0 || plate->Id() != plateId) return;
    FireSelf(Framework::ReferencePool::Acquire<WantQueueEvent>());
}

void WorkStation::FireSelf(Framework::GameEventArgs* e) {
    // With no event component to take the acquired event, it goes back to the pool here.
    if (auto* events = GameEntry::Event()) events->Fire(this, e);
    else Framework::ReferencePool::Release(e);
}

void WorkStation::BurgerOut() {
    // Lets Update start the next burger. A VIP leaves after enough burgers and an ordinary
    // customer after one; a boss in the VIP seat, and other seats during a challenge, keep their
    // place.
    burgerMaking = false;
    if (!personList.empty()) {
        const auto [seat, person] = personList.front();
        const bool isBoss = person != nullptr && person->IsBoss();
        if (seat == kVipSeat && !isBoss) {
            vipBurgerCntFlag += 1;
            // A non-zero level-up count replaces the VIP's own count: with 0 and 3 the VIP leaves
            // after the third burger, with 2 and 3 after the second.
            const int wanted = VipLevelupBurgerCnt != 0 ? VipLevelupBurgerCnt : VipInnerBurgerCnt;
            // At or past the count: a count lowered while the VIP sits must still release it.
            if (vipBurgerCntFlag >= wanted) {
                personList.erase(personList.begin());
                vipBurgerCntFlag = 0;
            }
        } else if (seat != kVipSeat && !Global::InChallenge) {
            personList.erase(personList.begin());
        }
    }
    if (mPlate != nullptr) mPlate->PlayReleaseEffect();
}

void WorkStation::UseGoldenProperty() {
    const DRChallengeItem* item = nullptr;
    if (auto* tables = GameEntry::DataTable())
        if (auto* table = tables->GetDataTable<DRChallengeItem>())
            item = table->GetDataRow([](const DRChallengeItem& r) { return r.Type() == static_cast<int>(PropertyType::GolderBuger); });
    // A missing table or row gives a duration of zero seconds.
    StartRoutine(GoldenPropertyCo(item ? static_cast<float>(item->Effect()) : 0.0f));
}

// AddPlate reads the flag when it orders a plate, so what counts is the moment of ordering, not of
// completion.
Engine::Routine WorkStation::GoldenPropertyCo(float seconds) {
    UsingGoldenProperty = true;
    co_await Engine::WaitForSeconds(seconds);
    UsingGoldenProperty = false;
}

void WorkStation::SetMatchColor() {
    Engine::SceneObject* parent = gameObject()->parent();
    Engine::SceneObject* board = parent ? parent->Find("Board/Board_BG") : nullptr;
    // Tints the board red, about (0.90, 0.27, 0.27); RemoveMatchColor sets white, which shows the
    // sprite in its own colours.
    if (auto* r = board ? board->GetComponent<Engine::SpriteRenderer>() : nullptr) r->color = {0xE6 / 255.0f, 0x45 / 255.0f, 0x45 / 255.0f, 1.0f};
}

void WorkStation::RemoveMatchColor() {
    Engine::SceneObject* parent = gameObject()->parent();
    Engine::SceneObject* board = parent ? parent->Find("Board/Board_BG") : nullptr;
    if (auto* r = board ? board->GetComponent<Engine::SpriteRenderer>() : nullptr) r->color = {1.0f, 1.0f, 1.0f, 1.0f};
}

// Scene objects and clips share this naming: at level 3 "C_makebody" becomes "C_makebody_3", while
// level 1 or a missing record keeps the plain name.
std::string WorkStation::GetAnimationName(const std::string& name) {
    auto* record = GameEntry::PersistentData();
    const int sceneId = record ? record->GetCurrentLevel() : 1;
    if (sceneId < 2) return name;
    return fmt::format("{0}_{1}", name, sceneId);
}

Engine::Animation* WorkStation::Body() const {
    Engine::SceneObject* o = gameObject()->Find("Chief/" + GetAnimationName("C_makebody"));
    return o ? o->GetComponent<Engine::Animation>() : nullptr;
}

Engine::Animation* WorkStation::Face() const {
    Engine::SceneObject* o = gameObject()->Find("Chief/" + GetAnimationName("C_makeface"));
    return o ? o->GetComponent<Engine::Animation>() : nullptr;
}

void WorkStation::Queue(Engine::Animation* animation, const char* clip) {
    if (animation) animation->PlayQueued(GetAnimationName(clip));
}

void WorkStation::StartMakingAnimation(bool isHurry) {
    // A repeated hurry request is ignored, so the running clips do not start over.
    if (isHurry && playingHurry) return;
    if (auto* body = Body()) {
        body->Stop();
        body->SetAllSpeeds(isHurry ? 2.5f : 1.0f);
        Queue(body, isHurry ? "C_hurrybody" : "C_makebody");
    }
    Engine::Animation* face = Face();
    if (face) face->Stop();
    if (isHurry) {
        playingHurry = true;
        Queue(face, "C_hurryface");
    } else {
        Queue(face, "C_makeface");
    }
}

void WorkStation::StopMakingAnimation() { StartRoutine(RewindCo(playingHurry)); }

Engine::Routine WorkStation::RewindCo(bool hurry) {
    Engine::Animation* body = Body();
    Engine::Animation* face = Face();
    if (body) body->Stop();
    if (face) face->Stop();
    Queue(face, "C_makeface");
    Queue(body, "C_makebody");
    co_await Engine::WaitForEndOfFrame();
    // The parameter holds the state at the time of the stop call, so a hurry that begins during
    // the wait keeps its flag.
    if (hurry) playingHurry = false;
    if (body) body->Stop();
    if (face) face->Stop();
    ChefIdleAnimation();
}

void WorkStation::ChefIdleAnimation() {
    Queue(Face(), "C_freetime");
    Queue(Body(), "C_freebody");
}

void WorkStation::ToClickIdle(bool idle) { StartRoutine(ToClickIdleCo(idle)); }

// Plays a body clip until the end of the frame, then stops both parts. The face goes on with the
// hurry clip; the body gets the free clip only when idle is false and otherwise stays stopped.
Engine::Routine WorkStation::ToClickIdleCo(bool idle) {
    Engine::Animation* body = Body();
    Engine::Animation* face = Face();
    Queue(body, idle ? "C_makebody" : "C_hurrybody");
    co_await Engine::WaitForEndOfFrame();
    playingHurry = false;
    if (body) body->Stop();
    if (face) face->Stop();
    Queue(face, "C_hurryface");
    if (!idle) Queue(body, "C_freebody");
}

} // namespace Tovaro
