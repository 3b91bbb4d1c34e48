#pragma once
// The tutorial: one stored flag per step of what the player has already learnt, and the
// animated hands that point at the control (or work station) the player should use next.
// Hands appear on game events and go away when their step is passed or their form closes.
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"
#include "platform/framework/EventComponent.h"
#include "shell/events/ProgressionEvents.h"

namespace Tovaro::Engine {
class ObjectTemplate;
} // namespace Tovaro::Engine

namespace Tovaro {

class ProcedureMain;

class GuideInstance {
public:
    // Stored flag of a step: "Guide_{0}" with the step number.
    static constexpr const char* _GuideSaveKey = "Guide_{0}";
    // The hand, an effect asset.
    static constexpr const char* kGuideHandAsset = "Guide_Hand";

    // Where the guide finds the main HUD and the level's work stations. The main procedure
    // answers both; either may be empty for a while (the HUD and the level load on their own).
    struct Targets {
        std::function<std::optional<int>()> gameFormSerialId;
        // The object of work station `index` of the level shown, null while there is none.
        std::function<Engine::SceneObject*(int index)> workStation;
    };
    static Targets TargetsOf(ProcedureMain& procedureMain);

    static GuideInstance& Instance();

    GuideInstance();
    // Stop() before the event pool goes away; the destructor does not touch it.
    ~GuideInstance() = default;
    GuideInstance(const GuideInstance&) = delete;
    GuideInstance& operator=(const GuideInstance&) = delete;

    static std::string GuideKey(GuideStepEnum step);

    // Once, when the main procedure is entered: the record's first-start initialisation,
    // then the guide listens to the game. A second call starts over.
    void Start(ProcedureMain* procedureMain);
    void Start(Targets targets);
    // Unsubscribes, drops waiting hands and forgets shown ones (shutdown, tests).
    void Stop();
    bool Started() const { return m_Started; }
    ProcedureMain* GetProcedureMain() const { return _procedureMain; }

    // Before anything else of the guide runs: on a device where the guide never ran, stores
    // the first steps as not passed and passes what an existing player already knows.
    void InitGuideRecord();

    bool HasPassGuide(GuideStepEnum step) const;
    void SetGuideState(GuideStepEnum step, bool hasPass);
    // Reports a first pass to analytics, stores the flag, removes the step's hand and
    // tells the game (GuideSystemToGameEvent) - the last also for a step already passed.
    void PassGuide(GuideStepEnum step);
    // Removes the step's hand, and a hand still loading for it.
    void _DestoryGuideHand(GuideStepEnum step);

    // The hand shown for a step (at most one). A hand that went away with its form or
    // level reads as none.
    void SetGuideHand(GuideStepEnum step, Engine::SceneObject* hand);
    Engine::SceneObject* GuideHand(GuideStepEnum step) const;
    bool HasGuideHand(GuideStepEnum step) const { return m_GuideHands.count(step) != 0; }
    // Forgets every hand without destroying it (their scene went away).
    void ClearGuideHands() { m_GuideHands.clear(); }
    // A hand asked for and not placed yet (loading, or waiting for the level).
    bool IsHandWaiting(GuideStepEnum step) const { return m_Requests.count(step) != 0; }

    // Called by the main procedure whenever the main HUD has been shown.
    void _CheckGameFormShow();
    // The hands that depend on the player level; after every level-up and HUD showing.
    void _CheckLevelUp();

    // A hand over the control at `path` below the root of the open form `serialId`: under
    // the control's parent beside it (sibling) or under the form's root over it.
    void _CreateGuideHandFormUI(GuideStepEnum step, int serialId, const std::string& path, Engine::Vector2 offset,
                                bool sibling);
    // A hand under the root of form `serialId` over work station `index` of the level.
    void _CreateGuideHandFormWorkStation(GuideStepEnum step, int serialId, int index, Engine::Vector2 offset);

    // Burger checkouts counted since the HUD was last shown.
    int _Param_1 = 0;

    // Node paths of the controls the hands point at.
    static constexpr const char* kLevelUpButtonPath = "Panel_Top_Data/Panel_Level/Image_Button";
    static constexpr const char* kTaskButtonPath = "Panel_Top_Data/Panel_ButtonGroup_L/Image_Button_Task";
    static constexpr const char* kMapButtonPath = "Panel_Top_Data/Panel_ButtonGroup_L/Image_Button_Scene";
    static constexpr const char* kAchievementButtonPath = "Panel_Top_Data/Panel_ButtonGroup_L/Image_Button_Achieve";
    static constexpr const char* kIncomeButtonPath =
        "Panel_Top_Data/Panel_ButtonGroup_TotalR/Panel_ButtonGroup_R/Image_Button_Income";
    static constexpr const char* kShopButtonPath =
        "Panel_Top_Data/Panel_ButtonGroup_TotalR/Panel_ButtonGroup_R/Image_Button_Shop";
    static constexpr const char* kBossButtonPath = "Panel_Top_Data/Panel_ButtonGroup_TotalR/Image_Button_Boss";
    static constexpr const char* kBurgerLevelUpPath = "Panel_Frame/Image_Button_Levelup/Button";
    static constexpr const char* kTaskItemButtonPath = "Panel_TaskList/Viewport/Content/Item_Task(Clone)/Image_Button";
    static constexpr const char* kAdButtonPath = "Panel_Frame/Image_Button_AD/Button";

private:
    using Prefab = std::shared_ptr<const Engine::ObjectTemplate>;
    struct HandRequest {
        std::uint64_t ticket = 0;
        int serialId = 0;
        std::string path; // empty for a work station
        int station = -1;
        Engine::Vector2 offset;
        bool sibling = false;
        Prefab prefab;    // set once loaded
    };

    void Request(GuideStepEnum step, HandRequest request);
    void OnHandLoaded(GuideStepEnum step, std::uint64_t ticket, Prefab prefab);
    // True when the request is done with (placed or dropped), false while it waits for the level.
    bool TryPlace(GuideStepEnum step, const HandRequest& request);
    void RetryWaitingHands();
    void HudHand(GuideStepEnum step, const char* path);
    void HudStationHand(GuideStepEnum step, int station, Engine::Vector2 offset);
    void PassPair(GuideStepEnum first, GuideStepEnum second);

    void _OnBurgerCheckOutEvent(void* sender, const Framework::GameEventArgs& e);
    void _OnSendToGuideSystemEvent(void* sender, const Framework::GameEventArgs& e);
    void Subscribe(int id, void (*handler)(GuideInstance&, const Framework::GameEventArgs&));

    ProcedureMain* _procedureMain = nullptr;
    Targets m_Targets;
    std::map<GuideStepEnum, Engine::ObjectRef> m_GuideHands;
    std::map<GuideStepEnum, HandRequest> m_Requests;
    std::uint64_t m_NextTicket = 0;
    std::vector<std::pair<int, Framework::EventToken>> m_Subscriptions;
    Framework::EventComponent* m_Events = nullptr;
    bool m_Started = false;
    // Load callbacks hold a weak copy: an answer after this instance is gone is dropped.
    std::shared_ptr<GuideInstance*> m_Alive;
};

} // namespace Tovaro
