#pragma once
// UI graphics drawn in their RectTransform: Image (a sprite, or a plain colour) and Text.
// raycastTarget decides whether the pointer can hit them.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Sprite.h"

namespace Tovaro::Engine {

class Graphic : public Component {
public:
    Color color;
    bool raycastTarget = true;
    void ReadGraphicFields(const FieldReader& f);
};

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image : public Graphic {
public:
    SpriteRef sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;        // horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top
    bool fillClockwise = true;
    bool preserveAspect = false;
    // Material values (scrolling and glowing UI pictures).
    Vector2 textureOffset;
    float glowStrength = 0;

    float fillAmount() const { return m_Fill; }
    void SetFillAmount(float v) { m_Fill = Mathf::Clamp01(v); }
    void SetSprite(std::shared_ptr<const Sprite> s) { sprite = SpriteRef(std::move(s)); }
    void SetSprite(const std::string& reference) { sprite = SpriteRef(reference); }
    // Resizes the rectangle to the sprite's pixel size.
    void SetNativeSize();

    void ReadFields(const FieldReader& f) override;

private:
    float m_Fill = 1;
};

class Text : public Graphic {
public:
    std::string text;
    std::string font;
    int fontSize = 36;         // reference pixels
    TextAlignment alignment = TextAlignment::UpperLeft;
    float lineSpacing = 1;

    void ReadFields(const FieldReader& f) override;
};

} // namespace Tovaro::Engine
