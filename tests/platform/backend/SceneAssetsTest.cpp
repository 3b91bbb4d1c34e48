// The shipped engine scenes load with the engine's template loader and refer only to
// sprites of atlases that are loaded before the scene is: the splash scene comes up when
// only "Action" is loaded, the main scene after the preload of the other four.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>

#include "platform/engine/Camera.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Template.h"

namespace Tovaro::Backend {
namespace {
using namespace Tovaro::Engine;

// Walks the JSON depth first and collects the strings stored under a "sprite" key, however deep
// they sit. Duplicates are kept, and a plain value adds nothing.
std::vector<std::string> SpriteReferences(const nlohmann::json& node) {
    std::vector<std::string> out;
    // A std::function, since the lambda has to call itself by name; it captures by reference and
    // is used only while this call runs.
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& n) {
        if (n.is_object()) {
            for (auto it = n.begin(); it != n.end(); ++it) {
                // A "sprite" key whose value is not a string is walked like other values, so
                // strings nested below it are still found.
                if (it.key() == "sprite" && it->is_string()) out.push_back(it->get<std::string>());
                else walk(*it);
            }
        } else if (n.is_array()) {
            for (const auto& e : n) walk(e);
        }
    };
    walk(node);
    return out;
}

TEST(SceneAssets, SplashAndMainLoadWithACameraAndKnownSprites) {
    const std::filesystem::path root = TOVARO_ASSET_ROOT;
    struct Case { const char* scene; std::set<std::string> atlases; };
    const Case cases[] = {
        {"Splash", {"Action"}},
        {"Main", {"Action", "Burger", "Customer", "Scene", "UI"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        const std::string path = std::string("Assets/Game/Scenes/") + c.scene + ".vanta";
        auto tpl = ObjectTemplate::LoadFile(root / path, path);
        ASSERT_NE(tpl, nullptr);
        EXPECT_EQ(tpl->name(), c.scene);

        const auto refs = SpriteReferences(tpl->Json());
        // With no references the loop below would check nothing and still pass.
        EXPECT_FALSE(refs.empty());
        for (const std::string& ref : refs) {
            // Only the first slash splits: "Burger/plate" gives the atlas "Burger" and the sprite
            // "plate". A reference without a slash names no atlas, so the test stops there.
            const auto slash = ref.find('/');
            ASSERT_NE(slash, std::string::npos) << ref;
            const std::string atlasName = ref.substr(0, slash);
            EXPECT_TRUE(c.atlases.count(atlasName)) << ref << " is not loaded yet when " << c.scene << " shows";
            const std::string manifest = "Assets/Game/SpriteAtlas/" + atlasName + ".spriteatlas";
            auto atlas = SpriteAtlas::LoadFile(root / manifest, manifest);
            EXPECT_NE(atlas->GetSprite(ref.substr(slash + 1)), nullptr) << ref;
        }

        Scene scene;
        scene.MakeCurrent();
        // The scene is created anew for each case, so the camera found below belongs to this
        // template and not to the previous one.
        tpl->InstantiateChildrenAsRoots(scene);
        ASSERT_NE(scene.mainCamera(), nullptr);
        EXPECT_FLOAT_EQ(scene.mainCamera()->orthographicSize, 9.6f);
    }
}

} // namespace
} // namespace Tovaro::Backend
