#pragma once
// A short message over everything: a dictionary key, or a coin/diamond amount given as
// Pair<bool, amount> (true: coins as BigInteger, false: diamonds as int). The template's
// "Tips_In" animation closes it.
#include "ui/UGuiForm.h"

namespace Tovaro::Engine {
class Image;
class Text;
} // namespace Tovaro::Engine

namespace Tovaro {

class TipMessageForm : public UGuiForm {
public:
    TipMessageForm() = default;
    TipMessageForm(const TipMessageForm& other) : UGuiForm(other) {}

    void OnInit(const Framework::UserData& userData) override;
    void OnOpen(const Framework::UserData& userData) override;
    void OnClose(bool isShutdown, const Framework::UserData& userData) override;

    Engine::Text* TextTip = nullptr;
    Engine::Text* TextResource = nullptr;
    Engine::Image* ImgDiamond = nullptr;
    Engine::Image* ImgCoin = nullptr;
};

} // namespace Tovaro
