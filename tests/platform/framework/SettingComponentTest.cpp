/*
 * Checks that settings survive a save and a reload from disk, and that an unusable file is set
 * aside instead of blocking start-up. Persistence is shown by building a second SettingComponent
 * on the same directory, since the first one's values in memory would prove nothing. Both tests
 * work inside a TempDir that is wiped before and after use.
 */
#include "platform/framework/SettingComponent.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/framework/Log.h"

namespace Tovaro::Framework {
namespace {

namespace fs = std::filesystem;

// The process id and test name keep parallel runs apart, and the wipe in the constructor removes
// what a crashed run with the same name left behind.
struct TempDir {
    fs::path path;
    TempDir() {
        path = fs::temp_directory_path() / ("tovaro-settings-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(path);
    }
    ~TempDir() { fs::remove_all(path); }
};

TEST(SettingComponent, SavedValuesComeBackWithTheirTypes) {
    TempDir dir;
    {
        SettingComponent settings(dir.path.string());
        EXPECT_EQ(settings.Count(), 0u);
        settings.SetString("Setting.Language", "English");
        settings.SetBool("Setting.MusicMuted", true);
        settings.SetFloat("Setting.MusicVolume", 0.3f);
        settings.SetInt("Setting.QualityLevel", 5);
        ASSERT_TRUE(settings.Save());
        // Set after Save, so it must be missing from the reloaded component below.
        settings.SetInt("Unsaved", 1);
    }
    SettingComponent settings(dir.path.string());
    EXPECT_EQ(settings.GetString("Setting.Language"), "English");
    EXPECT_TRUE(settings.GetBool("Setting.MusicMuted"));
    EXPECT_FLOAT_EQ(settings.GetFloat("Setting.MusicVolume", 1), 0.3f);
    EXPECT_EQ(settings.GetInt("Setting.QualityLevel"), 5);
    // A stored int may be read as a float, but a string read as an int yields the default.
    EXPECT_FLOAT_EQ(settings.GetFloat("Setting.QualityLevel"), 5.0f);
    EXPECT_FALSE(settings.HasSetting("Unsaved"));
    EXPECT_EQ(settings.GetInt("Setting.Language", 9), 9) << "another type reads as the default";
    EXPECT_TRUE(settings.RemoveSetting("Setting.Language"));
    EXPECT_FALSE(settings.HasSetting("Setting.Language"));
    EXPECT_FALSE(fs::exists(dir.path / "settings.json.tmp"));
}

TEST(SettingComponent, ACorruptFileIsMovedAsideWithOneLogLineAndDefaultsApply) {
    // A truncated object, valid JSON that is not an object, and bytes that are not JSON at all.
    for (const std::string content : {"{\"Setting.Language\": \"Eng", "[1,2,3]", "\x01\x02garbage"}) {
        TempDir dir;
        fs::create_directories(dir.path);
        std::ofstream(dir.path / "settings.json") << content;
        std::vector<std::string> lines;
        auto previous = Log::SetSink([&](LogLevel, std::string_view text) { lines.emplace_back(text); });
        SettingComponent settings(dir.path.string());
        // The sink writes to lines, a local of this iteration, so it must be replaced before lines
        // goes out of scope.
        Log::SetSink(previous);
        EXPECT_EQ(lines.size(), 1u);
        EXPECT_EQ(settings.Count(), 0u);
        EXPECT_EQ(settings.GetString("Setting.Language", "none"), "none");
        EXPECT_TRUE(fs::exists(dir.path / "settings.json.corrupt"));
        settings.SetBool("Setting.SoundMuted", false);
        ASSERT_TRUE(settings.Save());
        EXPECT_TRUE(SettingComponent(dir.path.string()).HasSetting("Setting.SoundMuted"));
    }
}

} // namespace
} // namespace Tovaro::Framework
