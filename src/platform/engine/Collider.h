#pragma once
// A 2D box that catches the pointer in the world: when the pointer goes down inside it,
// every component of its object gets OnMouseDown (UI in front does not block it). Of
// several boxes under the pointer, the one nearest the camera (smallest z) wins, then the
// one created last.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Tovaro::Engine {

class Scene;

class BoxCollider2D : public Component {
public:
    Vector2 size;    // world units before scale; zero = the sprite's size at Awake
    Vector2 offset;

    bool OverlapPoint(Vector2 world) const;
    // The topmost collider at a screen point through the main camera, or nullptr.
    static BoxCollider2D* At(const Scene& scene, Vector2 screen);

    void Awake() override;
    void ReadFields(const FieldReader& f) override;
};

} // namespace Tovaro::Engine
