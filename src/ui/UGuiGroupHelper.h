#pragma once
// Sorts a form group's canvas: every group sits DepthFactor orders above the one below.
// Installed on the UI component with Install() (existing groups are sorted at once); the
// component calls back when a group is made and whenever its depth changes.
namespace Tovaro::Framework {
class UIComponent;
class UIGroup;
} // namespace Tovaro::Framework

namespace Tovaro {

class UGuiGroupHelper {
public:
    static constexpr int DepthFactor = 10000;

    static void Install(Framework::UIComponent& ui);
    // Gets or adds the group's canvas and pointer receiver, stretches it over its parent
    // and sorts it at depth × DepthFactor.
    static void SetDepth(Framework::UIGroup& group, int depth);
};

} // namespace Tovaro
