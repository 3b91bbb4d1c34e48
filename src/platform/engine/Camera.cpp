/*
 * Converts points between screen pixels, the 0..1 viewport and the world for an orthographic
 * camera. Screen and world points convert by way of the viewport, using the screen size from
 * ScreenOf and the camera's position; its rotation and scale play no part. Awake and OnDestroy
 * register the camera with its scene and remove it again.
 */
#include "platform/engine/Camera.h"

#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"

namespace Tovaro::Engine {

Camera* Camera::main() {
    Scene* s = Scene::Current();
    return s ? s->mainCamera() : nullptr;
}

// Falls back from the component's own scene to the current one, then to 1080 x 1920.
static Vector2 ScreenOf(const Component& c) {
    const Scene* s = c.scene() ? c.scene() : Scene::Current();
    return s ? s->screenSize() : Vector2{1080, 1920};
}

float Camera::pixelWidth() const { return ScreenOf(*this).x; }
float Camera::pixelHeight() const { return ScreenOf(*this).y; }
float Camera::aspect() const {
    Vector2 s = ScreenOf(*this);
    return s.y > 0 ? s.x / s.y : 1.0f;
}

Vector3 Camera::ScreenToViewportPoint(Vector3 p) const {
    Vector2 s = ScreenOf(*this);
    return {p.x / s.x, p.y / s.y, p.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    Vector2 s = ScreenOf(*this);
    return {v.x * s.x, v.y * s.y, v.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    Vector3 c = gameObject() ? transform().position() : Vector3{0, 0, -10};
    float halfH = orthographicSize;
    float halfW = orthographicSize * aspect();
    return {c.x + (v.x - 0.5f) * 2 * halfW, c.y + (v.y - 0.5f) * 2 * halfH, c.z + v.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 w) const {
    Vector3 c = gameObject() ? transform().position() : Vector3{0, 0, -10};
    float halfH = orthographicSize;
    float halfW = orthographicSize * aspect();
    return {(w.x - c.x) / (2 * halfW) + 0.5f, (w.y - c.y) / (2 * halfH) + 0.5f, w.z - c.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }
Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

void Camera::Awake() { if (scene()) scene()->RegisterCamera(this); }
void Camera::OnDestroy() { if (scene()) scene()->UnregisterCamera(this); }

void Camera::ReadFields(const FieldReader& f) {
    f.Read("orthographicSize", orthographicSize);
    f.Read("backgroundColor", backgroundColor);
    f.Read("isMain", isMain);
    // WorldToViewportPoint divides by this size.
    if (orthographicSize <= 0) f.Fail("orthographicSize", "must be above 0");
}

} // namespace Tovaro::Engine
