/*
 * Turns program arguments into options or one error message, and finds and creates the data
 * directory. The argc/argv overload only builds a vector of strings; the vector overload does the
 * parsing, walking left to right and stopping at the first argument it can not accept. When an
 * option is repeated, the last value wins.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace Tovaro::App {
namespace {

// The whole text must be a number: "1.5s" fails because parsing stops at the "s". from_chars also
// accepts "inf" and "nan", hence the isfinite check.
bool ParseSeconds(const std::string& text, double& out) {
    if (text.empty()) return false;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(first, last, out);
    return ec == std::errc() && ptr == last && std::isfinite(out) && out >= 0.0;
}

// Signs are refused up front. A value past the 64-bit range, such as 18446744073709551616, makes
// from_chars report an error instead of wrapping round.
bool ParseSeed(const std::string& text, std::uint64_t& out) {
    if (text.empty() || text.front() == '-' || text.front() == '+') return false;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

} // namespace

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult result;
    AppOptions& o = result.Options;
    // Returns a copy of the result, which still holds the options read before the error.
    const auto fail = [&](std::string message) {
        result.Ok = false;
        result.Error = std::move(message);
        return result;
    };

    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string flag = args[i];
        std::optional<std::string> inlineValue;
        // Only the first "=" splits, so "--data-dir=a=b" gives the value "a=b". Single-dash
        // arguments are not split, so "-h=1" ends up as an unknown option.
        if (flag.rfind("--", 0) == 0) {
            const auto eq = flag.find('=');
            if (eq != std::string::npos) {
                inlineValue = flag.substr(eq + 1);
                flag.resize(eq);
            }
        }
        // An inline value wins, even an empty one. Otherwise the next argument is taken whatever
        // it looks like, and advancing i keeps the loop from reading it again as an option:
        // "--seconds --headless" fails on the text "--headless".
        const auto takesValue = [&](std::string& value) -> bool {
            if (inlineValue) { value = *inlineValue; return true; }
            if (i + 1 >= args.size()) return false;
            value = args[++i];
            return true;
        };
        // "--headless=" is refused too, since an empty inline value still counts as a value.
        const auto noValue = [&]() { return !inlineValue.has_value(); };

        std::string value;
        if (flag == "--headless") {
            if (!noValue()) return fail("--headless takes no value");
            o.Headless = true;
        } else if (flag == "--ads-fail") {
            if (!noValue()) return fail("--ads-fail takes no value");
            o.AdsFail = true;
        } else if (flag == "--help" || flag == "-h") {
            if (!noValue()) return fail(flag + " takes no value");
            o.Help = true;
        } else if (flag == "--seconds") {
            if (!takesValue(value)) return fail("--seconds needs a number of seconds");
            double seconds = 0;
            if (!ParseSeconds(value, seconds)) return fail("--seconds needs a number of seconds of 0 or more, not '" + value + "'");
            o.Seconds = seconds;
        } else if (flag == "--screenshot") {
            if (!takesValue(value) || value.empty()) return fail("--screenshot needs a file name");
            o.Screenshot = value;
        } else if (flag == "--data-dir") {
            if (!takesValue(value) || value.empty()) return fail("--data-dir needs a directory");
            o.DataDir = value;
        } else if (flag == "--assets") {
            if (!takesValue(value) || value.empty()) return fail("--assets needs a directory");
            o.Assets = value;
        } else if (flag == "--seed") {
            if (!takesValue(value)) return fail("--seed needs a number");
            std::uint64_t seed = 0;
            if (!ParseSeed(value, seed)) return fail("--seed needs a whole number from 0 to 18446744073709551615, not '" + value + "'");
            o.Seed = seed;
        } else if (!flag.empty() && flag.front() == '-') {
            // Quotes args[i] and not flag, which has lost any "=value" part by now.
            return fail("unknown option '" + args[i] + "'");
        } else {
            return fail("unexpected argument '" + args[i] + "'");
        }
    }
    result.Ok = true;
    return result;
}

ParseResult ParseCommandLine(int argc, const char* const* argv) {
    std::vector<std::string> args;
    // Starts at 1 to skip the program name. A null entry becomes an empty string, because building
    // a std::string from null is undefined.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i] != nullptr ? argv[i] : "");
    return ParseCommandLine(args);
}

std::string UsageText(const std::string& program) {
    return "usage: " + program +
           " [--headless] [--seconds N] [--screenshot FILE] [--data-dir DIR] [--seed S] [--assets DIR]"
           " [--ads-fail]\n"
           "  --headless         no window: play game time as fast as possible and print a report\n"
           "  --seconds N        game seconds to play (headless default 10, screenshot default 2)\n"
           "  --screenshot FILE  render off-screen after N seconds and write a PNG\n"
           "  --data-dir DIR     where progress is kept (default $XDG_DATA_HOME/tovaro or ~/.local/share/tovaro)\n"
           "  --seed S           seed of the game's random numbers (a whole number)\n"
           "  --assets DIR       folder holding Assets/Game/... (default: the build's asset folder)\n"
           "  --ads-fail         every rewarded video fails (to try the game's failure paths)\n"
           "  --help             show this text\n";
}

// The variables are read through the given function. An empty result means that neither one gave a
// usable directory.
std::string DefaultDataDir(const std::function<const char*(const char*)>& getenv) {
    const char* xdg = getenv("XDG_DATA_HOME");
    // Relative values are invalid for XDG and ignored.
    if (xdg != nullptr && xdg[0] == '/') return (std::filesystem::path(xdg) / "tovaro").string();
    const char* home = getenv("HOME");
    if (home != nullptr && home[0] != '\0') return (std::filesystem::path(home) / ".local" / "share" / "tovaro").string();
    return {};
}

std::string DefaultDataDir() {
    return DefaultDataDir([](const char* name) { return std::getenv(name); });
}

bool EnsureDirectory(const std::string& path, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // A directory that already exists is no error for create_directories. The second check runs
    // only if that call succeeded, and it reuses ec, so the system's reason is added to the
    // message only when there is one.
    if (ec || !std::filesystem::is_directory(path, ec)) {
        error = "can not create the data directory '" + path + "'" + (ec ? ": " + ec.message() : "");
        return false;
    }
    return true;
}

} // namespace Tovaro::App
