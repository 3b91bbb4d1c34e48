#pragma once
// Forms in UI groups. OpenUIForm returns a serial id at once; the form's template loads
// asynchronously (or a closed instance of the same asset is reused) and the form opens in
// a later frame, reported by OpenUIFormSuccess/FailureEventArgs. A form's logic is the
// UIFormLogic component on the template's top object.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/framework/ObjectPoolComponent.h"
#include "platform/framework/UIForm.h"
#include "platform/framework/UserData.h"

namespace Tovaro::Engine {
class Scene;
}

namespace Tovaro::Framework {

class Asset;
class EventComponent;
class ResourceComponent;

class UIComponent {
public:
    static constexpr const char* kInstancePoolName = "UI Instance Pool";

    UIComponent(Engine::Scene& scene, ResourceComponent& resource, EventComponent& events, ObjectPoolComponent& pools);
    ~UIComponent();

    // Called when a group is created and whenever its depth changes (the game sorts the
    // group's canvas there).
    using GroupHelper = std::function<void(UIGroup& group, int depth)>;
    void SetGroupHelper(GroupHelper helper);

    bool AddUIGroup(const std::string& name, int depth = 0);
    bool HasUIGroup(const std::string& name) const { return GetUIGroup(name) != nullptr; }
    UIGroup* GetUIGroup(const std::string& name) const;
    std::vector<UIGroup*> GetAllUIGroups() const;
    Engine::SceneObject* InstanceRoot() const { return m_Root; }

    int OpenUIForm(const std::string& uiFormAssetName, const std::string& uiGroupName, int priority = 0,
                   bool pauseCoveredUIForm = false, UserData userData = {});
    // Closes an open form or cancels a loading one; false when the id is neither.
    bool CloseUIForm(int serialId, const UserData& userData = {});
    bool CloseUIForm(UIForm* uiForm, const UserData& userData = {});
    void CloseAllLoadedUIForms(const UserData& userData = {});
    void CloseAllLoadingUIForms();
    void RefocusUIForm(UIForm* uiForm, const UserData& userData = {});

    bool HasUIForm(int serialId) const { return GetUIForm(serialId) != nullptr; }
    bool HasUIForm(const std::string& uiFormAssetName) const { return GetUIForm(uiFormAssetName) != nullptr; }
    UIForm* GetUIForm(int serialId) const;
    UIForm* GetUIForm(const std::string& uiFormAssetName) const;
    std::vector<UIForm*> GetUIForms(const std::string& uiFormAssetName) const;
    std::vector<UIForm*> GetAllLoadedUIForms() const;
    bool IsLoadingUIForm(int serialId) const;
    bool IsLoadingUIForm(const std::string& uiFormAssetName) const;
    std::vector<int> GetAllLoadingUIFormSerialIds() const;
    bool IsValidUIForm(const UIForm* uiForm) const;

    void Update(float elapseSeconds, float realElapseSeconds);
    void Shutdown();

private:
    struct Pending {
        int serialId;
        std::string assetName, groupName;
        bool pauseCovered;
        UserData userData;
        std::int64_t frame;
        int priority;
        bool cancelled = false;
    };
    Pending* FindPending(int serialId);
    void StartLoad(Pending p);
    void OnTemplateLoaded(int serialId, const Asset& asset, float duration);
    void OnTemplateFailed(int serialId, const std::string& message);
    void OpenInstance(Pending& p, UIForm* form, bool isNewInstance, float duration);
    void FireFailure(const Pending& p, const std::string& message);
    void InternalClose(UIForm* form, const UserData& userData, bool isShutdown);

    Engine::Scene& m_Scene;
    ResourceComponent& m_Resource;
    EventComponent& m_Events;
    ObjectPoolComponent& m_Pools;
    ObjectPool<UIForm>* m_Pool = nullptr;
    Engine::SceneObject* m_Root = nullptr;
    GroupHelper m_GroupHelper;
    std::vector<std::unique_ptr<UIGroup>> m_Groups;
    std::vector<Pending> m_Loading;
    std::vector<Pending> m_Reusing;
    std::vector<UIForm*> m_Open; // open order
    int m_Serial = 0;
    bool m_ShuttingDown = false;

    friend class UIGroup;
};

} // namespace Tovaro::Framework
