/*
 * Runs one customer's visit on a pooled instance, from OnShow to OnHide. OnShow resets the state,
 * then starts a VIP's entrance or draws a random look and requests the demand panel. Once goSeat
 * is set, Walk moves the customer to its seat and reports it ready; GotAnBurger counts what is
 * served, and SetLeavingFlag sends it off through the same Walk. Sprites and prefabs arrive by
 * callback, so callbacks that touch the customer first check a weak copy of m_Alive. OnHide drops
 * that token and undoes the sorting order and the customer count.
 */
#include "shell/GameData.h"
#include "simulation/Customer.h"

#include <algorithm>
#include <cmath>

#include "data/AssetUtility.h"
#include "data/DRBurger.h"
#include "data/DRChallengeTask.h"
#include "data/DRCustomer.h"
#include "data/DRParts.h"
#include "data/ItemResourceHelper.h"
#include "data/RowValueTypes.h"
#include "economy/BurgerUtility.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Random.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Time.h"
#include "platform/engine/Tween.h"
#include "platform/framework/DataTableComponent.h"
#include "platform/framework/EntityComponent.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/Log.h"
#include "platform/framework/ReferencePool.h"
#include "playerdata/PersistentDataComponent.h"
#include "shell/GameEntry.h"
#include "shell/Global.h"
#include "shell/events/LevelEvents.h"
#include "simulation/BossDemand.h"
#include "simulation/SimulationComponents.h"

namespace Tovaro {

namespace {
using Category = DRParts::CustomerPartCategory;

// Tolerance for reaching a seat or an exit, and for the turning points of the bob in Walk.
constexpr float kArriveEpsilon = 0.001f;
// The exits are world x positions. SetLeavingFlag copies one of them into tagPos, and Walk reports
// arrival there.
constexpr float kLeaveRight = 7.0f;
constexpr float kLeaveLeft = -7.0f;
constexpr float kVipPointDrop = 0.5f;
constexpr float kPanelItemSpacing = 70.0f; // reference pixels between order icons
constexpr int kPanelItemsPerRow = 3;       // what fits the bubble side by side

// RangeInt leaves out its upper bound, as the indexing in DrawPart needs, so this draws 0 or 1 and
// is true half the time.
bool Chance() { return Engine::Random::RangeInt(0, 2) == 0; }

struct IconPlace {
    Engine::Vector2 offset;
    float scale = 1.0f;
};

// Icon `i` of `count` in the order bubble: rows of three, top row first, each row centred.
// A big order (one burger per open station) gets more rows, shrunk to the panel's height,
// instead of a line running into the neighbours' bubbles.
IconPlace PanelItemPlace(int i, int count, float panelHeight) {
    // Adding two before dividing by three rounds up. With a count of 5 there are 2 rows, and icon
    // 3 falls in row 1, which holds 2 icons.
    const int rows = (count + kPanelItemsPerRow - 1) / kPanelItemsPerRow;
    const int row = i / kPanelItemsPerRow;
    const int inRow = std::min(kPanelItemsPerRow, count - row * kPanelItemsPerRow);
    // A single row keeps its full size. Two rows need 140 reference pixels, so a panel 105 high
    // gives a scale of 0.75 and a step of 52.5.
    const float scale = rows <= 1 ? 1.0f : std::min(1.0f, panelHeight / (static_cast<float>(rows) * kPanelItemSpacing));
    const float step = kPanelItemSpacing * scale;
    const int column = i % kPanelItemsPerRow;
    // Offsets are measured from the centre with y upwards. Icon 3 of 5 at a step of 52.5 gets x (0
    // - 0.5) * 52.5 = -26.25 and y (0.5 - 1) * 52.5 = -26.25.
    return {{(static_cast<float>(column) - static_cast<float>(inRow - 1) / 2.0f) * step,
             (static_cast<float>(rows - 1) / 2.0f - static_cast<float>(row)) * step},
            scale};
}

// Zeroes the happy face when a part row has no happy variant.
void SetRendererSprite(Engine::SceneObject* root, const char* path, std::shared_ptr<const Engine::Sprite> sprite) {
    if (root == nullptr) return;
    if (auto* o = root->Find(path))
        if (auto* r = o->GetComponent<Engine::SpriteRenderer>()) r->SetSprite(std::move(sprite));
}
} // namespace

void Customer::OnInit(const Framework::UserData& userData) {
    Person::OnInit(userData);
    SimulationComponents::Register();
}

// An object destroyed without being hidden must also expire its pending callbacks.
void Customer::OnDestroy() { m_Alive.reset(); }

void Customer::ResetState() {
    // A fresh token for each visit. Weak copies held by loads from an earlier visit expire, so a
    // late sprite or panel cannot land on the next customer using this instance.
    m_Alive = std::make_shared<int>(0);
    // These pointers are only forgotten here. Destroying the panels and icons, and taking back the
    // sorting order, is the job of OnHide, which must have run before a pooled instance is shown
    // again.
    m_BurgerPanel = nullptr;
    m_BossPanel = nullptr;
    sortingOrderCnt = 0;
    goSeat = false;
    gotBurgerCount = 0;
    setOrderFlag = false;
    resetOrderFlag = false;
    isLeaving = false;
    mouth1 = mouth2 = eye1 = eye2 = nullptr;
    m_MouthPart = m_EyePart = nullptr;
    m_WantBurgerList.clear();
    m_ChallengeTask = nullptr;
    m_DRCustomer = nullptr;
    m_IsVip = false;
    m_Sex = 0;
    m_Counted = false;
    m_AppliedOrder = 0;
    m_GetPtQueued = false;
    m_WantBurgerCount = 0;
}

void Customer::OnShow(const Framework::UserData& userData) {
    Person::OnShow(userData);
    ResetState();
    auto* data = DataAs<CustomerData>();
    if (data == nullptr) {
        // Logged only when there is data of the wrong type; with no data at all the show ends
        // quietly. The state has been reset either way.
        if (m_EntityData) Framework::Log::Error("Customer data is invalid.");
        return;
    }

    m_ChallengeTask = data->ChallengeTask;
    if (auto* customers = Table<Tovaro::DRCustomer>()) m_DRCustomer = customers->GetDataRow(data->DRCustomerId());
    // The visit goes on without a row, so later uses of m_DRCustomer test it for null.
    if (m_DRCustomer == nullptr) Framework::Log::Error("Can not find customer row '{0}'.", data->DRCustomerId());
    if (m_ChallengeTask) Global::TaskCommonUserRealCnt += 1;
    Speed = BurgerUtility::FindParamFloat("Customer_Movement").value_or(DefaultSpeed);
    m_IsVip = data->IsVip();
    m_CustomerIndex = data->SeatIndex();

    Engine::Transform& t = transform();
    // VIPs return early: they keep their own look, are not included in the customer count and get
    // no demand panel.
    if (m_IsVip) {
        // m_ShowPos keeps the spawn point for OnHide, because orgPos changes once the VIP has
        // entered or reached its seat.
        orgPos = m_ShowPos = t.position();
        if (auto* vipIn = Engine::Tweens::First(gameObject(), "VIP_In", true)) {
            std::weak_ptr<int> alive = m_Alive;
            // The entrance moves the object, so the resting position is read again when the tween
            // ends, unless the visit is already over.
            vipIn->OnNextComplete([this, alive] {
                if (!alive.expired()) orgPos = transform().position();
            });
            vipIn->DORestart();
        }
        if (CachedAnimation) {
            // A pooled VIP may still be mid-clip from its last visit.
            CachedAnimation->Stop();
            // Sampling each clip at time 0 puts the parts it animates back into their first pose.
            for (auto& [name, clip] : CachedAnimation->clips) CachedAnimation->Sample(name, 0);
        }
        if (auto* entities = GameEntry::Entity()) entities->AttachEntity(Id(), data->ParentId());
        return;
    }

    Global::IncreaseCustomerCount();
    // Remembers that this visit was counted, so that OnHide takes back only what was added here.
    m_Counted = true;
    m_Sex = Engine::Random::RangeInt(1, 3);
    AssembleLook();

    // Seats left of the middle are reached from the left edge, the others from the right.
    Engine::Vector3 p = t.position();
    // The spawn x is mirrored when it lies on the wrong side: seat 1 spawned at x 7 starts at -7,
    // and seat 4 spawned at -7 starts at 7.
    if ((m_CustomerIndex <= 2 && p.x > 0) || (m_CustomerIndex >= 3 && p.x < 0)) {
        p.x = -p.x;
        t.SetPosition(p);
    }
    // Also decides the exit: SetLeavingFlag sends the customer on across the screen instead of
    // back the way it came.
    leftToRight = p.x <= 0;
    orgPos = m_ShowPos = p;
    tagPos = BurgerUtility::CustomerIndexToPos(m_CustomerIndex);

    LoadDemandPanel();
    if (auto* entities = GameEntry::Entity()) entities->AttachEntity(Id(), data->ParentId());
}

std::vector<const DRParts*> Customer::Candidates(int category, int sex, int sceneId) {
    std::vector<const DRParts*> out;
    if (auto* parts = Table<DRParts>())
        for (auto& row : parts->Rows())
            if (row->PartCategory() == category && (row->Sex() == 0 || row->Sex() == sex) && row->SceneId() <= sceneId)
                out.push_back(row.get());
    return out;
}

const DRParts* Customer::DrawPart(int category, bool required) {
    auto candidates = Candidates(category, m_Sex, m_SceneId);
    // An empty list must be caught before the draw, which needs at least one index. Only required
    // parts log an error; in both cases the caller gets null.
    if (candidates.empty()) {
        if (required) Framework::Log::Error("No customer part of category '{0}' for sex {1} in scene {2}.", category, m_Sex, m_SceneId);
        return nullptr;
    }
    return candidates[static_cast<std::size_t>(Engine::Random::RangeInt(0, static_cast<int>(candidates.size())))];
}

void Customer::AssembleLook() {
    // Scene 1 stands in when there is no saved record to read the current level from.
    m_SceneId = 1;
    if (auto* record = GameEntry::PersistentData()) m_SceneId = record->GetCurrentLevel();

    if (auto* eye = DrawPart(static_cast<int>(Category::Eye), true)) {
        m_EyePart = eye;
        SetPartSprite("Head/Face/Eye", eye->Image(), &eye1);
        // The changed picture is only stored in eye2 for SetFace. No path is given, so the
        // renderer keeps the normal eyes.
        if (!eye->ChangedImage().empty()) LoadPartSprite(eye->ChangedImage(), &eye2);
    } else ClearPart("Head/Face/Eye");

    if (auto* face = DrawPart(static_cast<int>(Category::Face), true)) SetPartSprite("Head/Face", face->Image());
    else ClearPart("Head/Face");

    // A hair row without a back part must not keep the back hair of whoever used this
    // pooled instance before.
    ClearPart("Head/HairBack");
    if (auto* hair = DrawPart(static_cast<int>(Category::Hair), true)) {
        SetPartSprite("Head/HairFront", hair->Image());
        // Back hair is used for sex 2 only, and only when the row names a second picture.
        if (m_Sex == 2 && !hair->SecondImage().empty()) SetPartSprite("Head/HairBack", hair->SecondImage());
    } else ClearPart("Head/HairFront");

    if (auto* brow = DrawPart(static_cast<int>(Category::EyeBrow), true)) SetPartSprite("Head/Face/Eyebow", brow->Image());
    else ClearPart("Head/Face/Eyebow");

    if (auto* mouth = DrawPart(static_cast<int>(Category::Mouth), true)) {
        m_MouthPart = mouth;
        SetPartSprite("Head/Face/Mouth", mouth->Image(), &mouth1);
        if (!mouth->ChangedImage().empty()) LoadPartSprite(mouth->ChangedImage(), &mouth2);
    } else ClearPart("Head/Face/Mouth");

    const auto bodyCategory = TypeIdOfShow() == ShortCustomerTypeId ? Category::ShortBody : Category::TallBody;
    if (auto* body = DrawPart(static_cast<int>(bodyCategory), true)) SetPartSprite("Body/BodyMain", body->Image());
    else ClearPart("Body/BodyMain");

    if (auto* clothes = DrawPart(static_cast<int>(Category::Clothes), true)) SetPartSprite("Body/Clothes", clothes->Image());
    else ClearPart("Body/Clothes");
    if (auto* trousers = DrawPart(static_cast<int>(Category::Trousers), true)) SetPartSprite("Body/Trousers", trousers->Image());
    else ClearPart("Body/Trousers");

    // Optional parts are cleared first, because half of the customers go without and would
    // otherwise show the previous one's.
    ClearPart("Body/Neckless");
    if (Chance())
        if (auto* neck = DrawPart(static_cast<int>(Category::Neckless), true)) SetPartSprite("Body/Neckless", neck->Image());
    ClearPart("Head/Face/Glasses");
    if (Chance())
        if (auto* glass = DrawPart(static_cast<int>(Category::Glass), true)) SetPartSprite("Head/Face/Glasses", glass->Image());
    ClearPart("Head/HeadDecoration");
    // A scene may have no headwear for this sex, so finding none is not logged as an error.
    if (Chance())
        if (auto* wear = DrawPart(static_cast<int>(Category::HeadWear), false)) SetPartSprite("Head/HeadDecoration", wear->Image());
}

int Customer::TypeIdOfShow() const { return m_EntityData ? m_EntityData->TypeId() : 0; }

void Customer::LoadPartSprite(const std::string& spriteName, std::shared_ptr<const Engine::Sprite>* keep,
                              const char* path) {
    std::weak_ptr<int> alive = m_Alive;
    // Copied because the callback may run later. An empty holder means the sprite is only stored,
    // not shown.
    std::string holder = path ? path : "";
    ItemResourceHelper::SharedInstance().LoadSpriteFromCustomer(
        spriteName, [this, alive, keep, holder, spriteName](ItemResourceHelper::Sprite sprite) {
            // This has to come first: keep points to a member of this customer, and both it and
            // the object belong to the visit that asked.
            if (alive.expired()) return;
            if (!sprite) Framework::Log::Warning("Can not load customer sprite '{0}'.", spriteName);
            // A failed load stores null as well, which SetFace reads as having no such variant.
            if (keep) *keep = sprite;
            if (!holder.empty()) SetRendererSprite(gameObject(), holder.c_str(), sprite);
        });
}

void Customer::SetPartSprite(const char* path, const std::string& spriteName, std::shared_ptr<const Engine::Sprite>* keep) {
    // Cleared before loading, so the part stays blank instead of showing the old sprite while the
    // new one is on its way or if it fails.
    ClearPart(path);
    if (!spriteName.empty()) LoadPartSprite(spriteName, keep, path);
}

void Customer::ClearPart(const char* path) { SetRendererSprite(gameObject(), path, nullptr); }

namespace {
// World-space canvases (the order bubble's icons) move with the sprites, or a raised bubble
// would cover its own icons.
void ShiftSortingOrder(Engine::SceneObject* root, int delta) {
    for (auto* r : root->GetComponentsInChildren<Engine::SpriteRenderer>(true)) r->sortingOrder += delta;
    for (auto* c : root->GetComponentsInChildren<Engine::Canvas>(true))
        if (c->renderMode == Engine::RenderMode::WorldSpace) c->sortingOrder += delta;
}
} // namespace

void Customer::LoadDemandPanel() {
    const bool withTask = m_ChallengeTask != nullptr;
    // A challenge customer uses the task panel and others the order bubble; whichever applies is
    // created only once per visit.
    if (withTask ? m_BossPanel != nullptr : m_BurgerPanel != nullptr) return;
    std::weak_ptr<int> alive = m_Alive;
    const std::string path = AssetUtility::GetEffectAssets(withTask ? "Boss_Demand" : "Burger_Demand");
    ItemResourceHelper::SharedInstance().LoadPrefab(
        path,
        [this, alive, withTask](ItemResourceHelper::Prefab prefab) {
            // The prefab may arrive after the customer was hidden, when there is no longer a visit
            // to attach it to.
            if (alive.expired() || !prefab) return;
            auto* panel = Engine::Instantiate(*prefab, gameObject());
            // A panel that arrives after the customer sat takes the order it already has.
            if (m_AppliedOrder != 0) ShiftSortingOrder(panel, m_AppliedOrder);
            if (withTask) {
                m_BossPanel = panel;
                auto demands = panel->GetComponentsInChildren<BossDemand>(true);
                if (!demands.empty()) demands.front()->InitChallengeData(m_ChallengeTask);
            } else {
                m_BurgerPanel = panel;
            }
        },
        [path](const std::string& error) { Framework::Log::Warning("Can not load '{0}': {1}", path, error); });
}

void Customer::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    Person::OnUpdate(elapseSeconds, realElapseSeconds);
    // goSeat is the switch for walking, both to the seat and to the exit; arriving turns it off.
    if (!goSeat || elapseSeconds <= 0) return; // paused
    Walk(elapseSeconds);
}

void Customer::Walk(float elapseSeconds) {
    Engine::Transform& t = transform();
    const Engine::Vector3 cur = t.position();

    // For a VIP on its way to the seat tagPos is a height, so it moves along y only. In the other
    // cases, a leaving VIP included, tagPos is an x position.
    if (m_IsVip && !isLeaving) {
        const float step = VipWalkSpeed * elapseSeconds;
        Engine::Vector3 next = cur;
        const float dy = tagPos - cur.y;
        // The last step is cut short to land exactly on tagPos instead of swinging around it.
        next.y = std::fabs(dy) <= step ? tagPos : cur.y + (dy > 0 ? step : -step);
        t.SetPosition(next);
        if (std::fabs(next.y - tagPos) < kArriveEpsilon) {
            goSeat = false;
            // The entrance tween may still be running; the seat height is where it bobs.
            orgPos = next;
            FireReady();
        }
        return;
    }

    const float bobTarget = orgPos.y + (uping ? BobHeight : -BobHeight);
    // Called on each leaving update, but resetOrderFlag lets it act only once.
    if (isLeaving && !m_IsVip) LowerSortingOrder();
    if (isLeaving && m_IsVip && CachedAnimation && m_DRCustomer) {
        // Keep the walk-off clip going without piling up the queue.
        const std::string& clip = m_DRCustomer->GetPtAnimation();
        // m_GetPtQueued stays true from queueing until the clip is seen playing, so one copy waits
        // at a time. Clearing it then allows the next copy once this one ends.
        if (CachedAnimation->IsPlaying(clip)) m_GetPtQueued = false;
        else if (!m_GetPtQueued) m_GetPtQueued = CachedAnimation->PlayQueued(clip);
    }

    // The x of a step of at most Speed towards (tagPos, bobTarget).
    const Engine::Vector3 goal{tagPos, bobTarget, cur.z};
    // The vertical gap counts towards the distance, so x moves by slightly less than Speed while
    // bobbing. With a Speed of 0.05 and a delta of (0.3, 0.4) the distance is 0.5 and x moves
    // 0.03.
    const Engine::Vector3 delta = goal - cur;
    const float distance = delta.Magnitude();
    Engine::Vector3 next = cur;
    // Speed is a distance per update and is not scaled by elapseSeconds. Within one step x takes
    // the goal's value exactly, which satisfies the arrival test below.
    next.x = distance <= Speed || distance == 0 ? goal.x : cur.x + delta.x / distance * Speed;
    next.y = cur.y + (uping ? BobStep : -BobStep);
    // The bob turns only when y lands on its target, so BobHeight has to be a whole number of
    // BobSteps. Otherwise y would step past the target and keep going.
    if (std::fabs(next.y - bobTarget) < kArriveEpsilon) uping = !uping;
    t.SetPosition(next);

    if (std::fabs(next.x - tagPos) < kArriveEpsilon) Arrive();
}

void Customer::Arrive() {
    RaiseSortingOrder();
    Engine::Transform& t = transform();
    Engine::Vector3 p = t.position();
    // Takes the bob out, so the customer sits at its resting height and the walk off starts from
    // the middle of the swing.
    p.y = orgPos.y;
    t.SetPosition(p);
    goSeat = false;
    // Sent at the seat and again at the exit. Only the seat goes on to open the order.
    FireReady();
    if (isLeaving) return;
    if (m_BurgerPanel) {
        // The icons wait until the bubble has finished zooming in. Without that tween nothing
        // would trigger them, so they are requested at once.
        if (auto* zoom = Engine::Tweens::First(m_BurgerPanel, "Demand_ZoomIn", true)) {
            std::weak_ptr<int> alive = m_Alive;
            zoom->OnNextComplete([this, alive] {
                if (!alive.expired()) ShowWantBurgers();
            });
            zoom->DORestart();
        } else {
            ShowWantBurgers();
        }
    }
    if (m_ChallengeTask && m_BossPanel) Engine::Tweens::RestartById(m_BossPanel, "Demand_ZoomIn", true);
}

void Customer::ShowWantBurgers() {
    std::weak_ptr<int> alive = m_Alive;
    const std::string path = AssetUtility::GetUIItemAssets("Panel_Item");
    ItemResourceHelper::SharedInstance().LoadPrefab(
        path,
        [this, alive](ItemResourceHelper::Prefab prefab) {
            // The bubble may have gone while the prefab was loading, and the icons need it as
            // their parent.
            if (alive.expired() || !prefab || m_BurgerPanel == nullptr) return;
            auto* holder = m_BurgerPanel->Find("Canvas/Panel_Demand");
            if (holder == nullptr) {
                Framework::Log::Warning("Order bubble has no 'Canvas/Panel_Demand'.");
                return;
            }
            const int count = WantBurgerCount();
            const auto* room = holder->GetComponent<Engine::RectTransform>();
            // Without a RectTransform the room is taken as one row, so two rows would shrink to 70
            // / 140 = 0.5.
            const float panelHeight = room ? room->sizeDelta.y : kPanelItemSpacing;
            for (int i = 0; i < count; ++i) {
                auto* item = Engine::Instantiate(*prefab, holder);
                if (auto* finish = item->Find("Image_Finish")) finish->SetActive(false);
                const IconPlace place = PanelItemPlace(i, count, panelHeight);
                // x is replaced, while y is added to the prefab's own offset, which keeps the
                // height set up in the template.
                if (auto* rect = item->GetComponent<Engine::RectTransform>())
                    rect->SetAnchoredPosition({place.offset.x, rect->anchoredPosition().y + place.offset.y});
                item->transform().SetLocalScale({place.scale, place.scale, 1.0f});
                m_WantBurgerList.push_back(item);
            }
            // Burgers served before the icons arrived are ticked at once.
            for (int i = 0; i < gotBurgerCount && i < count; ++i)
                if (auto* finish = m_WantBurgerList[static_cast<std::size_t>(i)]->Find("Image_Finish")) finish->SetActive(true);
        },
        [path](const std::string& error) { Framework::Log::Warning("Can not load '{0}': {1}", path, error); });
}

void Customer::AddSortingOrder(int delta) {
    if (delta == 0) return;
    // Changes are relative, so the layers within the customer keep their order among themselves.
    ShiftSortingOrder(gameObject(), delta);
    // The running total lets OnHide undo the exact sum, and lets a panel that loads late catch up.
    m_AppliedOrder += delta;
}

void Customer::RaiseSortingOrder() {
    if (m_IsVip || setOrderFlag) return;
    setOrderFlag = true;
    // Each customer in the count adds a band of 30. The second one present is raised by 60, above
    // the parts of the first.
    if (sortingOrderCnt == 0) sortingOrderCnt = Global::GetCustomerCount() * 30;
    AddSortingOrder(sortingOrderCnt);
}

void Customer::LowerSortingOrder() {
    if (m_IsVip || resetOrderFlag) return;
    resetOrderFlag = true;
    // Subtracting twice the raise leaves the customer as far below its original order as it was
    // above: raised by 60, then lowered by 120, it ends at -60 and walks behind those still
    // seated.
    AddSortingOrder(-2 * sortingOrderCnt);
}

void Customer::SetFace(bool happy) {
    const auto& eye = happy ? eye2 : eye1;
    const auto& mouth = happy ? mouth2 : mouth1;
    // A missing variant leaves the current sprite in place, so a customer without happy eyes still
    // changes its mouth.
    if (eye) SetRendererSprite(gameObject(), "Head/Face/Eye", eye);
    if (mouth) SetRendererSprite(gameObject(), "Head/Face/Mouth", mouth);
}

// Shows the happy face for HappyFlashSeconds and then the normal one. GotAnBurger stops a running
// flash before starting another, so an older one cannot end the new one early.
Engine::Routine Customer::FlashHappy() {
    SetFace(true);
    co_await Engine::WaitForSeconds(HappyFlashSeconds);
    SetFace(false);
}

void Customer::GotAnBurger(const DRBurger& burger, bool isGolden) {
    if (m_ChallengeTask) {
        // A golden-burger task ignores ordinary burgers; other task types count whatever is
        // served.
        const bool counts = !(m_ChallengeTask->Type() == static_cast<int>(ChallengeType::GoldenBurgerCount) && !isGolden);
        if (counts) gotBurgerCount += 1;
        if (m_BossPanel)
            for (auto* demand : m_BossPanel->GetComponentsInChildren<BossDemand>(true)) demand->UpdateValue(gotBurgerCount);
        // Challenge customers skip the order icons, the face change and the coin display below.
        return;
    }
    if (m_IsVip) {
        if (CachedAnimation && m_DRCustomer) {
            const std::string& clip = m_DRCustomer->EatAnimation();
            // Stopped first, so that the eating clip starts over for each burger.
            if (CachedAnimation->IsPlaying(clip)) CachedAnimation->Stop();
            CachedAnimation->PlayQueued(clip);
        }
    } else {
        // gotBurgerCount is still the number before this burger, so the first one ticks icon 0. If
        // the icons have not arrived yet the list is empty, and ShowWantBurgers ticks them later.
        if (gotBurgerCount >= 0 && gotBurgerCount < static_cast<int>(m_WantBurgerList.size()))
            if (auto* finish = m_WantBurgerList[static_cast<std::size_t>(gotBurgerCount)]->Find("Image_Finish"))
                finish->SetActive(true);
        // With an order of 3, burgers 1 and 2 give 1 < 3 and 2 < 3 and only flash. The third gives
        // 3 < 3, which is false, and the happy face stays.
        if (gotBurgerCount + 1 < WantBurgerCount()) {
            StopRoutine(m_FlashRoutine);
            m_FlashRoutine = StartRoutine(FlashHappy());
        } else {
            // A flash still running would put the normal face back, so it has to end before the
            // lasting smile is set.
            StopRoutine(m_FlashRoutine);
            SetFace(true);
        }
    }
    gotBurgerCount += 1;
    ShowBurgerPoint(burger, isGolden);
}

void Customer::ShowBurgerPoint(const DRBurger& burger, bool isGolden) {
    // Worked out now and captured as text, because the burger reference may no longer be valid
    // when the prefab arrives.
    const std::string coins =
        (burger.IsAdvBurger() ? BurgerUtility::AdvBurgerCoin() : BurgerUtility::BurgerCoin(burger, isGolden)).CustomString();
    std::weak_ptr<int> alive = m_Alive;
    const bool vip = m_IsVip;
    const std::string path = AssetUtility::GetEffectAssets("Burger_Point");
    ItemResourceHelper::SharedInstance().LoadPrefab(
        path,
        [this, alive, coins, vip](ItemResourceHelper::Prefab prefab) {
            if (alive.expired() || !prefab) return;
            auto* point = Engine::Instantiate(*prefab, gameObject());
            if (vip) {
                Engine::Vector3 p = point->transform().localPosition();
                p.y -= kVipPointDrop;
                point->transform().SetLocalPosition(p);
            }
            // The template may use either kind of text component, so both are filled in.
            for (auto* text : point->GetComponentsInChildren<Engine::TextMesh>(true)) text->text = coins;
            for (auto* text : point->GetComponentsInChildren<Engine::Text>(true)) text->text = coins;
            Engine::Tweens::RestartById(point, "Point_In", true);
            auto zoomOut = Engine::Tweens::FindById(point, "Point_ZoomOut", true);
            // The zoom-out is what ends the point's life, so without one it is removed at once
            // instead of staying on screen.
            if (zoomOut.empty()) {
                point->Destroy();
                return;
            }
            // The point can disappear with the customer before its tween ends, so the callback
            // looks it up through a reference instead of keeping a raw pointer.
            Engine::ObjectRef ref(point);
            zoomOut.front()->OnNextComplete([ref] {
                if (auto* o = ref.Get()) o->Destroy();
            });
            zoomOut.front()->DOPlay();
        },
        [path](const std::string& error) { Framework::Log::Warning("Can not load '{0}': {1}", path, error); });
}

bool Customer::GotEnough() const {
    // The task's target applies only while a challenge is running; at other times the ordinary
    // order size decides.
    if (Global::InChallenge && m_ChallengeTask) return gotBurgerCount >= m_ChallengeTask->Target();
    return gotBurgerCount >= WantBurgerCount();
}

void Customer::SetLeavingFlag() {
    // From here on tagPos is an x position for VIPs too. Their entrance is vertical and gives no
    // side, so the exit is picked at random.
    if (m_IsVip) tagPos = Engine::Random::RangeFloat(0.0f, 1.0f) > 0.5f ? kLeaveLeft : kLeaveRight;
    else tagPos = leftToRight ? kLeaveRight : kLeaveLeft;
    // Both flags are needed: isLeaving makes Walk treat tagPos as an exit, and goSeat starts the
    // movement.
    isLeaving = true;
    goSeat = true;
    if (m_BurgerPanel) Engine::Tweens::RestartById(m_BurgerPanel, "Demand_Finish", true);
    if (m_BossPanel) Engine::Tweens::RestartById(m_BossPanel, "Demand_ZoomOut", true);
}

void Customer::FireReady() {
    auto* e = Framework::ReferencePool::Acquire<CustomerReadyEvent>();
    // The pooled event passes to the event component; without one it must be returned to the pool
    // here.
    if (auto* events = GameEntry::Event()) events->Fire(static_cast<Person*>(this), e);
    else Framework::ReferencePool::Release(e);
}

void Customer::OnHide(bool isShutdown, const Framework::UserData& userData) {
    Person::OnHide(isShutdown, userData);
    m_Alive.reset(); // drops answers still on their way
    // The flash would otherwise carry on and change the face of a hidden customer.
    StopRoutine(m_FlashRoutine);
    // Icons are children of the bubble, so they are destroyed before it while their pointers are
    // still good.
    for (auto* icon : m_WantBurgerList)
        if (icon) icon->Destroy();
    m_WantBurgerList.clear();
    if (m_BurgerPanel) m_BurgerPanel->Destroy();
    if (m_BossPanel) m_BossPanel->Destroy();
    m_BurgerPanel = m_BossPanel = nullptr;
    // Rewinding comes before the position is restored below, because the entrance tween may move
    // the object itself.
    for (auto* tween : gameObject()->GetComponentsInChildren<Engine::TweenAnimation>(true)) {
        tween->DOPause();
        tween->DORewind();
    }
    setOrderFlag = false;
    goSeat = false;
    // A VIP's orgPos is its seat; going back there would seat the next VIP at once.
    transform().SetPosition(m_ShowPos);
    // Undo exactly what this appearance added, so a pooled instance starts clean.
    AddSortingOrder(-m_AppliedOrder);
    // Visits that returned early in OnShow, such as those of VIPs, were never counted and must not
    // lower the total.
    if (m_Counted) Global::DecreaseCustomerCount();
    m_Counted = false;
}

} // namespace Tovaro
