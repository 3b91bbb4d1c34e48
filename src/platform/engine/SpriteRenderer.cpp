/*
 * Loads sprite, text and material settings from JSON and computes a sprite's size and the world
 * rectangle it covers. The two ReadFields methods pull keys through a FieldReader, so an absent
 * key keeps the member's current value and a value of the wrong type throws. Material settings go
 * through one helper, whether they are nested in a renderer's "material" object or are the whole
 * text given to Material::Parse.
 */
#include "platform/engine/SpriteRenderer.h"

#include "platform/engine/Template.h"

namespace Tovaro::Engine {

namespace {
const std::initializer_list<std::pair<const char*, TextAlignment>> kAlignments = {
    {"UpperLeft", TextAlignment::UpperLeft},     {"UpperCenter", TextAlignment::UpperCenter},
    {"UpperRight", TextAlignment::UpperRight},   {"MiddleLeft", TextAlignment::MiddleLeft},
    {"MiddleCenter", TextAlignment::MiddleCenter}, {"MiddleRight", TextAlignment::MiddleRight},
    {"LowerLeft", TextAlignment::LowerLeft},     {"LowerCenter", TextAlignment::LowerCenter},
    {"LowerRight", TextAlignment::LowerRight},
};
} // namespace

void ReadAlignment(const FieldReader& f, TextAlignment& out) { f.ReadEnum("alignment", out, kAlignments); }

Vector2 SpriteRenderer::size() const {
    // Both sides must be positive for the override to count: {3, 0} is ignored and the sprite's
    // own size is used.
    if (drawSize.x > 0 && drawSize.y > 0) return drawSize;
    const Sprite* s = sprite.get();
    return s ? s->size() : Vector2{};
}

Rect SpriteRenderer::bounds() const {
    Vector2 sz = size();
    const Sprite* s = sprite.get();
    Vector2 pivot = s ? s->pivot : Vector2{0.5f, 0.5f};
    // Without an owner there is no transform to apply, so the rectangle stays in local units,
    // offset by the pivot.
    if (!gameObject()) return {-pivot.x * sz.x, -pivot.y * sz.y, sz.x, sz.y};
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    // All four corners are transformed because rotation can make any of them the extreme one. A
    // 2x1 sprite turned by 90 degrees gets bounds 1 wide and 2 high.
    for (Vector2 c : corners) {
        Vector3 local{(c.x - pivot.x) * sz.x, (c.y - pivot.y) * sz.y, 0};
        Vector3 w = transform().TransformPoint(local);
        minX = std::min(minX, w.x); maxX = std::max(maxX, w.x);
        minY = std::min(minY, w.y); maxY = std::max(maxY, w.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

static void ReadMaterialFields(const FieldReader& mr, Material& m) {
    mr.Read("name", m.name);
    mr.Read("textureOffset", m.mainTextureOffset);
    mr.Read("textureScale", m.mainTextureScale);
    if (const auto* floats = mr.Raw("floats")) {
        if (!floats->is_object()) mr.Fail("floats", "expected an object of numbers");
        for (auto it = floats->begin(); it != floats->end(); ++it) {
            if (!it->is_number()) mr.Fail("floats." + it.key(), "expected a number");
            // Merges into the map: floats that the JSON does not name keep their values.
            m.floats[it.key()] = it->get<float>();
        }
    }
}

static void ReadMaterial(const FieldReader& f, Material& m) {
    if (f.Has("material")) ReadMaterialFields(f.Object("material"), m);
}

std::shared_ptr<Material> Material::Parse(std::string_view jsonText, const std::string& sourceName) {
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(jsonText.begin(), jsonText.end());
    } catch (const nlohmann::json::parse_error& e) {
        throw std::runtime_error(sourceName + ": not valid JSON (" + e.what() + ")");
    }
    auto m = std::make_shared<Material>();
    if (!root.is_object()) throw std::runtime_error(sourceName + ": expected an object");
    try {
        ReadMaterialFields(FieldReader(root, sourceName), *m);
    } catch (const TemplateError& e) {
        throw std::runtime_error(e.what());
    }
    return m;
}

void SpriteRenderer::ReadFields(const FieldReader& f) {
    std::string ref;
    if (f.Read("sprite", ref)) {
        // A non-empty reference needs a slash, so "Plate" is refused and "Food/Plate" passes.
        if (!ref.empty() && ref.find('/') == std::string::npos) f.Fail("sprite", "expected \"Atlas/sprite\"");
        sprite = SpriteRef(ref);
    }
    f.Read("color", color);
    f.Read("flipX", flipX);
    f.Read("flipY", flipY);
    f.Read("sortingLayer", sortingLayerName);
    f.Read("sortingOrder", sortingOrder);
    f.Read("size", drawSize);
    // Writes into the Material that the slot already holds, so renderers joined by Share() would
    // see the change too.
    ReadMaterial(f, *material);
}

void TextMesh::ReadFields(const FieldReader& f) {
    f.Read("text", text);
    f.Read("font", font);
    f.Read("fontSize", fontSize);
    f.Read("color", color);
    ReadAlignment(f, alignment);
    f.Read("size", size);
    f.Read("sortingLayer", sortingLayerName);
    f.Read("sortingOrder", sortingOrder);
}

} // namespace Tovaro::Engine
