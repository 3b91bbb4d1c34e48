/*
 * Turns game events and player levels into stored tutorial flags and pointing hands. A request for
 * a hand goes through HudHand, HudStationHand or a form event to one of the _CreateGuideHand
 * methods, then to Request, which loads the prefab, and OnHandLoaded, which lets TryPlace put it
 * on screen. Two maps keyed by step carry the state: m_Requests for hands not yet placed,
 * m_GuideHands for hands shown. Passing a step clears its entry in both. Start has to run first,
 * because it supplies the targets and fills in the record before it subscribes to events.
 */
#include "progression/GuideInstance.h"

#include <climits>

#include <fmt/format.h>

#include "data/AssetUtility.h"
#include "data/ItemResourceHelper.h"
#include "monetisation/MobileSDKComponent.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"
#include "platform/framework/Log.h"
#include "platform/framework/ReferencePool.h"
#include "platform/framework/UIComponent.h"
#include "platform/framework/UIForm.h"
#include "platform/framework/UIFormLogic.h"
#include "playerdata/PersistentDataComponent.h"
#include "shell/GameEntry.h"
#include "shell/events/BurgerEvents.h"
#include "shell/events/CommonEvent.h"
#include "shell/procedure/ProcedureMain.h"
#include "simulation/GameBackground.h"
#include "simulation/WorkStation.h"
#include "ui/UGuiForm.h"

namespace Tovaro {

using S = GuideStepEnum;

namespace {

// The form a guide event was sent with: the senders hand over their form logic.
std::optional<int> SerialIdOfForm(const std::any& data) {
    // any_cast matches the exact stored type and does not convert a derived pointer to its base,
    // so each pointer type a sender may use is tried by itself. Other contents, a null pointer or
    // a logic without a form give nullopt.
    const Framework::UIFormLogic* logic = nullptr;
    if (auto* p = std::any_cast<UGuiForm*>(&data)) logic = *p;
    else if (auto* q = std::any_cast<Framework::UIFormLogic*>(&data)) logic = *q;
    else if (auto* f = std::any_cast<Framework::UIForm*>(&data); f && *f) return (*f)->SerialId();
    if (logic == nullptr || logic->GetUIForm() == nullptr) return std::nullopt;
    return logic->GetUIForm()->SerialId();
}

// Looks the form up by serial id at each use instead of keeping a pointer, since a form can close
// between the request for a hand and its placing. A form without a handle counts as not open.
Framework::UIForm* OpenForm(int serialId) {
    auto* ui = GameEntry::UI();
    Framework::UIForm* form = ui ? ui->GetUIForm(serialId) : nullptr;
    return form && form->Handle() ? form : nullptr;
}

// The screen canvas the form draws on; null for a form without one.
Engine::Canvas* CanvasOf(Engine::SceneObject* formRoot) {
    auto* canvas = formRoot->GetComponentInParent<Engine::Canvas>();
    return canvas ? canvas->rootCanvas() : nullptr;
}

} // namespace

GuideInstance& GuideInstance::Instance() {
    static GuideInstance instance;
    return instance;
}

// The token expires with the instance, not with Stop. An answer that arrives after Stop still gets
// through the weak pointer and is turned away because its request is gone.
GuideInstance::GuideInstance() : m_Alive(std::make_shared<GuideInstance*>(this)) {}

// The number of the step becomes part of the stored key, so step 3 is kept under "Guide_3".
// Renumbering the enumeration would attach old flags to other steps.
std::string GuideInstance::GuideKey(GuideStepEnum step) {
    return fmt::format(fmt::runtime(_GuideSaveKey), static_cast<int>(step));
}

// The lambdas keep a plain pointer to the procedure and ask it anew at each call. It must
// therefore stay alive until Stop or another Start replaces the targets.
GuideInstance::Targets GuideInstance::TargetsOf(ProcedureMain& procedureMain) {
    Targets t;
    ProcedureMain* p = &procedureMain;
    t.gameFormSerialId = [p] { return p->GameFormId(); };
    t.workStation = [p](int index) -> Engine::SceneObject* {
        GameBackground* level = p->GetGameBackground();
        WorkStation* station = level ? level->GetWorkStation(index) : nullptr;
        return station ? station->gameObject() : nullptr;
    };
    return t;
}

// ---- Start and stop. ----

void GuideInstance::Start(ProcedureMain* procedureMain) {
    Start(procedureMain ? TargetsOf(*procedureMain) : Targets{});
    // Set after the inner Start, because that one may call Stop, which resets this pointer to
    // null.
    _procedureMain = procedureMain;
}

void GuideInstance::Start(Targets targets) {
    if (m_Started) Stop();
    m_Targets = std::move(targets);
    // Runs before the subscriptions, so the handlers below find the flags of an existing player
    // already set.
    InitGuideRecord();
    m_Events = GameEntry::Event();
    if (m_Events == nullptr) {
        Framework::Log::Error("The guide can not start without the event component.");
        return;
    }
    m_Started = true;
    Subscribe(AdEarningEvent::EventId(), [](GuideInstance& g, const Framework::GameEventArgs&) {
        g.PassPair(S::PlayerToAd, S::PlayerToAd_Done);
    });
    Subscribe(BurgerCheckOutEvent::EventId(), [](GuideInstance& g, const Framework::GameEventArgs& e) {
        g._OnBurgerCheckOutEvent(nullptr, e);
    });
    Subscribe(BurgerUpgradeEvent::EventId(), [](GuideInstance& g, const Framework::GameEventArgs&) {
        g.PassPair(S::BurgerLevelUp, S::BurgerLevelUp_OpenForm);
    });
    Subscribe(TaskItemEvent::EventId(), [](GuideInstance& g, const Framework::GameEventArgs&) {
        g.PassPair(S::PlayerToTask, S::PlayerToTask_Done);
    });
    Subscribe(SendToGuideSystemEvent::EventId(), [](GuideInstance& g, const Framework::GameEventArgs& e) {
        g._OnSendToGuideSystemEvent(nullptr, e);
    });
    // A hand over a work station waits for the level when it is not shown yet.
    Subscribe(CommonEvent::EventId(), [](GuideInstance& g, const Framework::GameEventArgs& e) {
        if (static_cast<const CommonEvent&>(e).EventType == CommonEventType::BackgroundReady) g.RetryWaitingHands();
    });
}

void GuideInstance::Subscribe(int id, void (*handler)(GuideInstance&, const Framework::GameEventArgs&)) {
    // The handler captures this directly, without the weak token the load callbacks use. Stop has
    // to unsubscribe it before the instance is destroyed.
    m_Subscriptions.emplace_back(id, m_Events->Subscribe(id, [this, handler](void*, const Framework::GameEventArgs& e) {
                                     handler(*this, e);
                                 }));
}

void GuideInstance::Stop() {
    if (m_Events)
        for (auto& [id, token] : m_Subscriptions) m_Events->Unsubscribe(id, token);
    m_Subscriptions.clear();
    m_Events = nullptr;
    // Loads under way are not cancelled; their answers find no request with their ticket.
    // m_NextTicket is deliberately absent from this reset, because a restarted count could let an
    // old answer match a new request.
    m_Requests.clear();
    m_GuideHands.clear();
    m_Targets = {};
    _procedureMain = nullptr;
    _Param_1 = 0;
    m_Started = false;
}

// ---- The step record. ----

void GuideInstance::InitGuideRecord() {
    auto* record = GameEntry::PersistentData();
    if (record == nullptr) {
        Framework::Log::Error("The guide can not start without the player record.");
        return;
    }
    // The presence of this key, whatever its value, marks the record as initialised. Without this
    // exit each start would set the steps below back to not passed.
    if (record->HasKey(GuideKey(S::ClickConveyor))) return;
    // Steps missing from this list need no entry, as HasPassGuide reads an absent flag as false.
    for (S step :
         {S::ClickConveyor, S::BurgerLevelUp, S::PlayerLevelTo3, S::PropertyLevelUp, S::PlayerToTask, S::PlayerToAd,
          S::WorkStationOpen, S::PlayerToMap, S::PlayerToShop, S::BurgerLevelUp_OpenForm, S::PlayerToTask_Done})
        SetGuideState(step, false);

    const int level = record->GetPlayerLevel();
    // From here on an existing player skips what the level implies. At level 4 the burger, level,
    // property and task steps pass, while PlayerToAd and WorkStationOpen stay open for
    // _CheckLevelUp to show. ClickConveyor is not passed at any level here.
    if (level <= 0) return;
    PassGuide(S::BurgerLevelUp);
    PassGuide(S::BurgerLevelUp_OpenForm);
    if (level >= 3) {
        PassGuide(S::PlayerLevelTo3);
        PassGuide(S::PropertyLevelUp);
    }
    if (level >= 4) {
        PassGuide(S::PlayerToTask);
        PassGuide(S::PlayerToTask_Done);
    }
    if (level >= 5) {
        PassGuide(S::PlayerToAd);
        PassGuide(S::PlayerToAd_Done);
        PassGuide(S::WorkStationOpen);
    }
    if (level >= 6) {
        PassGuide(S::PlayerToMap);
        PassGuide(S::PlayerToShop);
        PassGuide(S::PlayerToAchievement);
    }
}

bool GuideInstance::HasPassGuide(GuideStepEnum step) const {
    auto* record = GameEntry::PersistentData();
    return record != nullptr && record->GetBoolValue(GuideKey(step), false);
}

void GuideInstance::SetGuideState(GuideStepEnum step, bool hasPass) {
    if (auto* record = GameEntry::PersistentData()) record->SetBoolValue(GuideKey(step), hasPass);
}

void GuideInstance::PassGuide(GuideStepEnum step) {
    // Tested before the flag is written; the other way round the step would always look passed and
    // analytics would get no event.
    if (!HasPassGuide(step))
        if (auto* sdk = GameEntry::MobileSDK()) sdk->SendEvent_Guide(static_cast<int>(step));
    SetGuideState(step, true);
    _DestoryGuideHand(step);
    if (auto* events = GameEntry::Event()) {
        auto* e = Framework::ReferencePool::Acquire<GuideSystemToGameEvent>();
        e->Type = GuideEventType::SystemToGame_StepDone;
        events->Fire(this, e);
    }
}

// The first step decides for both, so repeated events, such as a second burger upgrade, do
// nothing. The second step is the hand inside the form that the first one leads to.
void GuideInstance::PassPair(GuideStepEnum first, GuideStepEnum second) {
    if (HasPassGuide(first)) return;
    PassGuide(first);
    PassGuide(second);
}

void GuideInstance::_DestoryGuideHand(GuideStepEnum step) {
    // A hand still loading would otherwise appear after it was meant to go.
    m_Requests.erase(step);
    auto it = m_GuideHands.find(step);
    if (it == m_GuideHands.end()) return;
    // The reference reads null when the object went away with its parent; the map entry is erased
    // in either case.
    if (auto* hand = it->second.Get()) hand->Destroy();
    m_GuideHands.erase(it);
}

// Replaces the reference without destroying the hand held before. Null removes the entry.
void GuideInstance::SetGuideHand(GuideStepEnum step, Engine::SceneObject* hand) {
    if (hand == nullptr) {
        m_GuideHands.erase(step);
        return;
    }
    m_GuideHands[step] = Engine::ObjectRef(hand);
}

// Returns null for an entry whose object is gone, although HasGuideHand still counts that entry.
// Request relies on this to show the hand again after a form was closed and reopened.
Engine::SceneObject* GuideInstance::GuideHand(GuideStepEnum step) const {
    auto it = m_GuideHands.find(step);
    return it == m_GuideHands.end() ? nullptr : it->second.Get();
}

// ---- When to show which hand. ----

void GuideInstance::_CheckGameFormShow() {
    if (!HasPassGuide(S::ClickConveyor)) {
        // The count restarts only while ClickConveyor is open. Once that step is passed, showing
        // the HUD leaves the count running.
        _Param_1 = 0;
        HudStationHand(S::ClickConveyor, 0, {0, 0});
    }
    _CheckLevelUp();
}

// Safe to repeat, since Request ignores a step that already has a hand. At level 3 this asks for
// the task and boss hands and returns; at level 4 the income button and work station 1 follow; at
// level 5 PlayerToAd passes by itself and the map, shop and achievement hands are added.
void GuideInstance::_CheckLevelUp() {
    auto* record = GameEntry::PersistentData();
    if (record == nullptr) return;
    const int level = record->GetPlayerLevel();
    if (!HasPassGuide(S::PlayerToTask) && level > 2) HudHand(S::PlayerToTask, kTaskButtonPath);
    if (!HasPassGuide(S::BossChallenge) && level > 1) HudHand(S::BossChallenge, kBossButtonPath);
    if (!HasPassGuide(S::PlayerToAd)) {
        if (level == 4) {
            HudHand(S::PlayerToAd, kIncomeButtonPath);
        } else if (level > 4) {
            // Grown past the income button's lesson without using it.
            _DestoryGuideHand(S::PlayerToAd);
            PassGuide(S::PlayerToAd);
            PassGuide(S::PlayerToAd_Done);
        } else {
            // Below level 4 nothing is lost by leaving here, because the remaining hands need
            // level 4 or 5.
            return;
        }
    }
    if (!HasPassGuide(S::WorkStationOpen) && level > 3) HudStationHand(S::WorkStationOpen, 1, {190, 150});
    if (level > 4) {
        if (!HasPassGuide(S::PlayerToMap)) HudHand(S::PlayerToMap, kMapButtonPath);
        if (!HasPassGuide(S::PlayerToShop)) HudHand(S::PlayerToShop, kShopButtonPath);
        if (!HasPassGuide(S::PlayerToAchievement)) HudHand(S::PlayerToAchievement, kAchievementButtonPath);
    }
}

void GuideInstance::_OnBurgerCheckOutEvent(void*, const Framework::GameEventArgs&) {
    // Stops at INT_MAX, as overflowing a signed int is undefined behaviour.
    if (_Param_1 < INT_MAX) ++_Param_1;
    // Exact comparisons make each action happen once per run of the count: the first checkout asks
    // for the BurgerLevelUp hand at station 0, the third passes ClickConveyor.
    if (!HasPassGuide(S::ClickConveyor) && _Param_1 == 3) PassGuide(S::ClickConveyor);
    if (!HasPassGuide(S::BurgerLevelUp) && _Param_1 == 1) HudStationHand(S::BurgerLevelUp, 0, {-190, 150});
}

void GuideInstance::_OnSendToGuideSystemEvent(void*, const Framework::GameEventArgs& e) {
    const auto& ne = static_cast<const SendToGuideSystemEvent&>(e);
    // Captures the event by reference, which is fine because the lambda is called only within this
    // method. The form comes from the event data, not from m_Targets, since the hand belongs in
    // the form that was just opened.
    auto onForm = [&](S step, const char* path, Engine::Vector2 offset, bool sibling) {
        const std::optional<int> serialId = SerialIdOfForm(ne.Data);
        if (!serialId) {
            Framework::Log::Warning("Guide event '{0}' came without its form.", static_cast<int>(ne.Type));
            return;
        }
        _CreateGuideHandFormUI(step, *serialId, path, offset, sibling);
    };
    switch (ne.Type) {
    case GuideEventType::BurgerFormOpen:
        // The first step of the pair is tested, but the hand is filed under the second. The hand
        // in the form thus has its own entry and can go when the form closes, while the hand that
        // led there stays.
        if (!HasPassGuide(S::BurgerLevelUp)) onForm(S::BurgerLevelUp_OpenForm, kBurgerLevelUpPath, {0, -80}, false);
        break;
    case GuideEventType::BurgerFormClose:
        if (!HasPassGuide(S::BurgerLevelUp)) _DestoryGuideHand(S::BurgerLevelUp_OpenForm);
        break;
    case GuideEventType::PlayerCanLevelUP:
        if (!HasPassGuide(S::PlayerLevelTo3)) HudHand(S::PlayerLevelTo3, kLevelUpButtonPath);
        break;
    case GuideEventType::TaskFormOpen:
        if (!HasPassGuide(S::PlayerToTask)) onForm(S::PlayerToTask_Done, kTaskItemButtonPath, {0, 0}, true);
        break;
    case GuideEventType::TaskFormClose:
        // Needs no check of the step, as removing a hand that does not exist changes nothing.
        _DestoryGuideHand(S::PlayerToTask_Done);
        break;
    case GuideEventType::AdFormOpen:
        if (!HasPassGuide(S::PlayerToAd)) onForm(S::PlayerToAd_Done, kAdButtonPath, {0, -110}, true);
        break;
    case GuideEventType::AdFormClose:
        _DestoryGuideHand(S::PlayerToAd_Done);
        break;
    case GuideEventType::OpenWorkStation:
        // Opening the station is itself the lesson, so the step passes without a second hand. The
        // map, shop and achievement forms below work the same way.
        if (!HasPassGuide(S::WorkStationOpen)) PassGuide(S::WorkStationOpen);
        break;
    case GuideEventType::MapFormOpen:
        if (!HasPassGuide(S::PlayerToMap)) PassGuide(S::PlayerToMap);
        break;
    case GuideEventType::ShopFormOpen:
        if (!HasPassGuide(S::PlayerToShop)) PassGuide(S::PlayerToShop);
        break;
    case GuideEventType::AchievementFormOpen:
        if (!HasPassGuide(S::PlayerToAchievement)) PassGuide(S::PlayerToAchievement);
        break;
    default:
        // The enumeration also holds the type PassGuide sends to the game; that one ends up here
        // if it is sent to the guide.
        Framework::Log::Error("Guide event type '{0}' is not a request to the guide.", static_cast<int>(ne.Type));
        break;
    }
}

// ---- Placing hands. ----

void GuideInstance::HudHand(GuideStepEnum step, const char* path) {
    // The id is asked for at each call, because the HUD may not be open yet or may have been
    // reopened under another id. Calling an empty std::function would throw, hence the test.
    const std::optional<int> hud = m_Targets.gameFormSerialId ? m_Targets.gameFormSerialId() : std::nullopt;
    if (!hud) {
        Framework::Log::Warning("The guide can not find the main form for step '{0}'.", static_cast<int>(step));
        return;
    }
    _CreateGuideHandFormUI(step, *hud, path, {0, 0}, false);
}

void GuideInstance::HudStationHand(GuideStepEnum step, int station, Engine::Vector2 offset) {
    const std::optional<int> hud = m_Targets.gameFormSerialId ? m_Targets.gameFormSerialId() : std::nullopt;
    if (!hud) {
        Framework::Log::Warning("The guide can not find the main form for step '{0}'.", static_cast<int>(step));
        return;
    }
    _CreateGuideHandFormWorkStation(step, *hud, station, offset);
}

void GuideInstance::_CreateGuideHandFormUI(GuideStepEnum step, int serialId, const std::string& path,
                                           Engine::Vector2 offset, bool sibling) {
    Framework::UIForm* form = OpenForm(serialId);
    if (form == nullptr) {
        Framework::Log::Warning("The guide can not find the open form '{0}'.", serialId);
        return;
    }
    // Checked here so that a wrong path is reported before anything is loaded. TryPlace searches
    // again, because the form's content can change meanwhile.
    if (form->Handle()->Find(path) == nullptr) {
        Framework::Log::Warning("The guide can not find '{0}' in form '{1}'.", path, form->UIFormAssetName());
        return;
    }
    HandRequest r;
    r.serialId = serialId;
    r.path = path;
    r.offset = offset;
    r.sibling = sibling;
    Request(step, std::move(r));
}

void GuideInstance::_CreateGuideHandFormWorkStation(GuideStepEnum step, int serialId, int index,
                                                    Engine::Vector2 offset) {
    if (OpenForm(serialId) == nullptr) {
        Framework::Log::Warning("The guide can not find the open form '{0}'.", serialId);
        return;
    }
    HandRequest r;
    r.serialId = serialId;
    // A station index of 0 or more is what sends TryPlace down the work station branch; the
    // default of -1 means a control path. Whether the station exists is not checked here, as the
    // hand may wait for the level.
    r.station = index;
    r.offset = offset;
    Request(step, std::move(r));
}

void GuideInstance::Request(GuideStepEnum step, HandRequest request) {
    // One hand per step, and none for a step already learnt.
    if (GuideHand(step) != nullptr || HasPassGuide(step)) return;
    request.ticket = ++m_NextTicket;
    const std::uint64_t ticket = request.ticket;
    // Overwrites a request still pending for the step. The older load then carries a ticket that
    // no longer matches, and its answer is ignored.
    m_Requests[step] = std::move(request);
    const std::string asset = AssetUtility::GetEffectAssets(kGuideHandAsset);
    std::weak_ptr<GuideInstance*> alive = m_Alive;
    // A cached hand answers at once, so the request is recorded before asking.
    ItemResourceHelper::SharedInstance().LoadPrefab(
        asset,
        [alive, step, ticket](Prefab prefab) {
            if (auto self = alive.lock()) (*self)->OnHandLoaded(step, ticket, std::move(prefab));
        },
        [alive, step, ticket, asset](const std::string& error) {
            Framework::Log::Warning("Can not load guide hand '{0}' with error message '{1}'.", asset, error);
            if (auto self = alive.lock()) {
                auto it = (*self)->m_Requests.find(step);
                // The ticket is compared here too, so that the failure of an older load does not
                // remove the newer request.
                if (it != (*self)->m_Requests.end() && it->second.ticket == ticket) (*self)->m_Requests.erase(it);
            }
        });
}

void GuideInstance::OnHandLoaded(GuideStepEnum step, std::uint64_t ticket, Prefab prefab) {
    auto it = m_Requests.find(step);
    // Superseded by a newer request for the step, or taken back.
    if (it == m_Requests.end() || it->second.ticket != ticket) return;
    if (prefab == nullptr) {
        Framework::Log::Warning("Guide hand '{0}' is not an object template.", kGuideHandAsset);
        m_Requests.erase(it);
        return;
    }
    // Kept in the request, so a hand waiting for the level can be placed later without loading
    // again.
    it->second.prefab = std::move(prefab);
    if (TryPlace(step, it->second)) m_Requests.erase(step);
}

// Requests without a prefab are skipped; OnHandLoaded will try them when their load ends. Finished
// steps are collected first, because erasing the current map element would invalidate the loop's
// iterator.
void GuideInstance::RetryWaitingHands() {
    std::vector<GuideStepEnum> done;
    for (auto& [step, request] : m_Requests)
        if (request.prefab && TryPlace(step, request)) done.push_back(step);
    for (S step : done) m_Requests.erase(step);
}

// Callers must have set the prefab, which is dereferenced without a test. A missing work station
// is the one case that returns false and keeps the request; other failures drop it.
bool GuideInstance::TryPlace(GuideStepEnum step, const HandRequest& r) {
    if (GuideHand(step) != nullptr || HasPassGuide(step)) return true;
    // The form may have closed while the hand loaded; then the hand has nowhere to go.
    Framework::UIForm* form = OpenForm(r.serialId);
    if (form == nullptr) return true;
    Engine::SceneObject* root = form->Handle();
    Engine::Canvas* canvas = CanvasOf(root);
    // Offsets are in reference pixels; the form's world space is screen pixels.
    const float k = canvas ? canvas->scaleFactor() : 1.0f;
    Engine::SceneObject* hand = nullptr;

    if (r.station >= 0) {
        Engine::SceneObject* station = m_Targets.workStation ? m_Targets.workStation(r.station) : nullptr;
        if (station == nullptr) return false; // the level is not shown yet
        Engine::Camera* camera = Engine::Camera::main();
        if (camera == nullptr) {
            Framework::Log::Warning("The guide has no camera to find work station '{0}'.", r.station);
            return true;
        }
        // The viewport point is a fraction of the view, so it is multiplied by the canvas size. On
        // a 1080 by 1920 canvas with k = 2, the point (0.5, 0.25) and offset (190, 150) give (540
        // + 380, 480 + 300) = (920, 780). The depth comes from the form's root, which keeps the
        // hand in the form's plane.
        const Engine::Vector3 vp = camera->WorldToViewportPoint(station->transform().position());
        const float w = canvas ? canvas->pixelWidth() : static_cast<float>(Engine::Screen::width());
        const float h = canvas ? canvas->pixelHeight() : static_cast<float>(Engine::Screen::height());
        hand = Engine::Instantiate(*r.prefab, root);
        hand->transform().SetPosition(
            {vp.x * w + r.offset.x * k, vp.y * h + r.offset.y * k, root->transform().position().z});
    } else {
        Engine::SceneObject* control = root->Find(r.path);
        if (control == nullptr) return true;
        if (r.sibling) {
            // Local coordinates are already scaled by the parents, so the offset is added without
            // k: a control at (20, 30) with offset (0, -110) puts the hand at (20, -80). Sharing
            // the parent also lets the hand move with it, for example in a scrolling list.
            const Engine::Vector3 local = control->transform().localPosition();
            hand = Engine::Instantiate(*r.prefab, control->parent());
            hand->transform().SetLocalPosition({local.x + r.offset.x, local.y + r.offset.y, local.z});
        } else {
            // World positions are not scaled by a parent, so here k is needed: offset (0, -80) at
            // k = 1.5 places the hand 120 pixels below the control.
            const Engine::Vector3 at = control->transform().position();
            hand = Engine::Instantiate(*r.prefab, root);
            hand->transform().SetPosition({at.x + r.offset.x * k, at.y + r.offset.y * k, at.z});
        }
    }
    // Later siblings are drawn on top, so the hand is not covered by others under the same parent.
    hand->SetAsLastSibling();
    SetGuideHand(step, hand);
    return true;
}

} // namespace Tovaro
