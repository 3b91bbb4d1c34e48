/*
 * Finds the UI objects under a screen point and turns the frame's pointer state into calls on
 * widgets. Process raycasts at the press, remembers the pressed widget and the drag target in the
 * scene's pointer state, and acts on them in later frames until the release. That state holds
 * object ids instead of pointers, so an object that vanishes in mid-press is looked up again and
 * skipped. Press, drag and release are handled in that order within one call.
 */
#include "platform/engine/EventSystem.h"

#include <algorithm>

#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Collider.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/UiTraversal.h"
#include "platform/engine/Widgets.h"

namespace Tovaro::Engine {

namespace {
// A press that moves this far (screen pixels) inside a scroll view is a drag, not a click.
constexpr float kDragThreshold = 12.0f;

bool Hits(const detail::UiElement& e, const Camera* cam, Vector2 screen) {
    if (!e.graphic || !e.graphic->raycastTarget || !e.blocksRaycasts) return false;
    if (e.clipped && !e.clip.Contains(screen)) return false;
    const SceneObject* o = e.graphic->gameObject();
    auto* rt = o->transform().rectTransform();
    if (!rt) return false;
    Vector3 p{screen.x, screen.y, 0};
    // Screen elements use the pixel position directly with z 0. World elements need a camera to
    // convert the point, so without one they cannot be hit. The converted z is replaced by the
    // object's own so that the point lies at the object's depth before it goes into local space.
    if (e.world) {
        if (!cam) return false;
        p = cam->ScreenToWorldPoint(p);
        p.z = o->transform().position().z;
    }
    Vector3 local = o->transform().InverseTransformPoint(p);
    return rt->rect().Contains(local.xy());
}

// Climbs from the hit graphic towards the root, so a press on a label inside a button reaches the
// button. A disabled widget is passed over and the climb goes on; a null start gives null.
Selectable* SelectableAt(SceneObject* o) {
    for (; o; o = o->parent())
        for (auto* s : o->GetComponents<Selectable>())
            if (s->enabled()) return s;
    return nullptr;
}

template <typename T> T* InParents(SceneObject* o) {
    for (; o; o = o->parent())
        if (auto* t = o->GetComponent<T>(); t && t->enabled()) return t;
    return nullptr;
}
} // namespace

std::vector<SceneObject*> EventSystem::RaycastAll(const Scene& scene, Vector2 screen) {
    std::vector<detail::UiBatch> screenBatches, worldBatches;
    detail::CollectUi(scene, screenBatches, worldBatches);
    const Camera* cam = scene.mainCamera();
    std::vector<SceneObject*> hits;
    for (auto b = screenBatches.rbegin(); b != screenBatches.rend(); ++b)
        for (auto e = b->elements.rbegin(); e != b->elements.rend(); ++e)
            if (Hits(*e, cam, screen)) hits.push_back(e->graphic->gameObject());
    // Front to back: higher layer, then higher order, then smaller z, then later sequence. Within
    // one layer, order 5 precedes order 2 whatever their z; with equal orders, z -1 precedes z 3.
    std::stable_sort(worldBatches.begin(), worldBatches.end(), [](const detail::UiBatch& a, const detail::UiBatch& b) {
        if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        if (a.z != b.z) return a.z < b.z;
        return a.sequence > b.sequence;
    });
    for (const auto& b : worldBatches)
        for (auto e = b.elements.rbegin(); e != b.elements.rend(); ++e)
            if (Hits(*e, cam, screen)) hits.push_back(e->graphic->gameObject());
    // One entry per object.
    std::vector<SceneObject*> unique;
    // The linear search keeps each object at its first, topmost position; sorting to remove
    // duplicates would lose that order.
    for (SceneObject* h : hits)
        if (std::find(unique.begin(), unique.end(), h) == unique.end()) unique.push_back(h);
    return unique;
}

SceneObject* EventSystem::Raycast(const Scene& scene, Vector2 screen) {
    auto all = RaycastAll(scene, screen);
    return all.empty() ? nullptr : all.front();
}

bool EventSystem::IsPointerOverUIObject(const Scene& scene, Vector2 screen) { return Raycast(scene, screen) != nullptr; }

void EventSystem::Process(Scene& scene) {
    const Input& in = scene.input();
    auto& st = scene.uiPointer();
    const Vector2 pos = in.PointerPosition();

    // The world collider is told first and independently of the UI: a widget over it does not
    // suppress OnMouseDown, and the raycast below sees whatever the handlers changed.
    if (in.PointerWentDown()) {
        if (BoxCollider2D* box = BoxCollider2D::At(scene, pos)) {
            SceneObject* o = box->gameObject();
            const std::size_t n = o->components().size();
            // A handler may add or remove components. The count taken beforehand keeps newly added
            // ones out of this press, and the live size check stops the index running past a
            // shortened list.
            for (std::size_t i = 0; i < n && i < o->components().size(); ++i) {
                Component* c = o->components()[i].get();
                if (c->isActiveAndEnabled()) c->OnMouseDown();
            }
        }
        // Starting from a blank state keeps a drag target or cancelled click of an earlier press
        // out of this one.
        st = {};
        SceneObject* hit = Raycast(scene, pos);
        if (hit) {
            if (Selectable* s = SelectableAt(hit)) {
                st.pressed = s->gameObject()->InstanceId();
                s->OnPointerDown(pos);
            }
            // A scroll view anywhere above the hit takes the drag, even when a slider is nearer.
            // The drag target is independent of the pressed widget, so one press can set both.
            if (auto* scroll = InParents<ScrollRect>(hit)) st.dragTarget = scroll->gameObject()->InstanceId();
            else if (auto* slider = InParents<Slider>(hit)) st.dragTarget = slider->gameObject()->InstanceId();
        }
        st.pressPosition = st.last = pos;
    }

    // The press frame is skipped because last and press position were only just set there.
    if (in.PointerHeld() && !in.PointerWentDown() && st.dragTarget) {
        Vector2 delta = pos - st.last;
        if (delta.x != 0 || delta.y != 0) {
            if (SceneObject* o = scene.FindById(st.dragTarget); o && !o->IsDestroyed()) {
                if (auto* scroll = o->GetComponent<ScrollRect>()) {
                    scroll->OnDrag(pos, delta);
                    // Measured straight from the press point, not along the path: (100,100) to
                    // (109,109) is about 12.7 and cancels the click, while (108,108) is about 11.3
                    // and does not. Once set, moving back does not restore the click.
                    if ((pos - st.pressPosition).Magnitude() > kDragThreshold) st.clickCancelled = true;
                } else if (auto* slider = o->GetComponent<Slider>()) {
                    slider->OnDrag(pos, delta);
                }
            }
        }
        st.last = pos;
    }

    if (in.PointerWentUp()) {
        SceneObject* pressed = st.pressed ? scene.FindById(st.pressed) : nullptr;
        if (pressed && !pressed->IsDestroyed()) {
            Selectable* s = SelectableAt(pressed);
            // The widget under the release is found before OnPointerUp runs, so what that handler
            // changes cannot alter which widget counts as hit. A click needs the press and the
            // release to resolve to the same widget.
            SceneObject* hit = Raycast(scene, pos);
            Selectable* under = hit ? SelectableAt(hit) : nullptr;
            if (s) s->OnPointerUp(pos);
            if (s && under == s && !st.clickCancelled) s->OnPointerClick();
        }
        st = {};
    }
}

} // namespace Tovaro::Engine
