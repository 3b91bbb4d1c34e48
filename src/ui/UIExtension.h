#pragma once
// Opening forms by UIFormId through the UIForm table, and small UI helpers.
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Routine.h"
#include "platform/framework/UserData.h"
#include "ui/DialogParams.h"
#include "ui/UIFormId.h"

namespace Tovaro::Framework {
class UIComponent;
}
namespace Tovaro::Engine {
class CanvasGroup;
class Slider;
class Image;
class SceneObject;
class Component;
class Text;
} // namespace Tovaro::Engine

namespace Tovaro {

class UGuiForm;

namespace UIExtension {

// Makes the game's form behaviours usable in templates. Safe to call more than once.
void RegisterForms();

// Null-safe view helpers: forms keep going when a template lacks a view.
void Show(Engine::SceneObject* o, bool shown);
void Show(Engine::Component* c, bool shown);
void SetText(Engine::Text* t, std::string s);

// Plays sound 6, then opens the form of that id. The serial id, or none.
std::optional<int> OpenUIForm(Framework::UIComponent& ui, UIFormId uiFormId, Framework::UserData userData = {});
// Missing row: logged, none.
std::optional<int> OpenUIForm(Framework::UIComponent& ui, int uiFormId, Framework::UserData userData = {});
bool HasUIForm(Framework::UIComponent& ui, UIFormId uiFormId, std::string_view uiGroupName = {});
bool HasUIForm(Framework::UIComponent& ui, int uiFormId, std::string_view uiGroupName = {});
UGuiForm* GetUIForm(Framework::UIComponent& ui, UIFormId uiFormId, std::string_view uiGroupName = {});
UGuiForm* GetUIForm(Framework::UIComponent& ui, int uiFormId, std::string_view uiGroupName = {});
void CloseUIForm(Framework::UIComponent& ui, UGuiForm& uiForm);
// Dialogs are not part of this game; kept so callers compile.
void OpenDialog(Framework::UIComponent& ui, const DialogParams& dialogParams);
// Throws std::logic_error("OpenNativeDialog").
[[noreturn]] void OpenNativeDialog(const DialogParams& dialogParams);

// Run as routines of the caller; end exactly on the target.
Engine::Routine FadeToAlpha(Engine::CanvasGroup* canvasGroup, float alpha, float duration);
Engine::Routine SmoothValue(Engine::Slider* slider, float value, float duration);

void PlayCoinAnimation(Engine::Image* img, std::string_view animId);
void PlayDiamondAnimation(Engine::Image* img, std::string_view animId);

} // namespace UIExtension
} // namespace Tovaro
