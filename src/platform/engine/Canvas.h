#pragma once
// Canvases and canvas groups.
// A root screen-space canvas covers the screen: its rectangle is the screen divided by the
// scale factor (reference 1080 x 1920, matched on width by default), so UI positions are
// reference pixels and world positions of UI objects are screen pixels.
// The fit is applied when a top canvas awakes and on every screen resize, so a form canvas
// should be built under its parent (as Instantiate with a parent does), not moved there later.
// Draw order: screen canvases by sorting order (a nested canvas with overrideSorting is
// its own canvas, otherwise part of its parent's), each in hierarchy order; world-space
// canvases sort among sprites by sorting layer and order.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Tovaro::Engine {

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

class Canvas : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    bool overrideSorting = false;
    int sortingOrder = 0;
    std::string sortingLayerName = "Default";
    Vector2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0; // 0 = width, 1 = height

    // Whether this canvas sorts on its own (a root, or nested with overrideSorting).
    bool isRootOrOverride() const;
    Canvas* rootCanvas() const;
    // Reference-to-screen factor of a screen canvas.
    float scaleFactor() const;
    // Screen pixels of the canvas rectangle (screen canvases).
    float pixelWidth() const;
    float pixelHeight() const;
    // The order it is drawn with: its own, or its parent canvas's.
    int EffectiveSortingOrder() const;
    // Places a root screen canvas over the screen (done by the scene on every resize).
    void FitScreen();

    void Awake() override;
    void OnDestroy() override;
    void ReadFields(const FieldReader& f) override;
};

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // Product of the alphas of this object's groups and their ancestors'.
    static float AlphaOf(const SceneObject* o);
    static bool InteractableAt(const SceneObject* o);
    static bool BlocksRaycastsAt(const SceneObject* o);

    void ReadFields(const FieldReader& f) override;
};

} // namespace Tovaro::Engine
