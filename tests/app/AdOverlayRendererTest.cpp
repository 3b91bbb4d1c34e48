/*
 * Renders one single-sprite frame through the overlay twice, without and then with an
 * advertisement, and reads what was passed on from the recording renderer behind it.
 */
#include "app/AdOverlayRenderer.h"

#include <gtest/gtest.h>

#include "platform/backend/headless/RecordingRenderer.h"

namespace Tovaro::App {
namespace {

TEST(AdOverlayRenderer, CoversTheFrameOnlyWhileAnAdvertisementShows) {
    Backend::RecordingRenderer inner(true);
    bool showing = false;
    AdOverlayRenderer overlay(inner, [&] { return showing; });

    Engine::DrawList frame;
    frame.screenWidth = 540;
    frame.screenHeight = 960;
    Engine::DrawItem sprite;
    sprite.rect = {10, 10, 50, 50};
    sprite.file = "Assets/Game/SpriteAtlas/UI/coin.svg";
    frame.items.push_back(sprite);

    overlay.Render(frame);
    // With nothing showing, the list passed on must have the same fingerprint as the frame itself.
    EXPECT_EQ(Backend::RecordingRenderer::Fingerprint(inner.LastList()), Backend::RecordingRenderer::Fingerprint(frame));

    showing = true;
    overlay.Render(frame);
    const auto& shown = inner.LastList();
    ASSERT_GT(shown.items.size(), frame.items.size());
    EXPECT_EQ(shown.items.front().file, sprite.file); // the game stays underneath
    // Item 0 is the game's sprite, so index 1 is the first item the overlay added. The ASSERT
    // above ends the test if it is absent, which keeps this index in range.
    const Engine::DrawItem& cover = shown.items[1];
    EXPECT_EQ(cover.rect, (Engine::Rect{0, 0, 540, 960}));
    EXPECT_GT(cover.color.a, 0.5f);
    EXPECT_EQ(shown.items.back().kind, Engine::DrawKind::Text);
    EXPECT_EQ(shown.items.back().text, "Advertisement");
    EXPECT_EQ(frame.items.size(), 1u); // the loop's own list is left alone
}

} // namespace
} // namespace Tovaro::App
