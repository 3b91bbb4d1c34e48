#pragma once
// The game's log. Messages are fixed English texts with numbered placeholders
// ("Load data table '{0}' OK."), filled in by position.
#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace Tovaro::Framework {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    template <typename... Args>
    static void Debug(std::string_view format, Args&&... args) { Write(LogLevel::Debug, format, std::forward<Args>(args)...); }
    template <typename... Args>
    static void Info(std::string_view format, Args&&... args) { Write(LogLevel::Info, format, std::forward<Args>(args)...); }
    template <typename... Args>
    static void Warning(std::string_view format, Args&&... args) { Write(LogLevel::Warning, format, std::forward<Args>(args)...); }
    template <typename... Args>
    static void Error(std::string_view format, Args&&... args) { Write(LogLevel::Error, format, std::forward<Args>(args)...); }

    template <typename... Args>
    static void Write(LogLevel level, std::string_view format, Args&&... args) {
        if (level < MinimumLevel()) return;
        if constexpr (sizeof...(Args) == 0) {
            Emit(level, format);
        } else {
            std::string text;
            try {
                text = fmt::format(fmt::runtime(format), std::forward<Args>(args)...);
            } catch (const fmt::format_error&) {
                text = std::string(format); // a broken format must never take the game down
            }
            Emit(level, text);
        }
    }

    // Replaces where messages go (stderr by default); returns the previous sink.
    static Sink SetSink(Sink sink);
    static void SetMinimumLevel(LogLevel level);
    static LogLevel MinimumLevel();
    static const char* LevelName(LogLevel level);

private:
    static void Emit(LogLevel level, std::string_view text);
};

} // namespace Tovaro::Framework
