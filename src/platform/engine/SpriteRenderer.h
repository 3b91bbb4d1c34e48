#pragma once
// World sprites. Drawn by sorting layer, then sorting order, then depth (larger z further
// back), then creation order.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Sprite.h"

namespace Tovaro::Engine {

// Material values: texture offset (scrolling belts) and named floats ("_GlowStrength").
// A ".mat" asset is JSON: {"name":"BurgerBorder","textureOffset":[0,0],"floats":{"_GlowStrength":0}}.
struct Material {
    std::string name;
    Vector2 mainTextureOffset;
    Vector2 mainTextureScale{1, 1};
    std::map<std::string, float, std::less<>> floats;

    float GetFloat(std::string_view n) const { auto it = floats.find(n); return it == floats.end() ? 0.0f : it->second; }
    void SetFloat(const std::string& n, float v) { floats[n] = v; }
    bool HasProperty(std::string_view n) const { return floats.find(n) != floats.end(); }

    // Throws std::runtime_error naming `sourceName` and the field.
    static std::shared_ptr<Material> Parse(std::string_view jsonText, const std::string& sourceName);
};

// A renderer's material. Each renderer has its own (copies of a renderer get their own
// copy); Share() makes several renderers use one material, so that changing a float on it
// shows on all of them.
class MaterialSlot {
public:
    MaterialSlot() : m_Material(std::make_shared<Material>()) {}
    MaterialSlot(const MaterialSlot& o) : m_Material(std::make_shared<Material>(*o.m_Material)) {}
    MaterialSlot& operator=(const MaterialSlot& o) { m_Material = std::make_shared<Material>(*o.m_Material); return *this; }
    Material* operator->() const { return m_Material.get(); }
    Material& operator*() const { return *m_Material; }
    const std::shared_ptr<Material>& shared() const { return m_Material; }
    void Share(std::shared_ptr<Material> m) { m_Material = m ? std::move(m) : std::make_shared<Material>(); }

private:
    std::shared_ptr<Material> m_Material;
};

class SpriteRenderer : public Component {
public:
    SpriteRef sprite;
    Color color;
    bool flipX = false, flipY = false;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    MaterialSlot material;
    // Draw size in world units for tiled/sliced use; zero = the sprite's own size.
    Vector2 drawSize;

    void SetSprite(std::shared_ptr<const Sprite> s) { sprite = SpriteRef(std::move(s)); }
    void SetSprite(const std::string& reference) { sprite = SpriteRef(reference); }
    // Size in local units (before the transform's scale).
    Vector2 size() const;
    // World-space axis-aligned bounds.
    Rect bounds() const;

    void ReadFields(const FieldReader& f) override;
};

// Text in the world (a text mesh). fontSize is in pixels at scale 1 (100 px = 1 unit).
class TextMesh : public Component {
public:
    std::string text;
    std::string font;
    float fontSize = 32;
    Color color;
    TextAlignment alignment = TextAlignment::MiddleCenter;
    Vector2 size{2, 1}; // layout box in world units, centred on the object
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    void ReadFields(const FieldReader& f) override;
};

} // namespace Tovaro::Engine
