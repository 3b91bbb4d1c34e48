/*
 * Fills image and text components from template fields and can size an image's rectangle to its
 * sprite. Each ReadFields starts with the fields shared by both graphics, then reads its own and
 * reports unusable values under the field's name.
 */
#include "platform/engine/Graphic.h"

#include "platform/engine/RectTransform.h"
#include "platform/engine/Template.h"

namespace Tovaro::Engine {

void ReadAlignment(const FieldReader& f, TextAlignment& out); // SpriteRenderer.cpp

void Graphic::ReadGraphicFields(const FieldReader& f) {
    f.Read("color", color);
    f.Read("raycastTarget", raycastTarget);
}

void Image::SetNativeSize() {
    const Sprite* s = sprite.get();
    // Without a resolved sprite, an owning object or a RectTransform, the size stays as it is.
    if (!s || !gameObject()) return;
    if (auto* rt = gameObject()->transform().rectTransform()) {
        // The flag picks the axis, true for width and false for height: a 128 x 64 sprite gives a
        // rectangle 128 wide and 64 high.
        rt->SetSizeWithCurrentAnchors(true, static_cast<float>(s->width));
        rt->SetSizeWithCurrentAnchors(false, static_cast<float>(s->height));
    }
}

void Image::ReadFields(const FieldReader& f) {
    ReadGraphicFields(f);
    std::string ref;
    if (f.Read("sprite", ref)) {
        // An empty reference is accepted, but any other needs a slash: "Icons" fails, "Icons/star"
        // passes.
        if (!ref.empty() && ref.find('/') == std::string::npos) f.Fail("sprite", "expected \"Atlas/sprite\"");
        sprite = SpriteRef(ref);
    }
    f.ReadEnum("imageType", type, {{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Tiled", ImageType::Tiled}, {"Filled", ImageType::Filled}});
    f.ReadEnum("fillMethod", fillMethod, {{"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical}, {"Radial90", FillMethod::Radial90}, {"Radial180", FillMethod::Radial180}, {"Radial360", FillMethod::Radial360}});
    float fill = m_Fill;
    // Goes through the setter to keep the stored value within 0 to 1, so 1.5 becomes 1.
    if (f.Read("fillAmount", fill)) SetFillAmount(fill);
    f.Read("fillOrigin", fillOrigin);
    f.Read("fillClockwise", fillClockwise);
    f.Read("preserveAspect", preserveAspect);
    f.Read("textureOffset", textureOffset);
    f.Read("glowStrength", glowStrength);
}

void Text::ReadFields(const FieldReader& f) {
    ReadGraphicFields(f);
    f.Read("text", text);
    f.Read("font", font);
    f.Read("fontSize", fontSize);
    // Checked whether or not the field was present.
    if (fontSize <= 0) f.Fail("fontSize", "must be above 0");
    ReadAlignment(f, alignment);
    f.Read("lineSpacing", lineSpacing);
}

} // namespace Tovaro::Engine
