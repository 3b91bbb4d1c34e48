#pragma once
// Engine internal: the UI elements of a scene in drawing order, shared by the draw list
// and the hit test so both agree on what is on top.
#include <vector>

#include "platform/engine/Math.h"

namespace Tovaro::Engine {

class Camera;
class Canvas;
class Graphic;
class ParticleSystem;
class Scene;
class SpriteRenderer;
class SceneObject;

namespace detail {

// One drawable under a canvas: a UI graphic, or a sprite renderer or particle system
// placed inside the UI (drawn in hierarchy order with it, never hit).
struct UiElement {
    Graphic* graphic = nullptr;
    const SpriteRenderer* sprite = nullptr;
    const ParticleSystem* particles = nullptr;
    const Canvas* canvas = nullptr; // the sorting canvas it belongs to
    bool world = false;             // in a world-space canvas
    bool clipped = false;
    Rect clip;                      // screen pixels
    float alpha = 1;                // canvas groups
    bool blocksRaycasts = true;
};

struct UiBatch {
    const Canvas* canvas = nullptr;
    bool world = false;
    int sortingLayer = 0;
    int sortingOrder = 0;
    float z = 0;
    std::size_t sequence = 0;       // hierarchy order of the canvas
    std::vector<UiElement> elements; // back to front
};

// Screen batches ordered back to front (sorting order, then hierarchy); world batches in
// hierarchy order (the draw list sorts them among sprites).
void CollectUi(const Scene& scene, std::vector<UiBatch>& screen, std::vector<UiBatch>& world);

// World point -> screen pixels for an element (identity for screen canvases).
Vector2 ToScreen(const Camera* camera, bool world, Vector3 p);
Vector2 ToWorldCanvasPlane(const Camera* camera, Vector2 screen);

} // namespace detail
} // namespace Tovaro::Engine
