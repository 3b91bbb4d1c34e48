#pragma once
// Interactive UI widgets. A click is a pointer press and release over the same widget
// (the topmost raycast target under the pointer, or its ancestors) while it and every
// canvas group above it are interactable.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"

namespace Tovaro::Engine {

class Selectable : public Component {
public:
    bool interactable = true;
    // Interactable itself and through all canvas groups above.
    bool IsInteractable() const;
    virtual void OnPointerClick() {}
    virtual void OnPointerDown(Vector2 screen) {}
    virtual void OnDrag(Vector2 screen, Vector2 delta) {}
    virtual void OnPointerUp(Vector2 screen) {}
    void ReadFields(const FieldReader& f) override;
};

class Button : public Selectable {
public:
    Event<> onClick;
    void OnPointerClick() override;
};

class Toggle : public Selectable {
public:
    Event<bool> onValueChanged;
    bool isOn() const { return m_IsOn; }
    void SetIsOn(bool v);                     // notifies when it changes
    void SetIsOnWithoutNotify(bool v) { m_IsOn = v; }
    void OnPointerClick() override { SetIsOn(!m_IsOn); }
    void ReadFields(const FieldReader& f) override;

private:
    bool m_IsOn = false;
};

class Slider : public Selectable {
public:
    Event<float> onValueChanged;
    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    float value() const { return m_Value; }
    void SetValue(float v);                   // clamped; notifies when it changes
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * t); }
    // The fill object ("Fill Area/Fill" by default) is resized to the value on change.
    std::string fillRectPath = "Fill Area/Fill";
    void OnPointerDown(Vector2 screen) override;
    void OnDrag(Vector2 screen, Vector2 delta) override;
    void Awake() override { UpdateVisuals(); }
    void ReadFields(const FieldReader& f) override;

private:
    void UpdateVisuals();
    void SetFromScreen(Vector2 screen);
    float m_Value = 0;
};

// A scroll view: `content` (a path below this object, default "Viewport/Content") moves
// inside `viewport` (default "Viewport"). Scroll position 1 = top/left, 0 = bottom/right.
class ScrollRect : public Selectable {
public:
    std::string contentPath = "Viewport/Content";
    std::string viewportPath = "Viewport";
    bool horizontal = false, vertical = true;
    Event<Vector2> onValueChanged;

    SceneObject* content() const;
    SceneObject* viewport() const;
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float v);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float v);
    void OnDrag(Vector2 screen, Vector2 delta) override;
    void ReadFields(const FieldReader& f) override;

private:
    void Clamp();
};

} // namespace Tovaro::Engine

namespace Tovaro::Engine {
// Clips the drawing and the hit test of everything below it to its rectangle
// (a scroll view's viewport).
class RectMask2D : public Component {};
// Marks a canvas as taking pointer input. Every canvas is hit-tested; this exists so forms
// can get-or-add their pointer receiver as they are used to.
class GraphicRaycaster : public Component {};
} // namespace Tovaro::Engine
