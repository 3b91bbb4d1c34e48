#pragma once
// The game itself: the last procedure, it never changes to another one. It shows the
// level of the current restaurant and the main HUD, credits every burger sold and
// dispatches the game-wide events to the level, the HUD and the stored record.
#include <optional>

#include "platform/framework/EventComponent.h"
#include "shell/procedure/ProcedureBase.h"

namespace Tovaro {

class GameBackground;
class GameForm;
class CommonEvent;

class ProcedureMain : public ProcedureBase {
public:
    GameBackground* GetGameBackground() const { return mBackground; }
    // The main HUD, looked up by its serial id once it has opened; null before.
    GameForm* GetGameForm();
    void UpdateWorkstationBoard();
    void ShowBackground(bool startChallenge);
    void ShowMainForm();

    int BackgroundEntityId() const { return bgEntityId; }
    std::optional<int> GameFormId() const { return m_GameFormId; }

protected:
    void OnEnter(ProcedureOwner& owner) override;
    void OnLeave(ProcedureOwner& owner, bool isShutdown) override;

private:
    void OnBurgerCheckOut(void* sender, const Framework::GameEventArgs& e);
    void OnCommonEvent(void* sender, const Framework::GameEventArgs& e);
    void HideBackground();

    int bgEntityId = 0;
    GameBackground* mBackground = nullptr;
    GameForm* m_GameForm = nullptr;
    std::optional<int> m_GameFormId;
    Framework::EventToken m_CommonToken = 0;
    Framework::EventToken m_CheckOutToken = 0;
};

} // namespace Tovaro
