// The shipped atlases: every sprite's SVG exists and its authored size is the size the
// manifest gives the game.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <filesystem>

#include "platform/engine/Sprite.h"

namespace Tovaro::Backend {
namespace {

TEST(SpriteAtlasAssets, ManifestSizesMatchTheirSvgFiles) {
    const std::filesystem::path root = TOVARO_ASSET_ROOT;
    for (const char* name : {"Action", "Burger", "Customer", "Scene", "UI"}) {
        const std::string manifest = std::string("Assets/Game/SpriteAtlas/") + name + ".spriteatlas";
        auto atlas = Engine::SpriteAtlas::LoadFile(root / manifest, manifest);
        // Fatal on purpose, since the lines below dereference the atlas.
        ASSERT_NE(atlas, nullptr) << manifest;
        EXPECT_EQ(atlas->name(), name);
        EXPECT_GE(atlas->spriteCount(), 3u) << manifest;
        for (const auto& [spriteName, sprite] : atlas->sprites()) {
            SCOPED_TRACE(manifest + " " + spriteName);
            // rfind with position 0 can match at the very start alone, so a result of 0 means the
            // path begins with the atlas's own folder.
            EXPECT_EQ(sprite->file.rfind(std::string("Assets/Game/SpriteAtlas/") + name + "/", 0), 0u) << sprite->file;
            pugi::xml_document svg;
            // Also fatal: without a parsed document the size checks below would just add noise for
            // the same sprite.
            ASSERT_TRUE(svg.load_file((root / sprite->file).c_str())) << sprite->file;
            const pugi::xml_node top = svg.child("svg");
            EXPECT_EQ(top.attribute("width").as_int(), sprite->width);
            EXPECT_EQ(top.attribute("height").as_int(), sprite->height);
            // pugixml reads a missing attribute as 0, so a manifest width of 0 would agree with an
            // SVG that has no width. Requiring a positive width rules that match out.
            EXPECT_GT(sprite->width, 0);
            EXPECT_GE(sprite->pivot.x, 0.0f);
            EXPECT_LE(sprite->pivot.x, 1.0f);
        }
    }
}

} // namespace
} // namespace Tovaro::Backend
