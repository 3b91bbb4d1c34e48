#include "ui/UGuiGroupHelper.h"

#include "platform/engine/Canvas.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Widgets.h"
#include "platform/framework/UIComponent.h"

namespace Tovaro {

void UGuiGroupHelper::Install(Framework::UIComponent& ui) {
    ui.SetGroupHelper([](Framework::UIGroup& group, int depth) { SetDepth(group, depth); });
    // Groups made before the helper was installed are sorted now.
    for (auto* group : ui.GetAllUIGroups()) SetDepth(*group, group->Depth());
}

void UGuiGroupHelper::SetDepth(Framework::UIGroup& group, int depth) {
    auto* root = group.Handle();
    if (!root) return;
    auto* canvas = root->GetOrAddComponent<Engine::Canvas>();
    root->GetOrAddComponent<Engine::GraphicRaycaster>();
    if (auto* rect = root->GetOrAddComponent<Engine::RectTransform>()) rect->StretchOverParent();
    canvas->overrideSorting = true;
    canvas->sortingOrder = depth * DepthFactor;
}

} // namespace Tovaro
