#pragma once
// An open form and the groups forms live in. A group keeps its forms in a stack, the
// last opened on top; depth in the group counts from 0 at the bottom (the second form
// of a group has depth 1).
#include <string>
#include <vector>

#include "platform/engine/SceneObject.h"
#include "platform/framework/UIFormLogic.h"

namespace Tovaro::Framework {

class UIGroup;

class UIForm {
public:
    int SerialId() const { return m_SerialId; }
    const std::string& UIFormAssetName() const { return m_AssetName; }
    UIGroup* GetUIGroup() const { return m_Group; }
    int DepthInUIGroup() const { return m_Depth; }
    bool PauseCoveredUIForm() const { return m_PauseCovered; }
    bool Paused() const { return m_Paused; }
    bool Covered() const { return m_Covered; }
    // Null once the object was destroyed from outside.
    Engine::SceneObject* Handle() const { return m_Object.Get(); }
    UIFormLogic* Logic() const { return m_Logic; }
    template <typename T> T* LogicAs() const { return dynamic_cast<T*>(m_Logic); }

private:
    friend class UIComponent;
    friend class UIGroup;
    int m_SerialId = 0;
    std::string m_AssetName;
    UIGroup* m_Group = nullptr;
    int m_Depth = 0;
    bool m_PauseCovered = false;
    bool m_Paused = true;
    bool m_Covered = true;
    bool m_Open = false;
    Engine::ObjectRef m_Object;
    UIFormLogic* m_Logic = nullptr;
};

class UIGroup {
public:
    const std::string& Name() const { return m_Name; }
    int Depth() const { return m_Depth; }
    void SetDepth(int depth);
    // A paused group pauses and covers all its forms.
    bool Pause() const { return m_Pause; }
    void SetPause(bool pause);
    Engine::SceneObject* Handle() const { return m_Root; }
    std::size_t UIFormCount() const { return m_Forms.size(); }
    // Top form or null.
    UIForm* CurrentUIForm() const { return m_Forms.empty() ? nullptr : m_Forms.back(); }
    bool HasUIForm(int serialId) const;
    bool HasUIForm(const std::string& assetName) const;
    UIForm* GetUIForm(int serialId) const;
    UIForm* GetUIForm(const std::string& assetName) const;
    // Bottom to top.
    const std::vector<UIForm*>& UIForms() const { return m_Forms; }

    // Recomputes pause/cover and depths from the top down.
    void Refresh();

private:
    friend class UIComponent;
    void Add(UIForm* form);
    void Remove(UIForm* form);
    void MoveToTop(UIForm* form);
    void Update(float elapseSeconds, float realElapseSeconds);

    class UIComponent* m_Owner = nullptr;
    std::string m_Name;
    int m_Depth = 0;
    bool m_Pause = false;
    Engine::SceneObject* m_Root = nullptr;
    std::vector<UIForm*> m_Forms; // bottom .. top
};

} // namespace Tovaro::Framework
