#pragma once
// The game itself: the last procedure, it never changes to another one. It shows the
// level of the current restaurant and the main HUD, credits every burger sold and
// dispatches the game-wide events to the level, the HUD and the stored record.
#include <functional>
#include <optional>
#include <vector>

#include "data/RowValueTypes.h"
#include "platform/engine/Clock.h"
#include "platform/framework/EventComponent.h"
#include "shell/procedure/ProcedureBase.h"

namespace Tovaro {

class GameBackground;
class GameForm;
class CommonEvent;

class ProcedureMain : public ProcedureBase {
public:
    // Where the last counted login day is kept (year × 1000 + day of the year).
    static constexpr const char* kAchievementLoginSaveKey = "_AchievementLoginSaveKey";

    GameBackground* GetGameBackground() const { return mBackground; }
    // The main HUD, looked up by its serial id once it has opened; null before.
    GameForm* GetGameForm();
    void UpdateWorkstationBoard();
    void ShowBackground(bool startChallenge);
    void ShowMainForm();
    // UnloadPreviousScene() (from the base) drops the splash scene once the HUD is up.

    int BackgroundEntityId() const { return bgEntityId; }
    std::optional<int> GameFormId() const { return m_GameFormId; }

    // Whether the current task of the type is fulfilled; false when the type has none.
    static bool CheckTask(TaskType type);
    // Locked scenes (never scene 1) the player level now allows to unlock by diamonds
    // (by videos) and that the player has not been told about yet, in table order.
    static std::vector<int> CanUnlockSceneByDiamond();
    static std::vector<int> CanUnlockSceneByAd();
    // Some unlocked scene has a treasure box its stars allow that is not claimed yet.
    static bool HasAnyTreasureReward();
    // Year × 1000 + day of the year: 5 January 2024 is 2024005.
    static int LoginDayOf(const Engine::LocalDateTime& date);

protected:
    void OnEnter(ProcedureOwner& owner) override;
    void OnLeave(ProcedureOwner& owner, bool isShutdown) override;

private:
    void OnBurgerCheckOut(void* sender, const Framework::GameEventArgs& e);
    void OnCommonEvent(void* sender, const Framework::GameEventArgs& e);
    void HideBackground();
    // Sets the HUD's task mark for the type unless it is already on.
    void UpdateTaskTip(TaskType type);
    // The HUD's task mark: on exactly when one of the four current tasks is fulfilled.
    void RefreshTaskTip();
    void ShowSwitchTipIfTreasure();
    void CountLoginDay();
    void ReleaseUnusedUIObjects();

    void StartChallenge();
    void ChallengeOver();
    void ChallengeFinished();
    void ChallengeClaimed();
    void UseProperty(const CommonEvent& e);
    // Runs `then` at once when the HUD or the level cannot play their part.
    void HudStartChallenge(std::function<void()> then);
    void HudEndChallenge(std::function<void()> then);
    void LevelEndChallenge(bool suc, std::function<void()> then);
    void PayChallengeRewards();

    int bgEntityId = 0;
    GameBackground* mBackground = nullptr;
    GameForm* m_GameForm = nullptr;
    std::optional<int> m_GameFormId;
    Framework::EventToken m_CommonToken = 0;
    Framework::EventToken m_CheckOutToken = 0;
    // A challenge end (won or lost) is under way: the other end may not start as well.
    bool m_ChallengeEnding = false;
};

} // namespace Tovaro
