#pragma once
// The game's command line:
//   tovaro [--headless] [--seconds N] [--screenshot FILE] [--data-dir DIR] [--seed S] [--assets DIR]
//          [--ads-fail]
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Tovaro::App {

struct AppOptions {
    bool Headless = false;
    std::optional<double> Seconds;   // game seconds to play (headless, screenshot)
    std::string Screenshot;          // PNG to write; empty = none
    std::string DataDir;             // empty = the default data directory
    std::optional<std::uint64_t> Seed;
    std::string Assets;              // asset root; empty = the build's asset folder
    bool AdsFail = false;            // rewarded videos of the desktop stand-in fail
    bool Help = false;

    // Seconds played when none are given.
    static constexpr double kDefaultHeadlessSeconds = 10.0;
    static constexpr double kDefaultScreenshotSeconds = 2.0;
    double SecondsOrDefault() const {
        return Seconds ? *Seconds : !Screenshot.empty() ? kDefaultScreenshotSeconds : kDefaultHeadlessSeconds;
    }
};

struct ParseResult {
    bool Ok = false;
    AppOptions Options;
    std::string Error; // one line, for the user
};

// Accepts "--flag value" and "--flag=value". Unknown flags, stray arguments, missing or
// malformed values are errors.
ParseResult ParseCommandLine(const std::vector<std::string>& args);
ParseResult ParseCommandLine(int argc, const char* const* argv);

std::string UsageText(const std::string& program = "tovaro");

// $XDG_DATA_HOME/tovaro when that is an absolute path, else $HOME/.local/share/tovaro.
// Empty when neither is known. `getenv` is injectable for tests.
std::string DefaultDataDir(const std::function<const char*(const char*)>& getenv);
std::string DefaultDataDir();

// Creates the directory (and parents); false with `error` set when it cannot.
bool EnsureDirectory(const std::string& path, std::string& error);

} // namespace Tovaro::App
