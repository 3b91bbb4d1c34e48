/*
 * Drives the SDL backend from a scene to a picture file, and its input conversion from SDL events
 * to engine events. The rendering tests build a Scene and a GameLoop, pass the loop and an
 * in-memory asset store to SdlBackend::Create, step some frames and save a screenshot; where
 * saving should work they load the file and inspect its pixels. A null result from Create skips
 * the test, so a machine on which SDL cannot render reports no failure. Audio stays off, so no
 * sound device is needed.
 */
#ifdef TOVARO_HAVE_SDL
#include "platform/backend/sdl/SdlBackend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "platform/backend/sdl/SdlInputSource.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameLoop.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Template.h"
#include "platform/framework/AssetFileSystem.h"

namespace Tovaro::Backend {
namespace {
using namespace Tovaro::Engine;

TEST(SdlBackend, OffscreenRenderOfATemplateWritesAPng) {
    // A one-sprite atlas of its own, so the picture's size and colour are known here.
    Framework::MemoryAssetFileSystem assets;
    // The path has to be the one the sprite's file entry resolves to: "Test/square.svg" below the
    // folder that holds the atlas manifest.
    assets.Add("Assets/Game/SpriteAtlas/Test/square.svg",
               R"(<svg xmlns="http://www.w3.org/2000/svg" width="72" height="72"><rect width="72" height="72" fill="#ffcc00"/></svg>)");
    SpriteAtlasManager::Add(SpriteAtlas::Parse(
        R"({"name":"Test","sprites":{"square":{"file":"Test/square.svg","width":72,"height":72,"pivot":[0.5,0.5]}}})",
        "Assets/Game/SpriteAtlas/Test.spriteatlas"));
    Scene scene;
    scene.MakeCurrent();
    GameLoop loop(scene);
    SdlBackend::Options options;
    options.Offscreen = true;
    options.Audio = false;
    options.FallbackFont.clear();
    std::string error;
    auto backend = SdlBackend::Create(loop, assets, options, error);
    if (!backend) GTEST_SKIP() << "SDL cannot render off-screen here: " << error;
    // Half the 1080 x 1920 design in both directions; the expected square size below depends on
    // this.
    EXPECT_EQ(scene.screenSize(), (Vector2{540, 960}));

    auto tpl = ObjectTemplate::LoadText(R"({"name":"Small","children":[
        {"name":"Camera","position":[0,0,-10],"components":[{"type":"Camera","orthographicSize":9.6,"backgroundColor":"#000000"}]},
        {"name":"Square","position":[0,0,0],"scale":[4,4,1],"components":[{"type":"SpriteRenderer","sprite":"Test/square"}]}]})",
                                        "Small.vanta");
    tpl->InstantiateChildrenAsRoots(scene);
    EXPECT_EQ(backend->StepFrames(2), 2);
    // Only the square counts: the camera and its background colour add no sprite.
    EXPECT_EQ(backend->Renderer().LastFrame().Sprites, 1u);

    // The process id keeps test runs going on at the same time from overwriting each other's
    // picture.
    const auto file = std::filesystem::temp_directory_path() / ("tovaro-sdl-backend-test-" + std::to_string(getpid()) + ".png");
    ASSERT_TRUE(backend->SaveScreenshot(file.string(), error)) << error;
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    ASSERT_NE(loaded, nullptr);
    // Converted to a known 32-bit format, so that the pixel loop can read whole Uint32 values
    // whatever layout the PNG was loaded in.
    SDL_Surface* png = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, 540);
    EXPECT_EQ(png->h, 960);
    // The camera shows 2 x 9.6 = 19.2 units over 960 pixels, 50 pixels per unit. The expected
    // count is 144 x 144 = 20736, and the allowance of 144 x 4 = 576 is about one pixel along each
    // side for blended edges.
    int coloured = 0;
    for (int y = 0; y < png->h; ++y)
        for (int x = 0; x < png->w; ++x) {
            Uint8 r, g, b;
            // The pitch is in bytes and may include padding, so the row is found on a byte pointer
            // and only then read as 32-bit pixels.
            SDL_GetRGB(reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(png->pixels) + y * png->pitch)[x], png->format, &r, &g, &b);
            if (r > 200 && g > 150 && b < 60) ++coloured; // the square's yellow on black
        }
    SDL_FreeSurface(png);
    std::filesystem::remove(file);
    // 72 px x 4 at half the design scale: a square of 144 px.
    EXPECT_NEAR(coloured, 144 * 144, 144 * 4);
    // The atlas manager is shared by the whole process, so the entry is taken out again for later
    // tests.
    SpriteAtlasManager::Remove("Test");
}

TEST(SdlBackend, ScreenshotToAnUnwritablePlaceIsAnError) {
    Scene scene;
    GameLoop loop(scene);
    Framework::MemoryAssetFileSystem assets;
    SdlBackend::Options options;
    options.Offscreen = true;
    options.Audio = false;
    options.FallbackFont.clear();
    std::string error;
    auto backend = SdlBackend::Create(loop, assets, options, error);
    if (!backend) GTEST_SKIP() << error;
    // The scene has no objects, since only the failing write matters here; a frame is stepped
    // first so the save does not come before any rendering.
    backend->StepFrames(1);
    EXPECT_FALSE(backend->SaveScreenshot("/nonexistent-dir/x.png", error));
    // The message has to name the path, so that a caller can tell which file could not be written.
    EXPECT_NE(error.find("/nonexistent-dir/x.png"), std::string::npos);
}

TEST(SdlBackend, WindowOnTheOffscreenDriverRendersAndReadsBack) {
    // The window path with SDL's display-less video driver, drawn in software (no GL
    // driver gets loaded).
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // Both hints have to be set before Create, because SDL reads them when the window and its
    // renderer are made.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    Scene scene;
    scene.MakeCurrent();
    GameLoop loop(scene);
    Framework::MemoryAssetFileSystem assets;
    assets.Add("red.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect width="10" height="10" fill="#ff0000"/></svg>)");
    SdlBackend::Options options;
    options.Audio = false;
    options.FallbackFont.clear();
    std::string error;
    auto backend = SdlBackend::Create(loop, assets, options, error);
    // Cleared before the skip below, so the driver choice does not reach later tests in this
    // process even when Create failed.
    unsetenv("SDL_VIDEODRIVER");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "");
    if (!backend) GTEST_SKIP() << "no offscreen video driver: " << error;
    // The option was left at its default, so this confirms that the window path was taken and not
    // the surface path of the first test.
    EXPECT_FALSE(backend->Offscreen());
    EXPECT_EQ(scene.screenSize(), (Vector2{540, 960}));

    auto sprite = std::make_shared<Sprite>();
    sprite->file = "red.svg";
    sprite->width = 1080; // the whole design
    sprite->height = 1920;
    scene.CreateObject("Red")->AddComponent<SpriteRenderer>()->SetSprite(sprite);
    SceneObject* cam = scene.CreateObject("Camera");
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<Camera>();
    EXPECT_EQ(backend->StepFrames(2), 2);

    const auto file = std::filesystem::temp_directory_path() / ("tovaro-window-test-" + std::to_string(getpid()) + ".png");
    ASSERT_TRUE(backend->SaveScreenshot(file.string(), error)) << error;
    SDL_Surface* png = IMG_Load(file.string().c_str());
    ASSERT_NE(png, nullptr);
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(png);
    ASSERT_NE(argb, nullptr);
    Uint8 r, g, b;
    // Column 270 of row 480 is the middle of the 540 x 960 picture, well inside the red sprite.
    SDL_GetRGB(reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + 480 * argb->pitch)[270], argb->format, &r, &g, &b);
    SDL_FreeSurface(argb);
    std::filesystem::remove(file);
    EXPECT_GT(r, 240);
    EXPECT_LT(g + b, 20);
}

TEST(SdlInputSource, WindowEventsBecomeBottomLeftScreenPixels) {
    // A 540 x 960 window whose drawable is twice as dense.
    const int ww = 540, wh = 960, dw = 1080, dh = 1920;
    struct Case { SDL_Event event; InputEventType type; Vector2 position; int button; };
    std::vector<Case> cases;
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN; e.button.button = SDL_BUTTON_LEFT; e.button.x = 0; e.button.y = 0; e.button.which = 0;
    // Mouse positions stand for the centre of a window pixel, and y is turned to count from the
    // bottom. Window pixel (0, 0) gives x = 0.5 x 2 = 1 and y = 1920 - 0.5 x 2 = 1919.
    cases.push_back({e, InputEventType::PointerDown, {1, 1919}, 0});
    e = {}; e.type = SDL_MOUSEBUTTONUP; e.button.button = SDL_BUTTON_RIGHT; e.button.x = 539; e.button.y = 959;
    // The far corner: 539.5 x 2 = 1079 across, and 1920 - 959.5 x 2 = 1 from the bottom. The right
    // button becomes 1.
    cases.push_back({e, InputEventType::PointerUp, {1079, 1}, 1});
    e = {}; e.type = SDL_MOUSEMOTION; e.motion.x = 270; e.motion.y = 480;
    cases.push_back({e, InputEventType::PointerMove, {541, 959}, 0});
    e = {}; e.type = SDL_FINGERDOWN; e.tfinger.x = 0.25f; e.tfinger.y = 0.75f; e.tfinger.fingerId = 3;
    // Finger positions are fractions of the window, so no half pixel is added: 0.25 x 1080 = 270
    // and 1920 - 0.75 x 1920 = 480.
    cases.push_back({e, InputEventType::TouchDown, {270, 480}, 0});
    for (const Case& c : cases) {
        InputEvent out;
        ASSERT_TRUE(SdlInputSource::Convert(c.event, ww, wh, dw, dh, out));
        EXPECT_EQ(out.type, c.type);
        EXPECT_NEAR(out.position.x, c.position.x, 0.01f);
        EXPECT_NEAR(out.position.y, c.position.y, 0.01f);
        EXPECT_EQ(out.button, c.button);
    }

    // Mouse events made up from touches are dropped (the touch itself counts).
    e = {}; e.type = SDL_MOUSEBUTTONDOWN; e.button.button = SDL_BUTTON_LEFT; e.button.which = SDL_TOUCH_MOUSEID;
    InputEvent out;
    EXPECT_FALSE(SdlInputSource::Convert(e, ww, wh, dw, dh, out));
    e = {}; e.type = SDL_QUIT;
    ASSERT_TRUE(SdlInputSource::Convert(e, ww, wh, dw, dh, out));
    EXPECT_EQ(out.type, InputEventType::Quit);
    e = {}; e.type = SDL_WINDOWEVENT; e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    ASSERT_TRUE(SdlInputSource::Convert(e, ww, wh, dw, dh, out));
    EXPECT_EQ(out.type, InputEventType::Resize);
    // A resize carries the drawable's size in the position field, not the window's 540 x 960.
    EXPECT_EQ(out.position, (Vector2{1080, 1920}));
}

} // namespace
} // namespace Tovaro::Backend
#endif
