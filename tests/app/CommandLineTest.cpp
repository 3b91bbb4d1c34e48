/*
 * Checks option parsing, the usage text, the choice of the default data directory and the creation
 * of directories. A parse yields either Ok with Options filled in, or an Error text that must name
 * the offending argument. The environment reaches DefaultDataDir through a lookup function, so the
 * cases do not depend on the variables of the machine. The last test works on real directories
 * under the system's temporary one.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>
#include <fstream>
#include <map>

namespace Tovaro::App {
namespace {

TEST(CommandLine, ReadsEveryOption) {
    // The list mixes both ways to give a value, as the next argument and after an equals sign. The
    // seed is 2^64 - 1, the largest unsigned 64-bit value, so reading it through a signed type or
    // a double would not give it back.
    auto r = ParseCommandLine({"--headless", "--seconds", "2.5", "--screenshot=/tmp/a.png", "--data-dir", "/d",
                               "--seed", "18446744073709551615", "--assets", "/a", "--ads-fail"});
    ASSERT_TRUE(r.Ok) << r.Error;
    EXPECT_TRUE(r.Options.Headless);
    EXPECT_DOUBLE_EQ(*r.Options.Seconds, 2.5);
    EXPECT_EQ(r.Options.Screenshot, "/tmp/a.png");
    EXPECT_EQ(r.Options.DataDir, "/d");
    EXPECT_EQ(*r.Options.Seed, 18446744073709551615ull);
    EXPECT_EQ(r.Options.Assets, "/a");
    EXPECT_TRUE(r.Options.AdsFail);
}

TEST(CommandLine, DefaultsDependOnMode) {
    auto window = ParseCommandLine(std::vector<std::string>{});
    ASSERT_TRUE(window.Ok);
    EXPECT_FALSE(window.Options.Headless);
    EXPECT_FALSE(window.Options.Seed.has_value());
    // Without --seconds the length depends on the mode: 10 for a plain headless run, 2 when only a
    // screenshot is asked for.
    EXPECT_DOUBLE_EQ(ParseCommandLine({"--headless"}).Options.SecondsOrDefault(), 10.0);
    EXPECT_DOUBLE_EQ(ParseCommandLine({"--screenshot", "x.png"}).Options.SecondsOrDefault(), 2.0);
}

TEST(CommandLine, RejectsBadInputWithAMessage) {
    struct Case { std::vector<std::string> args; std::string mentions; };
    // Some values look almost valid: "3s" starts with a number, nan and inf are accepted by common
    // floating-point parsers, and 18446744073709551616 is 2^64, one above the largest seed.
    // Switches such as --headless must refuse a value.
    const std::vector<Case> cases = {
        {{"--fullscreen"}, "unknown option '--fullscreen'"},
        {{"-x"}, "unknown option '-x'"},
        {{"game.sav"}, "unexpected argument 'game.sav'"},
        {{"--seconds"}, "--seconds"},
        {{"--seconds", "ten"}, "'ten'"},
        {{"--seconds", "-1"}, "'-1'"},
        {{"--seconds", "nan"}, "'nan'"},
        {{"--seconds", "inf"}, "'inf'"},
        {{"--seconds", "3s"}, "'3s'"},
        {{"--seed", "-5"}, "'-5'"},
        {{"--seed", "18446744073709551616"}, "'18446744073709551616'"},
        {{"--seed"}, "--seed"},
        {{"--screenshot"}, "--screenshot"},
        {{"--screenshot="}, "--screenshot"},
        {{"--data-dir"}, "--data-dir"},
        {{"--assets"}, "--assets"},
        {{"--headless=yes"}, "--headless"},
        {{"--ads-fail=1"}, "--ads-fail"},
    };
    for (const Case& c : cases) {
        auto r = ParseCommandLine(c.args);
        EXPECT_FALSE(r.Ok) << c.args.front();
        EXPECT_NE(r.Error.find(c.mentions), std::string::npos) << r.Error;
    }
}

TEST(CommandLine, UsageNamesEveryFlag) {
    const std::string usage = UsageText();
    // The same seven options as in ReadsEveryOption, listed by hand, so a new option has to be
    // added here to be covered.
    for (const char* flag : {"--headless", "--seconds", "--screenshot", "--data-dir", "--seed", "--assets", "--ads-fail"}) {
        EXPECT_NE(usage.find(flag), std::string::npos) << flag;
    }
}

TEST(CommandLine, DefaultDataDirFollowsXdgThenHome) {
    struct Case { std::map<std::string, std::string> env; std::string expected; };
    // An absolute XDG_DATA_HOME wins. A relative or empty one counts as unset and HOME is used
    // with .local/share; with neither variable the result is empty.
    const std::vector<Case> cases = {
        {{{"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}}, "/x/tovaro"},
        {{{"XDG_DATA_HOME", "relative"}, {"HOME", "/h"}}, "/h/.local/share/tovaro"},
        {{{"XDG_DATA_HOME", ""}, {"HOME", "/h"}}, "/h/.local/share/tovaro"},
        {{{"HOME", "/h"}}, "/h/.local/share/tovaro"},
        {{}, ""},
    };
    for (const Case& c : cases) {
        // Answers like getenv, with null for an unset variable. The returned pointer points into
        // c.env, which outlives the call.
        auto get = [&](const char* name) -> const char* {
            auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(DefaultDataDir(get), c.expected);
    }
}

TEST(CommandLine, EnsureDirectoryCreatesParentsAndReportsFailure) {
    // The process id keeps test processes running at the same time apart, and the removal below
    // clears what an earlier run with the same id left behind.
    const auto root = std::filesystem::temp_directory_path() / ("tovaro-dir-" + std::to_string(getpid()));
    std::filesystem::remove_all(root);
    std::string error;
    EXPECT_TRUE(EnsureDirectory((root / "a" / "b").string(), error)) << error;
    EXPECT_TRUE(std::filesystem::is_directory(root / "a" / "b"));

    // A regular file where a directory should be.
    std::filesystem::create_directories(root);
    { std::ofstream(root / "file") << "x"; }
    EXPECT_FALSE(EnsureDirectory((root / "file" / "sub").string(), error));
    EXPECT_NE(error.find("can not create the data directory"), std::string::npos);
    std::filesystem::remove_all(root);
}

} // namespace
} // namespace Tovaro::App
