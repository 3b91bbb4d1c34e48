/*
 * Runs a burger level: it pairs stations with the scene's burgers, seats customers, sends
 * ingredients down the belts and settles the sale when a plate arrives. OnShow builds the state in
 * a fixed order, and events drive the rest: a ready customer starts the stations, an idle station
 * fills its line, and a finished plate queues for the vertical conveyor, then goes to the VIP seat
 * or a side conveyor. One station index ties burgers, stations and lines together, while m_Persons
 * maps seats to people. OnUpdate feeds the plate queue and the chef animations, and OnHide tears
 * the level down.
 */
#include "shell/GameData.h"
#include "simulation/GameBackground.h"

#include <algorithm>
#include <cmath>

#include "data/AssetUtility.h"
#include "data/DRBurger.h"
#include "data/DRBurgerPrefab.h"
#include "data/DRCustomer.h"
#include "data/DRMaterail.h"
#include "data/DRParam.h"
#include "data/DRScene.h"
#include "data/DRUIForm.h"
#include "data/DRVipLevel.h"
#include "data/EntityExtension.h"
#include "data/ItemResourceHelper.h"
#include "economy/BurgerUtility.h"
#include "economy/LocalizeFormatHelper.h"
#include "monetisation/MobileSDKComponent.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Input.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Tween.h"
#include "platform/engine/Widgets.h"
#include "platform/framework/DataTableComponent.h"
#include "platform/framework/Entity.h"
#include "platform/framework/EntityComponent.h"
#include "platform/framework/Log.h"
#include "platform/framework/ReferencePool.h"
#include "platform/framework/UIComponent.h"
#include "platform/framework/UIForm.h"
#include "playerdata/PersistentDataComponent.h"
#include "shell/Constant.h"
#include "shell/GameEntry.h"
#include "shell/Global.h"
#include "shell/SoundExtension.h"
#include "shell/events/BurgerEvents.h"
#include "shell/events/CommonEvent.h"
#include "shell/events/LevelEvents.h"
#include "shell/events/ProgressionEvents.h"
#include "simulation/Customer.h"
#include "simulation/Person.h"

#include "simulation/Flag.h"
#include "simulation/HamBurgResourceBase.h"
#include "simulation/LineConveyor.h"
#include "simulation/MainConveyor.h"
#include "simulation/Plate.h"
#include "simulation/WorkStation.h"

namespace Tovaro {

namespace {

// The position in this table is the station index used throughout, and kLinePaths and kLineSpeeds
// follow the same order. Even indexes are left stations and odd ones right, which InitConveyor
// relies on for belt direction; index 3, for example, is Line2/Right.
constexpr const char* kStationPaths[GameBackground::kStationCount] = {
    "Line1/Left/WorkTable", "Line1/Right/WorkTable", "Line2/Left/WorkTable",
    "Line2/Right/WorkTable", "Line3/Left/WorkTable", "Line3/Right/WorkTable"};
constexpr const char* kLinePaths[GameBackground::kStationCount] = {
    "Line1/Left/ConveyorTable/Convoyer", "Line1/Right/ConveyorTable/Convoyer", "Line2/Left/ConveyorTable/Convoyer",
    "Line2/Right/ConveyorTable/Convoyer", "Line3/Left/ConveyorTable/Convoyer", "Line3/Right/ConveyorTable/Convoyer"};
constexpr float kLineSpeeds[GameBackground::kStationCount] = {0.6f, 0.5f, 0.55f, 0.56f, 0.57f, 0.48f};
constexpr const char* kVerticalPath = "MainConvoyer/Convoyer_Vertical_Main";
constexpr const char* kLeftPath = "TopSell/ConveyorTable_Left/Convoyer_Horizontal_Left/Convoyer_Horizontal_Left_Main";
constexpr const char* kRightPath = "TopSell/ConveyorTable_Left/Convoyer_Horizontal_Right/Convoyer_Horizontal_Right_Main";
constexpr const char* kBackImagePath = "Background/BackImage";
// CheckSceneData searches a burger's materials for this id to decide whether its station may take
// orders.
constexpr int kTopBunId = 101;
constexpr int kBurgerFormId = 2;
constexpr int kReviewFormId = 9;

PersistentDataComponent* RecordOrNull() { return GameEntry::PersistentData(); }

void PlaySound(int id) {
    if (auto* sound = GameEntry::Sound()) SoundExtension::PlaySound(*sound, id);
}

void FireCommon(void* sender, CommonEventType type) {
    auto* events = GameEntry::Event();
    if (events == nullptr) return;
    // The event object is taken from a pool, so both fields are set explicitly and no extra data
    // travels with it. The null check comes first so that nothing is acquired when there is no one
    // to fire it.
    auto* e = Framework::ReferencePool::Acquire<CommonEvent>();
    e->EventType = type;
    e->ExtraData.reset();
    events->Fire(sender, e);
}

// Looks the form up by id to get its asset, group and pause setting. The sound is played only once
// both the UI component and the row are known to exist, so a failed open leaves a warning and
// stays silent.
void OpenForm(int formId, Framework::UserData userData) {
    auto* ui = GameEntry::UI();
    const auto* table = Table<DRUIForm>();
    const DRUIForm* row = table ? table->GetDataRow(formId) : nullptr;
    if (ui == nullptr || row == nullptr) {
        Framework::Log::Warning("Can not load UI form '{0}' from data table.", formId);
        return;
    }
    PlaySound(Constant::Sound::FormOpen);
    ui->OpenUIForm(AssetUtility::GetUIFormAsset(row->AssetName()), row->UIGroupName(),
                   Constant::AssetPriority::UIFormAsset, row->PauseCoveredUIForm(), std::move(userData));
}

// Works for both kinds of label: a TextMesh is preferred and a Text is the fallback. A null root
// or a missing path does nothing, so callers can pass the result of a failed lookup.
void SetText(Engine::SceneObject* root, const char* path, const std::string& text) {
    Engine::SceneObject* o = root ? root->Find(path) : nullptr;
    if (o == nullptr) return;
    if (auto* mesh = o->GetComponent<Engine::TextMesh>()) mesh->text = text;
    else if (auto* t = o->GetComponent<Engine::Text>()) t->text = text;
}

// Tolerates a null root and a missing child, which lets callers pass StationParent(i) straight in.
void SetActive(Engine::SceneObject* root, const char* path, bool active) {
    if (Engine::SceneObject* o = root ? root->Find(path) : nullptr) o->SetActive(active);
}

// The form an object belongs to: the first ancestor (or itself) carrying a form.
Engine::SceneObject* GetRootUIForm(Engine::SceneObject* o) {
    for (; o != nullptr; o = o->parent())
        if (o->GetComponent<Framework::UIFormLogic>() != nullptr) return o;
    return nullptr;
}

// Reuses the first stopped effect of `pool` or loads a new one; `place` positions it.
void PlayPooledEffect(std::vector<Engine::ObjectRef>& pool, const char* name, const std::shared_ptr<int>& alive,
                      const std::function<void(Engine::SceneObject*)>& place, bool emittingCounts) {
    // The pool has no fixed size: an effect that has finished is restarted, and only when none is
    // free does a new instance get loaded and added.
    for (auto& ref : pool) {
        Engine::SceneObject* o = ref.Get();
        auto* ps = o ? o->GetComponent<Engine::ParticleSystem>() : nullptr;
        if (ps == nullptr) continue;
        // With emittingCounts set, an effect that is still emitting may be cut short and moved to
        // the new place. Without it, running effects are left to finish and a further request adds
        // another instance.
        if (ps->isStopped() || (emittingCounts && ps->isEmitting())) {
            place(o);
            // The effect is stopped before it is played, so that one still emitting starts again
            // from the beginning at its new position.
            ps->Stop(true);
            ps->Play();
            return;
        }
    }
    // Drops references whose object is gone, so that they don't pile up in front of the usable
    // ones on later searches.
    std::erase_if(pool, [](const Engine::ObjectRef& r) { return !r; });
    // The callback holds the pool by reference, and the pool is a member of the background. The
    // weak token must therefore be tested before the pool is touched, because the load can finish
    // after the level was hidden.
    std::weak_ptr<int> weak = alive;
    ItemResourceHelper::SharedInstance().LoadPrefab(
        AssetUtility::GetEffectAssets(name), [weak, &pool, place](ItemResourceHelper::Prefab prefab) {
            if (weak.expired() || !prefab || Engine::Scene::Current() == nullptr) return;
            Engine::SceneObject* o = Engine::Instantiate(*prefab);
            pool.push_back(o);
            place(o);
            if (auto* ps = o->GetComponent<Engine::ParticleSystem>()) ps->Play();
        });
}

} // namespace

void GameBackground::OnInit(const Framework::UserData& userData) {
    Entity::OnInit(userData);
    // The keys are the star indexes worked out in UpdateBoardBurgerAtIndex. They run from 0 to 4,
    // and that method clamps to 4 so that a lookup stays inside this map.
    LevelStarImageNames = {{0, "S_image_one_star"}, {1, "S_image_two_star"}, {2, "S_image_three_star"},
                           {3, "S_image_four_star"}, {4, "S_image_five_star"}};
    WorkTableLockedFormat = "WorkTable_Locked";
    WorkTableOpenFormat = "WorkTable_Open";
}

// Returns the per-level state to its start values, since the same object can be shown again for
// another level. It also picks mScene from the player's current level, so it has to run before
// anything that reads the scene. mScene stays null when the table, the record or the row is
// absent.
void GameBackground::ResetData() {
    advBurgerWorkStationCounter = 0;
    unlockedWorkstationCnt = 0;
    advBurgerCounter = 0;
    cachedAdvBurger = nullptr;
    // The value -1 marks the very first customer, who comes without a wait; see
    // StartProductCustomer.
    customerFlag = -1;
    const auto* scenes = Table<DRScene>();
    mScene = scenes && RecordOrNull() ? scenes->GetDataRow(RecordOrNull()->GetCurrentLevel()) : nullptr;
    buttonList.clear();
    buttonList.reserve(kStationCount);
    particleList.clear();
    particleList.reserve(10);
    touchParticleList.clear();
    touchParticleList.reserve(5);
    touchSceneParticleList.clear();
    touchSceneParticleList.reserve(5);
    boardBurgerList.clear();
    MakingFlags.clear();
    m_Persons.clear();
    m_plateList.clear();
    m_plateList.reserve(20);
    bossAnimationPlayed = false;
    GameEndEffect = {};
    GameEndLineEffect = {};
    Global::BurgerFormOpened = false;
}

// Collects the scene's ordinary burgers and decides which stations can serve. Position i in
// m_SceneBurgers belongs to station i, and m_StationServes has one entry per station, false until
// a burger with a top bun is found for it.
void GameBackground::CheckSceneData() {
    m_SceneBurgers.clear();
    m_StationServes.assign(kStationCount, false);
    // Without a scene the id falls back to 0, and the same fallback is used wherever the record is
    // asked about stations.
    const int sceneId = mScene ? mScene->Id() : 0;
    if (mScene == nullptr) Framework::Log::Error("Data table 'Scene' has no row '{0}'.", RecordOrNull() ? RecordOrNull()->GetCurrentLevel() : 0);
    if (const auto* burgers = Table<DRBurger>()) {
        for (const DRBurger* b : burgers->GetAllDataRows())
            if (b->SceneId() == sceneId && b->IsAdvBurger() == 0) m_SceneBurgers.push_back(b);
    }
    // Sorting by id fixes which burger goes to which station, whatever order the table returns its
    // rows in: the lowest id goes to station 0, the next to station 1.
    std::sort(m_SceneBurgers.begin(), m_SceneBurgers.end(), [](auto* a, auto* b) { return a->Id() < b->Id(); });
    if (m_SceneBurgers.size() < kStationCount)
        Framework::Log::Error("Data table 'Burger' has {0} burgers for scene {1}; the level needs 6, the other stations stay closed.",
                              m_SceneBurgers.size(), sceneId);
    // Both limits are needed. Burgers beyond the station count are not assigned, and with only
    // four burgers stations 4 and 5 keep the false they were given above.
    for (int i = 0; i < kStationCount && i < static_cast<int>(m_SceneBurgers.size()); ++i) {
        const auto& ids = m_SceneBurgers[i]->MaterailIds();
        // The plate only finishes on its top bun: without one the station would wait forever.
        const bool hasTop = std::find(ids.begin(), ids.end(), kTopBunId) != ids.end();
        if (!hasTop)
            Framework::Log::Error("Data table 'Burger' row '{0}' has no top bun ({1}); its station makes nothing.",
                                  m_SceneBurgers[i]->Id(), kTopBunId);
        m_StationServes[i] = hasTop;
    }
}

// An index outside the list counts as a station that can't serve, so callers need no range check
// of their own.
bool GameBackground::StationCanServe(int index) const {
    return index >= 0 && index < static_cast<int>(m_StationServes.size()) && m_StationServes[index];
}

// The order of the steps matters. ResetData picks the scene that CheckSceneData filters by, the
// stations are set up from the burgers found there, and the conveyors must exist before
// InitWorkStation hands them the station size. The VIP count comes later because it is written
// into the stations.
void GameBackground::OnShow(const Framework::UserData& userData) {
    Entity::OnShow(userData);
    // The token comes before the setup steps because the board loads started from InitWorkStation
    // capture it. OnHide resets it, which makes callbacks still under way do nothing.
    m_Alive = std::make_shared<int>(0);
    ResetData();
    CheckSceneData();
    mData = std::dynamic_pointer_cast<GameBackgroundData>(m_EntityData);
    // The challenge run lives in its own part of the level and is not wired here yet.
    FireCommon(this, CommonEventType::BackgroundReady);

    if (auto* events = GameEntry::Event()) {
        auto sub = [&](int id, void (GameBackground::*fn)(void*, const Framework::GameEventArgs&)) {
            // The id and token are kept as a pair because OnHide needs both to unsubscribe. The
            // lambda holds a bare this, so the subscription must not outlive the level.
            m_Subscriptions.emplace_back(id, events->Subscribe(id, [this, fn](void* s, const Framework::GameEventArgs& e) { (this->*fn)(s, e); }));
        };
        sub(WorkStationIdleEvent::EventId(), &GameBackground::OnWorkStationIdle);
        sub(HRGotEndPoint::EventId(), &GameBackground::OnResGotEnd);
        sub(WantQueueEvent::EventId(), &GameBackground::OnWantQueue);
        sub(CustomerReadyEvent::EventId(), &GameBackground::OnCustomerReady);
        sub(PlateGotTargetEvent::EventId(), &GameBackground::OnPlateGotTarget);
        sub(BurgerUpgradeEvent::EventId(), &GameBackground::OnBoardBurgerChanged);
        sub(PlateShownEvent::EventId(), &GameBackground::OnPlateShown);
        sub(BossShowEvent::EventId(), &GameBackground::OnBossShow);
        sub(CustomerAnimationEvent::EventId(), &GameBackground::OnCustomerAnimation);
    }
    InitConveyor();
    InitWorkStation();
    BurgerUtility::SetCoinTimes(1);
    AdvBurgerFlags.clear();
    // Every station starts with no advertised burgers to make; ShowAdvanceBurger switches the
    // flags on.
    for (int i = 0; i < kStationCount; ++i) AdvBurgerFlags[i] = {false, 0};
    // The handle is kept so that OnHide can stop the routine.
    customerCor = StartRoutine(StartProductCustomer());
    UpdateVipBurgerCnt();
    UpdateWorkstationBoard();
    UpdateAdvBurgerCount();
    // The interval between interstitials is counted from the moment the level is shown, so an ad
    // that isn't tied to a level-up can't appear right at the start.
    Global::IntAdShowTime = Engine::LocalClock::Now();
    IntAdInterval = BurgerUtility::GetParamInt("Advertisement_Interstitial", 60);
    StartRoutine(StartPlayTimeSend());

    // Leftovers of the previous level.
    if (auto* entities = GameEntry::Entity()) {
        // Flags and burger ingredients are separate entities, so some may still be loaded when a
        // new level appears. They are told apart by the type of their logic, and other entities
        // are left alone.
        for (Framework::Entity* e : entities->GetAllLoadedEntities()) {
            Framework::EntityLogic* logic = e ? e->Logic() : nullptr;
            if (logic == nullptr || logic == this) continue;
            if (dynamic_cast<Flag*>(logic) || dynamic_cast<HamBurgResourceBase*>(logic)) entities->HideEntity(e);
        }
    }
}

// Adds the conveyor components to objects found by path in the level. A missing object is logged
// and leaves a null pointer, which is why the users of these members test them first.
void GameBackground::InitConveyor() {
    m_LineConvoyers.clear();
    Engine::SceneObject* root = gameObject();
    auto main = [&](const char* path, ConveyorDirection dir) -> MainConveyor* {
        Engine::SceneObject* o = root->Find(path);
        if (o == nullptr) {
            Framework::Log::Error("Level '{0}' has no object '{1}'.", root->name(), path);
            return nullptr;
        }
        auto* c = o->AddComponent<MainConveyor>();
        c->SetDirection(dir);
        return c;
    };
    m_VerticalConvoyer = main(kVerticalPath, ConveyorDirection::DownToUp);
    m_HorLeftConvoyer = main(kLeftPath, ConveyorDirection::RightToLeft);
    m_HorRightConvoyer = main(kRightPath, ConveyorDirection::LeftToRight);
    // The vertical belt takes its target height from the left side belt, so both must have been
    // found before this can be set.
    if (m_VerticalConvoyer && m_HorLeftConvoyer)
        m_VerticalConvoyer->targetPos = Engine::Vector3{0, m_HorLeftConvoyer->transform().position().y, 0};
    for (int i = 0; i < kStationCount; ++i) {
        Engine::SceneObject* o = root->Find(kLinePaths[i]);
        if (o == nullptr) {
            Framework::Log::Error("Level '{0}' has no object '{1}'.", root->name(), kLinePaths[i]);
            // A null entry keeps the later lines at their own index; skipping it would shift every
            // following line onto the wrong station.
            m_LineConvoyers.push_back(nullptr);
            continue;
        }
        auto* line = o->AddComponent<LineConveyor>();
        line->SetDirection(i % 2 == 0 ? ConveyorDirection::LeftToRight : ConveyorDirection::RightToLeft);
        line->Speed = kLineSpeeds[i];
        m_LineConvoyers.push_back(line);
    }
}

Engine::SceneObject* GameBackground::StationTable(int index) const {
    return index >= 0 && index < kStationCount ? gameObject()->Find(kStationPaths[index]) : nullptr;
}
// The board and the work table are siblings, so board lookups start from the table's parent. The
// result is null when the table is missing.
Engine::SceneObject* GameBackground::StationParent(int index) const {
    Engine::SceneObject* t = StationTable(index);
    return t ? t->parent() : nullptr;
}

// Works in two passes: the first adds a station component to each table, the second sets up boards
// and buttons from the player's record. It expects m_LineConvoyers and m_SceneBurgers to be filled
// already.
void GameBackground::InitWorkStation() {
    m_WorkStations.clear();
    const int sceneId = mScene ? mScene->Id() : 0;
    if (Engine::SceneObject* first = StationTable(0)) {
        if (auto* sr = first->GetComponent<Engine::SpriteRenderer>()) {
            // The sprite of the first table gives the size for all the lines; if it has no
            // renderer the lines keep the size they had.
            const Engine::Vector2 size = sr->size();
            for (auto* line : m_LineConvoyers)
                if (line) {
                    line->WorkStationWidth = size.x;
                    line->WorkStationHeight = size.y;
                }
        }
    }
    for (int i = 0; i < kStationCount; ++i) {
        Engine::SceneObject* table = StationTable(i);
        WorkStation* station = table ? table->AddComponent<WorkStation>() : nullptr;
        if (station && i < static_cast<int>(m_SceneBurgers.size())) station->Burger = m_SceneBurgers[i];
        // Null is stored for a missing table so that station, line and burger keep sharing one
        // index.
        m_WorkStations.push_back(station);
    }
    for (int i = 0; i < kStationCount; ++i) {
        Engine::SceneObject* parent = StationParent(i);
        Engine::SceneObject* btnObj = parent ? parent->Find("Board/Board_BG/Canvas/Button_OpenData") : nullptr;
        auto* button = btnObj ? btnObj->GetComponent<Engine::Button>() : nullptr;
        // Station 0 is shown as unlocked without asking the record. The others show as unlocked,
        // ready to open (0) or locked (-1), depending on what the record says.
        if (i == 0) {
            InitWorkstationUnlockedStatus(0);
            UpdateWorkstationStatus(0, 1);
        } else {
            auto* rec = RecordOrNull();
            if (rec && rec->WorkStationIsUnlock(i, sceneId)) {
                InitWorkstationUnlockedStatus(i);
                UpdateWorkstationStatus(i, 1);
            } else {
                UpdateWorkstationStatus(i, rec && rec->WorkStationCanUnlock(i, sceneId) ? 0 : -1);
            }
            SetBoardTexts(i);
            // The button is stored even when it is null, because the position worked out below
            // depends on the size of this list.
            buttonList.push_back(button);
        }
        if (button) {
            // The object may be shown more than once, and a listener left from before would make a
            // single tap count twice.
            button->onClick.RemoveAllListeners();
            // The position is one less than the station index: station 0 gets -1, and station 3
            // finds three buttons in the list and gets 2. OnBoardTap adds the one back.
            const int position = i == 0 ? -1 : static_cast<int>(buttonList.size()) - 1;
            button->onClick.AddListener([this, position] { OnBoardTap(position); });
        }
    }
    UpdateBoardBurger();
}

// The locked text is a localized format filled with the player level the burger needs, so it is
// skipped for a station without a burger. The open text needs no burger and is set in either case.
void GameBackground::SetBoardTexts(int i) {
    Engine::SceneObject* parent = StationParent(i);
    if (parent == nullptr) return;
    if (i < static_cast<int>(m_SceneBurgers.size())) {
        SetText(parent, "Board/Board_BG/Locked/Text",
                LocalizeFormatHelper::FormatValue(LocalizeFormatHelper::GetLocalizedString(WorkTableLockedFormat),
                                                  m_SceneBurgers[i]->NeedPlayerLevel()));
    }
    SetText(parent, "Board/Board_BG/Open/Text", LocalizeFormatHelper::GetLocalizedString(WorkTableOpenFormat));
}

void GameBackground::InitWorkstationUnlockedStatus(int index) {
    Engine::SceneObject* table = StationTable(index);
    if (table == nullptr) return;
    if (Engine::SceneObject* chef = table->Find("Chief")) Engine::Tweens::RestartById(chef, "Chief_In");
    // The closed cover is looked for on tables from index 1 up; station 0 is left out because it
    // starts open.
    if (index > 0) SetActive(table, "S_WorkTableClosed_BG", false);
}

// Shows one of three boards and hides the other two: below 0 is Locked, 0 is Open and above 0 is
// Unlock, the board of a station in use. A bad index throws, but a station missing from the level
// is passed over.
void GameBackground::UpdateWorkstationStatus(int index, int status) {
    if (index < 0 || index >= kStationCount) throw std::out_of_range("Invalid workstation index");
    Engine::SceneObject* parent = StationParent(index);
    if (parent == nullptr) return;
    SetActive(parent, "Board/Board_BG/Locked", status < 0);
    SetActive(parent, "Board/Board_BG/Open", status == 0);
    SetActive(parent, "Board/Board_BG/Unlock", status > 0);
}

// Puts up the Open board on the first station the record says can be unlocked and stops there. The
// search starts at 1 because station 0 needs no unlocking. Only the board changes here; the
// unlocking itself happens in OnBoardTap.
void GameBackground::UpgradePlayerLevel() {
    const int sceneId = mScene ? mScene->Id() : 0;
    auto* rec = RecordOrNull();
    if (rec == nullptr) return;
    for (int i = 1; i < kStationCount; ++i) {
        if (rec->WorkStationCanUnlock(i, sceneId)) {
            UpdateWorkstationStatus(i, 0);
            return;
        }
    }
}

void GameBackground::UpdateWorkstationBoard() {
    auto* rec = RecordOrNull();
    if (rec == nullptr || mScene == nullptr) return;
    const BigInteger coins = rec->GetCoinCount();
    for (int i = 0; i < kStationCount && i < static_cast<int>(m_SceneBurgers.size()); ++i) {
        if (!rec->WorkStationIsUnlock(i, mScene->Id())) continue;
        const DRBurger* burger = m_SceneBurgers[i];
        const int level = rec->GetBurgerLevel(burger->Id());
        // The level is tested first, so a burger at its maximum is never asked for a further
        // upgrade cost. Having exactly the cost is enough: with a cost of 100 and 100 coins the
        // tip shows.
        const bool show = level < burger->MaxLevel() && burger->UpgradeCost(level) <= coins && !Global::InChallenge;
        SetActive(StationParent(i), "Board/Tips_LevelUp", show);
    }
}

void GameBackground::UpdateBoardBurger() {
    for (int i = 0; i < kStationCount; ++i) UpdateBoardBurgerAtIndex(i);
}

// Refreshes the star label, the level text and the burger picture of one unlocked station. It
// returns early for a locked one, so after an unlock it must be called once the record has been
// changed.
void GameBackground::UpdateBoardBurgerAtIndex(int i) {
    auto* rec = RecordOrNull();
    if (rec == nullptr || mScene == nullptr || i < 0 || i >= static_cast<int>(m_SceneBurgers.size())) return;
    if (!rec->WorkStationIsUnlock(i, mScene->Id())) return;
    Engine::SceneObject* parent = StationParent(i);
    if (parent == nullptr) return;
    const DRBurger* burger = m_SceneBurgers[i];
    const int level = rec->GetBurgerLevel(burger->Id());
    const auto inner = burger->GetInnerMaterials();
    int star = 0;
    // Searches from the last inner material down, so the star is the highest index whose level has
    // been reached. With material levels 1, 5 and 10 and a burger at level 7, index 2 fails, index
    // 1 fits and star becomes 1. If none fits it stays 0.
    for (int k = static_cast<int>(inner.size()) - 1; k >= 0; --k) {
        if (inner[k] && inner[k]->Level() <= level) {
            star = k;
            break;
        }
    }
    std::weak_ptr<int> alive = m_Alive;
    // A reference is captured, not the bare pointer, because the label may be gone by the time the
    // sprite arrives.
    Engine::ObjectRef label = parent->Find("Board/Board_BG/Unlock/Board_Lable");
    auto it = LevelStarImageNames.find(std::min(star, 4));
    if (it != LevelStarImageNames.end()) {
        ItemResourceHelper::SharedInstance().LoadSpriteFromScene(it->second, [alive, label](ItemResourceHelper::Sprite s) {
            Engine::SceneObject* o = label.Get();
            if (alive.expired() || !s || o == nullptr) return;
            if (auto* sr = o->GetComponent<Engine::SpriteRenderer>()) sr->SetSprite(s);
        });
    }
    SetText(parent, "Board/Board_BG/Unlock/Text_level", fmt::format("LV{0}", level));

    const auto* prefabs = Table<DRBurgerPrefab>();
    if (prefabs == nullptr) return;
    const DRBurgerPrefab* pick = nullptr;
    // Picks the row for this burger with the highest level that isn't above the current one. With
    // rows at 1, 10 and 20, level 15 picks the row at 10.
    for (const DRBurgerPrefab* p : prefabs->GetAllDataRows())
        if (p->BurgerId() == burger->Id() && p->Level() <= level && (pick == nullptr || p->Level() > pick->Level())) pick = p;
    if (pick == nullptr) return;
    auto current = boardBurgerList.find(i);
    // The picture changes only at certain levels, so when the same row is already on the board
    // there is nothing to load.
    if (current != boardBurgerList.end() && current->second.first == pick->Id()) return;
    if (current != boardBurgerList.end()) {
        // The entry is erased along with its object, so the slot is empty while the new picture
        // loads.
        if (Engine::SceneObject* old = current->second.second.Get()) old->Destroy();
        boardBurgerList.erase(current);
    }
    Engine::ObjectRef container = parent->Find("Board/Board_BG/Unlock/Image_Burger");
    const int rowId = pick->Id();
    ItemResourceHelper::SharedInstance().LoadPrefab(
        AssetUtility::GetUIBurgerAssets(pick->Prefab()), [this, alive, container, rowId, i](ItemResourceHelper::Prefab prefab) {
            Engine::SceneObject* c = container.Get();
            if (alive.expired() || !prefab || c == nullptr) return;
            // The slot is looked up again because another load for this station may have filled it
            // in the meantime. The same row is kept and the new prefab dropped; a different row's
            // object is destroyed before it is replaced.
            auto existing = boardBurgerList.find(i);
            if (existing != boardBurgerList.end()) {
                if (existing->second.first == rowId) return;
                if (Engine::SceneObject* old = existing->second.second.Get()) old->Destroy();
            }
            Engine::SceneObject* o = Engine::Instantiate(*prefab, c);
            o->transform().SetLocalPosition({0, 0, 0});
            o->transform().SetLocalScale({0.01f, 0.01f, 1});
            boardBurgerList[i] = {rowId, o};
        });
}

// A tap does one of two things. If the station is still locked but may be opened, it is unlocked
// after the chef's animation; in the other cases the burger form opens. Taps are ignored during a
// challenge and while the form is open, though the sound still plays.
void GameBackground::OnBoardTap(int buttonPosition) {
    PlaySound(Constant::Sound::ButtonTap);
    if (Global::InChallenge || Global::BurgerFormOpened) return;
    // Turns the button position back into a station index: -1 is station 0 and 2 is station 3.
    const int index = buttonPosition + 1;
    if (index < 0 || index >= static_cast<int>(m_SceneBurgers.size())) return;
    const DRBurger* burger = m_SceneBurgers[index];
    const int sceneId = mScene ? mScene->Id() : 0;
    auto* rec = RecordOrNull();
    if (rec && !rec->WorkStationIsUnlock(index, sceneId) && rec->WorkStationCanUnlock(index, sceneId)) {
        Engine::SceneObject* table = StationTable(index);
        if (table == nullptr) return;
        if (Engine::SceneObject* cover = table->Find("S_WorkTableClosed_BG")) Engine::Tweens::RestartById(cover, "WorkTable_In");
        PlaySound(Constant::Sound::WorkStationUnlock);
        Engine::SceneObject* chef = table->Find("Chief");
        Engine::TweenAnimation* chefTween = chef ? Engine::Tweens::First(chef, "Chief_In") : nullptr;
        std::weak_ptr<int> alive = m_Alive;
        // This may run well after the tap, when the animation ends. It therefore checks that the
        // level is still shown and that the station is still locked, so a second tap during the
        // animation doesn't unlock and report it twice.
        auto unlock = [this, alive, index, sceneId, burger] {
            if (alive.expired()) return;
            auto* r = RecordOrNull();
            if (r == nullptr || r->WorkStationIsUnlock(index, sceneId)) return;
            UpdateWorkstationStatus(index, 1);
            // The record has to change before UpdateBoardBurgerAtIndex is called below, as that
            // method does nothing for a station the record calls locked.
            r->UnlockWorkStation(index, sceneId);
            if (Engine::SceneObject* t = StationTable(index)) SetActive(t, "S_WorkTableClosed_BG", false);
            UpdateBoardBurgerAtIndex(index);
            FireCommon(this, CommonEventType::GotNewStar);
            // The review form is offered when station 2, the third one, opens in scene 1, 3 or 5,
            // and only while the review flag isn't set.
            if (!r->GetReviewFlag() && (sceneId == 1 || sceneId == 3 || sceneId == 5) && index == 2)
                OpenForm(kReviewFormId, {});
            if (auto* sdk = GameEntry::MobileSDK()) sdk->SendEvent_BurgerUnlock(burger->Id());
            if (auto* events = GameEntry::Event()) {
                auto* g = Framework::ReferencePool::Acquire<SendToGuideSystemEvent>();
                g->Type = GuideEventType::OpenWorkStation;
                events->Fire(this, g);
                auto* a = Framework::ReferencePool::Acquire<AchievementSystemEvent>();
                a->Type = AchievementEventType::OpenWorkStation;
                events->Fire(this, a);
            }
        };
        if (chefTween) {
            // The callback is registered before the tween is restarted, so that its completion
            // can't be missed. With no chef or no tween the station unlocks at once.
            chefTween->OnNextComplete(unlock);
            chefTween->DORestart();
        } else {
            unlock();
        }
        return;
    }
    // The form gets the burger together with its station index. The pointer refers to a table row,
    // so the pair owns nothing.
    OpenForm(kBurgerFormId, Framework::UserData(Pair<const DRBurger*, int>(burger, index)));
}

// Finds the station by its burger's id and refreshes only that board. An id that belongs to no
// station leads to a refresh of station 0.
void GameBackground::OnBoardBurgerChanged(void*, const Framework::GameEventArgs& e) {
    const auto& ne = static_cast<const BurgerUpgradeEvent&>(e);
    for (int i = 0; i < static_cast<int>(m_SceneBurgers.size()); ++i)
        if (m_SceneBurgers[i]->Id() == ne.BurgerId) return UpdateBoardBurgerAtIndex(i);
    UpdateBoardBurgerAtIndex(0);
}

void GameBackground::ChangeLanguage() {
    // Starts at 1 because InitWorkStation sets no board texts for station 0 either.
    for (int i = 1; i < kStationCount; ++i) SetBoardTexts(i);
}

// Works out how many burgers a VIP wants from each station. Levels 0 and 1 give 0, and
// OnCustomerReady takes 0 to mean that the customer's own row decides. A missing row is logged and
// also ends as 0.
void GameBackground::UpdateVipBurgerCnt() {
    auto* rec = RecordOrNull();
    const int vipLevel = rec ? rec->GetVipLevel() : 0;
    VipLevelupBurgerCnt = 0;
    if (vipLevel > 1) {
        const auto* table = Table<DRVipLevel>();
        const DRVipLevel* row = table ? table->GetDataRow(vipLevel) : nullptr;
        if (row) VipLevelupBurgerCnt = row->Quantity();
        else Framework::Log::Error("Data table 'VipLevel' has no row '{0}'.", vipLevel);
    }
    // The stations hold their own copy of the number, so it has to be passed on whenever it is
    // worked out again.
    for (auto* s : m_WorkStations)
        if (s) s->VipLevelupBurgerCnt = VipLevelupBurgerCnt;
}

void GameBackground::UpdateAdvBurgerCount() { AdvBurgerCount = Global::AdvBurgerWanted(); }

void GameBackground::StartGame() {
    // The flag is global, so the event goes out once and isn't repeated when another level starts.
    if (Global::GameStartEventSent) return;
    Global::GameStartEventSent = true;
    if (auto* sdk = GameEntry::MobileSDK()) sdk->SendEvent_EnterGame(1);
}

void GameBackground::UpdateMainConveyorSpeed() {
    for (MainConveyor* c : {m_VerticalConvoyer, m_HorLeftConvoyer, m_HorRightConvoyer})
        if (c) c->UpdateSpeedAndGap();
}

void GameBackground::ShowInterstitialAd(bool isLevelup, int flag) {
    auto* rec = RecordOrNull();
    if (rec == nullptr || rec->NoAdFlag()) return;
    const int minLevel = BurgerUtility::GetParamInt("Advertisement_level", 3);
    // The level must be above the minimum, not equal to it: with the default of 3 the first ad can
    // come at level 4.
    if (minLevel >= rec->GetPlayerLevel()) return;
    const auto now = Engine::LocalClock::Now();
    // A level-up skips the waiting time. Otherwise more than IntAdInterval seconds must have
    // passed: at an interval of 60, exactly 60 seconds is still too soon.
    if (!isLevelup && now.ToSerialSeconds() - Global::IntAdShowTime.ToSerialSeconds() <= IntAdInterval) return;
    auto* sdk = GameEntry::MobileSDK();
    if (sdk == nullptr) return;
    sdk->ShowIntAd();
    // The time is stored only when an ad has been requested, so calls that were turned away above
    // don't restart the wait.
    Global::IntAdShowTime = now;
    sdk->SendEvent_InterstitialAd(flag == 0 ? "levelup" : flag == 1 ? "burgerLevelup" : "sceneUpgrade");
}

Engine::Routine GameBackground::StartPlayTimeSend() {
    for (;;) {
        // The wait comes first, so the earliest report is sent a minute after the level was shown.
        co_await Engine::WaitForSeconds(60);
        if (auto* sdk = GameEntry::MobileSDK(); sdk && RecordOrNull()) sdk->SendEvent_PlayTime(RecordOrNull()->GetCoinCount().ToString());
    }
}

// The result can be null for a valid index too, since tables missing from the level are stored as
// null.
WorkStation* GameBackground::GetWorkStation(int index) const {
    return index >= 0 && index < static_cast<int>(m_WorkStations.size()) ? m_WorkStations[index] : nullptr;
}

// Counts what the record says, not the components in m_WorkStations; without a record the answer
// is 0.
int GameBackground::UnlockedWorkStationCount() const {
    auto* rec = RecordOrNull();
    if (rec == nullptr) return 0;
    const int sceneId = mScene ? mScene->Id() : 0;
    int n = 0;
    for (int i = 0; i < kStationCount; ++i)
        if (rec->WorkStationIsUnlock(i, sceneId)) ++n;
    return n;
}

// ---- customers ----

Engine::Routine GameBackground::StartProductCustomer() {
    for (;;) {
        if (Global::InChallenge) co_return; // the challenge run brings its own customers
        // The first instance starts at -1 and makes five rounds before the counter reaches 4. The
        // ones after it start at 0 and make four.
        if (customerFlag > 3) {
            customerFlag = 0;
            // A fresh instance re-checks whether a challenge has begun.
            customerCor = StartRoutine(StartProductCustomer());
            co_return;
        }
        const float ratio = BurgerUtility::CustomerRatio();
        // The ratio is a number of customers per minute: 12 gives a wait of 5 seconds. A ratio of
        // zero or less would make the division useless, so it falls back to 60 seconds.
        co_await Engine::WaitForSeconds(customerFlag == -1 ? 0.0f : (ratio > 0 ? 60.0f / ratio : 60.0f));
        if (!NoRoomForCommonCustomer()) ShowCustomer(nullptr);
        // The counter also goes up when there was no room, so it counts rounds and not customers.
        ++customerFlag;
    }
}

// A person in the VIP seat doesn't use up a common place. With a maximum of 4 and four people
// present, one of them in the VIP seat, there is room for one more; with five there is none.
bool GameBackground::NoRoomForCommonCustomer() const {
    const int n = static_cast<int>(m_Persons.size());
    const int max = BurgerUtility::MaxCustomerNumber();
    if (n > max) return true;
    if (n == max) return m_Persons.count(kVipSeat) == 0;
    return false;
}

// Picks a random free seat and asks for a common customer there. Seat 3 isn't in the list, and
// when the other six are taken the call does nothing. The customer is entered in m_Persons by
// OnAttached, not here.
void GameBackground::ShowCustomer(const DRChallenge* challenge) {
    std::vector<int> free;
    for (int seat : {0, 1, 2, 4, 5, 6})
        if (!m_Persons.count(seat)) free.push_back(seat);
    if (free.empty()) return;
    const int seat = free[Engine::Random::RangeInt(0, static_cast<int>(free.size()))];
    const auto* customers = Table<DRCustomer>();
    const DRCustomer* row = customers ? customers->GetDataRow([](const DRCustomer& c) { return !c.IsVip(); }) : nullptr;
    if (row == nullptr) {
        Framework::Log::Error("Data table 'Customer' has no common customer row.");
        return;
    }
    // Chooses between two entity types with an even chance; the customer row is the same for both.
    const int type = Engine::Random::RangeFloat(0, 1) < 0.5f ? 30 : 34;
    if (challenge != nullptr) return; // challenge tasks are picked by the challenge run
    auto* entities = GameEntry::Entity();
    if (entities == nullptr) return;
    auto data = std::make_shared<CustomerData>(EntityExtension::GenerateSerialId(), type, Id(), false, row->Id(), seat);
    EntityExtension::ShowCustomer(*entities, data);
}

void GameBackground::ShowVipCustomer() {
    const auto* customers = Table<DRCustomer>();
    if (customers == nullptr || mScene == nullptr) return;
    std::vector<const DRCustomer*> candidates;
    // A VIP becomes available from the scene in its ShowFlag onwards: a value of 3 rules it out in
    // scenes 1 and 2 and allows it in scene 3 and later.
    for (const DRCustomer* c : customers->GetAllDataRows())
        if (c->IsVip() && c->ShowFlag() <= mScene->Id()) candidates.push_back(c);
    if (candidates.empty()) {
        Framework::Log::Error("Data table 'Customer' has no VIP row for scene {0}.", mScene->Id());
        return;
    }
    if (m_Persons.count(kVipSeat)) {
        // The seat is taken (a VIP already sits): a second one would stand on top of it.
        Framework::Log::Warning("Seat {0} is taken; the VIP customer waits for no one and is not shown.", kVipSeat);
        return;
    }
    const float r = Engine::Random::RangeFloat(0, 1);
    // Scales the random number to an index: with four candidates 0.6 gives 2.4 and so index 2. The
    // cap covers a result of exactly 1, which would give 4, one past the end.
    const auto idx = std::min<std::size_t>(static_cast<std::size_t>(r * candidates.size()), candidates.size() - 1);
    const int entityType = candidates[idx]->EntityId();
    const DRCustomer* row = customers->GetDataRow([entityType](const DRCustomer& c) { return c.EntityId() == entityType; });
    auto* entities = GameEntry::Entity();
    if (entities == nullptr || row == nullptr) return;
    auto data = std::make_shared<CustomerData>(EntityExtension::GenerateSerialId(), entityType, Id(), true, row->Id(), kVipSeat);
    EntityExtension::ShowCustomer(*entities, data);
    if (auto* rec = RecordOrNull(); rec && !rec->VipShown(row->Id())) rec->SetVipShown(row->Id());
}

// Enters an arriving person in m_Persons under the right seat. From then on that seat counts as
// taken, and plates sent to it can find their buyer. Children that aren't persons get only the
// base handling.
void GameBackground::OnAttached(Framework::EntityLogic* childEntity, Engine::Transform* parentTransform,
                                const Framework::UserData& userData) {
    Entity::OnAttached(childEntity, parentTransform, userData);
    auto* person = dynamic_cast<Person*>(childEntity);
    if (person == nullptr) return;
    // The boss is tested before the cast to Customer: it takes the VIP seat and returns without
    // being sent to a seat.
    if (person->IsBoss()) {
        m_Persons[kVipSeat] = person;
        return;
    }
    auto* customer = dynamic_cast<Customer*>(person);
    if (customer == nullptr) return;
    if (customer->IsVip()) {
        customer->tagPos = 4.5f;
        m_Persons[kVipSeat] = customer;
    } else {
        m_Persons[customer->CustomerIndex()] = customer;
    }
    // The seat is recorded first, so the map is already right when the customer sets off.
    customer->GoSeat();
}

// Serves both ends of a visit. A customer who isn't leaving gets an order and sets the stations to
// work, while one whose isLeaving flag is set is hidden. A boss only starts the stations.
void GameBackground::OnCustomerReady(void* sender, const Framework::GameEventArgs&) {
    // The sender arrives as a void pointer, so it must have been passed as a Person pointer for
    // this cast to be valid.
    auto* person = static_cast<Person*>(sender);
    if (person == nullptr) return;
    const int sceneId = mScene ? mScene->Id() : 0;
    auto* rec = RecordOrNull();
    if (person->IsBoss()) {
        for (int i = 0; i < static_cast<int>(m_WorkStations.size()); ++i)
            if (m_WorkStations[i] && rec && rec->WorkStationIsUnlock(i, sceneId) && StationCanServe(i))
                m_WorkStations[i]->StartNext(kVipSeat, person);
        return;
    }
    auto* customer = dynamic_cast<Customer*>(person);
    if (customer == nullptr) return;
    if (Global::InChallenge && !customer->isLeaving) {
        if (customer->ChallengeTask() == nullptr) return;
        Global::TaskProductCnt[person] = 0;
    }
    if (customer->isLeaving) {
        // The belts were told about the VIP on arrival and have to be told when the VIP goes,
        // before the entity is hidden.
        if (customer->IsVip()) {
            for (auto* line : m_LineConvoyers)
                if (line) line->VipLeave();
            for (MainConveyor* c : {m_VerticalConvoyer, m_HorLeftConvoyer, m_HorRightConvoyer})
                if (c) c->VipLeave();
        }
        if (auto* entities = GameEntry::Entity(); entities && entities->HasEntity(customer->Id())) entities->HideEntity(customer->Id());
        return;
    }
    // Only stations that can make their burger take orders, so nobody waits for a burger
    // that never comes.
    int serving = 0;
    for (int i = 0; i < kStationCount; ++i)
        if (rec && rec->WorkStationIsUnlock(i, sceneId) && StationCanServe(i)) ++serving;
    // A common customer wants one burger from each serving station; for a VIP this number is
    // replaced below.
    customer->SetWantBurgerCount(serving);
    if (customer->IsVip() && customer->DRCustomer()) {
        // A count from the player's VIP level takes precedence over the customer's row. With four
        // serving stations and 3 burgers each the VIP wants 12.
        const int per = VipLevelupBurgerCnt != 0 ? VipLevelupBurgerCnt : customer->DRCustomer()->BurgerCount();
        customer->SetWantBurgerCount(serving * per);
        for (auto* line : m_LineConvoyers)
            if (line) line->VipShown(customer->DRCustomer());
        for (auto* s : m_WorkStations)
            if (s) s->VipShown(customer->DRCustomer());
        for (MainConveyor* c : {m_VerticalConvoyer, m_HorLeftConvoyer, m_HorRightConvoyer})
            if (c) c->VipShown(customer->DRCustomer());
    }
    // Orders are placed last, after the wanted count is set and the belts and stations know about
    // a VIP.
    for (int i = 0; i < static_cast<int>(m_WorkStations.size()); ++i)
        if (m_WorkStations[i] && rec && rec->WorkStationIsUnlock(i, sceneId) && StationCanServe(i))
            m_WorkStations[i]->StartNext(customer->CustomerIndex(), customer);
}

void GameBackground::CustomerLeave(Person* person) {
    auto* customer = dynamic_cast<Customer*>(person);
    if (customer == nullptr) return;
    if (Global::InChallenge) --Global::TaskCommonUserRealCnt;
    // The customer isn't hidden here. The flag is what OnCustomerReady checks later, when the
    // entity is finally removed.
    customer->SetLeavingFlag();
    if (auto* events = GameEntry::Event()) {
        auto* a = Framework::ReferencePool::Acquire<AchievementSystemEvent>();
        a->Type = AchievementEventType::CustomerLeave;
        a->Data = static_cast<Person*>(customer);
        events->Fire(this, a);
    }
}

void GameBackground::OnBossShow(void*, const Framework::GameEventArgs&) {}
void GameBackground::OnCustomerAnimation(void*, const Framework::GameEventArgs&) {}

// ---- burgers and plates ----

int GameBackground::StationIndex(const void* station) const {
    for (int i = 0; i < static_cast<int>(m_WorkStations.size()); ++i)
        if (static_cast<const void*>(m_WorkStations[i]) == station) return i;
    return -1;
}
// The line's index is also the index of its station, which is how OnResGotEnd finds the right
// plate.
int GameBackground::LineIndex(const void* line) const {
    for (int i = 0; i < static_cast<int>(m_LineConvoyers.size()); ++i)
        if (static_cast<const void*>(m_LineConvoyers[i]) == line) return i;
    return -1;
}

void GameBackground::OnPlateShown(void*, const Framework::GameEventArgs&) {}

// Chooses what an idle station makes next and puts the ingredients on its line. While an
// advertised batch is running for the station it makes that burger; otherwise it makes its own.
// The plate gets its burger before the ingredients are sent, since they are added to it one by one
// as they arrive.
void GameBackground::OnWorkStationIdle(void* sender, const Framework::GameEventArgs&) {
    const int key = StationIndex(sender);
    const int sceneId = mScene ? mScene->Id() : 0;
    auto* rec = RecordOrNull();
    if (key < 0 || rec == nullptr || !rec->WorkStationIsUnlock(key, sceneId)) return;
    WorkStation* station = m_WorkStations[key];
    LineConveyor* line = key < static_cast<int>(m_LineConvoyers.size()) ? m_LineConvoyers[key] : nullptr;
    if (station == nullptr || line == nullptr || station->mPlate == nullptr) return;
    const DRBurger* burger = nullptr;
    auto& flag = AdvBurgerFlags[key];
    if (flag.first) {
        // The first station to need an advertised burger draws one at random, and the others reuse
        // it, so a batch is made up of a single kind.
        if (cachedAdvBurger == nullptr) {
            std::vector<const DRBurger*> candidates;
            if (const auto* burgers = Table<DRBurger>())
                for (const DRBurger* b : burgers->GetAllDataRows())
                    if (b->IsAdvBurger() == 1 && b->SceneId() == sceneId) candidates.push_back(b);
            if (!candidates.empty()) {
                const float r = Engine::Random::RangeFloat(0, 1);
                cachedAdvBurger = candidates[std::min<std::size_t>(static_cast<std::size_t>(r * candidates.size()), candidates.size() - 1)];
                if (!rec->AdvBurgerShown(cachedAdvBurger->Id())) rec->SetAdvBurgerShown(cachedAdvBurger->Id());
            } else {
                Framework::Log::Error("Data table 'Burger' has no advertised burger for scene {0}.", sceneId);
            }
        }
        burger = cachedAdvBurger;
        // Counts the burger being started now. With AdvBurgerCount at 2, the first call stores
        // {true, 1}; the second reaches 2, clears the flag and takes this station out of the
        // batch.
        const int started = flag.second + 1;
        if (started >= AdvBurgerCount) {
            flag = {false, 0};
            --advBurgerWorkStationCounter;
        } else {
            flag = {true, started};
        }
        // When the last station is done the choice is forgotten, so the next batch draws again.
        // The burger for this call is already held in a local variable.
        if (advBurgerWorkStationCounter == 0) cachedAdvBurger = nullptr;
    }
    // Reached when no batch is running and also when the scene has no advertised burger, so the
    // station carries on with its own.
    if (burger == nullptr) {
        if (key >= static_cast<int>(m_SceneBurgers.size())) return;
        burger = m_SceneBurgers[key];
    }
    const int level = rec->GetBurgerLevel(burger->Id());
    station->mPlate->SetBurger(burger);
    std::vector<std::pair<int, int>> items;
    const auto* materials = Table<DRMaterail>();
    for (int id : burger->MaterailIds()) {
        const DRMaterail* m = materials ? materials->GetDataRow(id) : nullptr;
        // Materials above the burger's level are left out: at level 4 a material of level 5 isn't
        // sent, and one of level 4 is.
        if (m == nullptr || m->Level() > level) continue;
        items.emplace_back(EntityExtension::GenerateSerialId(), id);
    }
    line->PrePutResource(items, burger->GetMakingTimeByBurgerLevel(level));
}

void GameBackground::OnResGotEnd(void* sender, const Framework::GameEventArgs& e) {
    const int index = LineIndex(sender);
    if (index < 0 || index >= static_cast<int>(m_WorkStations.size())) return;
    WorkStation* station = m_WorkStations[index];
    // The ingredient that reached the end of the line goes onto the plate of the station with the
    // same index.
    if (station && station->mPlate) station->mPlate->AddResource(static_cast<const HRGotEndPoint&>(e).ResTypeId);
}

void GameBackground::OnWantQueue(void* sender, const Framework::GameEventArgs&) {
    const int index = StationIndex(sender);
    if (index < 0) return;
    WorkStation* station = m_WorkStations[index];
    // The plate only joins the waiting list here. OnUpdate offers it to the vertical conveyor
    // until there is room.
    if (station && station->mPlate) m_plateList.emplace_back(station, station->mPlate);
}

// Hands the burger to the buyer, counts advertised burgers and lets a satisfied buyer go. The
// caller must not hide the plate before this returns, and must not use an iterator to this seat
// afterwards, because the entry may be erased.
void GameBackground::SettleSale(Person* person, Plate* plate, int seat, bool checkoutFirst) {
    const DRBurger* burger = plate->Burger();
    // A plate without a burger fires no checkout event. The order against GotAnBurger differs by
    // caller: a common customer's checkout comes first, the VIP seat's comes after.
    auto fireCheckout = [&] {
        if (auto* events = GameEntry::Event(); events && burger) {
            auto* c = Framework::ReferencePool::Acquire<BurgerCheckOutEvent>();
            c->Burger = burger;
            c->IsGolden = plate->IsGolden();
            events->Fire(this, c);
        }
    };
    if (checkoutFirst) fireCheckout();
    if (burger) person->GotAnBurger(*burger, plate->IsGolden());
    if (burger && burger->IsAdvBurger() == 1) ++advBurgerCounter;
    if (!checkoutFirst) fireCheckout();
    // Whoever sits in the VIP seat during a challenge stays even after getting enough. For others
    // the seat is freed at once, so a new customer can be given it while this one walks off.
    if (person->GotEnough() && !(seat == kVipSeat && Global::InChallenge)) {
        CustomerLeave(person);
        m_Persons.erase(seat);
    }
}

// Called at the end of each belt. For type 0 the plate has come to the top of the vertical belt,
// where it is either sold at the VIP seat or passed to a side belt. For other types it has reached
// a seat at the side and is sold there.
void GameBackground::OnPlateGotTarget(void*, const Framework::GameEventArgs& e) {
    const auto& ev = static_cast<const PlateGotTargetEvent&>(e);
    Plate* plate = ev.Plate;
    if (plate == nullptr) return;
    auto* entities = GameEntry::Entity();
    auto hidePlate = [&] {
        if (entities && entities->HasEntity(plate->Id())) entities->HideEntity(plate->Id());
    };
    const int seat = plate->customerIndex;
    if (ev.EventType == 0) {
        if (seat != kVipSeat) {
            // Seats numbered below the VIP seat lie on the left belt and those above it on the
            // right. The return keeps the plate visible, as it is still on its way and nothing has
            // been sold.
            MainConveyor* hor = seat < kVipSeat ? m_HorLeftConvoyer : m_HorRightConvoyer;
            if (hor) hor->PutPlateToHorConveyor(plate);
            return;
        }
        ShowBurgerOutEffect(plate);
        Person* person = nullptr;
        int key = kVipSeat;
        if (Global::InChallenge) {
            for (auto& [s, p] : m_Persons)
                if (p && p->IsBoss()) {
                    // The person and seat are copied out before the loop ends, because SettleSale
                    // may erase from this map.
                    person = p;
                    key = s;
                    break;
                }
        } else if (auto it = m_Persons.find(kVipSeat); it != m_Persons.end()) {
            person = it->second;
        }
        // The plate goes back to the pool only after its burger has been read.
        if (person) SettleSale(person, plate, key, false);
        hidePlate();
    } else {
        if (seat >= 0 && seat <= 6) {
            ShowBurgerOutEffect(plate);
            // If the customer is no longer in the map, the plate is hidden without a sale.
            if (auto it = m_Persons.find(seat); it != m_Persons.end() && it->second) SettleSale(it->second, plate, seat, true);
        }
        hidePlate();
    }
    EndAdvBatchIfServed();
}

void GameBackground::EndAdvBatchIfServed() {
    // A batch is over when the sold burgers match what was ordered: 2 per station with three
    // stations taking part makes 6. The test for more than zero keeps a product of 0 from ending a
    // batch that never began.
    if (advBurgerCounter > 0 && advBurgerCounter >= AdvBurgerCount * unlockedWorkstationCnt) {
        advBurgerCounter = 0;
        for (MainConveyor* c : {m_VerticalConvoyer, m_HorLeftConvoyer, m_HorRightConvoyer})
            if (c) c->AdvBurgerEnd();
    }
}

// Starts a batch on the stations that are unlocked and can serve. Nothing is made at once; the
// flags take effect the next time each station reports idle. The two counters start equal, but
// advBurgerWorkStationCounter falls as stations finish, while unlockedWorkstationCnt stays put for
// the final sum.
void GameBackground::ShowAdvanceBurger() {
    advBurgerWorkStationCounter = 0;
    unlockedWorkstationCnt = 0;
    advBurgerCounter = 0;
    const int sceneId = mScene ? mScene->Id() : 0;
    auto* rec = RecordOrNull();
    for (int i = 0; i < kStationCount; ++i) {
        const bool on = rec && rec->WorkStationIsUnlock(i, sceneId) && StationCanServe(i);
        AdvBurgerFlags[i] = {on, 0};
        if (on) {
            ++advBurgerWorkStationCounter;
            ++unlockedWorkstationCnt;
        }
    }
    for (MainConveyor* c : {m_VerticalConvoyer, m_HorLeftConvoyer, m_HorRightConvoyer})
        if (c) c->StartAdvBurger();
}

void GameBackground::ShowBurgerOutEffect(Plate* plate) {
    // The position is copied now, because the plate may be hidden before a newly loaded effect is
    // placed.
    const Engine::Vector3 at = plate->transform().position();
    PlayPooledEffect(particleList, "P_BurgerClear", m_Alive, [at](Engine::SceneObject* o) { o->transform().SetPosition(at); }, true);
}

// A touch on a form and a touch on the scene use different effects and separate pools. A touch on
// an object outside any form is handled as a scene touch.
void GameBackground::ShowTouchEffect(Engine::Vector2 pos, Engine::SceneObject* uiParent) {
    if (Engine::SceneObject* form = uiParent ? GetRootUIForm(uiParent) : nullptr) {
        Engine::ObjectRef formRef = form;
        PlayPooledEffect(touchParticleList, "P_Touch", m_Alive, [formRef, pos](Engine::SceneObject* o) {
            // A reused effect may still hang under another form, so it is moved to the current one
            // each time. The form is looked up through its reference because it may have closed
            // while the effect was loading.
            if (Engine::SceneObject* f = formRef.Get()) o->SetParent(f, false);
            Engine::Camera* cam = Engine::Camera::main();
            const Engine::Vector3 w = cam ? cam->ScreenToWorldPoint({pos.x, pos.y, 0}) : Engine::Vector3{pos.x, pos.y, 0};
            o->transform().SetPosition({w.x, w.y, 0});
        }, false);
        return;
    }
    Engine::Camera* cam = Engine::Camera::main();
    if (cam == nullptr) return;
    Engine::Vector3 w = cam->ScreenToWorldPoint({pos.x, pos.y, 0});
    // Puts the effect on the plane at depth 0, whatever depth the camera conversion returns.
    w.z = 0;
    PlayPooledEffect(touchSceneParticleList, "P_Touch_Scene", m_Alive, [w](Engine::SceneObject* o) { o->transform().SetPosition(w); }, false);
}

void GameBackground::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    Entity::OnUpdate(elapseSeconds, realElapseSeconds);
    if (m_VerticalConvoyer) {
        // Accepted plates are gathered first and removed afterwards, since erasing while walking
        // m_plateList would break the loop. A plate that isn't accepted stays in the list and is
        // offered again next frame.
        std::vector<std::pair<WorkStation*, Plate*>> accepted;
        for (auto& pair : m_plateList)
            if (pair.second && m_VerticalConvoyer->QueuePlate(pair.second, false)) accepted.push_back(pair);
        for (auto& pair : accepted) {
            std::erase(m_plateList, pair);
            // Only now is the station told that its burger has left, after the pair is off the
            // waiting list.
            if (pair.first) pair.first->BurgerOut();
        }
    }
    const int sceneId = mScene ? mScene->Id() : 0;
    auto* rec = RecordOrNull();
    for (int i = 0; i < static_cast<int>(m_LineConvoyers.size()) && i < static_cast<int>(m_WorkStations.size()); ++i) {
        LineConveyor* line = m_LineConvoyers[i];
        WorkStation* station = m_WorkStations[i];
        // Locked stations are skipped without storing a flag, so in its first frame after
        // unlocking a station goes through the branch for an unknown state.
        if (!line || !station || !rec || !rec->WorkStationIsUnlock(i, sceneId)) continue;
        const int a = line->MakingFlag();
        auto it = MakingFlags.find(i);
        // With no earlier value to compare, the chef is put straight into the pose for the current
        // flag.
        if (it == MakingFlags.end()) {
            if (a == 0) station->ChefIdleAnimation();
            else if (a == 1) station->StartMakingAnimation(false);
            else if (a == 2) station->StartMakingAnimation(true);
        } else {
            // Animations start only on a change of flag, as restarting them each frame would hold
            // them at the beginning. Going from 0 to 1 starts the making animation, and a second
            // frame with 1 matches nothing.
            const int c = it->second;
            if (a == 0 && c >= 1) station->StopMakingAnimation();
            else if (a == 1 && (c == 0 || c == 2)) station->StartMakingAnimation(false);
            else if (a == 2 && (c == 0 || c == 1 || c == 3)) station->StartMakingAnimation(true);
            else if (a == 3 && c == 2) station->ToClickIdle(false);
            else if (a == 3 && (c == 0 || c == 1)) station->ToClickIdle(true);
        }
        // Stored after the comparison, so the next frame sees this frame's value as the old one.
        MakingFlags[i] = a;
    }
    const Engine::Input& input = Engine::Input::Current();
    bool down = false;
    Engine::Vector2 point;
    // Where touch is supported the mouse isn't read, so one tap can't show two effects. Only the
    // Began phase counts, which gives a held finger a single effect.
    if (input.TouchSupported()) {
        if (input.TouchCount() > 0 && input.GetTouch(0).phase == Engine::TouchPhase::Began) {
            down = true;
            point = input.GetTouch(0).position;
        }
    } else if (input.GetMouseButtonDown(0)) {
        down = true;
        point = input.MousePosition();
    }
    if (down) ShowTouchEffect(point, Global::ClickObject(point));
}

// Undoes OnShow: stations, plates, effects, people, board pictures and conveyors go, then the
// subscriptions. Entities are hidden through the entity component, while plain scene objects and
// added components are destroyed.
void GameBackground::OnHide(bool isShutdown, const Framework::UserData& userData) {
    Entity::OnHide(isShutdown, userData);
    auto* entities = GameEntry::Entity();
    for (WorkStation* s : m_WorkStations)
        if (s) {
            // The station gets to end its own work before its component is destroyed.
            s->OnHide();
            Engine::Destroy(static_cast<Engine::Component*>(s));
        }
    m_WorkStations.clear();
    // The entity component is asked first because a plate in this list may already have been
    // hidden.
    for (Plate* p : VipBurgerPlates)
        if (p && entities && entities->HasEntity(p->Id())) entities->HideEntity(p->Id());
    VipBurgerPlates.clear();
    for (auto* ref : {&GameEndEffect, &GameEndLineEffect})
        if (Engine::SceneObject* o = ref->Get()) o->Destroy();
    for (auto* list : {&particleList, &touchParticleList, &touchSceneParticleList}) {
        for (auto& ref : *list)
            if (Engine::SceneObject* o = ref.Get()) o->Destroy();
        list->clear();
    }
    // Stops the customer routine before the seats are emptied, so it doesn't go on filling them.
    StopRoutine(customerCor);
    for (auto& [seat, person] : m_Persons)
        if (person && entities && entities->HasEntity(person->Id())) entities->HideEntity(person->Id());
    m_Persons.clear();
    for (auto& [i, entry] : boardBurgerList)
        if (Engine::SceneObject* o = entry.second.Get()) o->Destroy();
    boardBurgerList.clear();
    for (LineConveyor* l : m_LineConvoyers)
        if (l) Engine::Destroy(static_cast<Engine::Component*>(l));
    for (MainConveyor* c : {m_VerticalConvoyer, m_HorLeftConvoyer, m_HorRightConvoyer})
        if (c) Engine::Destroy(static_cast<Engine::Component*>(c));
    // The pointers are cleared right after their components are destroyed. OnUpdate and the event
    // handlers test for null or an empty list, not for a destroyed component.
    m_LineConvoyers.clear();
    m_VerticalConvoyer = m_HorLeftConvoyer = m_HorRightConvoyer = nullptr;
    m_plateList.clear();
    // The handlers captured this object, and a second OnShow subscribes again, so leaving them in
    // place would run each event twice.
    if (auto* events = GameEntry::Event())
        for (auto& [id, token] : m_Subscriptions) events->Unsubscribe(id, token);
    m_Subscriptions.clear();
    if (Engine::SceneObject* back = gameObject()->Find(kBackImagePath)) Engine::Tweens::RewindAll(back);
    // From here on the weak copies held by pending loads are expired, and their callbacks return
    // without touching this object.
    m_Alive.reset();
}

} // namespace Tovaro
