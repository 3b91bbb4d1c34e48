#pragma once
// Orthographic 2D camera looking down +z. Covers the whole screen; the visible height is
// 2 x orthographicSize world units and the width follows the screen aspect.
// Screen points are pixels (origin bottom-left); viewport points are 0..1.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Tovaro::Engine {

class Camera : public Component {
public:
    static constexpr float kPixelsPerUnit = 100.0f;

    float orthographicSize = 9.6f;
    Color backgroundColor{0, 0, 0, 1};
    bool isMain = true; // the "MainCamera" tag

    // The current scene's main camera.
    static Camera* main();

    float aspect() const;
    float pixelWidth() const;
    float pixelHeight() const;

    // z of the result = camera z + screen.z (distance in front of the camera).
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // z of the result = distance from the camera.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;

    void Awake() override;
    void OnDestroy() override;
    void ReadFields(const FieldReader& f) override;
};

} // namespace Tovaro::Engine
