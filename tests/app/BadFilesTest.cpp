// Game files edited into nonsense from outside (a modder, a bad merge, a broken disk): each
// gives one clear error naming the file, the line and the field, and the game neither
// crashes nor carries on as if the load had worked; it waits where the load was needed.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "quality/GameProcess.h"

namespace Tovaro::Quality {
namespace {

namespace fs = std::filesystem;

struct BadFile {
    const char* name;
    const char* asset;   // path under the asset root
    int line;            // 1-based line that is edited
    const char* from;    // text on that line, replaced by `to`; empty = the whole line
    const char* to;
    std::vector<std::string> named;  // what the error line must name
    const char* waitsIn;             // procedure the game stays in
    const char* success;             // log text of the load succeeding, which must not appear
    const char* where = "";          // pattern the log must show for the position, when not in the error
};

// Test names and failure messages show the case, not its bytes.
void PrintTo(const BadFile& c, std::ostream* os) { *os << c.name << " (" << c.asset << ")"; }

const BadFile kBadFiles[] = {
    {"DataTableCell", "Assets/Game/DataTables/Burger.txt", 4, "\t15\t5\t", "\t15x\t5\t",
     {"Assets/Game/DataTables/Burger.txt", "line 4", "RevenueBase", "'15x'"}, "ProcedurePreload",
     "Load data table 'Burger' OK."},
    {"DataTableMissingColumns", "Assets/Game/DataTables/Scene.txt", 3, "", "\t1\t0",
     {"Assets/Game/DataTables/Scene.txt", "line 3", "Price"}, "ProcedurePreload", "Load data table 'Scene' OK."},
    {"TemplateField", "Assets/Game/Scenes/Splash.vanta", 18, "\"sortingOrder\": -100", "\"sortingOrder\": \"x\"",
     {"Assets/Game/Scenes/Splash.vanta", "sortingOrder", "expected an integer"}, "ProcedureLaunch",
     "Load scene 'Assets/Game/Scenes/Splash.vanta' OK."},
    {"TemplateSyntax", "Assets/Game/Scenes/Splash.vanta", 5, "", "  {{{ nonsense",
     {"Assets/Game/Scenes/Splash.vanta", "line 5"}, "ProcedureLaunch", "Load scene 'Assets/Game/Scenes/Splash.vanta' OK."},
    {"Dictionary", "Assets/Game/Localization/English/Dictionaries/Default.xml", 8, "Value=\"Deutsch\"", "Value=Deutsch\"",
     {"Can not parse dictionary 'Assets/Game/Localization/English/Dictionaries/Default.xml' at line 8, column 32: "
      "Error parsing element attribute"},
     "ProcedurePreload", "Load dictionary 'Default' OK."},
};

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        const auto end = text.find('\n', pos);
        lines.push_back(text.substr(pos, end == std::string::npos ? std::string::npos : end - pos));
        if (end == std::string::npos) break;
        pos = end + 1;
    }
    return lines;
}

std::string Join(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) text += (i ? "\n" : "") + lines[i];
    return text;
}

class BadFilesTest : public ::testing::TestWithParam<BadFile> {
protected:
    void SetUp() override {
        if (!fs::exists(GameBinary())) GTEST_SKIP() << "the game binary is not built";
    }
    // A data directory whose settings fix the language, so the English files are the ones read.
    fs::path DataDir(const std::string& name) {
        const fs::path dir = root.Path() / name;
        fs::create_directories(dir);
        WriteFile(dir / "settings.json", R"({"Setting.Language": "English"})");
        return dir;
    }
    TempDir root{"tovaro-bad-files"};
};

TEST_P(BadFilesTest, OneClearErrorAndTheGameWaits) {
    const BadFile& c = GetParam();
    const GameRun intact = RunHeadless(DataDir("intact"), 3.0);
    ASSERT_TRUE(intact.exited && intact.exitCode == 0) << intact.log;
    ASSERT_TRUE(intact.Logged(c.success)) << "the intact file must load\n" << intact.log;

    const fs::path assets = root.Path() / "assets";
    fs::copy(TOVARO_ASSET_ROOT, assets, fs::copy_options::recursive);
    std::vector<std::string> lines = Lines(ReadFile(assets / c.asset));
    ASSERT_GE(static_cast<int>(lines.size()), c.line);
    std::string& line = lines[c.line - 1];
    if (*c.from == '\0') {
        line = c.to;
    } else {
        const auto at = line.find(c.from);
        ASSERT_NE(at, std::string::npos) << "line " << c.line << " of " << c.asset << " is: " << line;
        line.replace(at, std::string(c.from).size(), c.to);
    }
    WriteFile(assets / c.asset, Join(lines));

    const GameRun run = RunHeadless(DataDir("broken"), 3.0, {"--assets", assets.string()});
    EXPECT_TRUE(run.exited && run.exitCode == 0) << run.log;
    EXPECT_EQ(run.FinalProcedure(), c.waitsIn) << run.log;
    EXPECT_FALSE(run.Logged(c.success)) << run.log;
    std::vector<std::string> errors;
    for (const std::string& l : run.LinesWith(c.asset))
        if (l.rfind("[error]", 0) == 0) errors.push_back(l);
    ASSERT_EQ(errors.size(), 1u) << run.log;
    for (const std::string& part : c.named) EXPECT_NE(errors[0].find(part), std::string::npos) << part << " in: " << errors[0];
    if (*c.where != '\0') EXPECT_TRUE(std::regex_search(run.log, std::regex(c.where))) << c.where << "\n" << run.log;
}

INSTANTIATE_TEST_SUITE_P(Files, BadFilesTest, ::testing::ValuesIn(kBadFiles),
                         [](const ::testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

} // namespace
} // namespace Tovaro::Quality
