#pragma once
// Forms with a status bar: coin, diamond and level labels that count up, and reward
// particles that fly to the counters.
#include <vector>

#include "economy/BigInteger.h"
#include "platform/engine/SceneObject.h"
#include "platform/framework/EventComponent.h"
#include "ui/IPxLayout.h"

namespace Tovaro::Engine {
class Button;
class Text;
class Transform;
} // namespace Tovaro::Engine

namespace Tovaro {

class StatusFormBase : public IPxLayout {
public:
    StatusFormBase() = default;
    StatusFormBase(const StatusFormBase& other) : IPxLayout(other) {}

    void OnInit(const Framework::UserData& userData) override;
    void OnOpen(const Framework::UserData& userData) override;
    void OnClose(bool isShutdown, const Framework::UserData& userData) override;

    virtual void InitStatusBarText();
    virtual void AddDiamond(int diff);
    virtual void AddCoins(const BigInteger& diff, bool saved);
    virtual void UpdateDiamondText();

    void SetCoinEffectPosition(Engine::Transform& transform, Engine::Transform* tt);
    void SetDiamondEffectPosition(Engine::Transform& transform, Engine::Transform* tt);

    Engine::Button* CloseButton = nullptr;
    Engine::Text* CoinText = nullptr;
    Engine::Text* DiamondText = nullptr;
    Engine::Text* LevelTitleText = nullptr;

protected:
    Engine::RoutineHandle diamondCoroutine;
    Engine::RoutineHandle coinCoroutine;
    std::vector<Engine::ObjectRef> coinEffects;
    std::vector<Engine::ObjectRef> diamondEffects;
    Engine::Transform* tagTransform = nullptr;

private:
    void OnBurgerOut(const Framework::GameEventArgs& e);
    Engine::Routine CoinCountUp(float duration, BigInteger start, BigInteger diff);
    Engine::Routine DiamondCountUp(float duration, int start, int diff);
    void LoadEffects(const char* assetName, std::vector<Engine::ObjectRef>* into);
    Engine::SceneObject* FreeEffect(const std::vector<Engine::ObjectRef>& effects) const;
    Framework::EventToken m_BurgerOutToken = 0;
    bool m_Open = false;
    int m_OpenCount = 0;
};

} // namespace Tovaro
