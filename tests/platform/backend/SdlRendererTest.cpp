/*
 * Renders draw lists through SdlRenderer into a memory surface and reads pixels back, to check
 * placement, tinting, skipping, tiling, text and the caching of pictures. A test that draws first
 * calls Open for the surface and its software renderer, then Drawer to build the SdlRenderer over
 * them, fills a DrawList and calls Render; Pixel then reads what landed on the surface. Several
 * tests render the same item repeatedly, since the renderer carries knowledge of sizes and tints
 * from frame to frame. TearDown releases everything in reverse order of creation.
 */
#ifdef TOVARO_HAVE_SDL
#include "platform/backend/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <unistd.h>

#include "platform/backend/sdl/SvgTextureCache.h"
#include "platform/framework/AssetFileSystem.h"
#include "platform/framework/Log.h"

namespace Tovaro::Backend {
namespace {
using Engine::DrawItem;
using Engine::DrawKind;
using Engine::DrawList;

struct Rgb { int r, g, b; };

// A software renderer over a memory surface: what the screenshot path uses.
class SurfaceFixture : public ::testing::Test {
protected:
    // Sizes are in pixels. Has to run before the renderer is handed to a Drawer or a texture
    // cache, which draw through what is made here.
    void Open(int w, int h) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (surface == nullptr) GTEST_SKIP() << "SDL cannot make a surface: " << SDL_GetError();
        renderer = SDL_CreateSoftwareRenderer(surface);
        if (renderer == nullptr) GTEST_SKIP() << "SDL cannot make a software renderer: " << SDL_GetError();
    }
    // The order matters: the drawer holds textures that belong to the SDL renderer, and the
    // renderer draws into the surface. The null checks cover an Open that got only part of the way
    // or was not called.
    void TearDown() override {
        drawer.reset();
        if (renderer != nullptr) SDL_DestroyRenderer(renderer);
        if (surface != nullptr) SDL_FreeSurface(surface);
    }
    // Replaces an earlier drawer together with its caches. The returned reference holds until the
    // next call or TearDown.
    SdlRenderer& Drawer(const Framework::IAssetFileSystem& fs) {
        drawer = std::make_unique<SdlRenderer>(renderer, fs);
        return *drawer;
    }
    // (x, y) from the top-left, like a picture viewer.
    Rgb Pixel(int x, int y) const {
        // The pitch is in bytes and can exceed the width times four, so the row is stepped to
        // before the cast to 32-bit pixels.
        const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        Uint8 r, g, b;
        SDL_GetRGB(reinterpret_cast<const Uint32*>(row)[x], surface->format, &r, &g, &b);
        return {r, g, b};
    }
    // Compares channel by channel. The default tolerance leaves room for rounding in blending and
    // scaling, yet is far too small to confuse the strong colours the tests use.
    static bool Near(Rgb a, Rgb b, int tolerance = 12) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlRenderer> drawer;
};

// Left half red, right half blue: shows offsets, flips and rotation at a glance.
const char* kHalves = R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="50" viewBox="0 0 100 50">
  <rect x="0" y="0" width="50" height="50" fill="#ff0000"/><rect x="50" y="0" width="50" height="50" fill="#0000ff"/></svg>)";

TEST(SvgTextureCache, BucketsAreHalfOctaves) {
    // Buckets are powers of the square root of two, and a scale goes up to the next one: 1.5 lies
    // above 1.41421 and becomes 2, 0.6 lies above 0.5 and becomes 0.70711. Rounding up means a
    // picture gets shrunk when drawn and not blown up. Zero, negative and NaN scales have no
    // bucket of their own and give 1.
    const struct { float scale, bucket; } cases[] = {
        {1.0f, 1.0f}, {0.9f, 1.0f}, {1.01f, 1.41421f}, {1.5f, 2.0f}, {0.5f, 0.5f},
        {0.6f, 0.70711f}, {3.0f, 4.0f}, {0.0f, 1.0f}, {-2.0f, 1.0f}, {NAN, 1.0f},
    };
    for (const auto& c : cases) EXPECT_NEAR(SvgTextureCache::Bucket(c.scale), c.bucket, 1e-4f) << c.scale;
}

TEST_F(SurfaceFixture, SvgIsRasterisedOncePerBucketAndMissingFilesOnce) {
    Open(64, 64);
    Framework::DirectoryAssetFileSystem assets;
    // Returning false tells the cache that the file could not be read; bytes are left untouched
    // then.
    SvgTextureCache cache(renderer, [&](const std::string& path, std::string& bytes) {
        std::string error;
        auto content = assets.Read(path, error);
        if (content) bytes = *content;
        return content.has_value();
    });
    const std::string plate = "Assets/Game/SpriteAtlas/Burger/plate.svg";
    // Scale 1.9 falls into bucket 2, so the 200 x 60 picture is rasterised at 400 x 120. The 1.6
    // further down shares that bucket and adds no rasterisation, while 0.5 makes a second one, 100
    // wide.
    const auto& big = cache.Get(plate, 200, 60, 1.9f);
    ASSERT_NE(big.Texture, nullptr);
    EXPECT_EQ(big.Width, 400);
    EXPECT_EQ(big.Height, 120);
    cache.Get(plate, 200, 60, 1.6f); // same bucket
    EXPECT_EQ(cache.Rasterisations(), 1u);
    EXPECT_EQ(cache.Get(plate, 200, 60, 0.5f).Width, 100);
    EXPECT_EQ(cache.Rasterisations(), 2u);

    int warnings = 0;
    // The sink holds a reference to the local counter, so the previous sink has to be back before
    // this test returns.
    auto previous = Framework::Log::SetSink([&](Framework::LogLevel level, std::string_view) {
        if (level == Framework::LogLevel::Warning) ++warnings;
    });
    EXPECT_EQ(cache.Get("Assets/Game/SpriteAtlas/missing.svg", 10, 10, 1).Texture, nullptr);
    EXPECT_EQ(cache.Get("Assets/Game/SpriteAtlas/missing.svg", 10, 10, 1).Texture, nullptr);
    Framework::Log::SetSink(previous);
    // Two requests but one warning: the failure is remembered, so a missing file does not fill the
    // log on every frame.
    EXPECT_EQ(warnings, 1);
}

TEST_F(SurfaceFixture, OffsetsFlipsAndRotationPlaceThePicture) {
    Open(100, 50);
    Framework::MemoryAssetFileSystem fs;
    fs.Add("halves.svg", kHalves);
    SdlRenderer& r = Drawer(fs);
    const Rgb red{255, 0, 0}, blue{0, 0, 255};
    // The last field is the colour expected in the left half; the right half must show the other
    // one.
    struct Case { const char* name; float offsetX; bool flipX; float angle; Rgb left; };
    // Offsets count in picture widths and wrap: 0.5 starts at the blue half and comes round to
    // red, 1.0 is back at the start, and -0.5 looks like 0.5. Flipping after the half offset swaps
    // the halves once more, which brings red back to the left.
    const Case cases[] = {
        {"plain", 0, false, 0, red},
        {"offset half", 0.5f, false, 0, blue},
        {"offset whole", 1.0f, false, 0, red},
        {"offset negative", -0.5f, false, 0, blue},
        {"flipped", 0, true, 0, blue},
        {"flipped and offset", 0.5f, true, 0, red},
        {"half turn", 0, false, 180, blue},
    };
    for (const Case& c : cases) {
        DrawList list;
        list.screenWidth = 100;
        list.screenHeight = 50;
        DrawItem item;
        item.rect = {0, 0, 100, 50};
        // The centre of the quad, so the half turn lands the quad on itself and merely swaps its
        // halves.
        item.pivot = {50, 25};
        item.angle = c.angle;
        item.file = "halves.svg";
        item.textureWidth = 100;
        item.textureHeight = 50;
        item.textureOffset = {c.offsetX, 0};
        item.flipX = c.flipX;
        list.items.push_back(item);
        r.Render(list);
        // Columns 20 and 80 lie well away from the seam at 50 and from the edges, where filtering
        // could mix colours.
        EXPECT_TRUE(Near(Pixel(20, 25), c.left)) << c.name;
        EXPECT_TRUE(Near(Pixel(80, 25), c.left.r == 255 ? blue : red)) << c.name;
    }
}

TEST_F(SurfaceFixture, TintAlphaSolidQuadsAndRadialFill) {
    Open(100, 100);
    Framework::MemoryAssetFileSystem fs;
    fs.Add("white.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect width="10" height="10" fill="#ffffff"/></svg>)");
    SdlRenderer& r = Drawer(fs);
    DrawList list;
    list.clearColor = {0, 0, 0, 1};
    DrawItem tinted;                      // top half: white tinted green at half alpha
    // Rects count y from the bottom, Pixel counts from the top: y 50 to 100 covers rows 0 to 49,
    // so this quad is probed at row 25.
    tinted.rect = {0, 50, 100, 50};
    tinted.file = "white.svg";
    tinted.color = {0, 1, 0, 0.5f};
    DrawItem solid;                       // bottom-left quarter: a solid blue quad
    solid.rect = {0, 0, 50, 50};
    solid.color = {0, 0, 1, 1};
    DrawItem pie;                         // bottom-right quarter: half a pie from the bottom, clockwise
    pie.rect = {50, 0, 50, 50};
    pie.file = "white.svg";
    pie.radialFill = Engine::RadialFill::Radial360;
    // Clockwise from the bottom runs up the left side first, so half a fill covers x 50 to 75 and
    // leaves 75 to 100 black. The probes at 58 and 92 sit on either side.
    pie.fillAmount = 0.5f;
    list.items = {tinted, solid, pie};
    r.Render(list);
    EXPECT_TRUE(Near(Pixel(50, 25), {0, 128, 0}));
    EXPECT_TRUE(Near(Pixel(25, 75), {0, 0, 255}));
    EXPECT_TRUE(Near(Pixel(58, 75), {255, 255, 255})); // left side of the pie is filled
    EXPECT_TRUE(Near(Pixel(92, 75), {0, 0, 0}));       // right side is not
    EXPECT_EQ(r.LastFrame().Sprites, 3u);
}

// An opaque picture over the whole screen hides the clear and what came before it; a
// translucent one does not.
TEST_F(SurfaceFixture, FullScreenOpaquePictureSkipsWhatItHides) {
    Open(100, 50);
    Framework::MemoryAssetFileSystem fs;
    fs.Add("halves.svg", kHalves);
    SdlRenderer& r = Drawer(fs);
    DrawList list;
    list.clearColor = {0, 1, 0, 1};
    DrawItem hidden;
    hidden.rect = {0, 0, 50, 50};
    hidden.color = {1, 1, 1, 1};
    DrawItem back;
    back.rect = {0, 0, 100, 50};
    back.file = "halves.svg";
    back.textureWidth = 100;
    back.textureHeight = 50;
    // Copies the white colour but comes after the full-screen picture, so it has to survive the
    // skipping.
    DrawItem small = hidden;
    small.rect = {80, 20, 10, 10};
    list.items = {hidden, back, small};
    r.Render(list);
    // Only the square below the picture is skipped; the small one on top is not.
    EXPECT_EQ(r.LastFrame().Skipped, 1u);
    EXPECT_TRUE(Near(Pixel(25, 25), {255, 0, 0}));
    EXPECT_TRUE(Near(Pixel(75, 10), {0, 0, 255}));
    EXPECT_TRUE(Near(Pixel(85, 25), {255, 255, 255}));
    list.items[1].color.a = 0.5f; // now the clear and the white square show through
    r.Render(list);
    EXPECT_EQ(r.LastFrame().Skipped, 0u);
    // Red at half alpha over the white square gives 255, 128, 128. At (75, 10) just the green
    // clear lies beneath, so blue gives 0, 128, 128.
    EXPECT_TRUE(Near(Pixel(25, 25), {255, 128, 128}));
    EXPECT_TRUE(Near(Pixel(75, 10), {0, 128, 128}));
}

// A picture kept at one size is rasterised at exactly that size, stretched like the quad;
// one that zooms (a new size every frame) is not.
TEST_F(SurfaceFixture, SteadySizesAreRasterisedExactlyZoomsAreNot) {
    Open(100, 100);
    Framework::MemoryAssetFileSystem fs;
    fs.Add("halves.svg", kHalves);
    fs.Add("zoom.svg", kHalves);
    SdlRenderer& r = Drawer(fs);
    DrawList list;
    list.clearColor = {0, 0, 0, 1};
    DrawItem steady;
    steady.rect = {0, 30, 60, 70}; // 100 x 50 picture squeezed and stretched
    steady.file = "halves.svg";
    steady.textureWidth = 100;
    steady.textureHeight = 50;
    DrawItem zoom = steady;
    zoom.file = "zoom.svg";
    for (int frame = 0; frame < 4; ++frame) {
        // The size grows every frame: 20 x 10, 25 x 12.5, 30 x 15, 35 x 17.5. No size comes twice,
        // so none earns an exact picture.
        zoom.rect = {60, 0, 20.0f + 5.0f * static_cast<float>(frame), 10.0f + 2.5f * static_cast<float>(frame)};
        list.items = {steady, zoom};
        r.Render(list);
        // The first frame only notes the size; the second frame at the same size makes the exact
        // picture.
        EXPECT_EQ(r.Textures().FindExact("halves.svg", 60, 70) != nullptr, frame >= 1) << "frame " << frame;
    }
    const auto* exact = r.Textures().FindExact("halves.svg", 60, 70);
    ASSERT_NE(exact, nullptr);
    EXPECT_EQ(exact->Width, 60);
    EXPECT_EQ(exact->Height, 70);
    // The 2:1 picture fills a 60 x 70 quad. Had it kept its proportions, empty bands would remain
    // and it could not count as opaque.
    EXPECT_TRUE(exact->Opaque) << "stretched edge to edge";
    // Red and blue halves fill the quad to its corners.
    EXPECT_TRUE(Near(Pixel(1, 1), {255, 0, 0}));
    EXPECT_TRUE(Near(Pixel(58, 68), {0, 0, 255}));
    // The seam of the 60-wide quad is at 30, so 28 and 32 test that the halves meet sharply in the
    // right place.
    EXPECT_TRUE(Near(Pixel(28, 35), {255, 0, 0}));
    EXPECT_TRUE(Near(Pixel(32, 35), {0, 0, 255}));
    // The last two zoom sizes, with 17.5 rounded up to 18.
    EXPECT_EQ(r.Textures().FindExact("zoom.svg", 35, 18), nullptr);
    EXPECT_EQ(r.Textures().FindExact("zoom.svg", 30, 15), nullptr);
}

// A picture with a solid band (rows 10-50) between see-through rows: the band may be
// copied, but what shows must be what blending gives — the background stays where the
// picture is clear, and a translucent or tinted draw still looks translucent or tinted.
TEST_F(SurfaceFixture, SolidBandsLookTheSameAsBlending) {
    Open(100, 60);
    Framework::MemoryAssetFileSystem fs;
    fs.Add("panel.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="60" viewBox="0 0 100 60">
  <rect x="0" y="10" width="100" height="40" fill="#ffffff"/><rect x="0" y="50" width="100" height="10" fill="#ffffff" opacity="0.5"/></svg>)");
    SdlRenderer& r = Drawer(fs);
    struct Case { const char* name; Engine::Color color; Rgb band; Rgb edge; };
    // Band and edge are expected over the green clear. The edge rows are half see-through: white
    // gives 128, 255, 128, and at half alpha only a quarter of the white remains, 64, 255, 64.
    // Tinted red, the edge is half red and half green, 128, 128, 0.
    const Case cases[] = {
        {"solid", {1, 1, 1, 1}, {255, 255, 255}, {128, 255, 128}},
        {"translucent", {1, 1, 1, 0.5f}, {128, 255, 128}, {64, 255, 64}},
        {"tinted", {1, 0, 0, 1}, {255, 0, 0}, {128, 128, 0}},
    };
    for (const Case& c : cases) {
        DrawList list;
        list.clearColor = {0, 1, 0, 1};
        DrawItem panel;
        panel.rect = {0, 0, 100, 60};
        panel.file = "panel.svg";
        panel.textureWidth = 100;
        panel.textureHeight = 60;
        panel.color = c.color;
        list.items = {panel};
        for (int frame = 0; frame < 3; ++frame) r.Render(list); // settles on the exact-size picture
        const auto* exact = r.Textures().FindExact("panel.svg", 100, 60);
        ASSERT_NE(exact, nullptr);
        // The top is the first solid row and the bottom is one past the last: rows 10 to 49 are
        // solid, and row 50 is already half see-through.
        EXPECT_EQ(exact->OpaqueTop, 10);
        EXPECT_EQ(exact->OpaqueBottom, 50);
        EXPECT_FALSE(exact->Opaque);
        EXPECT_TRUE(Near(Pixel(50, 5), {0, 255, 0})) << c.name << ": clear rows keep the background";
        EXPECT_TRUE(Near(Pixel(50, 30), c.band)) << c.name;
        EXPECT_TRUE(Near(Pixel(50, 55), c.edge)) << c.name;
    }
}

// Tiling repeats the picture across the quad; the offset then moves in tile widths.
TEST_F(SurfaceFixture, TiledPicturesRepeatAndScrollByTiles) {
    Open(100, 50);
    Framework::MemoryAssetFileSystem fs;
    fs.Add("halves.svg", kHalves);
    SdlRenderer& r = Drawer(fs);
    DrawList list;
    DrawItem belt;
    belt.rect = {0, 0, 100, 50};
    belt.file = "halves.svg";
    belt.textureWidth = 100;
    belt.textureHeight = 50;
    // Two tiles across 100 pixels make each tile 50 wide, with 25 per colour. The probes at 12,
    // 37, 62 and 87 sit in the middle of the four stripes.
    belt.textureScale = {2, 1};
    list.items = {belt};
    r.Render(list);
    const Rgb red{255, 0, 0}, blue{0, 0, 255};
    EXPECT_TRUE(Near(Pixel(12, 25), red));
    EXPECT_TRUE(Near(Pixel(37, 25), blue));
    EXPECT_TRUE(Near(Pixel(62, 25), red));
    EXPECT_TRUE(Near(Pixel(87, 25), blue));
    list.items[0].textureOffset = {0.5f, 0}; // half a picture: a quarter of the quad
    r.Render(list);
    EXPECT_TRUE(Near(Pixel(12, 25), blue));
    EXPECT_TRUE(Near(Pixel(37, 25), red));
    EXPECT_TRUE(Near(Pixel(87, 25), red));
}

// A sprite that keeps its tint is drawn from a tinted copy once it has settled (its second
// frame at its exact size), and looks the same; one whose alpha moves every frame (a fade)
// never makes copies.
TEST_F(SurfaceFixture, SteadyTintsAreDrawnFromACopyThatLooksTheSame) {
    Open(100, 100);
    Framework::MemoryAssetFileSystem fs;
    fs.Add("halves.svg", kHalves);
    SdlRenderer& r = Drawer(fs);
    DrawList list;
    list.clearColor = {1, 1, 1, 1};
    DrawItem steady;
    steady.rect = {0, 50, 100, 50};
    steady.file = "halves.svg";
    // Over white, red gives 255 x 0.5 x 0.6 + 255 x 0.4 = 178.5, and its other two channels 255 x
    // 0.4 = 102. The tint lowers only red, so the blue half comes out as 102, 102, 255.
    steady.color = {0.5f, 1, 1, 0.6f};
    DrawItem fading = steady;
    fading.rect = {0, 0, 100, 50};
    fading.angle = 180; // turned: left and right swap
    fading.pivot = {50, 25};
    std::vector<Rgb> firstFrame;
    for (int frame = 0; frame < 4; ++frame) {
        // Alpha runs 0.9, 0.7, 0.5, 0.3, so this sprite's tint differs on every frame while its
        // size stays the same.
        fading.color.a = 0.9f - 0.2f * static_cast<float>(frame);
        list.items = {steady, fading};
        r.Render(list);
        // Counts the sprites drawn from a copy in this frame. It goes to 1 and not 2, because the
        // fading sprite does not take part.
        EXPECT_EQ(r.LastFrame().Tinted, frame < 2 ? 0u : 1u) << "frame " << frame;
        const std::vector<Rgb> steadyPixels{Pixel(25, 25), Pixel(75, 25)};
        if (frame == 0) firstFrame = steadyPixels;
        for (std::size_t i = 0; i < steadyPixels.size(); ++i)
            EXPECT_TRUE(Near(steadyPixels[i], firstFrame[i], 2)) << "frame " << frame << ": " << steadyPixels[i].r << "," << steadyPixels[i].g << "," << steadyPixels[i].b << " against " << firstFrame[i].r << "," << firstFrame[i].g << "," << firstFrame[i].b;
        // The fade is drawn directly, at this frame's alpha: blue (turned) over white.
        const int keep = static_cast<int>(std::lround(255 * (1 - fading.color.a)));
        // What remains of the white background shows in red and green: at alpha 0.7 that is 255 x
        // 0.3, about 77. Blue stays full, as picture and background both have it.
        EXPECT_TRUE(Near(Pixel(25, 75), {keep, keep, 255}, 4)) << "frame " << frame;
    }
    // Red halved by the tint, at 60 % over white; blue keeps its colour.
    EXPECT_TRUE(Near(firstFrame[0], {178, 102, 102}, 4));
    EXPECT_TRUE(Near(firstFrame[1], {102, 102, 255}, 4));
    EXPECT_EQ(r.TintedCopies(), 1u);
    // Dropping the pictures has to drop their copies too, and one render afterwards is too early
    // for a new copy.
    r.Textures().Clear();
    r.Render(list);
    EXPECT_EQ(r.TintedCopies(), 0u) << "copies go with the pictures they were made from";
}

// Coloured labels take the same way: the copy draws the same pixels as tinting would.
TEST_F(SurfaceFixture, SteadyTextColourIsDrawnFromACopy) {
    Open(200, 100);
    Framework::DirectoryAssetFileSystem disk;
    SdlRenderer& r = Drawer(disk);
    std::string error;
    ASSERT_TRUE(r.Text().SetMainFont(*disk.Read("Assets/Game/Localization/Fonts/ARLRDBD.TTF", error), "main"));
    DrawList list;
    list.clearColor = {1, 1, 1, 1};
    DrawItem text;
    text.kind = DrawKind::Text;
    text.rect = {0, 0, 200, 100};
    text.text = "LV1";
    text.fontSize = 80;
    text.alignment = Engine::TextAlignment::MiddleCenter;
    text.color = {0.29f, 0.16f, 0.06f, 0.8f};
    list.items = {text};
    std::vector<Uint32> first;
    for (int frame = 0; frame < 3; ++frame) {
        r.Render(list);
        // Text gets its copy on the second frame, one frame sooner than a sprite, which has to
        // settle on its exact-size picture first.
        EXPECT_EQ(r.LastFrame().Tinted, frame == 0 ? 0u : 1u) << "frame " << frame;
        const auto* pixels = static_cast<const Uint32*>(surface->pixels);
        // Dividing the pitch by 4 turns bytes into 32-bit pixels, so the copy spans whole rows
        // with their padding.
        std::vector<Uint32> now(pixels, pixels + surface->pitch / 4 * surface->h);
        if (frame == 0) first = now;
        std::size_t differing = 0;
        for (std::size_t i = 0; i < now.size(); ++i) {
            Uint8 a[3], b[3];
            SDL_GetRGB(now[i], surface->format, &a[0], &a[1], &a[2]);
            SDL_GetRGB(first[i], surface->format, &b[0], &b[1], &b[2]);
            // Counts channels, not pixels. A difference of up to 2 passes, as tinting ahead and
            // tinting while drawing may round differently.
            for (int c = 0; c < 3; ++c) differing += std::abs(a[c] - b[c]) > 2 ? 1 : 0;
        }
        EXPECT_EQ(differing, 0u) << "frame " << frame;
    }
    // Guards against frames that match only because they are blank. Full ink has a red of 255 x
    // 0.29 x 0.8 + 255 x 0.2, about 110, so the limit of 150 takes in the strokes and leaves out
    // faint edges.
    std::size_t ink = 0;
    for (Uint32 p : first) {
        Uint8 c[3];
        SDL_GetRGB(p, surface->format, &c[0], &c[1], &c[2]);
        ink += c[0] < 150 ? 1 : 0;
    }
    EXPECT_GT(ink, 300u) << "the label is there, dark brown on white";
    EXPECT_TRUE(Near(Pixel(0, 0), {255, 255, 255}));
}

TEST_F(SurfaceFixture, ScreenshotOfSpritesAndTextHasThemInIt) {
    Open(540, 960);
    std::string font;
    // The real font; a picture of known colour.
    Framework::DirectoryAssetFileSystem disk;
    Framework::MemoryAssetFileSystem assets;
    assets.Add("Assets/Game/Localization/Fonts/ARLRDBD.TTF", *disk.Read("Assets/Game/Localization/Fonts/ARLRDBD.TTF", font));
    assets.Add("disc.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="72" height="72"><circle cx="36" cy="36" r="36" fill="#ffcc00"/></svg>)");
    SdlRenderer& r = Drawer(assets);
    std::string error;
    ASSERT_TRUE(r.Text().SetMainFont(*assets.Read("Assets/Game/Localization/Fonts/ARLRDBD.TTF", error), "main"));
    // Chinese text is included only where the default CJK font is installed; elsewhere the test
    // goes on with Latin letters.
    const bool cjk = std::filesystem::exists(TextRenderer::kDefaultCjkFont);
    if (cjk) {
        ASSERT_TRUE(r.Text().SetFallbackFontFile(TextRenderer::kDefaultCjkFont));
    }

    DrawList list;
    list.screenWidth = 540;
    list.screenHeight = 960;
    list.clearColor = {0, 0, 0, 1};
    DrawItem disc;
    // Centred on (270, 480), the middle of the screen, where the same row results whether y counts
    // from the top or the bottom.
    disc.rect = {220, 430, 100, 100};
    disc.pivot = {270, 480};
    disc.file = "disc.svg";
    disc.textureWidth = 72;
    disc.textureHeight = 72;
    DrawItem text;
    text.kind = DrawKind::Text;
    text.rect = {0, 700, 540, 100};
    text.text = cjk ? "Tovaro 你好" : "Tovaro";
    text.fontSize = 64;
    text.alignment = Engine::TextAlignment::MiddleCenter;
    list.items = {disc, text};
    r.Render(list);
    EXPECT_EQ(r.LastFrame().Texts, 1u);
    if (cjk) {
        EXPECT_EQ(r.Text().FallbackGlyphCount("Tovaro 你好", 64), 2u);
    }

    const auto file = std::filesystem::temp_directory_path() / ("tovaro-render-test-" + std::to_string(getpid()) + ".png");
    ASSERT_EQ(IMG_SavePNG(surface, file.string().c_str()), 0) << IMG_GetError();
    SDL_Surface* back = IMG_Load(file.string().c_str());
    ASSERT_NE(back, nullptr);
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(back, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(back);
    ASSERT_NE(argb, nullptr);
    int lit = 0, textLike = 0;
    for (int y = 0; y < argb->h; ++y) {
        for (int x = 0; x < argb->w; ++x) {
            Uint8 cr, cg, cb;
            SDL_GetRGB(reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch)[x], argb->format, &cr, &cg, &cb);
            if (cr + cg + cb > 0) ++lit;
            // The text rect spans 700 to 800 from the bottom, which is rows 160 to 260 from the
            // top. The limit to this band matters: the disc's own yellow also passes both colour
            // checks.
            if (y < 960 - 700 && y > 960 - 800 && cr > 200 && cg > 200) ++textLike; // white text band
        }
    }
    const Uint32 center = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + 480 * argb->pitch)[270];
    Uint8 cr, cg, cb;
    SDL_GetRGB(center, argb->format, &cr, &cg, &cb);
    SDL_FreeSurface(argb);
    std::filesystem::remove(file);
    // The disc alone covers about 50 x 50 x 3.14 = 7850 pixels, so this holds without the text,
    // which has its own check.
    EXPECT_GT(lit, 5000);
    EXPECT_GT(textLike, 200);           // the text is there
    EXPECT_GT(cr, 200);                 // the disc is yellow at its centre
    EXPECT_GT(cg, 150);
    EXPECT_LT(cb, 140);
}

TEST_F(SurfaceFixture, CjkGlyphsComeFromTheFallbackFont) {
    if (!std::filesystem::exists(TextRenderer::kDefaultCjkFont)) GTEST_SKIP() << "no CJK font installed";
    Open(256, 96);
    Framework::DirectoryAssetFileSystem assets;
    SdlRenderer& r = Drawer(assets);
    std::string error;
    ASSERT_TRUE(r.Text().SetMainFont(*assets.Read("Assets/Game/Localization/Fonts/ARLRDBD.TTF", error), "main"));
    // Draws one text on a cleared black surface and returns the red channel of all 256 x 96
    // pixels, so two texts look alike when their vectors are equal.
    const auto draw = [&](const char* text) {
        DrawList list;
        list.clearColor = {0, 0, 0, 1};
        DrawItem item;
        item.kind = DrawKind::Text;
        item.rect = {0, 0, 256, 96};
        item.text = text;
        item.fontSize = 64;
        list.items = {item};
        r.Render(list);
        std::vector<int> reds;
        for (int y = 0; y < 96; ++y)
            for (int x = 0; x < 256; ++x) reds.push_back(Pixel(x, y).r);
        return reds;
    };
    // Without glyphs both texts draw the same two placeholder boxes; with them they differ.
    EXPECT_EQ(draw("你好"), draw("好你"));
    ASSERT_TRUE(r.Text().SetFallbackFontFile(TextRenderer::kDefaultCjkFont));
    EXPECT_NE(draw("你好"), draw("好你"));

    // Each language gets its own glyph shapes: "直" is drawn differently in Japanese.
    using Framework::Language;
    EXPECT_EQ(TextRenderer::CjkFaceFor(Language::ChineseSimplified), 2);
    EXPECT_EQ(TextRenderer::CjkFaceFor(Language::ChineseTraditional), 3);
    EXPECT_EQ(TextRenderer::CjkFaceFor(Language::Japanese), 0);
    // English shares the face of Simplified Chinese, so Han characters in an English text still
    // have glyphs.
    EXPECT_EQ(TextRenderer::CjkFaceFor(Language::English), 2);
    ASSERT_TRUE(r.Text().SetFallbackFace(TextRenderer::CjkFaceFor(Language::ChineseSimplified)));
    const auto simplified = draw("直");
    ASSERT_TRUE(r.Text().SetFallbackFace(TextRenderer::CjkFaceFor(Language::Japanese)));
    EXPECT_EQ(r.Text().FallbackFace(), 0);
    // Also shows that glyphs drawn with the earlier face are not reused after the switch;
    // otherwise both pictures would be equal.
    EXPECT_NE(draw("直"), simplified);
    // The Latin letters come from the main font, so only two of the five characters count.
    EXPECT_EQ(r.Text().FallbackGlyphCount("ab你好c", 64), 2u);
}

TEST_F(SurfaceFixture, MissingPicturesAndEmptyTextAreSkippedNotFatal) {
    Open(32, 32);
    Framework::MemoryAssetFileSystem fs;
    SdlRenderer& r = Drawer(fs);
    auto previous = Framework::Log::SetSink([](Framework::LogLevel, std::string_view) {});
    DrawList list;
    DrawItem missing;
    missing.rect = {0, 0, 32, 32};
    missing.file = "nope.svg";
    DrawItem text;
    text.kind = DrawKind::Text;
    text.rect = {0, 0, 32, 32};
    text.text = "no font set";
    text.fontSize = 12;
    list.items = {missing, text};
    r.Render(list);
    Framework::Log::SetSink(previous);
    // One for the picture whose file does not exist, one for the text, for which no main font was
    // set.
    EXPECT_EQ(r.LastFrame().Skipped, 2u);
}

} // namespace
} // namespace Tovaro::Backend
#endif
