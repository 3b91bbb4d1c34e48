#pragma once
// Behaviour of a form: a component in the form's template (found on the template's top
// object). The UI component calls the hooks: OnInit once per instance, OnOpen on every open
// (the object is active by then), OnClose (deactivated afterwards, which ends its
// routines), OnPause/OnResume, OnCover/OnReveal as other forms of its group open and
// close, OnRefocus, OnUpdate while not paused, OnDepthChanged when its place changes.
#include "platform/engine/Component.h"
#include "platform/framework/UserData.h"

namespace Tovaro::Framework {

class UIForm;

class UIFormLogic : public Engine::Component {
public:
    UIFormLogic() = default;
    // A cloned object gets its own entity/form when the framework shows it.
    UIFormLogic(const UIFormLogic& other) : Engine::Component(other) {}

    UIForm* GetUIForm() const { return m_UIForm; }
    // Between OnOpen and OnClose.
    bool Available() const { return m_Available; }

    virtual void OnInit(const UserData& userData) {}
    virtual void OnRecycle() {}
    virtual void OnOpen(const UserData& userData) {}
    virtual void OnClose(bool isShutdown, const UserData& userData) {}
    virtual void OnPause() {}
    virtual void OnResume() {}
    virtual void OnCover() {}
    virtual void OnReveal() {}
    virtual void OnRefocus(const UserData& userData) {}
    virtual void OnUpdate(float elapseSeconds, float realElapseSeconds) {}
    virtual void OnDepthChanged(int uiGroupDepth, int depthInUIGroup) {}

private:
    friend class UIComponent;
    UIForm* m_UIForm = nullptr;
    bool m_Available = false;
};

} // namespace Tovaro::Framework
