/*
 * Drives the preload procedure over in-memory files and checks when it hands over to the scene
 * change. Tests fill a harness through AddPreloadAssets, start the procedure through EnterPreload,
 * then pump loads and procedure updates. The procedure may leave only once all its load flags are
 * set, and the NextSceneId it passes on follows the Scene.Main entry of the config text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "ShellHarness.h"
#include "data/DRScene.h"
#include "shell/procedure/ProcedureChangeScene.h"
#include "shell/procedure/ProcedurePreload.h"

namespace Tovaro {
namespace {

// Every asset the preload asks for, with tables that hold no rows.
void AddPreloadAssets(Testing::ShellHarness& h) {
    h.files->Add("Assets/Game/Configs/DefaultConfig.txt", "\tScene.Main\t1\n");
    for (const char* atlas : {"Burger", "Customer", "Scene", "UI"})
        h.files->Add(std::string("Assets/Game/SpriteAtlas/") + atlas + ".spriteatlas",
                     std::string(R"({"name":")") + atlas + R"(","sprites":{}})");
    // Walks the procedure's own table list, so a table added there gets its file here without a
    // change to the test.
    for (auto name : ProcedurePreload::DataTableNames)
        h.files->Add("Assets/Game/DataTables/" + std::string(name) + ".txt", "#\tId\n");
    h.files->Add("Assets/Game/Localization/English/Dictionaries/Default.xml", "<Dictionaries/>");
    h.files->Add("Assets/Game/Localization/Fonts/ARLRDBD.TTF", "font bytes");
}

// The language is set first because the dictionary file sits under a folder named after it.
// ASSERT_TRUE returns from this helper alone; the calling test carries on after a failed start.
void EnterPreload(Testing::ShellHarness& h) {
    h.localization.SetLanguage(Framework::Language::English);
    ASSERT_TRUE(h.procedure.StartProcedure<ProcedurePreload>());
}

TEST(ProcedurePreloadTest, WaitsForTheLastLoadWhateverTheOrder) {
    // The four sources of completions: atlases and font, config, tables, dictionary.
    std::array<int, 4> order = {0, 1, 2, 3};
    // next_permutation returns false once it wraps back to sorted order, so starting from 0, 1, 2,
    // 3 covers all 24 orders. Each order gets a new harness.
    do {
        Testing::ShellHarness h;
        AddPreloadAssets(h);
        EnterPreload(h);
        const auto& flags = h.procedure.GetProcedure<ProcedurePreload>()->LoadedFlags();
        EXPECT_EQ(flags.size(), 35u);
        Framework::ResourceComponent* sources[] = {&h.resource, &h.configResource, &h.tableResource, &h.dictionaryResource};
        for (std::size_t i = 0; i < order.size(); ++i) {
            Testing::ShellHarness::Step(*sources[order[i]]);
            h.Procedures();
            // A second pass with nothing newly loaded: the procedure has to hold its place through
            // repeated updates.
            h.Procedures();
            const bool last = i + 1 == order.size();
            EXPECT_EQ(h.procedure.IsIn<ProcedurePreload>(), !last) << "step " << i << " of order " << order[0] << order[1] << order[2] << order[3];
        }
        EXPECT_TRUE(h.procedure.IsIn<ProcedureChangeScene>());
        EXPECT_EQ(h.procedure.Owner().GetInt("NextSceneId", -1), 1);
    } while (std::next_permutation(order.begin(), order.end()));
}

TEST(ProcedurePreloadTest, OneBadTableKeepsItWaiting) {
    Testing::ShellHarness h;
    AddPreloadAssets(h);
    // Uses a path that already has a file, so the test depends on the later text replacing the
    // header-only one.
    h.files->Add("Assets/Game/DataTables/Scene.txt", "\t1\tnot-a-level\n");
    EnterPreload(h);
    // Five frames are enough for the complete set in the next test, so still waiting after 20 is a
    // refusal and not slowness.
    for (int i = 0; i < 20; ++i) h.Frame();
    EXPECT_TRUE(h.procedure.IsIn<ProcedurePreload>());
    const auto& flags = h.procedure.GetProcedure<ProcedurePreload>()->LoadedFlags();
    EXPECT_FALSE(flags.at("DataTable.Scene"));
    // 35 flags less the one failed table.
    EXPECT_EQ(std::count_if(flags.begin(), flags.end(), [](auto& f) { return f.second; }), 34);
}

TEST(ProcedurePreloadTest, MainSceneIdZeroIsKeptForTheMenu) {
    Testing::ShellHarness h;
    AddPreloadAssets(h);
    h.files->Add("Assets/Game/Configs/DefaultConfig.txt", "Scene.Main\t0\n");
    EnterPreload(h);
    for (int i = 0; i < 5; ++i) h.Frame();
    EXPECT_TRUE(h.procedure.IsIn<ProcedureChangeScene>());
    // The default of -1 tells a stored zero from a key that was never written.
    EXPECT_EQ(h.procedure.Owner().GetInt("NextSceneId", -1), 0);
}

} // namespace
} // namespace Tovaro
