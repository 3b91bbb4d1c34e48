// The built game binary, run as a player would: its exit codes, usage text and report.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// The game binary sits at the top of the build tree, the tests one folder below.
std::filesystem::path GameBinary() {
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return self.parent_path().parent_path() / "tovaro";
}

struct Result { int exitCode; std::string output; };

Result RunGame(const std::string& arguments) {
    const std::string command = GameBinary().string() + " " + arguments + " 2>&1";
    Result r{-1, {}};
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return r;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) r.output += buffer.data();
    const int status = pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

class GameBinaryTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(GameBinary())) GTEST_SKIP() << "the game binary is not built";
        dataDir = std::filesystem::temp_directory_path() / ("tovaro-main-test-" + std::to_string(getpid()));
    }
    void TearDown() override { std::filesystem::remove_all(dataDir); }
    std::filesystem::path dataDir;
};

TEST_F(GameBinaryTest, BadArgumentsGiveUsageAndExitCode2) {
    for (const char* args : {"--bogus", "--seconds", "--seconds -3", "--seed x", "stray"}) {
        const Result r = RunGame(args);
        EXPECT_EQ(r.exitCode, 2) << args;
        EXPECT_NE(r.output.find("usage: tovaro"), std::string::npos) << args;
    }
    const Result help = RunGame("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("--screenshot FILE"), std::string::npos);
}

TEST_F(GameBinaryTest, HeadlessRunPrintsItsReportAndCreatesTheDataDirectory) {
    const Result r = RunGame("--headless --seconds 1.5 --seed 3 --data-dir " + (dataDir / "nested").string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("frames: 45\n"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("game seconds: 1.500\n"), std::string::npos);
    EXPECT_NE(r.output.find("seed: 3\n"), std::string::npos);
    EXPECT_NE(r.output.find("procedure: Procedure"), std::string::npos);
    EXPECT_NE(r.output.find("[info] "), std::string::npos); // log lines carry their level
    EXPECT_TRUE(std::filesystem::is_directory(dataDir / "nested"));
}

TEST_F(GameBinaryTest, MissingAssetsAreAClearError) {
    const Result r = RunGame("--headless --seconds 1 --assets /nonexistent --data-dir " + dataDir.string());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.output.find("no game assets in '/nonexistent'"), std::string::npos) << r.output;
}

} // namespace
