#pragma once
// The seam between the engine and a drawing back end. Every frame the engine builds one
// ordered draw list and hands it to the renderer; the renderer draws the items in list
// order (first item at the back) and knows nothing about scene objects.
//
// Coordinates: screen pixels with the origin at the BOTTOM-LEFT of the window, y up (the
// same space as pointer input). ToTopLeft() converts an item for top-left APIs such as SDL.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace Tovaro::Engine {

enum class TextAlignment : std::uint8_t {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

enum class DrawKind : std::uint8_t {
    Sprite, // textured quad; an empty `file` means a solid quad of `color`
    Text,
};

// Radial fills cannot be expressed as a sub-rectangle; the back end cuts them (or draws whole).
enum class RadialFill : std::uint8_t { None, Radial90, Radial180, Radial360 };

struct DrawItem {
    DrawKind kind = DrawKind::Sprite;

    // Unrotated destination rectangle and the point it is rotated about.
    Rect rect;
    Vector2 pivot;          // screen point, the rotation centre
    float angle = 0;        // degrees, counter-clockwise
    Color color;            // tint (sprites) or text colour, alpha already multiplied by canvas groups

    // Sprites.
    std::string file;       // asset path of the picture, e.g. "Assets/Game/Textures/UI/btn_green.svg"
    std::string atlas;      // atlas and sprite name, for back ends that pack textures
    std::string sprite;
    int textureWidth = 0;   // the sprite's pixel size as authored
    int textureHeight = 0;
    Rect uv{0, 0, 1, 1};    // part of the picture to show, fractions, origin top-left (fills cut here)
    bool flipX = false;
    bool flipY = false;
    Vector2 textureOffset;  // material offset in picture widths/heights; repeats (scrolling belts)
    Vector2 textureScale{1, 1}; // material tiling: how many pictures fit across the quad
    float glowStrength = 0; // material "_GlowStrength"; 0 = no glow
    // Nine-slice (sliced UI images): the picture's borders in its own pixels (left, bottom,
    // right, top) and the same borders on screen; corners keep their size, edges stretch.
    bool sliced = false;
    float border[4] = {0, 0, 0, 0};
    float borderOnScreen[4] = {0, 0, 0, 0};
    RadialFill radialFill = RadialFill::None;
    float fillAmount = 1;
    bool fillClockwise = true;

    // Text.
    std::string text;       // UTF-8
    std::string font;       // empty = the default font
    float fontSize = 0;     // pixels on screen
    TextAlignment alignment = TextAlignment::UpperLeft;

    // Clipping by a masking viewport (scroll views).
    bool clipped = false;
    Rect clip;

    // The item converted to a top-left origin (y down) for a window of the given height;
    // `pivot` becomes relative to the converted rectangle's corner, `angle` becomes clockwise.
    struct TopLeft { float x, y, w, h, pivotX, pivotY, angleClockwise; };
    TopLeft ToTopLeft(float screenHeight) const {
        return {rect.x, screenHeight - rect.yMax(), rect.width, rect.height,
                pivot.x - rect.x, rect.yMax() - pivot.y, -angle};
    }
};

struct DrawList {
    int screenWidth = 0;
    int screenHeight = 0;
    Color clearColor{0, 0, 0, 1};
    std::vector<DrawItem> items;
    void Clear() { items.clear(); }
};

class IRenderer {
public:
    virtual ~IRenderer() = default;
    // Called once per frame at the end of the loop (step 7) with the frame's draw list.
    virtual void Render(const DrawList& list) = 0;
};

} // namespace Tovaro::Engine
