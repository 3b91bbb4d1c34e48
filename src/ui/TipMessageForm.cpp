#include "ui/TipMessageForm.h"

#include "economy/BigInteger.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Tween.h"
#include "shell/Pair.h"

namespace Tovaro {

void TipMessageForm::OnInit(const Framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    TextTip = FindView<Engine::Text>("TextTip");
    TextResource = FindView<Engine::Text>("TextResource");
    ImgDiamond = FindView<Engine::Image>("ImgDiamond");
    ImgCoin = FindView<Engine::Image>("ImgCoin");
}

namespace {
void Show(Engine::Component* c, bool shown) {
    if (c) c->gameObject()->SetActive(shown);
}
} // namespace

void TipMessageForm::OnOpen(const Framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    const std::string* text = userData.Value<std::string>();
    std::string literal;
    if (auto* c = userData.Value<const char*>(); c && *c) literal = *c, text = &literal;
    if (text) {
        if (!text->empty() && TextTip) TextTip->text = LocalizeFormatHelper::GetLocalizedString(*text);
        Show(TextTip, true);
        Show(TextResource, false);
    } else if (auto* coins = userData.Value<Pair<bool, BigInteger>>(); coins && coins->First) {
        Show(ImgCoin, true);
        Show(ImgDiamond, false);
        if (TextResource) TextResource->text = "+" + coins->Second.CustomString();
        Show(TextTip, false);
        Show(TextResource, true);
    } else if (auto* diamonds = userData.Value<Pair<bool, int>>(); diamonds && !diamonds->First) {
        Show(ImgDiamond, true);
        Show(ImgCoin, false);
        if (TextResource) TextResource->text = "+" + std::to_string(diamonds->Second);
        Show(TextTip, false);
        Show(TextResource, true);
    }
    if (auto* tween = Engine::Tweens::First(gameObject(), "Tips_In", true)) {
        // The tip leaves when its animation ends.
        tween->OnNextComplete([this, self = Engine::ObjectRef(gameObject())] {
            if (self.Get() && Available()) Close();
        });
        tween->DORestart();
    }
}

void TipMessageForm::OnClose(bool isShutdown, const Framework::UserData& userData) {
    UGuiForm::OnClose(isShutdown, userData);
    Engine::Tweens::RewindAll(gameObject());
}

} // namespace Tovaro
