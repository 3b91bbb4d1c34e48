/*
 * Holds the process-wide sink and minimum level, and delivers messages that Log::Write has already
 * filtered and formatted.
 */
#include "platform/framework/Log.h"

#include <cstdio>

namespace Tovaro::Framework {
namespace {
Log::Sink& CurrentSink() {
    // Empty until SetSink gives one; Emit then writes to stderr, and setting an empty sink brings
    // that back.
    static Log::Sink sink;
    return sink;
}
LogLevel& Minimum() {
    static LogLevel level = LogLevel::Info;
    return level;
}
} // namespace

Log::Sink Log::SetSink(Sink sink) {
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

void Log::SetMinimumLevel(LogLevel level) { Minimum() = level; }
LogLevel Log::MinimumLevel() { return Minimum(); }

const char* Log::LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::Emit(LogLevel level, std::string_view text) {
    if (CurrentSink()) {
        CurrentSink()(level, text);
        return;
    }
    // The length is passed because a string_view need not end in a null character.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
}

} // namespace Tovaro::Framework
