/*
 * Works out how canvases cover the screen and sort, and how canvas groups affect the objects below
 * them. Both kinds of answer come from walking up the parents on each call, so nothing is cached.
 * Awake registers a canvas with its scene and then calls FitScreen, which sizes a root screen
 * canvas by scaleFactor.
 */
#include "platform/engine/Canvas.h"

#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"

namespace Tovaro::Engine {

// The search starts at the parent, so that a canvas does not find itself.
bool Canvas::isRootOrOverride() const {
    if (overrideSorting) return true;
    const SceneObject* p = gameObject() ? gameObject()->parent() : nullptr;
    return !p || !p->GetComponentInParent<Canvas>();
}

// Each canvas met on the way up replaces the one before, which leaves the topmost; without any
// above, it is this canvas.
Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    for (const SceneObject* o = gameObject() ? gameObject()->parent() : nullptr; o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>()) root = c;
    return root;
}

float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    const Scene* s = scene() ? scene() : Scene::Current();
    Vector2 screen = s ? s->screenSize() : Vector2{1080, 1920};
    Vector2 ref = root->referenceResolution;
    if (ref.x <= 0 || ref.y <= 0) return 1;
    // Blend of width and height matching in log space, as canvas scalers do.
    float lw = std::log2(screen.x / ref.x), lh = std::log2(screen.y / ref.y);
    // On a 1440 x 1920 screen with reference 1080 x 1920, match 0 gives 1.333, match 1 gives 1 and
    // match 0.5 gives about 1.155.
    return std::pow(2.0f, lw + (lh - lw) * root->matchWidthOrHeight);
}

float Canvas::pixelWidth() const {
    const Scene* s = scene() ? scene() : Scene::Current();
    return s ? s->screenSize().x : 1080;
}
float Canvas::pixelHeight() const {
    const Scene* s = scene() ? scene() : Scene::Current();
    return s ? s->screenSize().y : 1920;
}

// Climbs canvas by canvas until one sorts on its own, and uses that one's order.
int Canvas::EffectiveSortingOrder() const {
    if (isRootOrOverride()) return sortingOrder;
    const SceneObject* p = gameObject()->parent();
    Canvas* parent = p ? p->GetComponentInParent<Canvas>() : nullptr;
    return parent ? parent->EffectiveSortingOrder() : sortingOrder;
}

void Canvas::FitScreen() {
    if (renderMode != RenderMode::ScreenSpaceOverlay || !gameObject() || rootCanvas() != this) return;
    auto* rt = gameObject()->GetOrAddComponent<RectTransform>();
    float k = scaleFactor();
    Vector2 screen{pixelWidth(), pixelHeight()};
    rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
    rt->pivot = {0.5f, 0.5f};
    // The size is in reference units: a 1440 x 2560 screen with k = 1.333 gives 1080 x 1920.
    rt->sizeDelta = {screen.x / k, screen.y / k};
    // Whatever plain objects it sits under, the canvas covers the screen in screen pixels.
    Transform& t = gameObject()->transform();
    Vector3 ps = t.parent() ? t.parent()->lossyScale() : Vector3::one();
    auto div = [](float a, float b) { return b == 0 ? a : a / b; };
    // Dividing by the parent's scale leaves a world scale of k: k = 1.5 under a parent scaled by 2
    // gives 0.75. A parent scale of 0 leaves k undivided.
    t.SetLocalScale({div(k, ps.x), div(k, ps.y), 1});
    t.SetRotation(Quaternion::Identity());
    // The pivot is the middle of the rectangle, so it goes to the middle of the screen.
    t.SetPosition({screen.x / 2, screen.y / 2, 0});
}

void Canvas::Awake() {
    if (!scene()) return;
    scene()->RegisterCanvas(this);
    FitScreen();
}

void Canvas::OnDestroy() {
    if (scene()) scene()->UnregisterCanvas(this);
}

void Canvas::ReadFields(const FieldReader& f) {
    f.ReadEnum("renderMode", renderMode, {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay}, {"WorldSpace", RenderMode::WorldSpace}});
    f.Read("overrideSorting", overrideSorting);
    f.Read("sortingOrder", sortingOrder);
    f.Read("sortingLayer", sortingLayerName);
    f.Read("referenceResolution", referenceResolution);
    f.Read("matchWidthOrHeight", matchWidthOrHeight);
}

// Two nested groups of 0.5 give 0.25. A disabled group is passed over, along with its
// ignoreParentGroups; a null object gives 1.
float CanvasGroup::AlphaOf(const SceneObject* o) {
    float a = 1;
    for (; o; o = o->parent()) {
        for (auto* g : o->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            a *= g->alpha;
            if (g->ignoreParentGroups) return a;
        }
    }
    return a;
}

bool CanvasGroup::InteractableAt(const SceneObject* o) {
    for (; o; o = o->parent())
        for (auto* g : o->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            // Tested before ignoreParentGroups, so a group that cuts off its parents still applies
            // its own setting.
            if (!g->interactable) return false;
            if (g->ignoreParentGroups) return true;
        }
    return true;
}

// Follows the same walk as InteractableAt: the first enabled group that says no decides, unless a
// nearer one cuts off its parents.
bool CanvasGroup::BlocksRaycastsAt(const SceneObject* o) {
    for (; o; o = o->parent())
        for (auto* g : o->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            if (!g->blocksRaycasts) return false;
            if (g->ignoreParentGroups) return true;
        }
    return true;
}

void CanvasGroup::ReadFields(const FieldReader& f) {
    f.Read("alpha", alpha);
    f.Read("interactable", interactable);
    f.Read("blocksRaycasts", blocksRaycasts);
    f.Read("ignoreParentGroups", ignoreParentGroups);
}

} // namespace Tovaro::Engine
