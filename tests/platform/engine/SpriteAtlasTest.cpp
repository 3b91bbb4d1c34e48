/*
 * Checks reading sprite atlas manifests and finding sprites by reference. Parse turns JSON text
 * and the manifest's path into an atlas, or throws a runtime_error that names the path and the
 * field. The manager keeps atlases in state shared by the whole process and asks a handler for one
 * that is not there, so the test using it clears that state before and after.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/engine/Sprite.h"

using namespace Tovaro::Engine;

namespace {

// Sprite files are resolved against this path's folder, and error messages begin with it.
const char* kPath = "Assets/Game/SpriteAtlas/UI.spriteatlas";

TEST(SpriteAtlasTest, ParsesSizesPivotsAndFiles) {
    auto atlas = SpriteAtlas::Parse(
        R"({"name": "UI", "sprites": {"btn_green": {"file": "UI/btn_green.svg", "width": 240, "height": 96, "pivot": [0.5, 0.5]},
                                      "coin": {"file": "./UI/../Icons/coin.svg", "width": 64, "height": 64}}})", kPath);
    EXPECT_EQ(atlas->name(), "UI");
    auto s = atlas->GetSprite("btn_green");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->file, "Assets/Game/SpriteAtlas/UI/btn_green.svg");
    EXPECT_EQ(s->width, 240);
    // Size is in units of 100 pixels: 240 by 96 gives 2.4 by 0.96.
    EXPECT_FLOAT_EQ(s->size().x, 2.4f);
    EXPECT_FLOAT_EQ(s->size().y, 0.96f);
    // The dot parts are worked out in the text, so "./UI/../Icons" becomes "Icons". This sprite
    // gives no pivot, which is allowed.
    EXPECT_EQ(atlas->GetSprite("coin")->file, "Assets/Game/SpriteAtlas/Icons/coin.svg");
    EXPECT_EQ(atlas->GetSprite("nope"), nullptr);
}

TEST(SpriteAtlasTest, RejectsBadManifests) {
    struct Case { const char* json; const char* message; };
    // Each manifest has one fault, so the exact message shows which check refused it. The manifest
    // folder is three levels deep, and four steps up would leave the asset root.
    const Case cases[] = {
        {R"({"sprites": {}})", "Assets/Game/SpriteAtlas/UI.spriteatlas: name: expected a text"},
        {R"({"name": "UI", "sprites": {"a": {"file": "../../../../etc/passwd", "width": 1, "height": 1}}})",
         "Assets/Game/SpriteAtlas/UI.spriteatlas: sprites.a.file: must be a relative path inside the asset folder"},
        {R"({"name": "UI", "sprites": {"a": {"file": "/abs.svg", "width": 1, "height": 1}}})",
         "Assets/Game/SpriteAtlas/UI.spriteatlas: sprites.a.file: must be a relative path inside the asset folder"},
        {R"({"name": "UI", "sprites": {"a": {"file": "a.svg", "width": 0, "height": 1}}})",
         "Assets/Game/SpriteAtlas/UI.spriteatlas: sprites.a.width: expected a positive whole number of pixels"},
        {R"({"name": "UI", "sprites": {"a": {"file": "a.svg", "width": 2, "height": 1, "pivot": [1]}}})",
         "Assets/Game/SpriteAtlas/UI.spriteatlas: sprites.a.pivot: expected 2 numbers"},
    };
    for (const auto& c : cases) {
        try {
            SpriteAtlas::Parse(c.json, kPath);
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << c.json;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(SpriteAtlasTest, UnloadedAtlasIsRequestedOnceAndResolvesLater) {
    SpriteAtlasManager::Clear();
    std::vector<std::string> requests;
    SpriteAtlasManager::SetRequestHandler([&](const std::string& name) { requests.push_back(name); });
    SpriteRef ref("Burger/plate_1");
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_EQ(SpriteAtlasManager::Find("Burger/plate_1"), nullptr);
    // Both lookups miss, but the atlas is asked for once. Its name is the part of the reference
    // before the slash.
    EXPECT_EQ(requests, std::vector<std::string>{"Burger"});
    SpriteAtlasManager::Add(SpriteAtlas::Parse(
        R"({"name": "Burger", "sprites": {"plate_1": {"file": "p.svg", "width": 100, "height": 50}}})",
        "Assets/Game/SpriteAtlas/Burger.spriteatlas"));
    // The same ref object now resolves, so its earlier miss must not be remembered as final.
    ASSERT_NE(ref.get(), nullptr);
    EXPECT_EQ(ref.get()->height, 50);
    // The handler refers to the local requests vector and must be gone before that vector is.
    SpriteAtlasManager::SetRequestHandler(nullptr);
    SpriteAtlasManager::Clear();
}

} // namespace
