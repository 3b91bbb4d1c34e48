// Builds the frame's draw list: world sprites (and world-space canvases) sorted by layer,
// order, depth and creation; then screen canvases by sorting order, each in hierarchy order.
#include <algorithm>
#include <cmath>

#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/UiTraversal.h"
#include "platform/engine/Widgets.h"

namespace Tovaro::Engine {
namespace detail {

// Screen-space UI already has its positions in pixels, so they pass straight through. World points
// go through the camera, or stay unchanged when there is none.
Vector2 ToScreen(const Camera* camera, bool world, Vector3 p) {
    if (!world) return p.xy();
    if (!camera) return p.xy();
    return camera->WorldToScreenPoint(p).xy();
}

namespace {

// Rectangles that do not overlap give zero width or height, never a negative one: spans 0 to 10
// and 20 to 30 give x 20 and width 0.
Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The result is axis-aligned, so a rotated mask clips to the box around its four corners, not to
// its tilted outline.
Rect ScreenBounds(const Camera* cam, bool world, const RectTransform& rt) {
    Vector3 c[4];
    rt.GetWorldCorners(c);
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (auto& p : c) {
        Vector2 s = ToScreen(cam, world, p);
        minX = std::min(minX, s.x); maxX = std::max(maxX, s.x);
        minY = std::min(minY, s.y); maxY = std::max(maxY, s.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// Gathers UI elements into one batch per sorting canvas, appending to the caller's two lists. The
// sequence number records the order in which canvases were met and breaks ties in the later sort.
struct Walker {
    const Scene& scene;
    const Camera* camera;
    std::vector<UiBatch>& screen;
    std::vector<UiBatch>& world;
    std::size_t sequence = 0;

    void WalkCanvas(const Canvas* canvas, bool worldSpace) {
        UiBatch batch;
        batch.canvas = canvas;
        batch.world = worldSpace;
        batch.sortingLayer = scene.SortingLayerValue(canvas->sortingLayerName);
        batch.sortingOrder = canvas->EffectiveSortingOrder();
        batch.z = canvas->gameObject()->transform().position().z;
        batch.sequence = sequence++;
        // The batch is remembered by index, not by reference, because a nested canvas pushes to
        // the same vector during the walk and may reallocate it.
        std::size_t index = (worldSpace ? world : screen).size();
        (worldSpace ? world : screen).push_back(std::move(batch));
        // isRoot is true so that a canvas with overrideSorting does not match the nested-canvas
        // test on itself and recurse forever.
        Walk(canvas->gameObject(), canvas, worldSpace, index, false, {}, true);
    }

    void Walk(SceneObject* o, const Canvas* canvas, bool worldSpace, std::size_t batchIndex, bool clipped, Rect clip,
              bool isRoot) {
        if (!o->activeSelf() || o->IsDestroyed()) return;
        if (!isRoot) {
            // A nested canvas that overrides sorting leaves its parent's batch and starts a new
            // one with no clip, so masks above it do not apply. Without the override, its elements
            // stay in the parent's batch.
            if (auto* nested = o->GetComponent<Canvas>(); nested && nested->enabled() && nested->overrideSorting) {
                WalkCanvas(nested, worldSpace);
                return;
            }
        }
        // Runs before the components are collected, so the mask clips its own object's elements as
        // well as its descendants. The clip is passed by value, so siblings are unaffected, and
        // nested masks can only narrow it.
        if (auto* mask = o->GetComponent<RectMask2D>(); mask && mask->enabled())
            if (auto* rt = o->transform().rectTransform()) {
                Rect r = ScreenBounds(camera, worldSpace, *rt);
                clip = clipped ? Intersect(clip, r) : r;
                clipped = true;
            }
        auto& list = worldSpace ? world : screen;
        for (const auto& c : o->components()) {
            if (!c->enabled() || c->IsDestroyed()) continue;
            UiElement e;
            if (auto* g = dynamic_cast<Graphic*>(c.get())) e.graphic = g;
            else if (auto* sr = dynamic_cast<const SpriteRenderer*>(c.get())) e.sprite = sr;
            else if (auto* ps = dynamic_cast<const ParticleSystem*>(c.get())) e.particles = ps;
            else continue;
            e.canvas = canvas;
            e.world = worldSpace;
            e.clipped = clipped;
            e.clip = clip;
            e.alpha = CanvasGroup::AlphaOf(o);
            e.blocksRaycasts = CanvasGroup::BlocksRaycastsAt(o);
            list[batchIndex].elements.push_back(e);
        }
        for (std::size_t i = 0; i < o->children().size(); ++i)
            Walk(o->children()[i].get(), canvas, worldSpace, batchIndex, clipped, clip, false);
    }

    // Finds root canvases in hierarchy order.
    void Find(SceneObject* o) {
        // The search ends at the first enabled canvas on a branch, since Walk deals with canvases
        // nested in it. A disabled canvas does not stop the search from reaching its children.
        if (!o->activeSelf() || o->IsDestroyed()) return;
        if (auto* c = o->GetComponent<Canvas>(); c && c->enabled()) {
            WalkCanvas(c, c->renderMode == RenderMode::WorldSpace);
            return;
        }
        for (std::size_t i = 0; i < o->children().size(); ++i) Find(o->children()[i].get());
    }
};

} // namespace

// Only the screen batches are sorted here. World batches stay in walk order because BuildDrawList
// sorts them together with the world sprites.
void CollectUi(const Scene& scene, std::vector<UiBatch>& screen, std::vector<UiBatch>& world) {
    Walker w{scene, scene.mainCamera(), screen, world};
    for (const auto& r : scene.roots()) w.Find(r.get());
    std::stable_sort(screen.begin(), screen.end(), [](const UiBatch& a, const UiBatch& b) {
        return a.sortingOrder != b.sortingOrder ? a.sortingOrder < b.sortingOrder : a.sequence < b.sequence;
    });
}

} // namespace detail

namespace {

using detail::ToScreen;

// Fills rect/pivot/angle of an item from four world corners (BL, TL, TR, BR).
void PlaceQuad(DrawItem& item, const Camera* cam, bool world, const Vector3 corners[4]) {
    Vector2 bl = ToScreen(cam, world, corners[0]);
    Vector2 tl = ToScreen(cam, world, corners[1]);
    Vector2 tr = ToScreen(cam, world, corners[2]);
    Vector2 br = ToScreen(cam, world, corners[3]);
    // Edge lengths give the width and height whatever the rotation, and the bottom edge gives the
    // angle.
    Vector2 right = br - bl, up = tl - bl;
    float w = right.Magnitude(), h = up.Magnitude();
    float angle = std::atan2(right.y, right.x) * Mathf::Rad2Deg;
    // A mirrored quad (negative scale) shows as a flip.
    float cross = right.x * up.y - right.y * up.x;
    // Mirroring in x puts BR at (-2, 0) with TL at (0, 1): cross is -2 and the angle 180 degrees,
    // and a half turn plus a vertical flip equals the horizontal mirror. The flag is toggled, not
    // set, because the item may already carry the renderer's own flipY.
    if (cross < 0) item.flipY = !item.flipY;
    Vector2 center = (bl + tr) * 0.5f;
    // The rectangle is the unrotated quad around its centre; the angle turns it about the pivot,
    // which is that same centre.
    item.rect = {center.x - w / 2, center.y - h / 2, w, h};
    item.pivot = center;
    item.angle = std::fabs(angle) < 1e-4f ? 0 : angle;
}

// The corner order BL, TL, TR, BR must match what PlaceQuad reads, or its edges and flip test come
// out wrong.
void LocalQuad(const Transform& t, Rect local, Vector3 out[4]) {
    out[0] = t.TransformPoint({local.x, local.y, 0});
    out[1] = t.TransformPoint({local.x, local.yMax(), 0});
    out[2] = t.TransformPoint({local.xMax(), local.yMax(), 0});
    out[3] = t.TransformPoint({local.xMax(), local.y, 0});
}

// A null sprite leaves the texture fields at their defaults. AddSpriteRenderer returns before that
// can matter, but images and particles still add their quad.
void SetSprite(DrawItem& item, const Sprite* s) {
    if (!s) return;
    item.file = s->file;
    item.atlas = s->atlas;
    item.sprite = s->name;
    item.textureWidth = s->width;
    item.textureHeight = s->height;
}

// A sprite renderer's quad; `world` false means its world space is screen pixels (UI).
void AddSpriteRenderer(std::vector<DrawItem>& items, const SpriteRenderer& sr, const Camera* cam, bool world, float alpha) {
    const Sprite* s = sr.sprite.get();
    Vector2 sz = sr.size();
    // Adding no item matters to the caller: WorldCollector::Add sees that the list has not grown
    // and makes no sort entry.
    if (!s || sz.x <= 0 || sz.y <= 0) return;
    DrawItem item;
    SetSprite(item, s);
    item.color = sr.color;
    item.color.a *= alpha;
    item.flipX = sr.flipX;
    item.flipY = sr.flipY;
    item.textureOffset = sr.material->mainTextureOffset;
    item.textureScale = sr.material->mainTextureScale;
    item.glowStrength = sr.material->GetFloat("_GlowStrength");
    Vector3 corners[4];
    // Places the quad so that the pivot lands on the object's origin: size 2 x 4 with pivot (0.5,
    // 0) spans x -1 to 1 and y 0 to 4.
    LocalQuad(sr.gameObject()->transform(), {-s->pivot.x * sz.x, -s->pivot.y * sz.y, sz.x, sz.y}, corners);
    PlaceQuad(item, cam, world, corners);
    items.push_back(std::move(item));
}

// Adds one item per particle, in the order the system holds them. In local simulation the object's
// transform moves the centres and its x scale sizes the quads, but each quad is turned only by the
// particle's own rotation.
void AddParticles(std::vector<DrawItem>& items, const ParticleSystem& ps, const Camera* cam, bool world, float alpha) {
    const Sprite* s = ps.sprite.get();
    const Transform& t = ps.gameObject()->transform();
    // Local simulation scales with the object (UI effects authored in canvas units).
    const float scale = ps.simulationSpaceLocal ? std::fabs(t.lossyScale().x) : 1.0f;
    for (const Particle& p : ps.particles()) {
        DrawItem item;
        SetSprite(item, s);
        item.color = p.color();
        item.color.a *= alpha;
        float size = p.size() * scale;
        Vector3 center = ps.simulationSpaceLocal ? t.TransformPoint(p.position) : p.position;
        Quaternion q = Quaternion::Euler(0, 0, p.rotation);
        Vector3 corners[4] = {center + q * Vector3{-size / 2, -size / 2, 0}, center + q * Vector3{-size / 2, size / 2, 0},
                              center + q * Vector3{size / 2, size / 2, 0}, center + q * Vector3{size / 2, -size / 2, 0}};
        PlaceQuad(item, cam, world, corners);
        items.push_back(std::move(item));
    }
}

// A sort key plus the run of items it stands for. Sorting these entries instead of the items keeps
// everything a canvas or particle system added together and in order.
struct WorldEntry {
    int layer, order;
    float z;
    std::uint64_t creation;
    std::size_t first, count; // range in the temporary item list
};

// Builds the item in stages that depend on their order: the aspect fit shrinks the local
// rectangle, the fill cuts that result, and only then is it projected to the screen.
void AddImage(std::vector<DrawItem>& out, const Image& img, const detail::UiElement& e, const Camera* cam) {
    auto* rt = img.gameObject()->transform().rectTransform();
    if (!rt) return;
    const Sprite* s = img.sprite.get();
    // No sprite at all is a plain quad of the colour; a named one that is not loaded (yet)
    // shows nothing rather than a white box.
    if (s == nullptr && !img.sprite.empty()) return;
    DrawItem item;
    item.kind = DrawKind::Sprite;
    SetSprite(item, s);
    Color c = img.color;
    c.a *= e.alpha;
    item.color = c;
    item.textureOffset = img.textureOffset;
    item.glowStrength = img.glowStrength;
    Rect r = rt->rect();
    // Fits the sprite's proportions inside the rectangle and centres it: a square sprite in 200 x
    // 100 becomes 100 x 100, moved in by 50 on the left.
    if (img.preserveAspect && s && s->width > 0 && s->height > 0 && r.width > 0 && r.height > 0) {
        float aspect = static_cast<float>(s->width) / s->height;
        float w = r.width, h = r.height;
        if (w / h > aspect) w = h * aspect; else h = w / aspect;
        r = {r.x + (r.width - w) / 2, r.y + (r.height - h) / 2, w, h};
    }
    if (img.type == ImageType::Filled) {
        float f = img.fillAmount();
        if (f <= 0) return;
        switch (img.fillMethod) {
        case FillMethod::Horizontal:
            // Rectangle and uv are cut by the same fraction, so the picture is uncovered rather
            // than squeezed. With origin 1, width 200 and f 0.25, x moves by 150, the width
            // becomes 50 and u starts at 0.75. The move must use the full width, so it comes
            // before the width shrinks.
            if (img.fillOrigin == 1) { r.x = r.xMax() - r.width * f; item.uv = {1 - f, 0, f, 1}; }
            else item.uv = {0, 0, f, 1};
            r.width *= f;
            break;
        case FillMethod::Vertical:
            // Here v runs down from the top while the rectangle's y runs up: origin 1 keeps the
            // top part with v from 0, otherwise the bottom part is kept with v from 1 - f.
            if (img.fillOrigin == 1) { r.y = r.yMax() - r.height * f; item.uv = {0, 0, 1, f}; }
            else item.uv = {0, 1 - f, 1, f};
            r.height *= f;
            break;
        default:
            // Radial fills keep the whole rectangle and uv, and the item carries the fraction and
            // direction instead. Any method not named here becomes Radial360.
            item.radialFill = img.fillMethod == FillMethod::Radial90 ? RadialFill::Radial90
                            : img.fillMethod == FillMethod::Radial180 ? RadialFill::Radial180 : RadialFill::Radial360;
            item.fillAmount = f;
            item.fillClockwise = img.fillClockwise;
            break;
        }
    }
    Vector3 corners[4];
    LocalQuad(img.gameObject()->transform(), r, corners);
    PlaceQuad(item, cam, e.world, corners);
    if (img.type == ImageType::Sliced && s && s->HasBorder()) {
        item.sliced = true;
        // Borders are in reference pixels (1 sprite pixel = 1 canvas unit at 100 ppu).
        const float k = r.width != 0 ? item.rect.width / r.width : 1.0f;
        // Both sizes are kept: the border in sprite pixels and the same border on screen. A
        // rectangle 100 units wide drawn 150 pixels wide gives k 1.5, so a border of 10 covers 15
        // pixels.
        for (int i = 0; i < 4; ++i) {
            item.border[i] = s->border[i];
            item.borderOnScreen[i] = s->border[i] * k;
        }
    }
    item.clipped = e.clipped;
    item.clip = e.clip;
    out.push_back(std::move(item));
}

// orthographicSize is half the visible height, so 1080 pixels at size 5 show 10 units at 108
// pixels each.
float ScreenPixelsPerUnit(const Camera* cam) {
    return cam ? cam->pixelHeight() / (2 * cam->orthographicSize) : 100.0f;
}

void AddText(std::vector<DrawItem>& out, const Text& txt, const detail::UiElement& e, const Camera* cam) {
    auto* rt = txt.gameObject()->transform().rectTransform();
    if (!rt || txt.text.empty()) return;
    DrawItem item;
    item.kind = DrawKind::Text;
    item.text = txt.text;
    item.font = txt.font;
    item.alignment = txt.alignment;
    Color c = txt.color;
    c.a *= e.alpha;
    item.color = c;
    Vector3 corners[4];
    rt->GetWorldCorners(corners);
    PlaceQuad(item, cam, e.world, corners);
    float scale = std::fabs(txt.gameObject()->transform().lossyScale().y);
    // The screen scale is applied to the font separately because the quad only places the text. On
    // a world canvas with scale 0.01, size 36 at 108 pixels per unit becomes 38.88 pixels; on a
    // screen canvas the object's scale is enough.
    item.fontSize = txt.fontSize * scale * (e.world ? ScreenPixelsPerUnit(cam) : 1.0f);
    item.clipped = e.clipped;
    item.clip = e.clip;
    out.push_back(std::move(item));
}

// Turns a batch into items in element order, which is the drawing order within the canvas. A
// graphic that is neither Image nor Text adds nothing.
void AddBatch(std::vector<DrawItem>& out, const detail::UiBatch& b, const Camera* cam) {
    for (const auto& e : b.elements) {
        std::size_t first = out.size();
        if (e.sprite) AddSpriteRenderer(out, *e.sprite, cam, e.world, e.alpha);
        else if (e.particles) AddParticles(out, *e.particles, cam, e.world, e.alpha);
        else if (auto* img = dynamic_cast<const Image*>(e.graphic)) AddImage(out, *img, e, cam);
        else if (auto* txt = dynamic_cast<const Text*>(e.graphic)) AddText(out, *txt, e, cam);
        // The sprite and particle helpers are not given the element, so its clip is stamped
        // afterwards on the items they added. Images and texts set their own.
        if (e.clipped && !e.graphic)
            for (std::size_t i = first; i < out.size(); ++i) { out[i].clipped = true; out[i].clip = e.clip; }
    }
}

struct WorldCollector {
    const Scene& scene;
    const Camera* cam;
    std::vector<DrawItem>& items;
    std::vector<WorldEntry>& entries;

    // `first` must be the item count taken before the items were added. If nothing was added there
    // is no entry, so every entry has a count of at least one.
    void Add(int layer, int order, float z, std::uint64_t creation, std::size_t first) {
        if (items.size() > first) entries.push_back({layer, order, z, creation, first, items.size() - first});
    }

    void Walk(SceneObject* o) {
        if (!o->activeSelf() || o->IsDestroyed()) return;
        // Returning here leaves out the canvas's whole subtree, which CollectUi has already
        // gathered; walking on would draw its sprites twice.
        if (auto* c = o->GetComponent<Canvas>(); c && c->enabled()) return; // drawn as a canvas
        const Transform& t = o->transform();
        for (const auto& comp : o->components()) {
            if (!comp->enabled() || comp->IsDestroyed()) continue;
            if (auto* sr = dynamic_cast<const SpriteRenderer*>(comp.get())) {
                std::size_t first = items.size();
                AddSpriteRenderer(items, *sr, cam, true, 1);
                Add(scene.SortingLayerValue(sr->sortingLayerName), sr->sortingOrder, t.position().z, o->CreationIndex(), first);
            } else if (auto* tm = dynamic_cast<const TextMesh*>(comp.get())) {
                if (tm->text.empty()) continue;
                DrawItem item;
                item.kind = DrawKind::Text;
                item.text = tm->text;
                item.font = tm->font;
                item.color = tm->color;
                item.alignment = tm->alignment;
                Vector3 corners[4];
                LocalQuad(t, {-tm->size.x / 2, -tm->size.y / 2, tm->size.x, tm->size.y}, corners);
                PlaceQuad(item, cam, true, corners);
                // A font size of 100 is one world unit high: size 50 at scale 2 and 108 pixels per
                // unit gives 108 pixels.
                item.fontSize = tm->fontSize / 100.0f * std::fabs(t.lossyScale().y) * ScreenPixelsPerUnit(cam);
                std::size_t first = items.size();
                items.push_back(std::move(item));
                Add(scene.SortingLayerValue(tm->sortingLayerName), tm->sortingOrder, t.position().z, o->CreationIndex(), first);
            } else if (auto* ps = dynamic_cast<const ParticleSystem*>(comp.get())) {
                std::size_t first = items.size();
                AddParticles(items, *ps, cam, true, 1);
                Add(scene.SortingLayerValue(ps->sortingLayerName), ps->sortingOrder, t.position().z, o->CreationIndex(), first);
            }
        }
        for (std::size_t i = 0; i < o->children().size(); ++i) Walk(o->children()[i].get());
    }
};

} // namespace

// Appends the frame's items back to front. World sprites, texts, particles and world canvases are
// collected into a temporary list and sorted through their entries; screen canvases follow.
// Without a main camera the world part is skipped, the clear colour is opaque black, and screen
// canvases are still drawn.
void Scene::BuildDrawList(DrawList& list) const {
    list.screenWidth = static_cast<int>(m_ScreenSize.x);
    list.screenHeight = static_cast<int>(m_ScreenSize.y);
    const Camera* cam = mainCamera();
    list.clearColor = cam ? cam->backgroundColor : Color{0, 0, 0, 1};

    std::vector<detail::UiBatch> screen, world;
    detail::CollectUi(*this, screen, world);

    std::vector<DrawItem> items;
    std::vector<WorldEntry> entries;
    if (cam) {
        WorldCollector wc{*this, cam, items, entries};
        for (const auto& r : m_Roots) wc.Walk(r.get());
        for (const auto& b : world) {
            std::size_t first = items.size();
            AddBatch(items, b, cam);
            // A world canvas is one entry, so it sorts as a whole by its own layer, order and z,
            // and no sprite can fall between its elements.
            wc.Add(b.sortingLayer, b.sortingOrder, b.z, b.canvas->gameObject()->CreationIndex(), first);
        }
    }
    // Larger z is further from the camera, so it goes first.
    std::stable_sort(entries.begin(), entries.end(), [](const WorldEntry& a, const WorldEntry& b) {
        // Depth counts only within the same layer and order. Components of one object can tie on
        // every key, and the stable sort then keeps their component order.
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;
        return a.creation < b.creation;
    });
    list.items.reserve(list.items.size() + items.size());
    // The ranges do not overlap, so each temporary item is moved out exactly once.
    for (const auto& e : entries)
        for (std::size_t i = 0; i < e.count; ++i) list.items.push_back(std::move(items[e.first + i]));
    // These go last so that screen canvases cover the world, already sorted by CollectUi.
    for (const auto& b : screen) AddBatch(list.items, b, cam);
}

} // namespace Tovaro::Engine
