#include "ui/UIExtension.h"

#include <algorithm>
#include <stdexcept>

#include "data/AssetUtility.h"
#include "data/DRUIForm.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "platform/engine/Tween.h"
#include "platform/engine/Widgets.h"
#include "platform/framework/DataTableComponent.h"
#include "platform/framework/Log.h"
#include "platform/framework/UIComponent.h"
#include "shell/Constant.h"
#include "shell/GameEntry.h"
#include "shell/SoundExtension.h"
#include "simulation/SimulationComponents.h"
#include "ui/BurgerForm.h"
#include "ui/GameForm.h"
#include "ui/LevelUpForm.h"
#include "ui/LoadingForm.h"
#include "ui/TipMessageForm.h"

namespace Tovaro::UIExtension {

void Show(Engine::SceneObject* o, bool shown) {
    if (o) o->SetActive(shown);
}
void Show(Engine::Component* c, bool shown) {
    if (c) c->gameObject()->SetActive(shown);
}
void SetText(Engine::Text* t, std::string s) {
    if (t) t->text = std::move(s);
}

namespace {

const DRUIForm* FormRow(int uiFormId) {
    auto* tables = GameEntry::DataTable();
    auto* table = tables ? tables->GetDataTable<DRUIForm>() : nullptr;
    return table ? table->GetDataRow(uiFormId) : nullptr;
}

Framework::UIForm* FindForm(Framework::UIComponent& ui, int uiFormId, std::string_view uiGroupName) {
    const DRUIForm* row = FormRow(uiFormId);
    if (!row) return nullptr;
    const std::string asset = AssetUtility::GetUIFormAsset(row->AssetName());
    if (uiGroupName.empty()) return ui.GetUIForm(asset);
    auto* group = ui.GetUIGroup(std::string(uiGroupName));
    return group ? group->GetUIForm(asset) : nullptr;
}

} // namespace

void RegisterForms() {
    using Engine::ComponentRegistry;
    // Form templates also carry the flying reward particles.
    SimulationComponents::Register();
    if (ComponentRegistry::IsRegistered("GameForm")) return;
    ComponentRegistry::Register<GameForm>("GameForm");
    ComponentRegistry::Register<BurgerForm>("BurgerForm");
    ComponentRegistry::Register<LevelUpForm>("LevelUpForm");
    ComponentRegistry::Register<TipMessageForm>("TipMessageForm");
    ComponentRegistry::Register<LoadingForm>("LoadingForm");
}

std::optional<int> OpenUIForm(Framework::UIComponent& ui, UIFormId uiFormId, Framework::UserData userData) {
    if (auto* sound = GameEntry::Sound()) SoundExtension::PlaySound(*sound, 6);
    return OpenUIForm(ui, static_cast<int>(uiFormId), std::move(userData));
}

std::optional<int> OpenUIForm(Framework::UIComponent& ui, int uiFormId, Framework::UserData userData) {
    const DRUIForm* row = FormRow(uiFormId);
    if (!row) {
        Framework::Log::Warning("Can not load UI form '{0}' from data table.", uiFormId);
        return std::nullopt;
    }
    RegisterForms();
    return ui.OpenUIForm(AssetUtility::GetUIFormAsset(row->AssetName()), row->UIGroupName(),
                         Constant::AssetPriority::UIFormAsset, row->PauseCoveredUIForm(), std::move(userData));
}

bool HasUIForm(Framework::UIComponent& ui, UIFormId uiFormId, std::string_view uiGroupName) {
    return HasUIForm(ui, static_cast<int>(uiFormId), uiGroupName);
}
bool HasUIForm(Framework::UIComponent& ui, int uiFormId, std::string_view uiGroupName) {
    return FindForm(ui, uiFormId, uiGroupName) != nullptr;
}

UGuiForm* GetUIForm(Framework::UIComponent& ui, UIFormId uiFormId, std::string_view uiGroupName) {
    return GetUIForm(ui, static_cast<int>(uiFormId), uiGroupName);
}
UGuiForm* GetUIForm(Framework::UIComponent& ui, int uiFormId, std::string_view uiGroupName) {
    auto* form = FindForm(ui, uiFormId, uiGroupName);
    return form ? form->LogicAs<UGuiForm>() : nullptr;
}

void CloseUIForm(Framework::UIComponent& ui, UGuiForm& uiForm) {
    if (auto* form = uiForm.GetUIForm(); form && ui.IsValidUIForm(form)) ui.CloseUIForm(form);
}

void OpenDialog(Framework::UIComponent&, const DialogParams&) {}

void OpenNativeDialog(const DialogParams&) { throw std::logic_error("OpenNativeDialog"); }

Engine::Routine FadeToAlpha(Engine::CanvasGroup* canvasGroup, float alpha, float duration) {
    if (!canvasGroup) co_return;
    const float from = canvasGroup->alpha;
    float t = 0;
    while (t < duration) {
        // Real time: a form opened over the paused game must still appear.
        t += Engine::Time::unscaledDeltaTime();
        canvasGroup->alpha = from + (alpha - from) * std::min(1.0f, t / duration);
        co_await Engine::WaitForEndOfFrame();
    }
    canvasGroup->alpha = alpha;
}

Engine::Routine SmoothValue(Engine::Slider* slider, float value, float duration) {
    if (!slider) co_return;
    const float from = slider->value();
    float t = 0;
    while (t < duration) {
        t += Engine::Time::unscaledDeltaTime();
        slider->SetValue(from + (value - from) * std::min(1.0f, t / duration));
        co_await Engine::WaitForEndOfFrame();
    }
    slider->SetValue(value);
}

void PlayCoinAnimation(Engine::Image* img, std::string_view animId) {
    if (img) Engine::Tweens::RestartById(img->gameObject(), animId);
}
void PlayDiamondAnimation(Engine::Image* img, std::string_view animId) {
    if (img) Engine::Tweens::RestartById(img->gameObject(), animId);
}

} // namespace Tovaro::UIExtension
