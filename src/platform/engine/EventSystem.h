#pragma once
// The UI hit test and the pointer's route to widgets.
#include <vector>

#include "platform/engine/Math.h"

namespace Tovaro::Engine {

class Scene;
class SceneObject;

class EventSystem {
public:
    // UI objects under a screen point, topmost first: screen canvases by sorting order
    // (highest first) and, within one, later in the hierarchy first; then world-space
    // canvases. Only active raycast-target graphics count, and none below a canvas group
    // that does not block raycasts.
    static std::vector<SceneObject*> RaycastAll(const Scene& scene, Vector2 screen);
    static SceneObject* Raycast(const Scene& scene, Vector2 screen);
    static bool IsPointerOverUIObject(const Scene& scene, Vector2 screen);

    // Step 4 (before component updates): presses, drags and clicks of this frame's pointer,
    // and OnMouseDown on the world collider under a press.
    static void Process(Scene& scene);
};

} // namespace Tovaro::Engine
