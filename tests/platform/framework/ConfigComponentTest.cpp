/*
 * Loads tab-separated name and value lines into a config store and reads them back by type. One
 * test takes the whole route, from an in-memory file through the resource and event updates to the
 * success event; the other hands text straight to the parser and checks that a rejected text
 * leaves nothing behind.
 */
#include "platform/framework/ConfigComponent.h"

#include <gtest/gtest.h>

#include "platform/framework/EventComponent.h"
#include "platform/framework/FrameworkEvents.h"
#include "platform/framework/ResourceComponent.h"

namespace Tovaro::Framework {
namespace {

TEST(ConfigComponent, LoadsTypedValuesAndReportsSuccessWithName) {
    auto files = std::make_shared<MemoryAssetFileSystem>();
    // The lines vary in form: a leading tab is optional, quotes around a value are dropped, TRUE
    // counts as a bool, and a third column is ignored.
    files->Add("Assets/Game/Configs/DefaultConfig.txt",
               "# Name\tValue\n"
               "\tScene.Main\t1\n"
               "Game.Speed\t\"1.5\"\n"
               "\tGame.Sound\tTRUE\tcomment column\n"
               "\tGame.Title\tBurger Town\n");
    EventComponent events;
    ResourceComponent resource(files, &events);
    ConfigComponent config(resource, events);
    std::string seen;
    events.Subscribe(LoadConfigSuccessEventArgs::EventId(), [&](void*, const GameEventArgs& e) {
        seen = static_cast<const LoadConfigSuccessEventArgs&>(e).ConfigName;
    });
    config.LoadConfig("DefaultConfig", "Assets/Game/Configs/DefaultConfig.txt", 100);
    resource.BeginFrame();
    resource.Update();
    // Runs after the resource update, so the event raised by the finished load is delivered before
    // the check below.
    events.Update();
    EXPECT_EQ(seen, "DefaultConfig");
    EXPECT_EQ(config.GetInt("Scene.Main"), 1);
    EXPECT_FLOAT_EQ(config.GetFloat("Game.Speed"), 1.5f);
    EXPECT_TRUE(config.GetBool("Game.Sound"));
    EXPECT_EQ(config.GetString("Game.Title"), "Burger Town");
    EXPECT_EQ(config.GetInt("Game.Title", 7), 7) << "not a number: default";
    EXPECT_EQ(config.GetInt("Missing", -1), -1);
}

TEST(ConfigComponent, ABadLineFailsWithoutAddingAnything) {
    EventComponent events;
    ResourceComponent resource(std::make_shared<MemoryAssetFileSystem>(), &events);
    ConfigComponent config(resource, events);
    for (const char* text : {"\tA\t1\nlonely\n", "\tA\t1\n\tA\t2\n"}) {
        std::string error;
        EXPECT_FALSE(config.ParseData(text, "c.txt", error));
        EXPECT_NE(error.find("c.txt' line 2"), std::string::npos) << error;
        EXPECT_FALSE(config.HasConfig("A"));
    }
}

} // namespace
} // namespace Tovaro::Framework
