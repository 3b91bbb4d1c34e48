/*
 * Hit-tests 2D boxes against the pointer. Awake derives a missing size from the sprite,
 * OverlapPoint tests one box in its object's local space, and At walks the active hierarchy to
 * choose among the hits.
 */
#include "platform/engine/Collider.h"

#include "platform/engine/Camera.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Template.h"

namespace Tovaro::Engine {

void BoxCollider2D::Awake() {
    if (size.x > 0 && size.y > 0) return;
    if (auto* sr = gameObject()->GetComponent<SpriteRenderer>()) {
        size = sr->size();
        // Moves the box onto the drawn sprite when the pivot is off centre: pivot (0.5, 0) and
        // size 2 x 4 give offset (0, 2).
        if (const Sprite* s = sr->sprite.get())
            offset = {(0.5f - s->pivot.x) * size.x, (0.5f - s->pivot.y) * size.y};
    }
}

bool BoxCollider2D::OverlapPoint(Vector2 world) const {
    if (!gameObject()) return false;
    const Transform& t = gameObject()->transform();
    // Testing in local space lets the box follow the object's rotation and scale; the point takes
    // the object's own z.
    Vector3 local = t.InverseTransformPoint({world.x, world.y, t.position().z});
    return std::fabs(local.x - offset.x) <= size.x / 2 && std::fabs(local.y - offset.y) <= size.y / 2;
}

BoxCollider2D* BoxCollider2D::At(const Scene& scene, Vector2 screen) {
    const Camera* cam = scene.mainCamera();
    if (!cam) return nullptr;
    Vector2 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0}).xy();
    BoxCollider2D* best = nullptr;
    float bestZ = 0;
    auto visit = [&](auto& self, SceneObject* o) -> void {
        // Returning here skips the children too, so an inactive parent hides their boxes.
        if (!o->activeSelf() || o->IsDestroyed()) return;
        for (auto* c : o->GetComponents<BoxCollider2D>()) {
            if (!c->enabled() || !c->OverlapPoint(w)) continue;
            float z = o->transform().position().z;
            if (!best || z < bestZ || (z == bestZ && o->CreationIndex() > best->gameObject()->CreationIndex())) {
                best = c;
                bestZ = z;
            }
        }
        for (std::size_t i = 0; i < o->children().size(); ++i) self(self, o->children()[i].get());
    };
    for (const auto& r : scene.roots()) visit(visit, r.get());
    return best;
}

void BoxCollider2D::ReadFields(const FieldReader& f) {
    f.Read("size", size);
    f.Read("offset", offset);
}

} // namespace Tovaro::Engine
