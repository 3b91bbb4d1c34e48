/*
 * Works out a UI element's size and anchor point from its parent's rectangle, walking up the
 * parents on each call with nothing cached. Hook links the layout to the object's Transform, which
 * may hold one layout at a time, and the destructor undoes that link. Positions are kept as an
 * offset from AnchorReference.
 */
#include "platform/engine/RectTransform.h"

#include "platform/engine/Template.h"

namespace Tovaro::Engine {

// m_Hooked is left false, so the copy must be hooked to its own object's transform.
RectTransform::RectTransform(const RectTransform& o)
    : Component(o), anchorMin(o.anchorMin), anchorMax(o.anchorMax), pivot(o.pivot), sizeDelta(o.sizeDelta),
      m_AnchoredPosition(o.m_AnchoredPosition) {}

RectTransform::~RectTransform() {
    if (m_Hooked && gameObject() && gameObject()->transform().m_Rect == this) {
        // Keep the object where it was when its layout goes away.
        Transform& t = gameObject()->transform();
        // Read before m_Rect is cleared, while the layout still determines the position.
        Vector3 p = t.localPosition();
        t.m_Rect = nullptr;
        t.m_LocalPosition = p;
    }
}

void RectTransform::Hook() {
    Transform& t = gameObject()->transform();
    if (t.m_Rect && t.m_Rect != this) return; // one layout per object
    if (!m_Hooked) {
        // Keep the current position: derive the anchored position from it.
        Vector3 p = t.m_LocalPosition;
        t.m_Rect = this;
        m_Hooked = true;
        // A zero position counts as unset and leaves the anchored position as read. Otherwise p.x
        // 30 with a reference of -50 gives 80.
        if (p.x != 0 || p.y != 0) m_AnchoredPosition = p.xy() - AnchorReference();
    }
}

void RectTransform::Awake() {}

static const RectTransform* ParentRect(const RectTransform& r) {
    const SceneObject* o = r.gameObject();
    if (!o || !o->parent()) return nullptr;
    return o->parent()->transform().rectTransform();
}

Vector2 RectTransform::size() const {
    const RectTransform* p = ParentRect(*this);
    Vector2 ps = p ? p->size() : Vector2{};
    // A parent 800 wide with anchors 0 to 1 and sizeDelta -20 gives 780. With equal anchors or no
    // parent, the size is sizeDelta itself.
    return {ps.x * (anchorMax.x - anchorMin.x) + sizeDelta.x, ps.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
}

Rect RectTransform::rect() const {
    Vector2 s = size();
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Vector2 RectTransform::AnchorReference() const {
    const RectTransform* p = ParentRect(*this);
    if (!p) return {};
    Rect pr = p->rect();
    // The pivot picks the point between the anchors. In an 800-wide parent with a centred pivot,
    // pr.x is -400, so anchors at 1 give 400, the right edge.
    Vector2 a{anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x, anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y};
    return {pr.x + pr.width * a.x, pr.y + pr.height * a.y};
}

// Solves size() for sizeDelta on one axis: to be 300 wide across a parent of 800 takes -500.
void RectTransform::SetSizeWithCurrentAnchors(bool horizontal, float s) {
    const RectTransform* p = ParentRect(*this);
    Vector2 ps = p ? p->size() : Vector2{};
    if (horizontal) sizeDelta.x = s - ps.x * (anchorMax.x - anchorMin.x);
    else sizeDelta.y = s - ps.y * (anchorMax.y - anchorMin.y);
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    Rect r = rect();
    const Vector3 local[4] = {{r.x, r.y, 0}, {r.x, r.yMax(), 0}, {r.xMax(), r.yMax(), 0}, {r.xMax(), r.y, 0}};
    for (int i = 0; i < 4; ++i) out[i] = gameObject() ? gameObject()->transform().TransformPoint(local[i]) : local[i];
}

void RectTransform::StretchOverParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    m_AnchoredPosition = {};
    sizeDelta = {};
}

void RectTransform::ReadFields(const FieldReader& f) {
    f.Read("anchorMin", anchorMin);
    f.Read("anchorMax", anchorMax);
    f.Read("pivot", pivot);
    f.Read("sizeDelta", sizeDelta);
    f.Read("anchoredPosition", m_AnchoredPosition);
}

} // namespace Tovaro::Engine
