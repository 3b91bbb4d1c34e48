/*
 * Runs the start-up chain from GameEntry::StartProcedures to the main procedure or the menu, over
 * scenes, tables and music held in memory. The scene id written into the config text picks the
 * branch: 1 goes on to main, 0 stops in the menu. Along the way the tests check which scenes stay
 * loaded and that music is started once. The last test leaves the chain out and calls the sound
 * functions on a hand-made table.
 */
#include <gtest/gtest.h>

#include <string>

#include "ShellHarness.h"
#include "data/DRMusic.h"
#include "shell/SoundExtension.h"
#include "shell/procedure/ProcedureChangeScene.h"
#include "shell/procedure/ProcedureLaunch.h"
#include "shell/procedure/ProcedureMain.h"
#include "shell/procedure/ProcedureMenu.h"
#include "shell/procedure/ProcedurePreload.h"

namespace Tovaro {
namespace {

void AddGameAssets(Testing::ShellHarness& h, int mainSceneId) {
    h.files->Add("Assets/Game/SpriteAtlas/Action.spriteatlas", R"({"name":"Action","sprites":{}})");
    h.files->Add("Assets/Game/Scenes/Splash.vanta", R"({"name":"Splash","children":[{"name":"Logo"}]})");
    h.files->Add("Assets/Game/Scenes/Main.vanta", R"({"name":"Main","children":[{"name":"Camera"}]})");
    h.files->Add("Assets/Game/Configs/DefaultConfig.txt", "\tScene.Main\t" + std::to_string(mainSceneId) + "\n");
    for (const char* atlas : {"Burger", "Customer", "Scene", "UI"})
        h.files->Add(std::string("Assets/Game/SpriteAtlas/") + atlas + ".spriteatlas",
                     std::string(R"({"name":")") + atlas + R"(","sprites":{}})");
    for (auto name : ProcedurePreload::DataTableNames)
        h.files->Add("Assets/Game/DataTables/" + std::string(name) + ".txt", "#\tId\n");
    // Stays after the loop, since a header-only Music text added later under this path would leave
    // the table without row 1. The last column, Bgm, is the file name looked for under Musics.
    h.files->Add("Assets/Game/DataTables/Music.txt", "\t1\tbackground\tBgm\n");
    h.files->Add("Assets/Game/Musics/Bgm.mp3", "mp3 bytes");
    h.files->Add("Assets/Game/Localization/English/Dictionaries/Default.xml", "<Dictionaries/>");
    h.files->Add("Assets/Game/Localization/Fonts/ARLRDBD.TTF", "font bytes");
}

TEST(StartUpChainTest, LaunchToMainKeepsTheSplashLoadedAndStartsTheMusicOnce) {
    Testing::ShellHarness h;
    // Only the system language is given here; the chain has to arrive at the English dictionary
    // from that by itself.
    h.localization.SetSystemLanguage(Framework::Language::English);
    AddGameAssets(h, 1);
    ASSERT_TRUE(GameEntry::StartProcedures());
    // Stops as soon as main is reached; 30 frames is the upper limit. If it is not reached, the
    // assertion below prints the procedure where the chain got stuck.
    for (int i = 0; i < 30 && !h.procedure.IsIn<ProcedureMain>(); ++i) h.Frame();
    ASSERT_TRUE(h.procedure.IsIn<ProcedureMain>()) << h.procedure.CurrentProcedureName();
    EXPECT_TRUE(h.scene.SceneIsLoaded("Assets/Game/Scenes/Splash.vanta"));
    EXPECT_TRUE(h.scene.SceneIsLoaded("Assets/Game/Scenes/Main.vanta"));
    // 1 is the id of the only music row; the default of 0 would show a key that was never set.
    EXPECT_EQ(h.procedure.Owner().GetInt("PreviousBackgroundMusicId", 0), 1);
    // The main procedure records its own scene on entry; the splash stays loaded until asked.
    EXPECT_EQ(h.procedure.Owner().GetString("CurrentSceneName"), "Assets/Game/Scenes/Main.vanta");
    // The serial id is optional, so its presence is asserted before it is dereferenced.
    ASSERT_TRUE(SoundExtension::MusicSerialId());
    const int music = *SoundExtension::MusicSerialId();
    for (int i = 0; i < 5; ++i) h.Frame();
    // A restart would hand out another serial id, so an equal one after five frames means the same
    // playback is still going.
    EXPECT_EQ(SoundExtension::MusicSerialId(), music);

    // The main HUD asks for it when it opens: the splash goes at the next update.
    h.procedure.GetProcedure<ProcedureMain>()->UnloadPreviousScene();
    h.Frame();
    EXPECT_FALSE(h.scene.SceneIsLoaded("Assets/Game/Scenes/Splash.vanta"));
    EXPECT_TRUE(h.scene.SceneIsLoaded("Assets/Game/Scenes/Main.vanta"));
    // The request flag has to be down again after the unload, or the next update would try to
    // unload once more.
    EXPECT_FALSE(h.procedure.GetProcedure<ProcedureMain>()->ShouldUnloadPreviousScene);
}

TEST(StartUpChainTest, MainSceneIdZeroWaitsInTheMenuUntilStartGame) {
    Testing::ShellHarness h;
    h.localization.SetSystemLanguage(Framework::Language::English);
    AddGameAssets(h, 0);
    ASSERT_TRUE(GameEntry::StartProcedures());
    // Runs all 30 frames with no early exit, so the menu has to be reached and also has to hold.
    for (int i = 0; i < 30; ++i) h.Frame();
    ASSERT_TRUE(h.procedure.IsIn<ProcedureMenu>()) << h.procedure.CurrentProcedureName();
    h.procedure.GetProcedure<ProcedureMenu>()->StartGame();
    h.Frame();
    // Main is already the previous scene's neighbour: the change completes at once.
    EXPECT_FALSE(h.procedure.IsIn<ProcedureMenu>());
}

TEST(StartUpChainTest, MissingMusicRowReturnsNoneAndLeavesTheMusicStopped) {
    Testing::ShellHarness h;
    h.files->Add("Assets/Game/Musics/Bgm.mp3", "mp3 bytes");
    // No procedure runs in this test, so the table the music lookup needs is created and parsed by
    // hand.
    auto& table = h.tables.CreateDataTable<DRMusic>();
    std::string error;
    ASSERT_TRUE(h.tables.ParseData(table, "\t1\tbackground\tBgm\n", "Music", error)) << error;
    // Row 1 is played first so that there is music to stop. The call for the missing row 7 then
    // has to return nothing and also end the music already playing.
    ASSERT_TRUE(SoundExtension::PlayMusic(h.sound, 1));
    EXPECT_FALSE(SoundExtension::PlayMusic(h.sound, 7));
    EXPECT_FALSE(SoundExtension::MusicSerialId());
    // DRMusic is the only table created here, so id 5 has no sound row to be found in.
    EXPECT_FALSE(SoundExtension::PlaySound(h.sound, 5));
}

} // namespace
} // namespace Tovaro
