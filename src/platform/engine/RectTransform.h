#pragma once
// Layout rectangle of a UI object. The anchored position is authoritative: the object's
// local x/y follow from the parent's rectangle, the anchors and the pivot, so an element
// anchored to a corner stays there whatever the screen size.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Tovaro::Engine {

class RectTransform : public Component {
public:
    RectTransform() = default;
    RectTransform(const RectTransform& o);
    ~RectTransform() override;

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100, 100};

    Vector2 anchoredPosition() const { return m_AnchoredPosition; }
    void SetAnchoredPosition(Vector2 p) { m_AnchoredPosition = p; }
    // The rectangle in local space (relative to the pivot).
    Rect rect() const;
    Vector2 size() const;
    void SetSizeWithCurrentAnchors(bool horizontal, float size);
    // World corners: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 out[4]) const;
    // Stretch over the parent: anchors (0,0)-(1,1), position and size delta zero.
    void StretchOverParent();

    // Used by Transform.
    Vector2 AnchorReference() const;

    void Awake() override;
    void ReadFields(const FieldReader& f) override;

private:
    friend class Transform;
    friend class SceneObject;
    void Hook();
    Vector2 m_AnchoredPosition;
    bool m_Hooked = false;
};

} // namespace Tovaro::Engine
