#include "ui/UGuiForm.h"

#include "platform/engine/Graphic.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Widgets.h"
#include "platform/framework/UIComponent.h"
#include "platform/framework/UIForm.h"
#include "shell/GameEntry.h"
#include "shell/SoundExtension.h"
#include "ui/UIExtension.h"

namespace Tovaro {

namespace {
// Forms may be opened by asset path before anyone asked UIExtension, so the behaviours
// are known to the template loader from the start.
const bool kFormsRegistered = (UIExtension::RegisterForms(), true);
} // namespace

void UGuiForm::OnInit(const Framework::UserData& userData) {
    Framework::UIFormLogic::OnInit(userData);
    auto* go = gameObject();
    m_CachedCanvas = go->GetOrAddComponent<Engine::Canvas>();
    m_CachedCanvas->overrideSorting = true;
    m_OriginalDepth = m_CachedCanvas->sortingOrder;
    m_CanvasGroup = go->GetOrAddComponent<Engine::CanvasGroup>();
    if (auto* rect = go->GetOrAddComponent<Engine::RectTransform>()) rect->StretchOverParent();
    go->GetOrAddComponent<Engine::GraphicRaycaster>();
    LocalizeAllTexts();
}

void UGuiForm::LocalizeAllTexts() {
    auto labels = gameObject()->GetComponentsInChildren<Engine::Text>(true);
    m_Helper.LocalizedTexts(labels);
    m_AuthoredTexts.clear();
    for (auto* label : labels) m_AuthoredTexts.emplace_back(label, label->text);
}

void UGuiForm::RestoreText(Engine::Text* label) {
    for (auto& [l, text] : m_AuthoredTexts)
        if (l == label) l->text = text;
}

void UGuiForm::OnOpen(const Framework::UserData& userData) {
    Framework::UIFormLogic::OnOpen(userData);
    if (m_CanvasGroup) m_CanvasGroup->alpha = 0;
    StopAllRoutines();
    StartRoutine(UIExtension::FadeToAlpha(m_CanvasGroup, 1, FadeTime));
}

void UGuiForm::OnClose(bool isShutdown, const Framework::UserData& userData) {
    Framework::UIFormLogic::OnClose(isShutdown, userData);
    for (auto& [label, text] : m_AuthoredTexts) label->text = text;
}

void UGuiForm::OnPause() { Framework::UIFormLogic::OnPause(); }
void UGuiForm::OnResume() { Framework::UIFormLogic::OnResume(); }
void UGuiForm::OnCover() { Framework::UIFormLogic::OnCover(); }
void UGuiForm::OnReveal() { Framework::UIFormLogic::OnReveal(); }
void UGuiForm::OnRefocus(const Framework::UserData& userData) { Framework::UIFormLogic::OnRefocus(userData); }

void UGuiForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    Framework::UIFormLogic::OnUpdate(elapseSeconds, realElapseSeconds);
    // Desktop builds map the Android back key to Escape. One press reaches only the form
    // on top of its group, once: held, it would close one stacked form after another.
    auto* s = scene();
    if (!s || !s->input().GetKeyDown(Engine::KeyCode::Escape)) return;
    auto* form = GetUIForm();
    auto* group = form ? form->GetUIGroup() : nullptr;
    if (group && group->CurrentUIForm() == form && !form->Covered()) AndroidBackButtonClicked();
}

void UGuiForm::OnDepthChanged(int uiGroupDepth, int depthInUIGroup) {
    Framework::UIFormLogic::OnDepthChanged(uiGroupDepth, depthInUIGroup);
    if (!m_CachedCanvas) return;
    const int oldDepth = m_CachedCanvas->sortingOrder;
    const int base = uiGroupDepth * 10000 + depthInUIGroup * DepthFactor + m_OriginalDepth;
    for (auto* canvas : gameObject()->GetComponentsInChildren<Engine::Canvas>(true))
        canvas->sortingOrder = base + (canvas->sortingOrder - oldDepth);
}

void UGuiForm::Close(bool ignoreFade) {
    StopAllRoutines();
    if (ignoreFade) {
        if (auto* ui = GameEntry::UI()) UIExtension::CloseUIForm(*ui, *this);
        return;
    }
    StartRoutine(CloseAfterFade());
}

Engine::Routine UGuiForm::CloseAfterFade() {
    co_await UIExtension::FadeToAlpha(m_CanvasGroup, 0, FadeTime);
    if (auto* ui = GameEntry::UI()) UIExtension::CloseUIForm(*ui, *this);
}

std::optional<int> UGuiForm::PlaySound(int soundId) {
    auto* sound = GameEntry::Sound();
    if (!sound) return std::nullopt;
    return SoundExtension::PlaySound(*sound, soundId);
}

Engine::SceneObject* UGuiForm::FindChild(std::string_view name) const {
    auto* go = gameObject();
    if (!go) return nullptr;
    if (name.find('/') != std::string_view::npos) return go->Find(name);
    return go->FindDescendant(name);
}

void UGuiForm::Bind(Engine::Button* button, std::function<void()> onClick) {
    if (!button) return;
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(std::move(onClick));
}

} // namespace Tovaro
