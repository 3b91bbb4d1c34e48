/*
 * Turns pointer input and code calls into widget state, visuals and change events. Selectable
 * supplies the interactable check that clicks on buttons and drags on sliders and scroll views go
 * through. A slider stores a value and sizes its fill from it, while a scroll view stores no
 * position of its own: it derives one from the content's anchored position and the slack between
 * content and viewport. Field reading sets state without raising events.
 */
#include "platform/engine/Widgets.h"

#include "platform/engine/Canvas.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Template.h"

namespace Tovaro::Engine {

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::InteractableAt(gameObject());
}

void Selectable::ReadFields(const FieldReader& f) { f.Read("interactable", interactable); }

void Button::OnPointerClick() {
    if (IsInteractable()) onClick.Invoke();
}

void Toggle::SetIsOn(bool v) {
    // Stops listeners that set the same value again from looping.
    if (m_IsOn == v) return;
    m_IsOn = v;
    onValueChanged.Invoke(v);
}

void Toggle::ReadFields(const FieldReader& f) {
    Selectable::ReadFields(f);
    f.Read("isOn", m_IsOn);
}

void Slider::SetValueWithoutNotify(float v) {
    // Allows a reversed range, such as minValue 10 and maxValue 0.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = Mathf::Clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    m_Value = v;
    UpdateVisuals();
}

void Slider::SetValue(float v) {
    float before = m_Value;
    SetValueWithoutNotify(v);
    // Compares the stored results, after clamping and rounding: with wholeNumbers, going from 3 to
    // 3.2 stays 3 and raises nothing.
    if (m_Value != before) onValueChanged.Invoke(m_Value);
}

// Also works on a reversed range: 4 between 10 and 0 gives -6 / -10 = 0.6. The equality check
// avoids dividing by zero.
float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    return Mathf::Clamp01((m_Value - minValue) / (maxValue - minValue));
}

void Slider::UpdateVisuals() {
    if (!gameObject()) return;
    SceneObject* fill = gameObject()->Find(fillRectPath);
    if (!fill) return;
    if (auto* rt = fill->transform().rectTransform()) {
        // Only the horizontal anchors move: a value of 4 in 0 to 10 stretches the fill from 0 to
        // 0.4 of its parent's width.
        rt->anchorMin = {0, rt->anchorMin.y};
        rt->anchorMax = {normalizedValue(), rt->anchorMax.y};
    }
}

void Slider::SetFromScreen(Vector2 screen) {
    auto* rt = gameObject()->transform().rectTransform();
    if (!rt) return;
    Vector3 local = gameObject()->transform().InverseTransformPoint({screen.x, screen.y, 0});
    Rect r = rt->rect();
    if (r.width <= 0) return;
    // r.x is the rectangle's left edge in local units. With r.x = -100 and width 200, a local x of
    // -50 gives 0.25.
    SetNormalizedValue(Mathf::Clamp01((local.x - r.x) / r.width));
}

void Slider::OnPointerDown(Vector2 screen) { if (IsInteractable()) SetFromScreen(screen); }
void Slider::OnDrag(Vector2 screen, Vector2) { if (IsInteractable()) SetFromScreen(screen); }

void Slider::ReadFields(const FieldReader& f) {
    Selectable::ReadFields(f);
    f.Read("minValue", minValue);
    f.Read("maxValue", maxValue);
    f.Read("wholeNumbers", wholeNumbers);
    f.Read("fillRect", fillRectPath);
    float v = m_Value;
    // Neither raises the event nor updates the fill; Awake calls UpdateVisuals.
    if (f.Read("value", v)) m_Value = v;
}

SceneObject* ScrollRect::content() const { return gameObject() ? gameObject()->Find(contentPath) : nullptr; }
SceneObject* ScrollRect::viewport() const {
    if (!gameObject()) return nullptr;
    SceneObject* v = viewportPath.empty() ? nullptr : gameObject()->Find(viewportPath);
    // Falls back to this object when the path is empty or finds nothing.
    return v ? v : gameObject();
}

namespace {
// How far the content can move inside the viewport along one axis (>= 0).
float Slack(const RectTransform* content, const RectTransform* view, bool vertical) {
    // Zero also stands for a missing rect, so the getters return before they use a null content
    // rect.
    if (!content || !view) return 0;
    float c = vertical ? content->size().y : content->size().x;
    float v = vertical ? view->size().y : view->size().x;
    return std::max(0.0f, c - v);
}
} // namespace

// With content 900 high in a view of 300, slack is 600, and an offset of 150 gives 1 - 150 / 600 =
// 0.75. Content that fits counts as being at the top.
float ScrollRect::verticalNormalizedPosition() const {
    SceneObject* c = content();
    SceneObject* v = viewport();
    if (!c || !v) return 1;
    auto* cr = c->transform().rectTransform();
    float slack = Slack(cr, v->transform().rectTransform(), true);
    if (slack <= 0) return 1;
    // Content anchored at the top: offset 0 = top (1), offset slack = bottom (0).
    return Mathf::Clamp01(1 - cr->anchoredPosition().y / slack);
}

void ScrollRect::SetVerticalNormalizedPosition(float t) {
    SceneObject* c = content();
    SceneObject* v = viewport();
    if (!c || !v || !c->transform().rectTransform()) return;
    auto* cr = c->transform().rectTransform();
    float slack = Slack(cr, v->transform().rectTransform(), true);
    Vector2 p = cr->anchoredPosition();
    cr->SetAnchoredPosition({p.x, (1 - Mathf::Clamp01(t)) * slack});
    // Raised on each call, even if the position did not change, with the horizontal position as x
    // and the vertical as y.
    onValueChanged.Invoke({horizontalNormalizedPosition(), verticalNormalizedPosition()});
}

float ScrollRect::horizontalNormalizedPosition() const {
    SceneObject* c = content();
    SceneObject* v = viewport();
    if (!c || !v) return 0;
    auto* cr = c->transform().rectTransform();
    float slack = Slack(cr, v->transform().rectTransform(), false);
    if (slack <= 0) return 0;
    // The content moves left as the position grows: x = 0 gives 0 and x = -slack gives 1.
    return Mathf::Clamp01(-cr->anchoredPosition().x / slack);
}

void ScrollRect::SetHorizontalNormalizedPosition(float t) {
    SceneObject* c = content();
    SceneObject* v = viewport();
    if (!c || !v || !c->transform().rectTransform()) return;
    auto* cr = c->transform().rectTransform();
    float slack = Slack(cr, v->transform().rectTransform(), false);
    Vector2 p = cr->anchoredPosition();
    cr->SetAnchoredPosition({-Mathf::Clamp01(t) * slack, p.y});
    onValueChanged.Invoke({horizontalNormalizedPosition(), verticalNormalizedPosition()});
}

void ScrollRect::Clamp() {
    SceneObject* c = content();
    SceneObject* v = viewport();
    if (!c || !v || !c->transform().rectTransform()) return;
    auto* cr = c->transform().rectTransform();
    Vector2 p = cr->anchoredPosition();
    float sy = Slack(cr, v->transform().rectTransform(), true);
    float sx = Slack(cr, v->transform().rectTransform(), false);
    // Keeps the content's edges from moving inside the viewport's; on an axis where the content
    // fits, both limits are 0 and it is pinned there.
    cr->SetAnchoredPosition({Mathf::Clamp(p.x, -sx, 0), Mathf::Clamp(p.y, 0, sy)});
}

void ScrollRect::OnDrag(Vector2, Vector2 delta) {
    SceneObject* c = content();
    if (!c || !c->transform().rectTransform() || !IsInteractable()) return;
    auto* cr = c->transform().rectTransform();
    // Screen pixels to the content's parent units.
    float k = c->parent() ? c->parent()->transform().lossyScale().y : 1;
    // A parent scaled to zero would otherwise divide by zero. At scale 1.5, a drag of 30 pixels
    // moves the content 20 units.
    if (k == 0) k = 1;
    Vector2 p = cr->anchoredPosition();
    cr->SetAnchoredPosition({horizontal ? p.x + delta.x / k : p.x, vertical ? p.y + delta.y / k : p.y});
    // Has to run before the event so that listeners get the limited position.
    Clamp();
    onValueChanged.Invoke({horizontalNormalizedPosition(), verticalNormalizedPosition()});
}

void ScrollRect::ReadFields(const FieldReader& f) {
    Selectable::ReadFields(f);
    f.Read("content", contentPath);
    f.Read("viewport", viewportPath);
    f.Read("horizontal", horizontal);
    f.Read("vertical", vertical);
}

} // namespace Tovaro::Engine
