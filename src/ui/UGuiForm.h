#pragma once
// Base of every game form: fades in and out, sorts its canvases by group and depth,
// localises every label at init (authored texts are formats, restored on close) and
// answers the back key.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "economy/LocalizeFormatHelper.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/SceneObject.h"
#include "platform/framework/UIFormLogic.h"

namespace Tovaro::Engine {
class Text;
class Button;
}

namespace Tovaro {

class UGuiForm : public Framework::UIFormLogic {
public:
    static constexpr int DepthFactor = 100;
    static constexpr float FadeTime = 0.3f;

    UGuiForm() = default;
    UGuiForm(const UGuiForm& other) : Framework::UIFormLogic(other) {}

    int OriginalDepth() const { return m_OriginalDepth; }
    int Depth() const { return m_CachedCanvas ? m_CachedCanvas->sortingOrder : 0; }
    Engine::CanvasGroup* GetCanvasGroup() const { return m_CanvasGroup; }
    LocalizeFormatHelper& Helper() { return m_Helper; }

    void OnInit(const Framework::UserData& userData) override;
    void OnOpen(const Framework::UserData& userData) override;
    void OnClose(bool isShutdown, const Framework::UserData& userData) override;
    void OnPause() override;
    void OnResume() override;
    void OnCover() override;
    void OnReveal() override;
    void OnRefocus(const Framework::UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnDepthChanged(int uiGroupDepth, int depthInUIGroup) override;

    virtual void LocalizeAllTexts();
    // The back key (Escape on desktop) is held; the base does nothing.
    virtual void AndroidBackButtonClicked() {}

    // Closes at once (no fade).
    void Close() { Close(true); }
    void Close(bool ignoreFade);
    std::optional<int> PlaySound(int soundId);

    // A view of the form by object name (views are named after their fields).
    Engine::SceneObject* FindChild(std::string_view name) const;
    template <typename T> T* FindView(std::string_view name) const {
        auto* o = FindChild(name);
        return o ? o->GetComponent<T>() : nullptr;
    }
    // Removes earlier listeners, then binds.
    static void Bind(Engine::Button* button, std::function<void()> onClick);

protected:
    // Restores the authored text of a label (it served as a format).
    void RestoreText(Engine::Text* label);

private:
    Engine::Routine CloseAfterFade();

    Engine::Canvas* m_CachedCanvas = nullptr;
    Engine::CanvasGroup* m_CanvasGroup = nullptr;
    LocalizeFormatHelper m_Helper;
    int m_OriginalDepth = 0;
    // Every label with its authored text, put back on close.
    std::vector<std::pair<Engine::Text*, std::string>> m_AuthoredTexts;
};

} // namespace Tovaro
