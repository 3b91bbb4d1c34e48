/*
 * Checks that a draw list's fingerprint is repeatable and reacts to changes, and that the renderer
 * counts frames, stores a fingerprint for each when told to, and keeps the latest list. Both tests
 * take their input from SampleList, which builds a new list on every call, so equal fingerprints
 * come from equal content and not from a shared object.
 */
#include "platform/backend/headless/RecordingRenderer.h"

#include <gtest/gtest.h>

namespace Tovaro::Backend {
namespace {

Engine::DrawList SampleList() {
    Engine::DrawList list;
    list.screenWidth = 1080;
    list.screenHeight = 1920;
    Engine::DrawItem sprite;
    sprite.rect = {10, 20, 200, 60};
    sprite.file = "Assets/Game/SpriteAtlas/Burger/plate.svg";
    list.items.push_back(sprite);
    Engine::DrawItem text;
    text.kind = Engine::DrawKind::Text;
    text.text = "100";
    text.fontSize = 40;
    list.items.push_back(text);
    return list;
}

TEST(RecordingRenderer, FingerprintFollowsWhatIsDrawn) {
    const auto base = RecordingRenderer::Fingerprint(SampleList());
    EXPECT_EQ(RecordingRenderer::Fingerprint(SampleList()), base);

    // Each change that shows on screen changes the fingerprint.
    std::vector<Engine::DrawList> changed(5, SampleList());
    // One aspect changes per copy: position, text, alpha, draw order, texture offset. A
    // fingerprint that left one of them out would equal the base and fail.
    changed[0].items[0].rect.x += 0.5f;
    changed[1].items[1].text = "101";
    changed[2].items[0].color.a = 0.5f;
    std::swap(changed[3].items[0], changed[3].items[1]);
    changed[4].items[0].textureOffset.x = 0.25f;
    for (const auto& list : changed) EXPECT_NE(RecordingRenderer::Fingerprint(list), base);
}

TEST(RecordingRenderer, CountsFramesAndKeepsTheLastList) {
    RecordingRenderer renderer(true);
    renderer.SetRecordFingerprints(true);
    Engine::DrawList empty;
    renderer.Render(SampleList());
    renderer.Render(empty);
    EXPECT_EQ(renderer.Frames(), 2);
    ASSERT_EQ(renderer.FrameFingerprints().size(), 2u);
    EXPECT_EQ(renderer.FrameFingerprints()[0], RecordingRenderer::Fingerprint(SampleList()));
    // The second frame was empty, so an empty list here shows that it replaced the sample list.
    EXPECT_TRUE(renderer.LastList().items.empty());

    // The run fingerprint depends on the order of frames.
    RecordingRenderer other;
    other.Render(empty);
    other.Render(SampleList());
    EXPECT_NE(other.RunFingerprint(), renderer.RunFingerprint());
}

} // namespace
} // namespace Tovaro::Backend
