/*
 * Checks that mute and volume calls turn away unknown sound groups, that accepted changes reach
 * the settings, and that the build and version readers answer bad JSON with an empty result. The
 * sound tests work on the harness's sound and setting components; the JSON test needs no harness.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShellHarness.h"
#include "platform/framework/Log.h"
#include "shell/BuildDataComponent.h"
#include "shell/SoundExtension.h"

namespace Tovaro {
namespace {

TEST(SoundExtensionTest, InvalidGroupsAreLoggedAndChangeNothing) {
    Testing::ShellHarness h;
    std::vector<std::string> warnings;
    // The sink refers to the local warnings list, which is destroyed before the harness. It
    // therefore has to be replaced before the test ends, or a warning logged during teardown would
    // write to a dead list.
    auto previous = Framework::Log::SetSink([&](Framework::LogLevel level, std::string_view text) {
        if (level == Framework::LogLevel::Warning) warnings.emplace_back(text);
    });
    struct Case { std::string group, warning; };
    for (const Case& c : {Case{"", "Sound group is invalid."}, Case{"Voice", "Sound group 'Voice' is invalid."}}) {
        warnings.clear();
        // An invalid group reads as silent: muted, with volume zero.
        EXPECT_TRUE(SoundExtension::IsMuted(h.sound, c.group));
        EXPECT_EQ(SoundExtension::GetVolume(h.sound, c.group), 0.0f);
        SoundExtension::Mute(h.sound, c.group, true);
        SoundExtension::SetVolume(h.sound, c.group, 0.5f);
        // Two reads and two writes, each logging exactly one warning.
        EXPECT_EQ(warnings, std::vector<std::string>(4, c.warning));
    }
    Framework::Log::SetSink(previous);
    EXPECT_EQ(h.setting.Count(), 0u);
}

TEST(SoundExtensionTest, GroupChangesAreStoredInTheSettings) {
    Testing::ShellHarness h;
    SoundExtension::Mute(h.sound, "UISound", true);
    SoundExtension::SetVolume(h.sound, "Music", 1.7f); // the group keeps it within 0..1
    EXPECT_TRUE(SoundExtension::IsMuted(h.sound, "UISound"));
    // Keys are built as "Setting.", the group name, then "Muted" or "Volume".
    EXPECT_TRUE(h.setting.GetBool("Setting.UISoundMuted"));
    EXPECT_FLOAT_EQ(SoundExtension::GetVolume(h.sound, "Music"), 1.0f);
    // The stored number is the limited 1.0 and not the requested 1.7.
    EXPECT_FLOAT_EQ(h.setting.GetFloat("Setting.MusicVolume"), 1.0f);
}

TEST(BuildInfoTest, ParsesTheShippedTextAndRejectsBadOnes) {
    auto info = BuildInfo::FromJson(R"({"GameVersion":"1.2.0","InternalGameVersion":120,"CheckVersionUrl":"https://x"})");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->GameVersion, "1.2.0");
    EXPECT_EQ(info->InternalGameVersion, 120);
    EXPECT_EQ(info->CheckVersionUrl, "https://x");
    // Covers no text, text that is not JSON, a top level that is not an object, and members of the
    // wrong type. 4294967296 is two to the 32nd, which would turn into 0 if it were cut to 32 bits
    // instead of rejected.
    for (const char* bad : {"", "not json", "[1]", R"({"InternalGameVersion":"x"})", R"({"InternalGameVersion":4294967296})",
                            R"({"GameVersion":3})"})
        EXPECT_FALSE(BuildInfo::FromJson(bad)) << bad;

    auto version = VersionInfo::FromJson(R"({"ForceGameUpdate":true,"LatestGameVersion":"2.0","GameUpdateUrl":"u"})");
    ASSERT_TRUE(version);
    EXPECT_TRUE(version->ForceGameUpdate);
    EXPECT_EQ(version->LatestGameVersion, "2.0");
    EXPECT_FALSE(VersionInfo::FromJson(R"({"ForceGameUpdate":"yes"})"));

    // With no text or with broken text, InitBuildInfo returns normally and the info stays empty.
    BuildDataComponent none;
    none.InitBuildInfo();
    EXPECT_FALSE(none.BuildInfo());
    BuildDataComponent broken(std::string("{oops"));
    broken.InitBuildInfo();
    EXPECT_FALSE(broken.BuildInfo());
}

} // namespace
} // namespace Tovaro
