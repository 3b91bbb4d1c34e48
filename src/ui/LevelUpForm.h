#pragma once
// Congratulates the player on a new level and pays its coin reward, plainly or
// multiplied after a rewarded video.
#include <string>

#include "economy/BigInteger.h"
#include "monetisation/IAdSource.h"
#include "ui/UGuiForm.h"

namespace Tovaro::Engine {
class Button;
class Text;
} // namespace Tovaro::Engine

namespace Tovaro {

class LevelUpForm : public UGuiForm, public IAdSource {
public:
    LevelUpForm() = default;
    LevelUpForm(const LevelUpForm& other) : UGuiForm(other), IAdSource(other) {}

    void OnInit(const Framework::UserData& userData) override;
    void OnOpen(const Framework::UserData& userData) override;
    void OnClose(bool isShutdown, const Framework::UserData& userData) override;
    void AdEvent(bool played, AdType adType) override;

    // The reward multiple after a video ("Advertisement_LevelUp", default 3).
    static int MultipleFac();
    void SendEvent(bool adShown);
    void AnimationClose();
    void OnCloseClicked();
    void OnAdClicked();

    Engine::Text* OldLevel = nullptr;
    Engine::Text* NewLevel = nullptr;
    Engine::Button* AdButton = nullptr;
    Engine::Button* CloseButton = nullptr;
    Engine::Text* FacText = nullptr;
    Engine::Text* RewardText = nullptr;

    const BigInteger& Reward() const { return reward; }

private:
    Engine::Routine RewardRoll();

    std::string oldFormat, newFormat;
    BigInteger reward;
    bool m_Paid = false;
};

} // namespace Tovaro
